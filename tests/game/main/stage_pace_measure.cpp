// A measurement run by hand, not in the test suite: the first restaurant
// played on many deals by the best-move player and by the person-like
// player, each stage's outcome printed per deal and then, per stage and
// player, the stages won on the first try (no time-up) and the share of a
// board's clock used (median and largest). KAVO_PACE_DEALS (20) deals are
// played, from deal KAVO_PACE_FIRST (0), so that several processes can share
// the deals out; each deal line carries what a merge of their outputs needs.
#include "tests/game/main/paced_restaurant_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Game {
namespace {

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

class StagePaceMeasure : public PacedRestaurantRun {};

TEST_F(StagePaceMeasure, FirstRestaurantAtAPersonsPace) {
    const int deals = EnvInt("KAVO_PACE_DEALS", 20);
    const int first = EnvInt("KAVO_PACE_FIRST", 0);
    struct Tally {
        int mWon = 0;
        int mPlayed = 0;
        std::vector<float> mUsed;
    };
    const char* const names[2] = {"best-move", "person-like"};
    Tally tallies[2][kRestaurantStages];
    for (int deal = first; deal < first + deals; ++deal) {
        for (int who = 0; who < 2; ++who) {
            mResults.clear();
            // Deals a prime number of milliseconds apart; the person-like
            // player's draws seeded by the deal.
            PlayRestaurant(deal * 7919, kRestaurantStages, who == 0 ? Player::kBestMove : Player::kPersonLike,
                           static_cast<uint32_t>(deal));
            std::string line = std::string(names[who]) + " deal " + std::to_string(deal) + ":";
            for (size_t stage = 0; stage < mResults.size(); ++stage) {
                const StageResult& r = mResults[stage];
                const bool won = r.mDone && r.mTimeUps == 0;
                char text[96];
                std::snprintf(text, sizeof(text), "  s%zu %s boards %d time-ups %d used %.0f%%", stage,
                              won ? "won" : "LOST", r.mBoards, r.mTimeUps, r.mTimeUsed * 100);
                line += text;
                Tally& tally = tallies[who][stage];
                ++tally.mPlayed;
                tally.mWon += won ? 1 : 0;
                tally.mUsed.push_back(r.mTimeUsed);
            }
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    }
    for (int stage = 0; stage < kRestaurantStages; ++stage)
        for (int who = 0; who < 2; ++who) {
            Tally& tally = tallies[who][stage];
            std::sort(tally.mUsed.begin(), tally.mUsed.end());
            const size_t n = tally.mUsed.size();
            const float median = n == 0       ? 0.0f
                                 : n % 2 == 1 ? tally.mUsed[n / 2]
                                              : (tally.mUsed[n / 2 - 1] + tally.mUsed[n / 2]) / 2;
            std::printf("stage %d %-11s: won on the first try %d of %d, clock used median %.0f%% max %.0f%%\n", stage,
                        names[who], tally.mWon, tally.mPlayed, median * 100, n == 0 ? 0.0f : tally.mUsed.back() * 100);
        }
}

} // namespace
} // namespace Game
