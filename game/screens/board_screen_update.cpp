// The board screen's update: the per-state work 100 times a second, the
// smooth motion per frame, the idle tips, the hints and the periodic
// effects.
#include "framework/app/kavo_app_base.h"
#include "framework/graphics/image.h"
#include "game/app/game_app.h"
#include "game/board/board_random.h"
#include "game/screens/board_effect_maker.h"
#include "game/screens/board_screen.h"
#include "game/screens/fade_overlay.h"
#include "game/ui/animation.h"
#include "game/ui/ui_sound.h"
#include "game/ui/update_pacing.h"
#include "game/ui/user_manager.h"

namespace Game {

namespace {

constexpr int kSwitchToMap = 14; // the end flows of a won board go to the map
// Steps spent in kNextBoard before the next board starts; at the 100 updates a second this screen
// runs, that is half a second.
constexpr int kNextBoardAfter = 50;
// Steps spent in kToMap or kToMapAfterLast before the switch to the map, one second at 100 updates
// a second.
constexpr int kToMapAfter = 100;
constexpr float kFullAlpha = 255.0f;

struct ShinePoint {
    int x;
    int y;
};
// Places where a shine animation may be put; PeriodicEffects picks one at random for each shine it
// makes.
constexpr ShinePoint kShinePoints[5] = {{120, 28}, {214, 33}, {332, 22}, {665, 19}, {660, 28}};

// Steps an owned effect once and frees it as soon as it reports done, so a null pointer afterwards
// means no such effect is running; SharedWork and UpdateF both rely on null meaning idle.
void UpdateOwned(std::unique_ptr<EffectBase>& effect) {
    if (effect == nullptr)
        return;
    effect->Update();
    if (effect->IsDone())
        effect.reset();
}

} // namespace

void BoardScreen::Update() {
    // The overlay fades whether paused or not, and goes once it has closed.
    if (mFadeOverlay != nullptr) {
        mFadeOverlay->Update();
        if (mFadeOverlay->IsDone())
            mFadeOverlay.reset();
    }
    if (mPauseCount != 0)
        return;
    // mStateTicks counts steps spent in the current state; it is read by the timeouts below and by
    // PlayWork's periodic checks, so it stays still while hidden and is held at zero while idle.
    if (mState != kIdle && mState != kHidden)
        ++mStateTicks;
    switch (mState) {
    case kAppear:
        mBorderAlpha.Step();
        StepPanels();
        if (mTileSpread != nullptr)
            mTileSpread->Update();
        // Without a spread effect the tiles are in place at once.
        if (mTileSpread == nullptr || mTileSpread->IsDone())
            OnTilesSpread();
        mTimer.Update();
        break;
    case kIdle:
        mStateTicks = 0;
        break;
    case kPlaying:
        PlayWork();
        break;
    case kStageComplete:
        mBorderAlpha.Step();
        break;
    case kNextBoard:
        // The count is reset before StartLevel so that whatever state the new board enters begins
        // counting from zero.
        if (mStateTicks >= kNextBoardAfter) {
            mStateTicks = 0;
            StartLevel(true, true);
        }
        break;
    case kToMap:
    case kToMapAfterLast:
        if (mStateTicks >= kToMapAfter) {
            // Leaving for kIdle first makes this branch fire once, even if the screen keeps being
            // updated after the switch is asked for.
            mState = kIdle;
            if (GameApp* app = gGameApp)
                app->SwitchScreen(kSwitchToMap);
        }
        break;
    case kTimeUp:
        mBoard.Step();
        UpdateBonuses();
        // The end of a timed-out board waits until no bonus is in use and effect lists 2 and 3
        // have emptied; mEndFlag keeps it from running again on later steps.
        if (!mEndFlag && NoBonusInUse() && mEffects[2].IsEmpty() && mEffects[3].IsEmpty()) {
            mEndFlag = true;
            OnBonusCancelled(-1);
            mBoard.DropAll();
        }
        break;
    case kHidden:
        mBorderAlpha.Step();
        StepPanels();
        break;
    default:
        break;
    }
    // Both run in every unpaused state, including idle and hidden.
    UpdateEndEffects();
    SharedWork();
    // A windowed game gets no float updates from the application: without
    // them the tiles would never spread and the items never move.
    if (!PacedByRefresh())
        UpdateF(1.0f);
}

// The play step's order: fades, counters, tips and hints, then the board, the clock, bonuses and
// periodic effects.
void BoardScreen::PlayWork() {
    mBorderAlpha.Step();
    StepPanels();
    // mX2Ticks counts down to zero and stays there; mIdleTicks has no floor, and IdleTips acts
    // only once it has gone below zero.
    if (mX2Ticks > 0)
        --mX2Ticks;
    --mIdleTicks;
    IdleTips();
    HintCheck();
    mBoard.Step();
    --mStageTime;
    mTimer.Update();
    // Every kTimerSaveEvery steps the clock's value is copied into the record, so a profile
    // written later holds a recent clock.
    if (mStateTicks % kTimerSaveEvery == 0)
        if (UserRecord* record = Record())
            record->mKept2 = static_cast<int32_t>(mTimer.mValue);
    UpdateBonuses();
    PeriodicEffects();
}

void BoardScreen::IdleTips() {
    GameApp* app = gGameApp;
    if (mIdleTicks >= 0 || app == nullptr || Record() == nullptr)
        return;
    const UserRecord& record = *Record();
    // IsTipOpen is asked again before each branch rather than once, so the state the earlier
    // branches left is seen.
    auto open = [&] { return app->IsTipOpen(); };
    if (!open() && mStateTicks > 3000 && record.mStageIndex == 0 && record.mBoardIndex >= 1) {
        // A layout without that point falls back to a default-constructed point.
        const LayoutPoint point = mLayout->GetPoint("BonusIndex").value_or(LayoutPoint{});
        ShowTip(2, point.x, point.y, true, true);
    }
    if (!open() && mStateTicks > 50) {
        int x = -1;
        int y = -1;
        // x and y stay at -1 when the board reports no such cell, and then no tip is shown.
        mBoard.FirstDoubleTileCell(x, y);
        if (x >= 0 && y >= 0)
            ShowTip(5, x, y, true, true);
    }
    if (!open() && mStateTicks > 6000) {
        // The bubble opens below the point it is given: pointed at the lower
        // edge of the clock's face, it leaves the clock it tells of in sight.
        const Kavo::Image* face = mTimer.mRing.GetImage();
        // Without an image the offset is zero and the tip points at the clock's position itself.
        const int below = face != nullptr ? face->GetHeight() / 2 : 0;
        ShowTip(1, static_cast<int>(mTimer.mRing.mX), static_cast<int>(mTimer.mRing.mY) + below, true, true);
    }
}

void BoardScreen::HintCheck() {
    // When the starting delay runs out, hints begin to recur every kHintPeriod steps; before that
    // mHintPeriod being zero keeps them off.
    if (mHintDelay > 0 && --mHintDelay == 0)
        mHintPeriod = kHintPeriod;
    ++mHintCounter;
    if (mHintPeriod > 0 && mHintCounter % mHintPeriod == 0)
        ShowHint();
    if (mHintMarker != nullptr) {
        mHintMarker->Update();
        if (mHintMarker->IsDone()) {
            mHintMarker.reset();
            // Resetting the counter when a marker ends makes the next hint come a full period
            // after the last marker finished, not after it started.
            mHintCounter = 0;
        }
    }
}

void BoardScreen::ShowHint() {
    // Hints show only while playing, with the panels fully faded in, and with neither a hint
    // marker nor a tip arrow on screen.
    if (mState != kPlaying || mPanelAlpha != kFullAlpha || mHintMarker != nullptr || mTipArrow != nullptr)
        return;
    const std::optional<Game::Move> move = mBoard.NextHint();
    if (!move)
        return;
    mHintMarker = Effects().MakeHintMarker(*move);
    PlayUiSound("hint", true);
}

void BoardScreen::PeriodicEffects() {
    if (Kavo::gAppBase == nullptr || !Kavo::gAppBase->UsesHardware3D())
        return;
    // A new blink starts only after the previous one has been freed and its deadline has passed;
    // the next deadline lies 1000 to 1800 steps on, about 10 to 18 seconds.
    if (mBlink == nullptr && mStateTicks >= mBlinkDeadline) {
        mBlinkDeadline = mStateTicks + RandomInt(1000, 1800);
        mBlink = Effects().MakeBlink(mBoard);
    }
    if (mStateTicks >= mShineDeadline) {
        // The deadline moves on even when the panels are not fully shown, so a skipped shine is
        // not made up later.
        mShineDeadline = mStateTicks + RandomInt(200, 500);
        if (mPanelAlpha == kFullAlpha) {
            auto* shine = new Animation();
            shine->LoadFile(kShineFile);
            shine->mLayer = 1;
            const ShinePoint& at = kShinePoints[RandomInt(0, 5)];
            shine->SetPosition(at.x, at.y);
            shine->Restart();
            mEffects[3].Add(shine);
        }
    }
}

void BoardScreen::SharedWork() {
    // Only these lists are stepped here; UpdateF steps lists 0 and 2 to 5.
    for (int list : {0, 2, 3, 4, 5, 6})
        mEffects[static_cast<size_t>(list)].Update();
    mRoomBar.Update();
    mMenuBar.Update();
    for (ProgressBar& bar : mGoalBars.mBars)
        bar.Update();
    for (std::unique_ptr<EffectBase>* effect : SingleEffects())
        UpdateOwned(*effect);
    if (mState == kPlaying && mEyeLabel != nullptr)
        mEyeLabel->SetVisible(!mFallPending && mPlaying);
    if (mFallPending) {
        // A pending fall waits mFallDelay steps: with a delay of 3 the fall starts on the fourth
        // step.
        if (mFallDelay > 0) {
            --mFallDelay;
        } else {
            mFallPending = false;
            mFallDelay = 0;
            mBoard.StartFall();
        }
    }
}

// The per-frame float step; the amount the fraction advances is passed through to each moving
// part.
void BoardScreen::UpdateF(float fraction) {
    if (mPauseCount > 0)
        return;
    switch (mState) {
    case kAppear:
        if (mTileSpread != nullptr)
            mTileSpread->Update(fraction);
        mTiles.Update(fraction);
        break;
    case kPlaying:
    case kTimeUp:
        if (mTipArrow != nullptr)
            mTipArrow->Update(fraction);
        mBoard.MoveItems(fraction);
        UpdateFBonuses(fraction);
        break;
    default:
        break;
    }
    for (int list : {0, 2, 3, 4, 5})
        mEffects[static_cast<size_t>(list)].UpdateF(fraction);
    // The single effects move in their float step as the listed ones do:
    // the freeze's probes reach the timer, the x2 cork its label row.
    for (std::unique_ptr<EffectBase>* effect : SingleEffects())
        if (*effect != nullptr)
            (*effect)->Update(fraction);
    mRoomBar.UpdateF(fraction);
    mMenuBar.UpdateF(fraction);
}

// Addresses of the owned single effects, so that UpdateOwned can reset a finished one in place.
std::array<std::unique_ptr<EffectBase>*, 5> BoardScreen::SingleEffects() {
    return {&mX2Label, &mTimeFreeze, &mHintArrows, &mRewardEffect, &mBlink};
}

// In the last fifth of a forward-running clock, the tick sound plays on every 100th step, once a
// second.
void BoardScreen::OnTimerTick(float fraction) {
    if (mTimer.mReverse || mState != kPlaying)
        return;
    if (fraction >= 0.8f && mStateTicks % 100 == 0)
        PlayUiSound("tiktak1", true);
}

// Linear fade: from 0 to 255 over 50 updates gives a step of 5.1 per update. mPanelAlpha takes the
// start value at once.
void BoardScreen::FadePanels(float from, float to, int updates) {
    for (NamedImage& panel : mPanels) {
        panel.mValue = from;
        panel.mTarget = to;
        panel.mStep = (to - from) / static_cast<float>(updates);
    }
    mPanelAlpha = from;
}

// mPanelAlpha mirrors the first panel, so mPanels must hold at least one panel.
void BoardScreen::StepPanels() {
    for (NamedImage& panel : mPanels)
        panel.StepValue();
    mPanelAlpha = mPanels[0].mValue;
}

} // namespace Game
