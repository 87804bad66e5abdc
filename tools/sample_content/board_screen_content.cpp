#include "tools/sample_content/board_screen_content.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "tools/image_encoders/image_encoders.h"
#include "tools/sample_content/bonus_slots.h"
#include "tools/sample_content/content_files.h"
#include "tools/sample_content/placeholder_art.h"
#include "tools/sample_content/sound_writers.h"
#include "tools/sound_encoders/sound_encoders.h"

namespace Kavo::SampleContent {

namespace {

// Labels are drawn by the screen at the panels' alpha, so they are kept out
// of its widgets (AddToWidget=0). "EyeLbl" stands below the bonus row, clear
// of the charge lines under the buttons. The counts stand in the order of
// the stage-complete screen's rows (food, drink, stuff) under a heading that
// names them as that screen names its bars. Under each of the three counts
// lies its goal bar ("StuffValues" places the first, the others follow 60
// pixels apart, as the counts do) in an empty trough: a full bar is the stage's goal met.
// The numbers at the top, the board's within its stage and the rating, each
// have their word beside them: a player took the rating for money.
constexpr const char* kLayout = R"([Menu]
Type=Button
ID=1
Description=MenuButton
Caption=Menu
Position=900,8,110,32
[HideBoard]
Type=Button
ID=77
Description=MenuButton
Caption=Pause
Position=900,44,110,32
[EyeLbl]
Type=Link
ID=2
Caption=Watch
Position=20,740,140,20
[GoalsLbl]
Type=Link
ID=8
Caption=StageGoals
Align=1
Position=780,172,200,20
[StuffLbl]
Type=Link
ID=3
AddToWidget=0
Position=830,320,80,20
[FoodLbl]
Type=Link
ID=4
AddToWidget=0
Position=830,200,80,20
[DrinkLbl]
Type=Link
ID=5
AddToWidget=0
Position=830,260,80,20
[MoneyLbl]
Type=Link
ID=6
AddToWidget=0
Position=70,40,90,20
[LevelLbl]
Type=Link
ID=7
AddToWidget=0
Position=440,16,60,20
[LevelCaption]
Type=Link
Caption=BoardNumber
Color=0xFFFFFF
OverColor=0xFFFFFF
Position=370,16,66,20
[MoneyCaption]
Type=Link
Caption=RatingCaption
Color=0xFFFFFF
OverColor=0xFFFFFF
Position=70,20,90,20
[Timer]
Type=Point
X=60
Y=120
[Bonuses]
Type=Point
X=100
Y=650
[PlashkaTop]
Type=Point
X=0
Y=0
[PlaceStuff]
Type=Point
X=800
Y=320
[PlaceFood]
Type=Point
X=800
Y=200
[PlaceDrink]
Type=Point
X=800
Y=260
[RewardXY]
Type=Point
X=512
Y=300
[StuffValues]
Type=Point
X=800
Y=233
[StuffTrough]
Type=Image
Image=IMAGE_PROGRESSBARBACK
Level=0
Position=795,229
[FoodTrough]
Type=Image
Image=IMAGE_PROGRESSBARBACK
Level=0
Position=795,289
[DrinkTrough]
Type=Image
Image=IMAGE_PROGRESSBARBACK
Level=0
Position=795,349
[RemoveItems]
Type=Point
X=512
Y=700
[X2Start]
Type=Point
X=740
Y=680
[X2End]
Type=Point
X=512
Y=60
[BonusIndex]
Type=Point
X=60
Y=560
[RoomValue]
Type=Point
X=600
Y=18
[MenuValue]
Type=Point
X=600
Y=38
[RatingBack]
Type=Point
X=530
Y=12
)";

// The shine twinkles once and is gone; the board adds a new one now and then.
constexpr const char* kShine = R"([Main]
Sprite=Shine
NeverEnding=0
Frames=0,1,2,3
FrameDelay=5
DrawAdditive=1
[Shine]
ImageFile=images/anim/shine
Rects=0,0,32,32
ColCount=4
RowCount=1
)";

// One playlist per restaurant, in key order; the tracks are the program's
// music files, named without extension.
constexpr const char* kMusic = R"([Music]
Restaurant1=mainmenu, shop
Restaurant2=puzzle, mainmenu
Restaurant3=shop, puzzle
)";

uint32_t Argb(double a, int r, int g, int b) {
    const auto alpha = static_cast<uint32_t>(std::lround(std::fmin(std::fmax(a, 0.0), 1.0) * 255));
    return (alpha << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// A glint that twinkles on a frame: a soft core with four thin points, one
// per cel, which grows to its full reach and fades out again. It is added
// onto the top panel, so it stays small and well short of full white, and
// reads as a sparkle without hiding the words under it.
struct GlintStep {
    double reach; // pixels from the centre to a point's tip
    double strength;
};
constexpr GlintStep kGlintSteps[] = {{5.0, 0.35}, {10.0, 0.6}, {11.0, 0.5}, {6.0, 0.25}};
constexpr int kGlintCel = 32;

double GlintAlpha(const GlintStep& step, double dx, double dy) {
    const double core = std::exp(-(dx * dx + dy * dy) / (2.0 * std::pow(step.reach * 0.18, 2.0)));
    auto point = [&](double along, double across) {
        const double fall = std::fmax(0.0, 1.0 - std::fabs(along) / step.reach);
        return fall * fall * std::exp(-across * across / 1.6);
    };
    return step.strength * std::fmin(1.0, core + point(dx, dy) + point(dy, dx));
}

std::vector<uint32_t> GlintStrip() {
    constexpr int count = int(std::size(kGlintSteps));
    std::vector<uint32_t> px(size_t(kGlintCel) * count * kGlintCel, 0);
    const double centre = (kGlintCel - 1) / 2.0;
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < kGlintCel; ++y)
            for (int x = 0; x < kGlintCel; ++x)
                px[size_t(y) * kGlintCel * count + size_t(i) * kGlintCel + size_t(x)] =
                    Argb(GlintAlpha(kGlintSteps[i], x - centre, y - centre), 255, 244, 214);
    return px;
}

std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool WriteWave(const std::string& path, double seconds, double hz) {
    const int frames = static_cast<int>(22050 * seconds);
    const auto samples = SoundWriters::Tone(22050, 1, frames, hz, 0.3);
    return WriteContentFile(path, SoundEncoders::MakeWav(1, 22050, 16, SoundEncoders::PcmBytes(samples)));
}

} // namespace

std::string BoardScreenLayoutText() {
    return kLayout;
}

bool WriteBoardScreenContent(const std::string& root) {
    const Placeholder back3{1024, 768, 1, 1, 0xFF504060, "BACK3"};
    return WriteContentFile(root + "/ui/board.txt", WithCrLf(kLayout)) &&
           WriteContentFile(root + "/data/shine.anim", WithCrLf(kShine)) &&
           WriteContentFile(root + "/images/anim/shine.png",
                            AsText(ImageEncoders::EncodePngArgb(kGlintCel * int(std::size(kGlintSteps)), kGlintCel,
                                                                GlintStrip()))) &&
           WriteContentFile(root + "/images/backs/back3.png", AsText(BoardBackground(back3, nullptr))) &&
           WriteContentFile(root + "/sounds/music/music.txt", WithCrLf(kMusic));
}

bool WriteBoardScreenSounds(const std::string& folder) {
    const std::string sounds = folder + "/sounds/";
    return WriteWave(sounds + "tiktak1.wav", 0.05, 1800) && WriteWave(sounds + "hint.wav", 0.2, 990) &&
           WriteWave(sounds + "chainappear.wav", 0.25, 330);
}

} // namespace Kavo::SampleContent
