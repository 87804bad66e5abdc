// 3D draws the frames 2D draws: the game is played twice on the same input
// and clock, once in 2D and once with 3D switched on as the options switch
// it, and the window's pictures at the same updates of the main menu, the
// board with its first tip, the board while its first shine plays, the
// stage-complete screen and the room must match but for the rounding the
// two ways of drawing differ in. The board's own shine and blink come only
// with 3D: 3D may differ within them, and a shine may only add a glint.
#include "framework/util/rect.h"
#include "game/effects/blink_coll_effect.h"
#include "game/ui/animation.h"
#include "game/ui/effect_list.h"
#include "platform/crt_random.h"
#include "platform/registry.h"
#include "platform/video_driver.h"
#include "tests/game/main/new_player_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

namespace Game {
namespace {

// An opaque picture becomes a 5:6:5 texture in 3D, which keeps the top five
// bits of red and blue: read back, a channel may be up to 7 steps off the
// byte 2D has, and a picture blended over another such one adds its own.
constexpr int kChannelTolerance = 15;
// 3D places pictures at float positions and filters what it stretches or
// turns, where 2D truncates positions and samples its own way: an edge of
// a picture may move by a pixel, and its filtered rim reaches one more.
// So a pixel may differ wholly only within this many pixels of an edge 2D
// drew; away from every edge, 2D's flat colour must be 3D's.
constexpr int kEdgeReach = 2;
// A few such pixels where two edges of 2D's picture meet at a slant.
constexpr int kStrayPixels = 16;
// The shine is a glint: its brightest step adds at most 153 (0.6 of full
// light) and lifts 56 pixels by more than kLightened in red, its strongest
// channel. On a light pixel less shows, as the sum saturates; the bounds
// leave room for 3D's rounding. A streak over the top panel, or a glint
// grown into a patch of white, breaks them.
constexpr int kLightened = 32;
constexpr int kGlintPixels = 72;
constexpr int kMostAdded = 153 + kChannelTolerance;

struct Shot {
    std::string mWhere;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint32_t> mArgb;
    // What the 3D run's board had running of its own when the shot was
    // taken, as the areas they draw over.
    std::vector<Kavo::IntRect> mShines;
    std::vector<Kavo::IntRect> mBlinks;
};

// Where an animation's current frame lands, centred on its place, widened
// by the reach of 3D's filtering.
Kavo::IntRect DrawnArea(Animation& animation) {
    const Kavo::IntRect frame = animation.GetImageDesc()->mCurrentRect;
    return Kavo::IntRect(int(animation.mX) - frame.mWidth / 2 - kEdgeReach,
                         int(animation.mY) - frame.mHeight / 2 - kEdgeReach, frame.mWidth + 2 * kEdgeReach + 1,
                         frame.mHeight + 2 * kEdgeReach + 1);
}

bool InAny(const std::vector<Kavo::IntRect>& areas, int x, int y) {
    return std::any_of(areas.begin(), areas.end(), [&](const Kavo::IntRect& area) { return area.Contains(x, y); });
}

// How much more light 3D has than 2D in its brightest channel, or -1 where
// some channel is darker than rounding explains: light added onto 2D's
// picture can only lighten it.
int AddedLight(uint32_t flat, uint32_t deep) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int added = int((deep >> shift) & 0xFF) - int((flat >> shift) & 0xFF);
        if (added < -kChannelTolerance)
            return -1;
        most = std::max(most, added);
    }
    return most;
}

int ChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

