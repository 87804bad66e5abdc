#pragma once
// The first restaurant played at a person's pace: a new player, each stage
// from its first board until its goals are met, by one of two scripted
// players. The best-move player takes the listed move that takes the most,
// a swap every 3.5 s of game time; the person-like player a move drawn at
// random among those whose lines take a raised tile, a swap every 4 s (both
// counted from the last move or from the board becoming playable). What
// each stage took is kept: its boards, the time-ups it paid for and the
// largest share of a board's time a board used.

#include "game/meta/comics_scene.h"
#include "game/meta/map_screen.h"
#include "game/meta/shop_screen.h"
#include "game/screens/board_screen.h"
#include "tests/game/main/scripted_game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace Game {

class PacedRestaurantRun : public ScriptedGameRunTest {
protected:
    // A swap every 3.5 s, or 4 s playing like a person: the game updates
    // 100 times a second.
    static constexpr int32_t kPersonPace = 350;
    static constexpr int32_t kPersonLikePace = 400;

    enum class Player { kBestMove, kPersonLike };
    static constexpr int kRestaurantStages = 5;

    struct StageResult {
        int mBoards = 0;
        int mTimeUps = 0;
        // The largest share of a board's time a board took to clear.
        float mTimeUsed = 0.0f;
        // Whether the stage's goals were met (the map reached).
        bool mDone = false;
    };

    // A new player from a fresh start `dealMs` milliseconds past the run
    // period plays the restaurant's stages in order, as far as `stages`,
    // stopping at the first stage it cannot end. The person-like player
    // draws its moves from `seed`.
    void PlayRestaurant(int dealMs, int stages, Player player = Player::kBestMove, uint32_t seed = 0) {
        mStartOffsetUs = static_cast<uint64_t>(dealMs) * 1000;
        // Each deal meets a new player: the last deal's player goes.
        if (!UserData().empty())
            std::filesystem::remove_all(UserData());
        Start();
        mActionInterval = kPersonPace;
        mPersonLike = false;
        if (player == Player::kPersonLike) {
            mActionInterval = kPersonLikePace;
            PlayLikeAPerson(seed);
        }
        ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
        ASSERT_NO_FATAL_FAILURE(EnterNewPlayer("Pace"));
        Click(Menu()->GetButton(MainMenuScreen::Play));
        ASSERT_TRUE(StepUntil([&] { return App().mEnteringScreen == Comics1(); }, 10));
        ASSERT_TRUE(StepUntil([&] { return Comics1()->GetSkip() != nullptr && Comics1()->GetSkip()->mVisible; }, 50));
        Click(Comics1()->GetSkip());
        for (int stage = 0; stage < stages; ++stage) {
            mResults.emplace_back();
            ASSERT_NO_FATAL_FAILURE(PlayStage(mResults.back()));
            if (!mResults.back().mDone || stage + 1 == stages)
                return;
            CloseTips();
            Click(Map()->GetNextButton());
        }
    }

    // The stage from its first board to the map, or to a sixth board.
    void PlayStage(StageResult& result) {
        for (; result.mBoards < 6; ++result.mBoards) {
            ASSERT_TRUE(PlayUntil([&] { return App().mEnteringScreen == Board(); }, 500));
            ASSERT_TRUE(PlayUntil([&] { return Board()->mState == BoardScreen::kPlaying; }, 1500));
            const int timeUpsBefore = mPenaltiesPaid;
            // The board's own time and a time-up's dealing again at most.
            const int limit = 3 * (Board()->mStageTime + 2000);
            float used = 0.0f;
            ASSERT_TRUE(PlayUntil(
                [&] {
                    const TimerDial& timer = Board()->mTimer;
                    if (Board()->mState == BoardScreen::kPlaying && timer.mDuration > 0)
                        used = timer.mValue / timer.mDuration;
                    return Board()->mState == BoardScreen::kStageComplete;
                },
                limit));
            result.mTimeUps += mPenaltiesPaid - timeUpsBefore;
            result.mTimeUsed = std::max(result.mTimeUsed, used);
            ASSERT_TRUE(PlayUntil([&] { return StageComplete() != nullptr; }, 2000));
            ShopScreen* complete = StageComplete();
            ASSERT_TRUE(PlayUntil([&] { return complete->GetPhase() == ShopScreen::kFinished; }, 3000));
            ASSERT_TRUE(PlayUntil([&] { return complete->mState == LayoutDialog::Resting; }, 500));
            const int outcome = Board()->mOutcome;
            Click(complete->GetOk());
            if (outcome != 1) {
                ++result.mBoards;
                result.mDone = true;
                ASSERT_TRUE(PlayUntil([&] { return App().mEnteringScreen == Map(); }, 500));
                return;
            }
        }
    }

    std::vector<StageResult> mResults;
};

} // namespace Game
