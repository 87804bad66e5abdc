/*
 * Builds and runs the board screen from a layout file: the constructor reads named points and
 * controls from the layout and places the timer, board, tile layer, bonus row, goal icons, goal
 * bars, rating bars and paused sprite on them. Hooks passed in supply the effect maker and the
 * factories for bonuses and dialogs. The board, tiles, timer and bonuses report back to this
 * screen as their listener. Shading for pauses is a fade overlay paired with mPauseCount. The
 * clock is held by switching the timer from kMoving to kFinished, and released the other way once
 * ClockHeld finds nothing open that still needs it held.
 */
#include "game/screens/board_screen.h"

#include "framework/app/kavo_app_base.h"
#include "framework/graphics/image.h"
#include "framework/widget/hyperlink_widget.h"
#include "framework/widget/widget_flags.h"
#include "game/app/game_app.h"
#include "game/app/sound_facade.h"
#include "game/board/bonus.h"
#include "game/board/bonus_registry.h"
#include "game/bonus/targeting_bonus.h"
#include "game/effects/item_fade_list.h"
#include "game/effects/reshuffle_effect.h"
#include "game/screens/board_effect_maker.h"
#include "game/screens/fade_overlay.h"
#include "game/screens/game_board_effects.h"
#include "game/ui/resource_ids.h"
#include "game/ui/tip_window.h"
#include "game/ui/user_manager.h"

