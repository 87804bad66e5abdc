// The board screen's walks over the bonus row, in registry order.
#include "framework/app/kavo_app_base.h"
#include "game/board/bonus.h"
#include "game/board/bonus_registry.h"
#include "game/screens/board_screen.h"
#include "game/ui/resource_ids.h"

namespace Game {

namespace {

// Fetches the registry on each call and visits every bonus, hidden ones included, in index order.
// An empty slot visits nothing.
template <typename Visit>
void ForEachBonus(Visit visit) {
    auto registry = BonusRegistrySlot().Get();
    if (registry == nullptr)
        return;
    for (size_t i = 0; i < registry->GetCount(); ++i)
        visit(*registry->Get(i));
}

template <typename Visit>
void ForEachShownBonus(Visit visit) {
    ForEachBonus([&](Bonus& bonus) {
        if (!bonus.mHidden)
            visit(bonus);
    });
}

} // namespace

// Drawn in two passes, so every hint lies above all the bonuses rather than under a later one. The
// panel alpha is cut to a whole number, so 127.8 becomes 127.
void BoardScreen::DrawBonuses(Kavo::Graphics* g) {
    ForEachShownBonus([&](Bonus& bonus) {
        bonus.mAlpha = static_cast<float>(static_cast<int>(mPanelAlpha));
        bonus.Draw(g);
    });
    ForEachShownBonus([&](Bonus& bonus) { bonus.DrawHint(g); });
}

void BoardScreen::UpdateBonuses() {
    ForEachShownBonus([](Bonus& bonus) { bonus.Update(); });
}

void BoardScreen::UpdateFBonuses(float fraction) {
    ForEachShownBonus([&](Bonus& bonus) { bonus.UpdateF(fraction); });
}

// Once one bonus reports a hit, HitTest is not called on the rest, while the armed check still
// runs over every shown bonus. If any bonus is armed, the cursor is left as it is. Otherwise it
// becomes the hand over a bonus and the pointer elsewhere.
void BoardScreen::BonusesHitTest(int x, int y) {
    bool hit = false;
    bool armed = false;
    ForEachShownBonus([&](Bonus& bonus) {
        if (!hit)
            hit = bonus.HitTest(x, y);
        armed = armed || (bonus.mEnabled && bonus.mState == Bonus::kArmed);
    });
    if (!armed && Kavo::gAppBase != nullptr)
        Kavo::gAppBase->SetCursorSlotImage(0, hit ? IMAGE_CUSTOM_HAND : IMAGE_CUSTOM_POINTER);
}

void BoardScreen::BonusesMouseUp(int x, int y, int clicks) {
    ForEachShownBonus([&](Bonus& bonus) { bonus.MouseUp(x, y, clicks); });
}

void BoardScreen::BonusesMouseDown(int x, int y, int clicks) {
    ForEachShownBonus([&](Bonus& bonus) { bonus.MouseDown(x, y, clicks); });
}

// kind is only checked to lie in 0 to 2 and does not choose the bonuses. Registry positions are
// fetched one by one, and a bonus that is missing or disabled is skipped.
void BoardScreen::ChargeBonuses(int kind, float amount) {
    if (kind < 0 || kind > 2)
        return;
    // The row is charged in this fixed order, not in its own.
    for (int position : {3, 2, 5, 1, 6, 7, 0, 4}) {
        auto registry = BonusRegistrySlot().Get();
        Bonus* bonus = registry != nullptr ? registry->Get(static_cast<size_t>(position)) : nullptr;
        if (bonus != nullptr && bonus->mEnabled)
            bonus->AddCharge(amount);
    }
}

// True unless some shown, enabled bonus is in kUsed.
bool BoardScreen::NoBonusInUse() const {
    bool inUse = false;
    ForEachShownBonus([&](Bonus& bonus) { inUse = inUse || (bonus.mEnabled && bonus.mState == Bonus::kUsed); });
    return !inUse;
}

// Runs over hidden bonuses too, unlike the walks above that use ForEachShownBonus.
void BoardScreen::CancelArmedBonuses() {
    ForEachBonus([](Bonus& bonus) {
        if (bonus.mEnabled && bonus.mState == Bonus::kArmed)
            bonus.Stop();
    });
}

void BoardScreen::EndBonusUses() {
    ForEachBonus([](Bonus& bonus) { bonus.EndUse(); });
}

// Returns the first bonus in registry order with that mIndex, or null when none has it.
Bonus* BoardScreen::FindBonusByIndex(int index) const {
    Bonus* found = nullptr;
    ForEachBonus([&](Bonus& bonus) {
        if (found == nullptr && bonus.mIndex == index)
            found = &bonus;
    });
    return found;
}

void BoardScreen::EnableAllBonuses() {
    ForEachBonus([](Bonus& bonus) {
        bonus.mEnabled = true;
        bonus.mHidden = false;
    });
}

} // namespace Game
