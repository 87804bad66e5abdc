// The board screen's ends of a board: time up, no more moves, completion,
// a found secret piece, the penalty and the stage-complete screen.
#include <algorithm>

#include "framework/app/kavo_app_base.h"
#include "framework/widget/widget_manager.h"
#include "game/app/game_app.h"
#include "game/bonus/reward_dialog.h"
#include "game/effects/banner_fade.h"
#include "game/effects/item_fade_list.h"
#include "game/effects/reshuffle_effect.h"
#include "game/screens/board_screen.h"
#include "game/screens/fade_overlay.h"
#include "game/screens/penalty_dialog.h"
#include "game/ui/resource_ids.h"
#include "game/ui/ui_sound.h"
#include "game/ui/user_manager.h"

namespace Game {

namespace {

// Alpha of the shade behind the secret piece dialog, passed to OpenFadeOverlay the way kPauseAlpha
// is for pauses.
constexpr float kSecretShade = 150.0f;
constexpr int kTimeUpBanner = 50;
constexpr int kLongBanner = 100;
constexpr int kSecretTip = 3;
constexpr int kToRoom = 31;
// Each step is a hundredth of 255, so a fade starting from 255 takes 100 steps to reach zero, the
// same length as kLongBanner.
constexpr float kBorderFadeStep = -2.55f;
// Goals 5 to 8 count only for a finished board.
constexpr int kBoardGoalsFrom = 5;
// Goals 0 to 8 are checked for rewards.
constexpr int kRewardedGoals = 9;

} // namespace

// Centres the banner on the active board through ActiveCentre and adds it to effect list 3. The
// duration is passed once as a count and again as a float.
void BoardScreen::AddBanner(Kavo::Image* image, int duration) {
    float x = 0;
    float y = 0;
    ActiveCentre(x, y);
    mEffects[3].Add(new EffectFade(image, static_cast<int>(x), static_cast<int>(y), duration, nullptr,
                                   static_cast<float>(duration)));
}

// Resets the one-off effects. The hint counter is zeroed along with the marker, so hint timing
// starts over.
void BoardScreen::DropSingleEffects() {
    mHintMarker.reset();
    mHintCounter = 0;
    mTimeFreeze.reset();
    mRewardEffect.reset();
    mHintArrows.reset();
    mBlink.reset();
}

// Armed bonuses are stopped before their uses end. The lightning targets and the board's shuffle
// list are then cleared and the items shown again, so nothing a bonus left half done carries over.
// The single effects are dropped last, after the reshuffle and the fall have been settled.
void BoardScreen::EndBoardWork() {
    CancelArmedBonuses();
    // The shuffle and the pepper act on the board only when their shows
    // end; a board that ends first keeps its items as they lie.
    EndBonusUses();
    mLightningTargets.clear();
    mBoard.mShuffle.clear();
    mBoard.ShowItems(true);
    OnBonusCancelled(-1);
    // A board left without a move would stay so: the re-deal the reshuffle
    // has not made yet is made now.
    if (mReshuffle != nullptr) {
        if (mReshuffle->mState == 0)
            mBoard.Refill(true);
        mReshuffle.reset();
    }
    // A waiting fall starts now rather than never: no hole stays under a
    // cut or broken item.
    if (mFallPending) {
        mFallPending = false;
        mFallDelay = 0;
        mBoard.StartFall();
    }
    DropSingleEffects();
}

// Ends the game for the user, shows the time-up banner and stops any armed bonus. Effect list 5 is
// emptied here, as it is in each end of a board in this file.
void BoardScreen::OnTimeUp() {
    // The wind-back after the spread counts down and never ends the board.
    if (mTimer.mReverse || mState != kPlaying)
        return;
    DropSingleEffects();
    mEndFlag = false;
    if (UserManager* users = UserManager::GetInstance())
        users->EndGame();
    mState = kTimeUp;
    PlayUiSound("timeup", true);
    mEffects[5].Clear();
    AddBanner(IMAGE_TIME_IS_OVER, kTimeUpBanner);
    CancelArmedBonuses();
}

// The clock is held and mPlaying cleared until the reshuffle reports back through OnReshuffleDone.
// Any hint is dropped, since the board it points at is about to change.
void BoardScreen::OnNoMoreMoves() {
    mHintMarker.reset();
    mHintCounter = 0;
    HoldTimer();
    DropSingleEffects();
    mReshuffle = std::make_unique<ReshuffleEffect>(mBoard, &mReshuffleListener);
    mPlaying = false;
    PlayUiSound("nomoremoves", true);
    mEffects[5].Clear();
    AddBanner(IMAGE_NO_MORE_MOVES, kLongBanner);
    PlayUiSound("nomoremoves", true);
}

void BoardScreen::OnReshuffleDone() {
    // The effect is released after its update returns (UpdateEndEffects).
    mPlaying = true;
    // The new deal may already hold lines, so they are checked before play resumes. The clock runs
    // again only if nothing else holds it.
    mBoard.CheckLines();
    ReleaseTimerIfFree();
    ShowChainAppear();
}

// mState is set to kStageComplete first because CheckStageGoals counts the board goals (5 to 8)
// only in that state. mOutcome is taken only for a finished board, and later picks where
// OnStageCompleteClosed goes. When a reward dialog opens, the method returns before the fly list,
// border fade and banner are started.
void BoardScreen::OnLevelComplete(bool finished) {
    mState = kStageComplete;
    UserManager* users = UserManager::GetInstance();
    if (users != nullptr) {
        users->EndGame();
        mRatingAtEnd = users->GetRating();
    }
    if (finished && users != nullptr) {
        mOutcome = users->CheckStageGoals();
        users->Save();
    }
    EndBoardWork();
    mEffects[5].Clear();
    if (finished && CheckStageGoals(true))
        return;
    mFlyList = std::make_unique<ItemFadeList>();
    mFlyList->Add(mBoard, 0, 0, &mFlyListener);
    mPlaying = false;
    mBoard.mVisible = false;
    mEndFlag = false;
    mBorderAlpha.Set(255.0f, 1.0f, kBorderFadeStep);
    PlayUiSound("LevelComplete", true);
    AddBanner(IMAGE_LEVEL_COMPLETE, kLongBanner);
}

// Feeds the current stats into each goal, then collects every goal whose level rose past the one
// stored in the record. The per-move goals are fed only while no hint arrows are shown. With
// stored 1 and level 2, the pair (i, 2) is rewarded and 2 is stored; a level of 2 against a stored
// 2 gives nothing. Without a record, stored reads as -1, so any level from 0 up is rewarded but
// not written.
bool BoardScreen::CheckStageGoals(bool) {
    if (mHooks.mGoals == nullptr)
        return false;
    StageGoalSlots& goals = *mHooks.mGoals;
    UserManager* users = UserManager::GetInstance();
    auto feed = [&](int index, int value) {
        if (StageGoal* goal = goals[static_cast<size_t>(index)].get())
            goal->SetValue(value);
    };
    const BoardGoalStats& stats = mGoalStats;
    if (mHintArrows == nullptr) {
        feed(kGoalLinesCount, stats.mQuickStreak);
        feed(kGoalBonus, stats.mCrossInRow);
        feed(kGoalScoresPerTime, BoardGoalStats::Rate(stats.mScores, stats.mPlayUpdates, BoardGoalStats::kScoresPer));
        feed(kGoalLinesPerTime,
             BoardGoalStats::Rate(stats.mMoveFigures, stats.mPlayUpdates, BoardGoalStats::kFiguresPer));
        feed(kGoalSameType, *std::max_element(stats.mKindStreak.begin(), stats.mKindStreak.end()));
    }
    float statC = 0;
    float statB = 0;
    // Sums over the three kinds; both totals stay 0 without a user manager.
    for (int kind = 0; kind < 3 && users != nullptr; ++kind) {
        statC += users->GetStatC(kind);
        statB += users->GetStatB(kind);
    }
    feed(kGoalScoresPerBoard, static_cast<int>(statC));
    feed(kGoalSameTypePerBoard, *std::max_element(stats.mKindTotal.begin(), stats.mKindTotal.end()));
    feed(kGoalBonusPerBoard, stats.mCrossTotal);
    feed(kGoalScoresPerStage, static_cast<int>(statB));

    UserRecord* record = Record();
    std::vector<std::pair<int, int>> rewards;
    for (int i = 0; i < kRewardedGoals; ++i) {
        StageGoal* goal = goals[static_cast<size_t>(i)].get();
        if (goal == nullptr || (i >= kBoardGoalsFrom && mState != kStageComplete))
            continue;
        const int level = goal->Level();
        const int stored = record != nullptr ? record->mMetaState[static_cast<size_t>(i)] : -1;
        if (level < 0 || level <= stored)
            continue;
        rewards.emplace_back(i, level);
        goal->UpdateLevel();
        mGoalStats.ClearGoal(i);
    }
    // Returns false when nothing is rewarded or there is no app, so the caller goes on to its own
    // end-of-level show.
    GameApp* app = gGameApp;
    if (rewards.empty() || app == nullptr)
        return false;
    mRewardEffect.reset();
    // One dialog shows all the rewards at once. The record is updated only after the dialog has
    // its list.
    auto* dialog = new RewardDialog();
    dialog->Show(rewards);
    for (const auto& [goal, level] : rewards)
        if (record != nullptr)
            record->mMetaState[static_cast<size_t>(goal)] = level;
    dialog->mDialogListener = this;
    dialog->Resize(0, 0, app->GetWidth(), app->GetHeight());
    app->AddDialog(RewardDialog::kDialogId, dialog);
    app->mWidgetManager->SetFocus(dialog);
    return true;
}

void BoardScreen::OpenStageComplete() {
    // The flying list is released after its update returns (UpdateEndEffects).
    mTimer.mSpeed = 0.0f;
    GameApp* app = gGameApp;
    GameDialog* dialog = mHooks.mMakeStageComplete && app != nullptr ? mHooks.mMakeStageComplete(*this) : nullptr;
    if (dialog == nullptr)
        return;
    dialog->mDialogListener = this;
    app->AddDialog(kStageCompleteDialog, dialog);
    app->mWidgetManager->SetFocus(dialog);
}

// mSecretShown is set before the clock is held, so that ClockHeld keeps it held until the secret
// dialog closes. The piece is counted and its tip marked shown even when no dialog can be made.
void BoardScreen::OnSecretFound(float x, float y) {
    mSecretShown = true;
    OpenFadeOverlay(kSecretShade);
    HoldTimer();
    UserRecord* record = Record();
    if (record != nullptr) {
        ++record->mSecretPieces;
        mPiecesFound = record->mSecretPieces;
        record->mTipShown[kSecretTip] = 1;
    }
    GameApp* app = gGameApp;
    GameDialog* dialog = mHooks.mMakeSecretDialog && app != nullptr
                             ? mHooks.mMakeSecretDialog(mPiecesFound, mSecretMapIndex, x, y)
                             : nullptr;
    if (dialog == nullptr)
        return;
    dialog->mDialogListener = this;
    app->AddDialog(kSecretDialog, dialog);
    app->mWidgetManager->SetFocus(dialog);
}

void BoardScreen::OnBoardCleared() {
    GameApp* app = gGameApp;
    if (app == nullptr)
        return;
    auto* dialog = new PenaltyDialog();
    dialog->mDialogListener = this;
    app->AddDialog(kPenaltyDialog, dialog);
    app->mWidgetManager->SetFocus(dialog);
}

void BoardScreen::OnPenaltyClosed(int32_t) {
    GameApp* app = gGameApp;
    auto* dialog = app != nullptr ? dynamic_cast<PenaltyDialog*>(app->GetDialog(kPenaltyDialog)) : nullptr;
    UserManager* users = UserManager::GetInstance();
    if (users != nullptr) {
        // Takes the dialog's own penalty from the rating, or kDefaultPenalty when the dialog is
        // gone, and saves at once.
        users->AddRating(-(dialog != nullptr ? dialog->mPenalty : PenaltyDialog::kDefaultPenalty));
        users->Save();
    }
    // The same board is dealt anew, without the tile spread.
    mDealAgain = true;
    // When the level restarts, OnTilesSpread is called directly, skipping the spread.
    if (StartLevel(true, false))
        OnTilesSpread();
}

// Releases the clock and restores its speed. A stage-complete dialog that asked for the room
// switches screens at once, leaving the shade open. Otherwise mOutcome picks the next state: 0
// goes to the map after the last board, 1 to the next board, and any other value clears the game
// flags and goes to the map. Without a user manager, that last case leaves mState as it was.
void BoardScreen::OnStageCompleteClosed(int32_t) {
    GameApp* app = gGameApp;
    ReleaseTimer();
    mTimer.mSpeed = 1.0f;
    if (app != nullptr)
        app->CloseTip(false);
    mStateTicks = 0;
    auto* dialog = app != nullptr ? dynamic_cast<GameDialog*>(app->GetDialog(kStageCompleteDialog)) : nullptr;
    if (dialog != nullptr && mHooks.mStageCompleteAskedForRoom && mHooks.mStageCompleteAskedForRoom(*dialog)) {
        app->SwitchScreen(kToRoom);
        return;
    }
    if (mOutcome == 0) {
        mState = kToMapAfterLast;
    } else if (mOutcome == 1) {
        mState = kNextBoard;
    } else if (UserManager* users = UserManager::GetInstance()) {
        users->ClearGameFlags();
        users->Save();
        mState = kToMap;
    }
    CloseFadeOverlay();
}

// mPlayUpdates counts updates spent in play and is the time base for the per-time goal rates. Each
// effect is released right after the update in which it reports done, so neither is destroyed from
// inside its own callback.
void BoardScreen::UpdateEndEffects() {
    if (mState == kPlaying) {
        ++mGoalStats.mPlayUpdates;
        ++mGoalStats.mSinceLastBreak;
    }
    if (mReshuffle != nullptr) {
        mReshuffle->Update();
        if (mReshuffle->IsDone())
            mReshuffle.reset();
    }
    if (mFlyList != nullptr && mState == kStageComplete) {
        mFlyList->Update();
        if (mFlyList->IsFinished())
            mFlyList.reset();
    }
}

} // namespace Game
