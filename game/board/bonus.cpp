/*
 * Runs the bonus button's cycle of charging, ready, hover, pressed, armed and used, driven by
 * Update, the mouse handlers and HitTest. Each step that matters to the game is reported through
 * mListener. The charge builds in mCharge, and CheckCharged turns it into mPercent against
 * mChargeMax, which drawing uses to reveal layer 0 from the bottom and to place the charge line.
 * Save and Load keep four fields in a fixed-size record.
 */
#include "game/board/bonus.h"

#include "framework/app/kavo_app_base.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/util/buffer.h"
#include "framework/widget/widget_manager.h"
#include "game/ui/image_sprite.h"
#include "game/ui/ini_document.h"
#include "game/ui/resource_ids.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

namespace {

// Pixels between a caption lifted out of the bonus row and the row.
constexpr int kHintGap = 4;

// A double truncated toward zero into the int32 range (0 for not a number).
int32_t SaturatingTrunc(double value) {
    // For NaN every comparison below is false and the cast would be undefined, so it is caught
    // first.
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

IniSection* BonusSection(IniDocument* settings) {
    // Null settings and a document without the section both give null, so callers fall back to
    // their defaults.
    return settings != nullptr && settings->HasSection("Bonuses") ? settings->GetSection("Bonuses") : nullptr;
}

} // namespace

Bonus::Bonus(IniDocument* settings) {
    mBlink.LoadFile(kBlinkFile);
    mBlinkLoaded = true;
    if (IniSection* section = BonusSection(settings))
        mHintColor = Kavo::Color(static_cast<int>(section->GetHex("HintColor", 0xFFFFFF)));
}

Bonus::~Bonus() = default;

float Bonus::ReadChargeMax(IniDocument* settings, const std::string& key) {
    IniSection* section = BonusSection(settings);
    // A present section lacking the key and a missing section both yield 600.
    return section != nullptr ? static_cast<float>(section->GetInt(key, 600)) : kDefaultChargeMax;
}

int Bonus::PercentOf(float charge) const {
    // A charge of 300 against a maximum of 600 gives 50. A charge of 599.9 gives 99.98, truncated
    // to 99, so full needs the charge to reach the maximum.
    const double max = mChargeMax > 0 ? mChargeMax : kDefaultChargeMax;
    return SaturatingTrunc(static_cast<double>(charge) * 100.0 / max);
}

bool Bonus::Contains(int x, int y) const {
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    return px >= mX && px < mX + mWidth && py >= mY && py < mY + mHeight;
}

void Bonus::DrawBlink(Kavo::Graphics* g) {
    if (!mBlinkLoaded)
        return;
    mBlink.mAlpha = mAlpha;
    mBlink.Draw(g);
}

void Bonus::Draw(Kavo::Graphics* g) {
    // Ready and used share layer 0, hover uses 1, pressed 2 and armed 4. Charging alone draws no
    // blink, and it adds the charge line only while the button is shown and enabled.
    switch (mState) {
    case kReady:
    case kUsed:
        DrawBlink(g);
        DrawReady(g);
        break;
    case kHover:
        DrawBlink(g);
        DrawHover(g);
        break;
    case kPressed:
        DrawBlink(g);
        DrawPressed(g);
        break;
    case kArmed:
        DrawBlink(g);
        DrawArmed(g);
        break;
    case kCharging:
        DrawCharging(g);
        if (!mHidden && mEnabled)
            DrawChargeLine(g);
        break;
    default:
        break;
    }
}

void Bonus::DrawReady(Kavo::Graphics* g) {
    DrawLayer(g, 0);
}

void Bonus::DrawHover(Kavo::Graphics* g) {
    DrawLayer(g, 1);
}

void Bonus::DrawPressed(Kavo::Graphics* g) {
    DrawLayer(g, 2);
}

void Bonus::DrawArmed(Kavo::Graphics* g) {
    DrawLayer(g, 4);
}

void Bonus::DrawCharging(Kavo::Graphics* g) {
    // At 40 percent on an 80-pixel cell, the cut is 60 x 80 / 100 = 48 rows off the top, leaving
    // the lower 32 rows drawn.
    const Kavo::IntRect& cell = mCellRects[0];
    // A percentage outside 0..100 neither widens the clip nor turns it inside out.
    const int cut = std::clamp((100 - std::clamp(mPercent, 0, 100)) * cell.mHeight / 100, 0, cell.mHeight);
    g->PushState();
    g->ClipRect(static_cast<int>(mX), static_cast<int>(mY) + cut, cell.mWidth, cell.mHeight - cut);
    DrawLayer(g, 0);
    g->PopState();
}

void Bonus::DrawChargeLine(Kavo::Graphics* g) {
    Kavo::Image* line = IMAGE_BONUSLINE;
    // At full charge no line is drawn. At 40 percent the line sits 60 pixels below the button's
    // top.
    if (mPercent >= 100 || line == nullptr)
        return;
    g->PushState();
    if (mAlpha < 255.0f) {
        g->SetColor(Kavo::Color(255, 255, 255, static_cast<int>(mAlpha)));
        g->SetColorizeImages(true);
    } else {
        g->SetColorizeImages(false);
    }
    // One pixel lower per missing percent.
    g->DrawImageAnim(line, static_cast<int>(mX), static_cast<int>(mY) + (100 - mPercent), mChargeTicks);
    g->PopState();
}

void Bonus::DrawLayer(Kavo::Graphics* g, int layer) {
    if (layer < 0 || layer >= kLayerCount)
        return;
    // A fresh sprite is built per call, so no sprite state carries between layers or frames.
    ImageSprite sprite;
    sprite.SetImage(mImage);
    sprite.mX = mX;
    sprite.mY = mY;
    sprite.mSourceRect = mCellRects[layer];
    sprite.SetAlpha(mAlpha);
    sprite.Draw(g, 255);
}

void Bonus::DrawHint(Kavo::Graphics* g) {
    Kavo::KavoAppBase* app = Kavo::gAppBase;
    if (mState != kArmed || mUseCount >= 6 || mHintText.empty() || app == nullptr || !app->mHasFocus ||
        app->mWidgetManager == nullptr)
        return;
    Kavo::Color color = mHintColor;
    color.mAlpha = static_cast<int>(mAlpha);
    g->PushState();
    g->SetColor(color);
    g->SetFont(FONT_DEFAULT);
    const int x = app->mWidgetManager->mLastMouseX + 32;
    int y = app->mWidgetManager->mLastMouseY + 32;
    // Beside the pointer the caption would lie across the bonus row, over
    // the neighbours' own labels, right after the button was pressed: there
    // it stands just above the row.
    if (Kavo::Font* font = g->GetFont()) {
        // Top is the caption's upper edge, taking y as its baseline. When that band meets the row,
        // the baseline moves so the text's bottom (baseline plus height minus ascent) lands
        // kHintGap pixels above the row.
        const int top = y - font->GetAscent();
        const int rowTop = static_cast<int>(mY), rowBottom = rowTop + static_cast<int>(mHeight);
        if (top < rowBottom && top + font->GetHeight() > rowTop)
            y = rowTop - kHintGap - (font->GetHeight() - font->GetAscent());
    }
    g->DrawString(mHintText, x, y);
    g->PopState();
}

void Bonus::UpdateF(float) {}

void Bonus::Update() {
    // Ticks run only while charging and pick the charge line's animation frame. They restart at 0
    // when the button becomes ready.
    if (mState == kCharging)
        ++mChargeTicks;
    // A disabled button stays charging even when its charge is full.
    if (mEnabled && mState == kCharging && CheckCharged()) {
        mChargeTicks = 0;
        mState = kReady;
    }
    if (mState != kCharging && mBlinkLoaded)
        mBlink.Update();
}

void Bonus::MouseUp(int x, int y, int) {
    // Only a release over the button after pressing it arms it. With mUseAtOnce the use follows at
    // once, at the release point.
    if (!Contains(x, y) || mState != kPressed)
        return;
    mState = kArmed;
    OnArmed(x, y);
    if (mUseAtOnce)
        Use(x, y);
}

void Bonus::MouseDown(int x, int y, int) {
    if (!mEnabled)
        return;
    if (Contains(x, y)) {
        if (mState == kReady || mState == kHover)
            mState = kPressed;
        else if (mState == kArmed)
            Stop(); // a second click on an armed button cancels it
        return;
    }
    if (mState != kArmed || mListener == nullptr)
        return;
    // The listener answers through ok, which starts false, so a listener that leaves it alone
    // blocks the use.
    bool ok = false;
    mListener->CanUseAt(mIndex, ok, x, y);
    if (!ok)
        return;
    mTargetX = x;
    mTargetY = y;
    Use(x, y);
}

bool Bonus::HitTest(int x, int y) {
    if (!mEnabled)
        return false;
    mTargetX = x;
    mTargetY = y;
    const bool inside = Contains(x, y);
    if (inside && mState == kReady)
        mState = kHover;
    else if (!inside && mState == kHover)
        mState = kReady;
    // Inside the button this is true for hover (just set from ready), pressed, armed and used.
    return inside && mState != kReady && mState != kCharging;
}

void Bonus::Reset() {
    mState = kCharging;
    mChargeTicks = 0;
}

void Bonus::OnArmed(int, int) {
    if (mListener != nullptr)
        mListener->OnBonusArmed(mIndex, mCursorImage);
}

void Bonus::Use(int x, int y) {
    // Reset moves the state straight on to charging, so the listener hears of the use with the
    // button already charging. The charge is zeroed only after those calls.
    ++mUseCount;
    mState = kUsed;
    Reset();
    if (mListener != nullptr) {
        mListener->OnBonusTaken(mIndex, &mListenerRecord, x, y, 0);
        mListener->OnBonusApply(mIndex);
    }
    mPercent = 0;
    mCharge = 0;
}

bool Bonus::CheckCharged() {
    const int percent = PercentOf(mCharge);
    // The notice fires only on the step from below 100 to 100 or more, because mPercent is updated
    // afterwards. Later checks while full stay silent.
    if (percent >= 100 && mPercent < 100) {
        OnCharged();
        if (mBlinkLoaded) {
            mBlink.SetPosition(mX + mWidth * 0.5f, mY + mHeight * 0.5f);
            mBlink.Restart();
        }
        if (mListener != nullptr)
            mListener->OnBonusReady(mIndex);
    }
    mPercent = percent;
    return percent >= 100;
}

void Bonus::OnCharged() {}

void Bonus::AddCharge(float amount) {
    mCharge += amount;
}

void Bonus::SetCharge(float value) {
    mCharge = value;
    // Because mPercent follows the charge here, restoring a full charge makes the next
    // CheckCharged see no rise and send no ready notice.
    mPercent = PercentOf(value);
}

void Bonus::Save(Kavo::Buffer& buffer) {
    buffer.WriteBoolean(mHidden);
    buffer.WriteBoolean(mEnabled);
    // Kept in thousandths: a charge of 1.5 is written as 1500 and read back by Load as 1.5.
    buffer.WriteLong(SaturatingTrunc(static_cast<double>(mCharge) * 1000.0));
    buffer.WriteLong(mUseCount);
}

bool Bonus::Load(Kavo::Buffer& buffer) {
    // Measured before any read, because each read moves the read position.
    const bool whole = buffer.GetDataLenBits() - buffer.GetReadBitPos() >= kSavedSize * 8;
    mHidden = buffer.ReadBoolean();
    mEnabled = buffer.ReadBoolean();
    mCharge = static_cast<float>(static_cast<double>(buffer.ReadLong()) * 0.001);
    mUseCount = buffer.ReadLong();
    return whole;
}

void Bonus::Stop() {
    mState = kReady;
    if (mListener != nullptr)
        mListener->OnBonusCancelled(mIndex);
}

void Bonus::EndUse() {
    // Only a button still marked used returns to charging; other states are left as they are.
    if (mState == kUsed)
        Reset();
}

} // namespace Game