class Frames3DTest : public NewPlayerRunTest {
protected:
    // The window's picture now: kept in the 2D run, compared in the 3D run
    // with the one 2D showed at the same point.
    void Shoot(const std::string& where) {
        Shot shot;
        shot.mWhere = where;
        ASSERT_TRUE(platform::GetVideoDriver()->ReadWindowPixels(App().mHWnd, shot.mWidth, shot.mHeight, shot.mArgb));
        if (!m3D) {
            mShots.push_back(std::move(shot));
            return;
        }
        TakeBoardsOwn(shot);
        ASSERT_LT(mCompared, mShots.size()) << "3D took more pictures than 2D, at " << shot.mWhere;
        Compare(mShots[mCompared++], shot);
    }
    // `updates` updates of a screen, a picture every `every`. The loading
    // thread's pace decides how many updates the title screen takes, so a
    // picture is placed by the updates since the screen was reached.
    void ShootOver(const std::string& where, int updates, int every) {
        for (int i = 0; i < updates && !App().mShutdown; ++i) {
            if (i % every == 0) {
                ASSERT_NO_FATAL_FAILURE(Shoot(where + ", update " + std::to_string(i)));
            }
            Step();
        }
    }
    // The shines (additive animations of the board's effect list 3) and the
    // blink that the board screen has running.
    void TakeBoardsOwn(Shot& shot) {
        BoardScreen* board = Board();
        if (board == nullptr)
            return;
        EffectList& effects = board->mEffects[3];
        for (size_t i = 0; i < effects.GetCount(); ++i) {
            EffectBase* effect = effects.Get(i);
            if (typeid(*effect) != typeid(Animation))
                continue;
            auto* shine = static_cast<Animation*>(effect);
            if (shine->mAdditive && shine->IsRunning())
                shot.mShines.push_back(DrawnArea(*shine));
        }
        if (auto* blink = dynamic_cast<BlinkCollEffect*>(board->mBlink.get()))
            for (auto& group : blink->mAnimGroups)
                for (auto& animation : group)
                    shot.mBlinks.push_back(DrawnArea(*animation));
        if (!shot.mShines.empty())
            ++mShotsWithShine;
    }
    // Whether 2D drew an edge within two pixels of (x, y): a colour there
    // that differs from this pixel's by more than the tolerance.
    static bool NearEdge(const Shot& shot, int x, int y) {
        const uint32_t here = shot.mArgb[size_t(y) * size_t(shot.mWidth) + size_t(x)];
        for (int dy = -kEdgeReach; dy <= kEdgeReach; ++dy)
            for (int dx = -kEdgeReach; dx <= kEdgeReach; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= shot.mWidth || ny >= shot.mHeight)
                    continue;
                if (ChannelDifference(shot.mArgb[size_t(ny) * size_t(shot.mWidth) + size_t(nx)], here) >
                    kChannelTolerance)
                    return true;
            }
        return false;
    }
    static void Compare(const Shot& flat, const Shot& deep) {
        ASSERT_EQ(flat.mWhere, deep.mWhere) << "the runs went apart";
        ASSERT_EQ(flat.mWidth, deep.mWidth) << flat.mWhere;
        ASSERT_EQ(flat.mHeight, deep.mHeight) << flat.mWhere;
        int differing = 0;
        int worst = 0;
        int lightened = 0;
        int mostAdded = 0;
        int left = flat.mWidth, top = flat.mHeight, right = -1, bottom = -1;
        std::string first;
        for (int y = 0; y < flat.mHeight; ++y)
            for (int x = 0; x < flat.mWidth; ++x) {
                const size_t at = size_t(y) * size_t(flat.mWidth) + size_t(x);
                const int difference = ChannelDifference(flat.mArgb[at], deep.mArgb[at]);
                if (difference <= kChannelTolerance || InAny(deep.mBlinks, x, y))
                    continue;
                if (InAny(deep.mShines, x, y)) {
                    const int added = AddedLight(flat.mArgb[at], deep.mArgb[at]);
                    if (added >= 0) {
                        mostAdded = std::max(mostAdded, added);
                        lightened += added > kLightened ? 1 : 0;
                        continue;
                    }
                }
                if (NearEdge(flat, x, y))
                    continue;
                ++differing;
                worst = std::max(worst, difference);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                if (first.size() < 400) {
                    char text[64];
                    std::snprintf(text, sizeof text, " (%d,%d) %06X/%06X", x, y, flat.mArgb[at] & 0xFFFFFFu,
                                  deep.mArgb[at] & 0xFFFFFFu);
                    first += text;
                }
            }
        EXPECT_LE(lightened, kGlintPixels * int(deep.mShines.size()))
            << flat.mWhere << ": the shine lightens " << lightened << " pixels by more than " << kLightened;
        EXPECT_LE(mostAdded, kMostAdded) << flat.mWhere << ": the shine adds up to " << mostAdded;
        EXPECT_LE(differing, kStrayPixels)
            << flat.mWhere << ": " << differing << " pixels away from any edge differ by up to " << worst
            << " within x " << left << ".." << right << ", y " << top << ".." << bottom << "; 2D/3D at" << first;
    }

    // The whole walk, in 2D or in 3D, on a fresh folder and settings.
    void Walk(bool use3D) {
        m3D = use3D;
        Start();
        mKey = "SOFTWARE\\" + App().mRegKey;
        ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
        ASSERT_NO_FATAL_FAILURE(EnterNewPlayer("Twin"));
        // The options' Ok switches the mode, in both runs alike.
        App().SwitchScreenMode(true, use3D, false);
        ASSERT_EQ(App().UsesHardware3D(), use3D);
        // The title screen drew as many random numbers as the loading
        // thread's pace gave it updates: both runs go on from one seed.
        platform::CrtSrand(87);
        ASSERT_NO_FATAL_FAILURE(ShootOver("main menu", 200, 40));

        ASSERT_NO_FATAL_FAILURE(PlayFromMainMenu());
        // The new bonus's notice comes first; its "Ok" lets the tip open.
        ASSERT_TRUE(StepClosingNotices([&] { return App().GetDialog(TipWindow::kDialogId) != nullptr; }, 2000));
        ASSERT_NO_FATAL_FAILURE(ShootOver("board with its first tip", 200, 40));

        // The board at play while a shine plays, 20 updates. The runs drew
        // different random numbers before the board (3D draws every particle
        // of the scenes, 2D only some), so the start drew the shine's time
        // apart: it is brought to an update soon after, alike in both runs;
        // 2D runs no shine at all. Having made it, 3D has drawn the next
        // shine's time and place: both runs go on from one seed again.
        ASSERT_TRUE(StepClosingNotices(
            [&] { return Board()->mState == BoardScreen::kPlaying && App().mDialogList.empty(); }, 3000));
        const int32_t shineAt = Board()->mStateTicks + 10;
        Board()->mShineDeadline = shineAt;
        ASSERT_TRUE(StepUntil([&] { return Board()->mStateTicks >= shineAt; }, 100));
        platform::CrtSrand(88);
        ASSERT_NO_FATAL_FAILURE(ShootOver("board while it shines", 24, 2));

        // The board ends the stage as a cleared board does.
        Board()->OnLevelComplete(true);
        ASSERT_TRUE(StepUntil([&] { return StageComplete() != nullptr; }, 3000));
        // From the moment the banner over the board has come to rest.
        for (int i = 0; i < 50; ++i)
            Step();
        ASSERT_NO_FATAL_FAILURE(ShootOver("stage complete", 250, 50));

        // Its tips closed as they come, its "Ok" once it has counted up
        // leads to the map.
        for (int i = 0; i < 3000 && App().mEnteringScreen != Map(); ++i) {
            ShopScreen* complete = StageComplete();
            if (complete != nullptr && App().GetDialog(TipWindow::kDialogId) == nullptr &&
                complete->GetPhase() == ShopScreen::kFinished && complete->mState == LayoutDialog::Resting)
                Click(complete->GetOk());
            PlayStep();
            Step();
        }
        ASSERT_EQ(App().mEnteringScreen, Map());
        // The map is passed, not compared: 2D draws only every so many
        // particles of its star's trail, 3D every one.
        for (int i = 0; i < 300; ++i)
            Step();

        const Kavo::IntRect restaurant = Map()->GetRestaurant(0).mHitRect;
        ClickAt(restaurant.mX + restaurant.mWidth / 2, restaurant.mY + restaurant.mHeight / 2);
        ASSERT_TRUE(PlayUntil([&] { return App().mEnteringScreen == Room(); }, 500));
        ASSERT_NO_FATAL_FAILURE(ShootOver("room", 200, 40));
    }

    // The first run's player and settings gone, as on a fresh machine.
    void ForgetRun() {
        EndProgram();
        std::error_code ec;
        std::filesystem::remove_all(UserData(), ec);
        platform::RegDeleteTree(platform::kRegCurrentUser, mKey);
    }

    bool m3D = false;
    std::vector<Shot> mShots;
    size_t mCompared = 0;
    int mShotsWithShine = 0;
    std::string mKey;
};

TEST_F(Frames3DTest, ThreeDDrawsWhatTwoDDraws) {
    ASSERT_NO_FATAL_FAILURE(Walk(false));
    ForgetRun();
    ASSERT_NO_FATAL_FAILURE(Walk(true));
    EXPECT_EQ(mCompared, mShots.size()) << "3D took fewer pictures than 2D";
    // Else the glint went unchecked.
    EXPECT_GE(mShotsWithShine, 10);
}

} // namespace
} // namespace Game
