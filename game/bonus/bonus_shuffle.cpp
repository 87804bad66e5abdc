/*
 * Runs the shuffle's show: Use reports the take to the listener, then reads the exchanged pairs
 * from mBoard and builds two arc flights per pair, one in each direction. UpdateF advances the
 * flights, bursts sparks over some of them, and once nothing flies and no spark is left it resets,
 * reports the apply and drops the flights. Update only runs the blender animation that OnCharged
 * restarts. Draw shows the blender while it runs, otherwise the base picture, then the flights and
 * the sparks, all at the bonus's alpha. EndUse drops flights and sparks before the base EndUse.
 */
#include "game/bonus/bonus_shuffle.h"

#include "framework/graphics/image.h"
#include "game/board/board.h"
#include "game/board/board_random.h"
#include "game/bonus/bonus_identity.h"
#include "game/bonus/bonus_tweakables.h"
#include "game/effects/effect_draw.h"
#include "game/effects/effect_random.h"
#include "game/effects/flyer.h"
#include "game/effects/particle.h"
#include "game/effects/trajectories.h"
#include "game/ui/resource_ids.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Sparks added by each StartSparks call.
constexpr int kSparksPerBurst = 5;

} // namespace

BonusShuffle::BonusShuffle(IniDocument* settings) : Bonus(settings) {
    ApplyBonusIdentity(*this, kBonusShuffle, settings);
    mBlender.LoadFile(kBlenderFile);
}

BonusShuffle::~BonusShuffle() = default;

// The blender starts at the bonus's own position; Update advances it only while it runs.
void BonusShuffle::OnCharged() {
    mBlender.SetPosition(mX, mY);
    mBlender.Restart();
}

void BonusShuffle::Update() {
    if (mBlender.IsRunning())
        mBlender.Update();
    Bonus::Update();
}

void BonusShuffle::Draw(Kavo::Graphics* g) {
    if (mBlender.IsRunning()) {
        // Only the alpha tints the blender, so it fades with the bonus.
        mBlender.SetColor(Kavo::Color(255, 255, 255, static_cast<int>(mAlpha)));
        mBlender.Draw(g);
    } else {
        Bonus::Draw(g);
    }
    // Each flight takes the bonus's current alpha before it is drawn.
    for (auto& item : mFlyingItems) {
        item->mAlpha = mAlpha;
        item->Draw(g);
    }
    // Without 3D hardware a third of the sparks is enough.
    const size_t stride = static_cast<size_t>(ParticleDrawStride(3));
    // With a stride of 3 and seven sparks, sparks 0, 3 and 6 are drawn; UpdateF still advances all
    // seven.
    for (size_t i = 0; i < mSparks.size(); i += stride)
        mSparks[i]->Draw(g, mAlpha);
}

void BonusShuffle::Use(int x, int y) {
    // The listener runs before the pairs are read, so whatever it leaves in mBoard->mShuffle is
    // what flies.
    mState = kUsed;
    mPercent = 0;
    mCharge = 0;
    if (mListener != nullptr)
        mListener->OnBonusTaken(mIndex, &mListenerRecord, x, y, 0);
    mFlyingItems.clear();
    if (mBoard != nullptr) {
        for (const ShufflePair& pair : mBoard->mShuffle) {
            // A pair 3 columns and 4 rows apart is 5 cells long, so its bow is half a cell's worth
            // of pixels; the two items of a pair fly in opposite directions with bows of opposite
            // sign.
            const float dx = static_cast<float>((pair.mC2 - pair.mC1) * kCellSize);
            const float dy = static_cast<float>((pair.mR2 - pair.mR1) * kCellSize);
            const float bow = 0.1f * std::sqrt(dx * dx + dy * dy);
            FlyItem(pair.mC1, pair.mR1, pair.mC2, pair.mR2, bow);
            FlyItem(pair.mC2, pair.mR2, pair.mC1, pair.mR1, -bow);
        }
    }
    // Restarted so the spark timing in UpdateF counts from this use.
    mShowCounter = 0;
}

void BonusShuffle::EndUse() {
    // Items left in mid-flight would stand frozen over the next board.
    mFlyingItems.clear();
    // Sparks go too, so the next use starts with none.
    mSparks.clear();
    Bonus::EndUse();
}

// Called only from Use with mBoard set; a cell outside the grid, with no item (below 0) or with a
// non-zero chain gets no flight.
void BonusShuffle::FlyItem(int c1, int r1, int c2, int r2, float bow) {
    if (!Board::IsInGrid(c1, r1) || !Board::IsInGrid(c2, r2))
        return;
    const BoardCell& cell = mBoard->Cell(c1, r1);
    if (cell.mItem < 0 || cell.mChain != 0)
        return;
    auto path = Trajectories::MakeArc(mBoard->ColumnToX(c1, true), mBoard->RowToY(r1, true),
                                      mBoard->ColumnToX(c2, true), mBoard->RowToY(r2, true), bow);
    // The animation runs over the whole length of the arc.
    const float length = path->mTotalLength;
    auto item = std::make_unique<PathAnimation>(std::move(path), length);
    item->LoadFile(kItemAnimFile);
    // The flight shows the cell's own item picture, whole.
    Kavo::Image* picture = cell.mItemSprite.GetImage();
    ShowImageInAnimation(*item, picture, WholeImageRect(picture));
    item->Restart();
    mFlyingItems.push_back(std::move(item));
}

void BonusShuffle::StartSparks(float x, float y) {
    // Without the rings image the spark gets an empty source rect.
    Kavo::Image* rings = IMAGE_SHUFFLE_RINGS;
    const SparkRecipe recipe = ShuffleSparkRecipe();
    for (int i = 0; i < kSparksPerBurst; ++i) {
        // Each spark gets a random angle, a random cel from the rings' columns and a spot up to 20
        // pixels off the point on each axis.
        const float angle = DegreesToRadians(static_cast<float>(RandomAngleDegrees()));
        const Kavo::IntRect source =
            rings != nullptr ? rings->GetCelRect(RandomModulo(rings->mNumCols)) : Kavo::IntRect();
        const float sparkX = x + static_cast<float>(RandomInt(-20, 20));
        const float sparkY = y + static_cast<float>(RandomInt(-20, 20));
        mSparks.push_back(MakeRectSpark(recipe, rings, source, sparkX, sparkY, angle));
    }
}

// Outside the used state nothing advances.
void BonusShuffle::UpdateF(float fraction) {
    if (mState != kUsed)
        return;
    ++mShowCounter;
    bool flying = false;
    for (size_t i = 0; i < mFlyingItems.size(); ++i) {
        PathAnimation& item = *mFlyingItems[i];
        // An item that finishes in this very update does not count as flying.
        if (item.IsFinished())
            continue;
        item.Update(fraction);
        if (item.IsFinished())
            continue;
        flying = true;
        // Only items 0, 5, 10 and so on burst, and only on every 20th tick: with 12 items, three
        // bursts of five sparks at ticks 20, 40, 60.
        if (i % 5 == 0 && mShowCounter % 20 == 0)
            StartSparks(item.mX, item.mY);
    }
    for (auto& spark : mSparks)
        spark->Update(fraction);
    std::erase_if(mSparks, [](const std::unique_ptr<RectParticle>& spark) { return spark->IsDone(); });
    // The apply waits until every flight has landed and every spark has died out.
    if (flying || !mSparks.empty())
        return;
    // Reset comes before OnBonusApply; the flights are dropped only afterwards.
    Reset();
    if (mListener != nullptr)
        mListener->OnBonusApply(mIndex);
    mFlyingItems.clear();
}

} // namespace Game
