/*
 * Shows a stage's results and counts them up in phases. The constructor reads each kind's gain and
 * total from the user's stats, sets labels and bars to their starting values, and adds the rating
 * gain and time bonus to the user's rating, saving at once. After the dialog has flown in, Update
 * moves to counting: kind labels run to their gains and bars to their totals. NumberReached then
 * launches coins; the first landing coin counts the money label up by the rating gain; when that
 * is reached a tip shows and, with a time bonus, the timer's coin flies and its landing counts the
 * bonus. Ok, Shop, Escape and Enter fly the dialog out.
 */
#include "game/meta/shop_screen.h"

#include <algorithm>
#include <cstdio>

#include "framework/app/kavo_app_base.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/util/string_util.h"
#include "framework/widget/hyperlink_widget.h"
#include "game/app/game_app.h"
#include "game/board/board_random.h"
#include "game/board/stage.h"
#include "game/effects/coin_effect.h"
#include "game/meta/secret_maps.h"
#include "game/meta/shop_screen_board.h"
#include "game/ui/resource_ids.h"
#include "game/ui/termins.h"
#include "game/ui/tip_window.h"
#include "game/ui/ui_sound.h"
#include "game/ui/user_manager.h"

namespace Game {

namespace {

constexpr int32_t kEscape = 27;
constexpr int32_t kEnter = 13;
// Marks a label that holds no value yet.
constexpr float kNoValue = -1e8f;

// Counts the label toward `value`, or with `immediate` (or while it holds no
// value yet) shows the value at once.
void SetLabelTarget(NumberLabel& label, float value, bool immediate) {
    // Only the step's sign changes: from 10 toward 4 with a step of 2 the step becomes -2.
    if (!immediate && label.mCurrent != kNoValue) {
        label.mTarget = value;
        label.mStep = value > label.mCurrent ? std::abs(label.mStep) : -std::abs(label.mStep);
        return;
    }
    // The shown text is the value truncated to an int, with thousands separators.
    label.mCurrent = value;
    label.mTarget = value;
    label.mLabel = Kavo::FormatThousands(static_cast<int>(value));
}

// The term's text with "%d" replaced by the number and "%%" by "%"; other
// '%' stay as they are (the text comes from a data file).
std::string FormatTermWithNumber(const std::string& text, int number) {
    // "Done %d%%" with 75 gives "Done 75%"; "%x" and a trailing '%' are copied as they are.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == '%')) {
            out += text[i + 1] == 'd' ? std::to_string(number) : std::string("%");
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A kind's rating: its gain over its price; a price of 0 or less adds none.
float KindRating(float gain, int price) {
    // A gain of 30 at a price of 10 rates 3.
    return price > 0 ? gain / static_cast<float>(price) : 0.0f;
}

// Any kind other than drink and food counts as stuff.
int CountOf(const Stage& stage, ShopKind kind) {
    switch (kind) {
    case kShopDrink:
        return stage.mDrinkCount;
    case kShopFood:
        return stage.mEatCount;
    default:
        return stage.mStuffCount;
    }
}

UserRecord* CurrentRecord() {
    UserManager* users = UserManager::GetInstance();
    return users != nullptr ? users->GetCurrentRecord() : nullptr;
}

Kavo::IntRect CelRect(Kavo::Image* image, int cel) {
    if (image == nullptr)
        return {};
    // A cel beyond the grid, such as cel 3 of a 3 by 1 image, gives the whole image.
    if (cel < image->mNumRows * image->mNumCols)
        return image->GetCelRect(cel);
    return Kavo::IntRect(0, 0, image->GetWidth(), image->GetHeight());
}

// One row's control names and its bar image.
struct KindControls {
    const char* label;
    const char* percent;
    const char* bar;
    Kavo::Image* const* barImage;
};

} // namespace

ShopScreen::ShopScreen(const std::string& layoutPath, const StageFigures& figures, const Stage& stage,
                       ShopScreenBoard& board)
    : LayoutDialog(layoutPath, kDialogId, true), mBoard(board) {
    Layout* layout = GetLayout();
    mOk = layout->GetControl("Ok");
    mShop = layout->GetControl("Shop");
    UserManager* users = UserManager::GetInstance();
    for (int kind = 0; kind < kShopKindCount; ++kind) {
        // Gains come from GetStatC and totals from GetStatB; both are 0 without a user manager.
        mGains[kind] = users != nullptr ? users->GetStatC(kind) : 0.0f;
        mTotals[kind] = users != nullptr ? users->GetStatB(kind) : 0.0f;
    }

    mMoneyLabel = layout->GetControlAs<NumberLabel>("MoneyLblValue");
    if (mMoneyLabel != nullptr) {
        mMoneyLabel->mNumberListener = this;
        // The money shows its stage value at once; only later amounts count up.
        SetLabelTarget(*mMoneyLabel, static_cast<float>(figures.mMoney), true);
    }
    const KindControls controls[kShopKindCount] = {
        {"DrinkLblValue", "PercentDrinkLbl", "ProgressBarDrink", &IMAGE_PROGRESSBARDRINK},
        {"FoodLblValue", "PercentFoodLbl", "ProgressBarFood", &IMAGE_PROGRESSBARFOOD},
        {"StuffLblValue", "PercentStuffLbl", "ProgressBarStuff", &IMAGE_PROGRESSBARSTUFF},
    };
    for (int kind = 0; kind < kShopKindCount; ++kind) {
        const KindControls& c = controls[kind];
        // Labels and bars step in proportion to the kind's gain.
        const float speed = mGains[kind] * kCountRate;
        if (NumberLabel* label = layout->GetControlAs<NumberLabel>(c.label)) {
            mKindLabels[kind] = label;
            label->mNumberListener = this;
            label->mStep = speed;
            // A label without a value starts at 0, so its later count runs from 0 to the gain.
            if (label->mCurrent == kNoValue)
                SetLabelTarget(*label, 0.0f, true);
        }
        mPercentLabels[kind] = layout->GetControlAs<Kavo::HyperlinkWidget>(c.percent);

        ProgressBar& bar = mBars[kind];
        // The rows lie across the screen: a bar fills along its width, or a
        // part-filled goal would show as a whole bar, only thinner.
        bar.mVertical = false;
        bar.SetImage(*c.barImage, Kavo::IntRect());
        const float count = static_cast<float>(CountOf(stage, static_cast<ShopKind>(kind)));
        bar.mMaximum = count;
        // What the restaurant had before this stage, as far as the goal: a
        // stage that brought more than the goal must not start the bar, and
        // its share, below empty.
        bar.SetValue(std::max(0.0f, std::min(count, mTotals[kind] - mGains[kind])), true);
        bar.mStep = speed;
        if (auto point = layout->GetDesc(c.bar)) {
            bar.mX = static_cast<float>(point->x);
            bar.mY = static_cast<float>(point->y);
        }
        PlaceSprite(mBarBacks[kind], IMAGE_PROGRESSBARBACK, c.bar);
    }

    mPostcardLabel = layout->GetControlAs<Kavo::HyperlinkWidget>("PostcardLbl");
    if (mPostcardLabel != nullptr) {
        char text[32];
        // Pieces found over the secret map's pieces, such as "2/5".
        std::snprintf(text, sizeof text, "%d/%d", figures.mPiecesFound, SecretMapPieceCount(figures.mSecretMapIndex));
        mPostcardLabel->mLabel = text;
    }

    PlaceSprite(mMoneyIcon, IMAGE_ICON_MONEY, "MoneyPrev");
    PlaceSprite(mPostcardIcon, IMAGE_ICON_POSTCARD, "PoscardPrev");
    mCoinTarget = layout->GetDesc("MoneyPrev").value_or(LayoutPoint{});
    const char* places[kShopKindCount] = {"PlaceDrink", "PlaceFood", "PlaceStuff"};
    // The item icon's cels in drink, food, stuff order.
    const int cels[kShopKindCount] = {2, 1, 0};
    for (int kind = 0; kind < kShopKindCount; ++kind) {
        PlaceSprite(mPlaceIcons[kind], IMAGE_ICON_ITEMS, places[kind]);
        mPlaceIcons[kind].mSourceRect = CelRect(IMAGE_ICON_ITEMS, cels[kind]);
    }

    // A duration of 30000 and a timer value of 12000 give a bonus of 180; a value above the
    // duration gives none.
    mTimeBonus = static_cast<int>((board.GetTimerDuration() - board.GetTimerValue()) * 0.01f);
    // The three ratings are summed before truncation: 2.5 + 1.7 + 0.9 gives 5.
    mRatingGain = static_cast<int>(KindRating(mGains[kShopDrink], stage.mDrinkPrice) +
                                   KindRating(mGains[kShopFood], stage.mEatPrice) +
                                   KindRating(mGains[kShopStuff], stage.mStuffPrice));
    if (users != nullptr) {
        // The rating is added and saved here, before any animation, so leaving early keeps it.
        users->AddRating(mRatingGain);
        if (mTimeBonus > 0)
            users->AddRating(mTimeBonus);
        users->Save();
    }

    const UserRecord* record = CurrentRecord();
    // Until the first tip has been shown the Shop button stays hidden; the destructor marks both
    // tips shown.
    if (record != nullptr && record->mTipShown[kFirstTip] == 0)
        ShowShopButton(false);
}

ShopScreen::~ShopScreen() {
    if (UserRecord* record = CurrentRecord()) {
        record->mTipShown[kFirstTip] = 1;
        record->mTipShown[kSecondTip] = 1;
    }
}

void ShopScreen::PlaceSprite(ImageSprite& sprite, Kavo::Image* image, const std::string& point) {
    sprite.SetImage(image);
    if (auto p = GetLayout()->GetDesc(point)) {
        sprite.mX = static_cast<float>(p->x);
        sprite.mY = static_cast<float>(p->y);
    }
}

void ShopScreen::ShowShopButton(bool show) {
    // Only hiding is handled: the Shop button goes and Ok moves to 80 pixels left of centre.
    if (show || mShop == nullptr)
        return;
    mShop->SetVisible(false);
    if (mOk != nullptr)
        mOk->Move((mWidth - mOk->mWidth) / 2 - 80, mOk->mY);
}

void ShopScreen::ShowTip(int32_t tipId, int32_t x, int32_t y) {
    GameApp* app = gGameApp;
    if (app == nullptr)
        return;
    // Any open tip closes first; the new one shows only with tips enabled, an id in range and that
    // tip not yet shown.
    app->CloseTip(false);
    const UserRecord* record = CurrentRecord();
    if (record == nullptr || record->mTipsEnabled == 0 || tipId < 0 || tipId >= UserRecord::kTipCount ||
        record->mTipShown[static_cast<size_t>(tipId)] != 0)
        return;
    auto* tip = new TipWindow(Termins::Lookup(GetTipName(tipId)));
    tip->Show(mX + x, mY + y);
    tip->mDialogListener = this;
    tip->mTipId = tipId;
    app->AddDialog(tip);
}

void ShopScreen::DialogButtonRelease(int32_t dialogId, int32_t) {
    GameApp* app = gGameApp;
    if (app == nullptr)
        return;
    // Read before CloseTip; closing the first tip opens the second one above the Shop button.
    const bool firstTip = dialogId == TipWindow::kDialogId && app->GetOpenTipId() == kFirstTip;
    app->CloseTip(false);
    if (firstTip && mShop != nullptr)
        ShowTip(kSecondTip, mShop->mX + mShop->mWidth / 2, mShop->mY);
}

void ShopScreen::FlyOut() {
    // Repeated presses are ignored once the fly-out has begun; the result is always Ok, with Shop
    // told apart by mShopRequested.
    if (mState == FlyingOut || mState == Gone)
        return;
    mPendingResult = kOkButton;
    mState = FlyingOut;
}

void ShopScreen::ButtonDepress(int32_t buttonId) {
    // Other buttons get neither a sound nor a fly-out.
    if (buttonId != kOkButton && buttonId != kShopButton)
        return;
    PlayUiSound("MouseDown", true);
    if (buttonId == kShopButton) {
        if (GameApp* app = gGameApp)
            app->CloseTip(false);
        mShopRequested = true;
    }
    FlyOut();
}

void ShopScreen::KeyUp(int32_t key) {
    // The base handles the key first.
    LayoutDialog::KeyUp(key);
    if (key == kEscape || key == kEnter)
        FlyOut();
}

void ShopScreen::Update() {
    LayoutDialog::Update();
    // Runs once, on the first update after the dialog comes to rest.
    if (mState == Resting && mPhase == kFlyingIn) {
        mPhase = kCounting;
        bool counting = false;
        for (int kind = 0; kind < kShopKindCount; ++kind) {
            if (NumberLabel* label = mKindLabels[kind]) {
                SetLabelTarget(*label, mGains[kind], false);
                counting = counting || label->mCurrent != label->mTarget;
            }
            // Bars fill toward the stage's totals while the labels count the gains.
            mBars[kind].SetValue(mTotals[kind], false);
        }
        // A label already at its target never reports: a stage that brought
        // nothing has nothing to count, and the coins go at once.
        if (!counting)
            NumberReached(nullptr);
    }
    // From counting onward the bars advance and the percentages follow them.
    if (mPhase >= kCounting) {
        for (ProgressBar& bar : mBars)
            bar.Update();
        ShowPercents();
    }
    if (mPhase == kTimeBonus)
        mBoard.UpdateTimerDial();
    ++mTicks;
    mCoins.Update();
}

void ShopScreen::ShowPercents() {
    const std::string format = Termins::Lookup("StageComplete");
    for (int kind = 0; kind < kShopKindCount; ++kind) {
        if (mPercentLabels[kind] == nullptr)
            continue;
        const ProgressBar& bar = mBars[kind];
        // An empty bar has no share to show.
        const int percent = bar.mMaximum > 0 ? TruncateToInt(bar.mCurrent / bar.mMaximum * 100.0f) : 0;
        mPercentLabels[kind]->mLabel = FormatTermWithNumber(format, std::min(100, percent));
    }
}

void ShopScreen::UpdateF(float step) {
    LayoutDialog::UpdateF(step);
    mCoins.UpdateF(step);
}

void ShopScreen::LaunchCoin(const ImageSprite& from, int count) {
    // The coin flies from the sprite's spot to the money icon and reports its end to this screen.
    mCoins.Add(new CoinEffect(static_cast<int>(from.mX), static_cast<int>(from.mY), mCoinTarget.x, mCoinTarget.y, count,
                              this));
}

void ShopScreen::NumberReached(NumberLabel*) {
    // Coins leave the stuff, food and drink icons, 1 to 3 each.
    if (mPhase == kCounting) {
        PlayUiSound("levelcompletestuffrating", false);
        mTicks = 0;
        for (ShopKind kind : {kShopStuff, kShopFood, kShopDrink})
            LaunchCoin(mPlaceIcons[kind], RandomInt(1, 3));
        mPhase = kCoinsFlying;
    } else if (mPhase == kRatingCounting) {
        const ImageSprite& back = mBarBacks[kShopFood];
        const int width = back.GetImage() != nullptr ? back.GetImage()->GetWidth() : 0;
        // The tip points at the food bar's centre, 20 pixels above it.
        ShowTip(kFirstTip, static_cast<int32_t>(back.mX) + width / 2, static_cast<int32_t>(back.mY) - 20);
        if (mTimeBonus > 0) {
            mPhase = kTimeBonus;
            mTicks = 0;
            const LayoutPoint timer = mBoard.GetTimerPosition();
            // The timer's screen position is made relative to the dialog.
            auto* coin = new CoinEffect(timer.x - mX, timer.y - mY, mCoinTarget.x, mCoinTarget.y, 1, this);
            // Kept so that its own landing can be told apart from the rating's coins.
            mTimeBonusCoin = coin;
            mCoins.Add(coin);
            mBoard.SetTimeBonusDisplay(static_cast<float>(mTimeBonus));
            PlayUiSound("levelcompletetimebonus", false);
        } else {
            mPhase = kFinished;
        }
    } else if (mPhase == kTimeBonus) {
        UserManager* users = UserManager::GetInstance();
        // The user's rating already holds both gains, added in the constructor.
        mBoard.SetRatingText(std::to_string(users != nullptr ? users->GetRating() : 0));
        mPhase = kFinished;
    }
}

void ShopScreen::OnEffectFinished(EffectBase* effect) {
    // The first coin to land starts the money count; later landings in the same show do nothing.
    if (mPhase == kCoinsFlying) {
        mPhase = kRatingCounting;
        CountMoney(mRatingGain);
    } else if (mPhase == kTimeBonus && effect == mTimeBonusCoin) {
        // The rating's coins may still land once a gain of 0 has moved on
        // to the time bonus: only the timer's own coin counts it.
        mTimeBonusCoin = nullptr;
        CountMoney(mTimeBonus);
    }
}

void ShopScreen::CountMoney(int amount) {
    // A label already at its target never reports: an amount of 0 (or no
    // label to count it) is reached at once, so that the screen goes on
    // to the time bonus and finishes.
    if (mMoneyLabel == nullptr || amount == 0) {
        NumberReached(mMoneyLabel);
        return;
    }
    // The step grows with the amount.
    mMoneyLabel->mStep = static_cast<float>(amount) * kCountRate;
    SetLabelTarget(*mMoneyLabel, mMoneyLabel->mCurrent + static_cast<float>(amount), false);
}

void ShopScreen::Draw(Kavo::Graphics* g) {
    // Without an application the screen is taken as 1024 by 768.
    int32_t width = 1024;
    int32_t height = 768;
    if (Kavo::KavoAppBase* app = Kavo::gAppBase) {
        width = app->GetWidth();
        height = app->GetHeight();
    }
    // Coins fly in from beyond the dialog.
    g->SetClipRect(-mX, -mY, width, height);
    // Layout first, then bar backs, bars, icons and coins, with the overlay on top.
    LayoutDialog::Draw(g);
    for (ImageSprite& back : mBarBacks)
        back.Draw(g, 255.0f);
    for (ProgressBar& bar : mBars)
        bar.Draw(g);
    mMoneyIcon.Draw(g, 255.0f);
    mPostcardIcon.Draw(g, 255.0f);
    for (ImageSprite& icon : mPlaceIcons)
        icon.Draw(g, 255.0f);
    mCoins.Draw(g);
    if (mOverlay != nullptr)
        mOverlay->Draw(g);
}

} // namespace Game
