/*
 * Shows the penalty of the current stage as a number that flies in far larger than the screen,
 * shrinks to its place, and leaves a grey echo that grows and fades out from it. Update moves the
 * phases in order, from kWaiting through kZooming and kEcho to kDone. Draw chooses which of the
 * two number images, rendered once in the constructor in red and grey, to draw through the
 * transforms Update rebuilds each step. Enter and Escape press the close button; every other
 * button only plays the MouseDown sound.
 */
#include "game/screens/penalty_dialog.h"

#include <string>

#include "framework/app/kavo_app_base.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "game/app/game_app.h"
#include "game/ui/effect_base.h"
#include "game/ui/ini_document.h"
#include "game/ui/resource_ids.h"
#include "game/ui/ui_sound.h"
#include "game/ui/user_manager.h"

namespace Game {

namespace {

// The echo starts at 0.9 scale and grows 0.021 per step while its alpha drops 2.55 per step: 255
// is used up in 100 steps, by which time the scale has reached 3.0.
constexpr float kEchoStartScale = 0.9f;
constexpr float kEchoScaleStep = 0.021f;
constexpr float kEchoAlphaStep = 2.55f;
constexpr int kCloseButton = 1;

// Null settings fall back to the application's own. The key is the stage number counted from one,
// so stage index 0 reads "Stage1". A missing section gives kDefaultPenalty, and so does a missing
// record, which counts as stage 0.
int ReadPenalty(IniDocument* settings) {
    if (settings == nullptr && gGameApp != nullptr)
        settings = &gGameApp->mSettings;
    const IniSection* section = settings != nullptr ? settings->GetSection("Penalty") : nullptr;
    if (section == nullptr)
        return PenaltyDialog::kDefaultPenalty;
    UserManager* users = UserManager::GetInstance();
    const UserRecord* record = users != nullptr ? users->GetCurrentRecord() : nullptr;
    const int stage = record != nullptr ? record->mStageIndex : 0;
    return section->GetInt("Stage" + std::to_string(stage + 1), PenaltyDialog::kDefaultPenalty);
}

} // namespace

PenaltyDialog::PenaltyDialog(IniDocument* settings) : LayoutDialog(kLayoutFile, kDialogId, true) {
    mPenalty = ReadPenalty(settings);
    const std::string text = std::to_string(mPenalty);
    Kavo::Font* font = FONT_DEFAULT;
    const int width = font != nullptr ? font->StringWidth(text) : 0;
    const int height = font != nullptr ? font->GetHeight() : 0;
    RenderNumber(mRedNumber, Kavo::Color(255, 0, 0, 255), width, height);
    RenderNumber(mGreyNumber, Kavo::Color(127, 127, 127, 255), width, height);
    // A layout without "Dest" aims at (0, 0).
    if (Layout* layout = GetLayout()) {
        const LayoutPoint dest = layout->GetPoint("Dest").value_or(LayoutPoint{});
        mDestX = dest.x;
        mDestY = dest.y;
    }
    const int screenWidth = Kavo::gAppBase != nullptr ? Kavo::gAppBase->GetWidth() : 1024;
    // A number without width (no font) does not zoom: it starts at its size.
    mScale = width > 0 ? static_cast<float>(width + screenWidth) / static_cast<float>(width) : 1.0f;
    // One kZoomUpdates-th of the start per step: the scale would reach zero after kZoomUpdates
    // steps, so it crosses 1 slightly sooner, after about 25.6 / 26.6 of them in the example
    // above.
    mScaleStep = mScale * (1.0f / static_cast<float>(kZoomUpdates));
}

PenaltyDialog::~PenaltyDialog() = default;

void PenaltyDialog::RenderNumber(Kavo::MemoryImage& image, const Kavo::Color& color, int width, int height) {
    // Without a font both sizes are zero and no image is created, and Draw then skips any image
    // without width.
    if (width <= 0 || height <= 0)
        return;
    image.Create(width, height);
    image.ClearBits();
    Kavo::Font* font = FONT_DEFAULT;
    Kavo::Graphics g(&image);
    g.SetFont(font);
    g.SetColor(color);
    g.DrawString(std::to_string(mPenalty), 0, font->GetAscent());
}

void PenaltyDialog::EnterEcho() {
    mScale = 1.0f;
    mPhase = kEcho;
    PlayUiSound("PenaltyDone", true);
    mEchoAlpha = 255.0f;
    mScale = kEchoStartScale;
    mScaleStep = kEchoScaleStep;
    mAlphaStep = kEchoAlphaStep;
}

void PenaltyDialog::Update() {
    LayoutDialog::Update();
    switch (mPhase) {
    case kWaiting:
        // The waiting steps count only while the base dialog is Resting.
        if (mState == Resting && ++mWaitTicks >= kWaitUpdates)
            mPhase = kZooming;
        break;
    case kZooming: {
        mScale -= mScaleStep;
        const bool arrived = mScale <= 1.0f;
        // Clamped so that the last transform draws the number at exactly its size; EnterEcho then
        // reuses mScale for the echo, and the red number keeps this last transform.
        if (arrived)
            mScale = 1.0f;
        mNumberTransform.Reset();
        mNumberTransform.Scale(mScale, mScale);
        mNumberTransform.Translate(static_cast<float>(mDestX), static_cast<float>(mDestY));
        if (arrived)
            EnterEcho();
        break;
    }
    case kEcho:
        mEchoAlpha -= mAlphaStep;
        // On the step the alpha runs out, the phase becomes kDone, and the echo still grows once
        // more.
        if (mEchoAlpha < 0.0f) {
            mEchoAlpha = 0.0f;
            mPhase = kDone;
        }
        mScale += mScaleStep;
        mEchoTransform.Reset();
        mEchoTransform.Scale(mScale, mScale);
        mEchoTransform.Translate(static_cast<float>(mDestX), static_cast<float>(mDestY));
        break;
    case kDone:
        // In kDone the dialog's own effect is stepped and then freed once it finishes.
        if (mEffect != nullptr) {
            mEffect->Update();
            if (mEffect->IsDone())
                mEffect.reset();
        }
        break;
    default:
        break;
    }
}

void PenaltyDialog::UpdateF(float fraction) {
    LayoutDialog::UpdateF(fraction);
    if (mPhase == kDone && mEffect != nullptr)
        mEffect->Update(fraction);
}

void PenaltyDialog::Draw(Kavo::Graphics* g) {
    g->PushState();
    LayoutDialog::Draw(g);
    // The layout's pictures lie under the figure.
    if (Layout* layout = GetLayout())
        layout->DrawImages(g, 0);
    // The clip is set to the whole screen in the dialog's coordinates, so the zooming number can
    // be drawn outside the dialog's own rectangle.
    if (Kavo::gAppBase != nullptr)
        g->SetClipRect(-mX, -mY, Kavo::gAppBase->GetWidth(), Kavo::gAppBase->GetHeight());
    const bool hardware3D = Kavo::gAppBase != nullptr && Kavo::gAppBase->UsesHardware3D();
    auto draw = [&](Kavo::MemoryImage& image, Kavo::LazyTransform& transform) {
        if (image.GetWidth() <= 0)
            return;
        if (hardware3D)
            g->DrawImageTransformF(&image, transform, static_cast<float>(-mX), static_cast<float>(-mY));
        else
            g->DrawImageTransform(&image, transform, static_cast<float>(-mX), static_cast<float>(-mY));
    };
    if (mPhase == kEcho) {
        // Colorizing lets the colour's alpha fade the grey echo.
        g->SetColorizeImages(true);
        g->SetColor(Kavo::Color(255, 255, 255, static_cast<int>(mEchoAlpha)));
        draw(mGreyNumber, mEchoTransform);
        g->SetColorizeImages(false);
    }
    // The red number is not drawn while waiting; from the zoom on, it stays.
    if (mPhase == kZooming || mPhase == kEcho || mPhase == kDone)
        draw(mRedNumber, mNumberTransform);
    if (mEffect != nullptr)
        mEffect->Draw(g);
    g->PopState();
}

void PenaltyDialog::KeyDown(int32_t key) {
    LayoutDialog::KeyDown(key);
    if (key == kEnterKey || key == kEscapeKey)
        ButtonDepress(kCloseButton);
}

void PenaltyDialog::ButtonDepress(int32_t buttonId) {
    // The base dialog is not called for these, so they do not close it.
    if (buttonId != kCloseButton) {
        PlayUiSound("MouseDown", true);
        return;
    }
    LayoutDialog::ButtonDepress(buttonId);
}

} // namespace Game