namespace Game {

namespace {

// The point of a layout item; (0, 0) when the layout lacks it.
LayoutPoint PointOf(const Layout& layout, const char* name) {
    return layout.GetPoint(name).value_or(LayoutPoint{});
}

// Layout points are whole pixels and sprites take floats. A null image is passed through as is, as
// for the bonus index icon below.
void PlaceSprite(ImageSprite& sprite, const LayoutPoint& point, Kavo::Image* image) {
    sprite.SetImage(image);
    sprite.mX = static_cast<float>(point.x);
    sprite.mY = static_cast<float>(point.y);
}

} // namespace

BoardScreen::BoardScreen(BoardScreenHooks hooks) : GameDialog(kId, false), mHooks(std::move(hooks)) {
    // The board moves on every update, under the dialogs it opens too (its
    // own pause count holds it), and is painted again after each.
    mWidgetFlagsMod.mAddFlags |= Kavo::WIDGETFLAGS_UPDATE | Kavo::WIDGETFLAGS_MARK_DIRTY;
    // Without an effect maker from the caller a GameBoardEffects is made, so Effects() has an
    // object to dereference.
    if (!mHooks.mEffects)
        mHooks.mEffects = std::make_shared<GameBoardEffects>();
    // The layout must exist before ReadControls and every PointOf call that follows, since all
    // positions below come from it.
    mLayout = std::make_unique<Layout>(kLayoutFile, this);
    ReadControls();

    mTimerPoint = PointOf(*mLayout, "Timer");
    mTimer.SetPosition(static_cast<float>(mTimerPoint.x), static_cast<float>(mTimerPoint.y));
    mTimer.mListener = this;

    const LayoutPoint bonuses = PointOf(*mLayout, "Bonuses");
    PlaceSprite(mPlate, bonuses, IMAGE_MAIN_PLASHKA);
    PlaceSprite(mPlateTop, PointOf(*mLayout, "PlashkaTop"), IMAGE_MAIN_PLASHKATOP);
    // The three goal icons share one image and differ only by cel: icon i shows column i of row 0,
    // so the PlaceFood icon shows cel (1, 0).
    const char* goalPlaces[3] = {"PlaceStuff", "PlaceFood", "PlaceDrink"};
    for (int i = 0; i < 3; ++i) {
        ImageSprite& icon = mGoalIcons[static_cast<size_t>(i)];
        PlaceSprite(icon, PointOf(*mLayout, goalPlaces[i]), IMAGE_ICON_ITEMS);
        if (Kavo::Image* image = icon.GetImage())
            icon.mSourceRect = image->GetCelRect(i, 0);
    }

    mRewardXY = PointOf(*mLayout, "RewardXY");
    mBoard.mListener = this;
    mTiles.mListener = this;
    // Board and tile layer share one origin, the board in whole pixels and the tiles in floats, so
    // the two layers line up.
    mBoard.SetOrigin(kBoardX, kBoardY);
    mTiles.SetOrigin(static_cast<float>(kBoardX), static_cast<float>(kBoardY));

    // Bonuses are made into the registry before PlaceBonuses lays them out. With no registry in
    // its slot, neither step does anything.
    if (mHooks.mMakeBonuses) {
        if (auto registry = BonusRegistrySlot().Get())
            mHooks.mMakeBonuses(*registry);
    }
    PlaceBonuses();

    const LayoutPoint goalBars = PointOf(*mLayout, "StuffValues");
    PlaceGoalBars(static_cast<float>(goalBars.x), static_cast<float>(goalBars.y));
    mTimerRect = Kavo::IntRect(mTimerPoint.x, mTimerPoint.y, goalBars.x + 10, goalBars.y + 10);
    mRemoveItems = PointOf(*mLayout, "RemoveItems");
    mX2Start = PointOf(*mLayout, "X2Start");
    mX2End = PointOf(*mLayout, "X2End");
    PlaceSprite(mSpecialIcon, PointOf(*mLayout, "BonusIndex"), nullptr);
    mSpecialIconValid = true;

    const LayoutPoint room = PointOf(*mLayout, "RoomValue");
    const LayoutPoint menu = PointOf(*mLayout, "MenuValue");
    mRoomBar.mX = static_cast<float>(room.x);
    mRoomBar.mY = static_cast<float>(room.y);
    mMenuBar.mX = static_cast<float>(menu.x);
    mMenuBar.mY = static_cast<float>(menu.y);
    // Both bars draw from the one rating image, the room bar from cel (0, 0) and the menu bar from
    // cel (1, 0). Without the image they are left with none.
    if (Kavo::Image* rating = IMAGE_PROGRESSBARRATING) {
        mRoomBar.SetImage(rating, rating->GetCelRect(0, 0));
        mMenuBar.SetImage(rating, rating->GetCelRect(1, 0));
    }
    // Fractions of a whole, a hundredth a step.
    for (ProgressBar* bar : {&mRoomBar, &mMenuBar}) {
        bar->mMaximum = 1.0f;
        bar->mStep = 0.01f;
    }
    PlaceSprite(mRatingBack, PointOf(*mLayout, "RatingBack"), IMAGE_PROGRESSBARRATINGBACK);

    mPausedSprite.SetImage(IMAGE_PAUSED);
    mPausedSprite.mCentered = true;
    // Without an app the screen is taken as 1024 by 768, which puts the paused sprite at (512,
    // 384). The halves are integer division, so a width of 1023 gives 511.
    const int width = Kavo::gAppBase != nullptr ? Kavo::gAppBase->GetWidth() : 1024;
    const int height = Kavo::gAppBase != nullptr ? Kavo::gAppBase->GetHeight() : 768;
    mPausedSprite.mX = static_cast<float>(width / 2);
    mPausedSprite.mY = static_cast<float>(height / 2);
}

// Owned effects are released first and the effect lists cleared. The layout is reset last, after
// everything placed from it.
BoardScreen::~BoardScreen() {
    mTileSpread.reset();
    mHintMarker.reset();
    mTipArrow.reset();
    mFadeOverlay.reset();
    for (EffectList& list : mEffects)
        list.Clear();
    mLayout.reset();
}

// The menu button and eye label are stored even when null. The five labels are written through
// pointers to their fields, and only those found are kept in mLabels, in the order stuff, food,
// drink, money, level.
void BoardScreen::ReadControls() {
    mMenuButton = mLayout->GetControl("Menu");
    mEyeLabel = mLayout->GetControl("EyeLbl");
    Kavo::HyperlinkWidget** fields[5] = {&mStuffLabel, &mFoodLabel, &mDrinkLabel, &mMoneyLabel, &mLevelLabel};
    const char* names[5] = {"StuffLbl", "FoodLbl", "DrinkLbl", "MoneyLbl", "LevelLbl"};
    for (int i = 0; i < 5; ++i) {
        *fields[i] = mLayout->GetControlAs<Kavo::HyperlinkWidget>(names[i]);
        // A label the layout lacks is left out.
        if (*fields[i] != nullptr)
            mLabels.push_back(*fields[i]);
    }
}

// Lays the bonuses out in one row in registry order, kBonusPitch apart and centred on points
// offset from the Bonuses point. A bonus with an image takes its size from the image; otherwise it
// keeps its own mWidth and mHeight. For example, bonus 2, 40 pixels wide, gets x = origin.x + 2 *
// kBonusPitch - 20 + 28. Each bonus's cell rects cover its full size, and every bonus starts
// disabled with this screen as its listener.
void BoardScreen::PlaceBonuses() {
    auto registry = BonusRegistrySlot().Get();
    if (registry == nullptr)
        return;
    const LayoutPoint origin = PointOf(*mLayout, "Bonuses");
    for (size_t i = 0; i < registry->GetCount(); ++i) {
        Bonus& bonus = *registry->Get(i);
        const int w = bonus.mImage != nullptr ? bonus.mImage->GetWidth() : static_cast<int>(bonus.mWidth);
        const int h = bonus.mImage != nullptr ? bonus.mImage->GetHeight() : static_cast<int>(bonus.mHeight);
        bonus.mX = static_cast<float>(origin.x + static_cast<int>(i) * kBonusPitch - w / 2 + 28);
        bonus.mY = static_cast<float>(origin.y - h / 2 + 11);
        bonus.mWidth = static_cast<float>(w);
        bonus.mHeight = static_cast<float>(h);
        bonus.mListener = this;
        for (Kavo::IntRect& rect : bonus.mCellRects)
            rect = Kavo::IntRect(0, 0, w, h);
        bonus.mEnabled = false;
        // The aiming bonuses read the board under the mouse and light their
        // targets in the list the knife, line break and recolour empty.
        if (auto* aiming = dynamic_cast<TargetingBonus*>(&bonus)) {
            aiming->mBoard = &mBoard;
            aiming->mHighlights = &mEffects[6];
        }
    }
}

BoardEffectMaker& BoardScreen::Effects() {
    return *mHooks.mEffects;
}

// Null when there is no user manager or no current record; callers here check before use.
UserRecord* BoardScreen::Record() {
    UserManager* users = UserManager::GetInstance();
    return users != nullptr ? users->GetCurrentRecord() : nullptr;
}

// Finds the middle cell of the active part of the board and tells the converters whether that span
// is odd. With mColStart 2 and mWidth 5 the column is 4 and the flag true; with mWidth 4 the
// column is again 4, but the flag is false.
void BoardScreen::ActiveCentre(float& x, float& y) const {
    const int column = mBoard.mColStart + mBoard.mWidth / 2;
    const int row = mBoard.mRowStart + mBoard.mHeight / 2;
    x = static_cast<float>(mBoard.ColumnToX(column, mBoard.mWidth % 2 != 0));
    y = static_cast<float>(mBoard.RowToY(row, mBoard.mHeight % 2 != 0));
}

// The count only goes from 0 to 1 here, so a second shading request opens no second overlay. Each
// release lowers it by one, as do the game-menu and new-user branches of DialogButtonRelease.
void BoardScreen::SetShaded(bool on) {
    if (on && mPauseCount == 0) {
        OpenFadeOverlay(FadeOverlay::kPauseAlpha);
        mPauseCount = 1;
    } else if (!on && mPauseCount > 0) {
        CloseFadeOverlay();
        --mPauseCount;
    }
}

// Any overlay already open is replaced by the new one, which is sized to the window when the app
// exists.
void BoardScreen::OpenFadeOverlay(float alpha) {
    mFadeOverlay = std::make_unique<FadeOverlay>(alpha);
    if (Kavo::gAppBase != nullptr) {
        mFadeOverlay->mWidth = Kavo::gAppBase->GetWidth();
        mFadeOverlay->mHeight = Kavo::gAppBase->GetHeight();
    }
}

// The overlay is asked to close, but it stays owned here until the next OpenFadeOverlay or the
// destructor replaces it.
void BoardScreen::CloseFadeOverlay() {
    if (mFadeOverlay != nullptr)
        mFadeOverlay->Close();
}

// Only a moving timer is held, and the return value says whether this call held it. kFinished
// doubles as the held state, so ReleaseTimer restarts any timer it finds in kFinished, whether it
// was held here or not.
bool BoardScreen::HoldTimer() {
    const bool wasRunning = mTimer.mState == TimerDial::kMoving;
    if (wasRunning)
        mTimer.mState = TimerDial::kFinished;
    return wasRunning;
}

void BoardScreen::ReleaseTimer() {
    if (mTimer.mState == TimerDial::kFinished)
        mTimer.mState = TimerDial::kMoving;
}

// closing names a dialog that is still registered with the app while its release is handled,
// because DialogButtonRelease kills it only after its case runs. Excluding it keeps that dialog
// from holding the clock against itself. A shown secret piece or a running time freeze holds the
// clock regardless.
bool BoardScreen::ClockHeld(int32_t closing) const {
    if (mSecretShown || mTimeFreeze != nullptr)
        return true;
    GameApp* app = gGameApp;
    if (app == nullptr)
        return false;
    for (const int32_t id :
         {TipWindow::kDialogId, int32_t{kBonusUnlockDialog}, int32_t{kSecretDialog}, int32_t{kPuzzleDialog}})
        if (id != closing && app->GetDialog(id) != nullptr)
            return true;
    return false;
}

void BoardScreen::ReleaseTimerIfFree(int32_t closing) {
    if (!ClockHeld(closing))
        ReleaseTimer();
}

void BoardScreen::OnLeave() {
    SndStopMusic(500);
    // Nothing of the board may run on, unseen, while the screen is away,
    // nor come back over the board that is played next.
    EndBoardWork();
}

} // namespace Game
