/*
 * Shows the current user's postcards as thumbnails and turns a click into either a puzzle or a
 * flip card. Rebuild makes one thumbnail per postcard entry, greyed when the entry's state is 0 or
 * no secret map matches it. Mouse moves set hover and cursor; a click on a greyed thumbnail opens
 * the puzzle dialog, on another one flies it out, and OnThumbArrived then shows a FlipCard at the
 * window's centre. Update drops the card kCardLinger ticks after the pointer last lay over it, and
 * the puzzle's answer greys or clears the selected thumbnail, records it in the user's item and
 * saves.
 */
#include "game/meta/post_panel.h"

#include "framework/app/kavo_app_base.h"
#include "framework/widget/widget_manager.h"
#include "game/effects/flip_card.h"
#include "game/meta/overlay_listener.h"
#include "game/meta/puzzle_dialog.h"
#include "game/meta/secret_maps.h"
#include "game/meta/settings_rect.h"
#include "game/ui/resource_ids.h"
#include "game/ui/ui_sound.h"
#include "game/ui/user_manager.h"

#include <string>

namespace Game {

namespace {

// Zero when there is no application.
int WindowWidth() {
    Kavo::KavoAppBase* app = Kavo::gAppBase;
    return app != nullptr ? app->GetWidth() : 0;
}

int WindowHeight() {
    Kavo::KavoAppBase* app = Kavo::gAppBase;
    return app != nullptr ? app->GetHeight() : 0;
}

// A postcard without its secret map has no picture, no recipe and no puzzle.
bool Clickable(const PostThumb& thumb) {
    return thumb.GetMap() != nullptr;
}

} // namespace

PostPanel::PostPanel() = default;

PostPanel::~PostPanel() {
    // The card shows pictures the thumbnails own.
    mCard.reset();
}

void PostPanel::Rebuild(int x, int y) {
    // The card goes first, as in the destructor, before the thumbnails it draws from.
    mCard.reset();
    mThumbs.clear();
    mSelected = nullptr;
    mCountdown = 0;
    UserManager* users = UserManager::GetInstance();
    if (users == nullptr)
        return;
    std::shared_ptr<SecretMaps> maps = SecretMapsSlot().Get();
    // A missing entry is skipped but keeps its index, so the third postcard still takes "Post3"
    // even when the second is gone.
    const int count = users->GetItemCount(kPostcardList);
    for (int i = 0; i < count; ++i) {
        const ItemEntry* entry = users->GetItem(i, kPostcardList);
        if (entry == nullptr)
            continue;
        const SecretMapEntry* map = maps != nullptr ? maps->FindByRecipe(entry->mName) : nullptr;
        const Kavo::IntRect rect = GameSettingRect("PostRects", "Post" + std::to_string(i + 1));
        auto thumb = std::make_unique<PostThumb>(map, i, rect);
        // Each thumbnail sits at its rect's centre, offset by the panel's position, and is given
        // the window's centre point.
        thumb->Place(x + rect.mX + rect.mWidth / 2, y + rect.mY + rect.mHeight / 2,
                     static_cast<float>(WindowWidth() / 2), static_cast<float>(WindowHeight() / 2));
        // A postcard the user has but not yet solved, or one with no map, starts greyed.
        thumb->mGreyed = entry->mState == 0 || map == nullptr;
        thumb->mListener = this;
        mThumbs.push_back(std::move(thumb));
    }
}

void PostPanel::SetCursor(bool hand) {
    if (Kavo::KavoAppBase* app = Kavo::gAppBase)
        app->SetCursorSlotImage(0, hand ? IMAGE_CUSTOM_HAND : IMAGE_CUSTOM_POINTER);
}

bool PostPanel::MouseMove(int x, int y) {
    // While the pointer is on the card the thumbnails keep their hover as it was.
    if (mCard != nullptr && mCard->Contains(x, y))
        return true;
    bool any = false;
    for (auto& thumb : mThumbs) {
        // A thumbnail without a map never lights up or shows the hand.
        thumb->mHovered = Clickable(*thumb) && thumb->Contains(x, y);
        any = any || thumb->mHovered;
    }
    SetCursor(any);
    return any;
}

bool PostPanel::MouseDown(int x, int y, int clickCount) {
    // Double clicks are not taken.
    if (clickCount != 1)
        return false;
    // A click on the open card restarts it.
    if (mCard != nullptr && mCard->Contains(x, y)) {
        mCard->Restart();
        return true;
    }
    bool taken = false;
    for (auto& thumb : mThumbs) {
        // The loop goes on after a hit: every other thumbnail still heading for the centre is sent
        // back.
        if (Clickable(*thumb) && thumb->Contains(x, y)) {
            PlayUiSound("MouseDown", true);
            taken = true;
            // A new choice drops the card of the previous one.
            mCard.reset();
            if (thumb->mGreyed) {
                OpenPuzzle(*thumb);
            } else {
                thumb->BuildCardImages();
                thumb->StartFlight();
            }
        } else if (thumb->mState == PostThumb::kToCentre) {
            thumb->SendBack();
        }
    }
    return taken;
}

void PostPanel::OpenPuzzle(PostThumb& thumb) {
    Kavo::KavoAppBase* app = Kavo::gAppBase;
    if (app == nullptr)
        return;
    // Remembered so that the puzzle's answer knows which thumbnail it belongs to.
    mSelected = &thumb;
    // Only clickable thumbnails reach here, so the map is there.
    const SecretMapEntry& map = *thumb.GetMap();
    auto* puzzle = new PuzzleDialog();
    puzzle->Start(map.mPostCard, map.mPuzzle, map.mRecipe, false);
    puzzle->mDialogListener = this;
    puzzle->Resize(0, 0, app->GetWidth(), app->GetHeight());
    // Entered once it is added, so that its first tip lies over it.
    app->AddDialog(puzzle);
    puzzle->OnEnter();
    if (mOverlayListener != nullptr)
        mOverlayListener->HideForOverlay();
}

void PostPanel::Update() {
    for (auto& thumb : mThumbs)
        thumb->Update();
    // The pointer over the card resets the count each tick; once it leaves, the card is dropped
    // kCardLinger ticks later, when the count passes 1.
    if (mCard != nullptr) {
        mCard->Update();
        Kavo::KavoAppBase* app = Kavo::gAppBase;
        const Kavo::WidgetManager* manager = app != nullptr ? app->mWidgetManager : nullptr;
        if (manager != nullptr && mCard->Contains(manager->mLastMouseX, manager->mLastMouseY))
            mCountdown = kCardLinger;
    }
    // A card the pointer never entered stays: the count is then below 1.
    if (mCountdown-- == 1)
        mCard.reset();
}

void PostPanel::UpdateF(float f) {
    for (auto& thumb : mThumbs)
        thumb->UpdateF(f);
}

// Thumbnails first, then all flights above them, then the card on top of everything.
void PostPanel::Draw(Kavo::Graphics* g) {
    for (auto& thumb : mThumbs)
        thumb->Draw(g);
    for (auto& thumb : mThumbs)
        thumb->DrawFlight(g);
    if (mCard != nullptr)
        mCard->Draw(g);
}

void PostPanel::OnThumbArrived(PostThumb* thumb) {
    // The pointer goes back to the arrow, and the arriving card replaces any previous one at the
    // window's centre.
    SetCursor(false);
    mCard.reset();
    mCard = std::make_unique<FlipCard>(thumb->GetFront(), thumb->GetBack(), IMAGE_POSTCARD_SHADOW,
                                       static_cast<float>(WindowWidth()) * 0.5f,
                                       static_cast<float>(WindowHeight()) * 0.5f, this);
}

// The turning sound plays at the middle of the flip.
void PostPanel::OnEffectMiddle(EffectBase*, float, float) {
    PlayUiSound("turnrecipe", true);
}

void PostPanel::DialogButtonRelease(int32_t dialogId, int32_t button) {
    Kavo::KavoAppBase* app = Kavo::gAppBase;
    // Only Done or Skip, with a current record and a selected thumbnail, change anything: Done
    // clears the grey and sets the item's state to 1, Skip greys it and sets 0.
    if (dialogId == kPuzzleDialog) {
        UserManager* users = UserManager::GetInstance();
        const bool hasRecord = users != nullptr && users->GetCurrentRecord() != nullptr;
        if (hasRecord && mSelected != nullptr && (button == PuzzleDialog::kDone || button == PuzzleDialog::kSkip)) {
            const bool solved = button == PuzzleDialog::kDone;
            mSelected->mGreyed = !solved;
            if (ItemEntry* entry = users->FindItem(mSelected->GetMap()->mRecipe, kPostcardList))
                entry->mState = solved ? 1 : 0;
            // Kept at once, as the other screens keep their results.
            users->Save();
        }
        // Gone before the map comes back, so that the map keeps the focus.
        if (app != nullptr)
            app->KillDialog(dialogId);
        if (mOverlayListener != nullptr)
            mOverlayListener->RestoreAfterOverlay();
        return;
    }
    // Any other dialog's answer only closes it.
    if (app != nullptr)
        app->KillDialog(dialogId);
}

} // namespace Game
