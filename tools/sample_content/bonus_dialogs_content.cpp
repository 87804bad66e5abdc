/*
 * Writes the bonus animations and pictures, the bonus-unlock and rewards dialog layouts, the bonus
 * and reward texts, and each award's shadow and three medal pictures under `root`.
 * WriteBonusDialogsContent is the entry point: it renders a glyph sheet once and hands it to every
 * placeholder picture, writes the animation texts with their strip pictures, then the two layouts,
 * then appends the texts to the shared terms table. Every step is chained with `&&`, so nothing
 * more is written after the first failure. The kAwards table drives both Terms and the picture
 * loop, so the text keys and the picture file names are built from the same award names.
 */
#include "tools/sample_content/bonus_dialogs_content.h"

#include "tools/image_encoders/image_encoders.h"
#include "tools/sample_content/content_files.h"
#include "tools/sample_content/picture_art.h"
#include "tools/sample_content/placeholder_art.h"
#include "tools/sample_content/thing_art.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Kavo::SampleContent {

namespace {

// Each award, by its name in the game, with what a player does for it.
struct Award {
    // The award's key in the game: it is part of the text keys "Got<name><level>" and
    // "Get<name><level>", and of the picture file names.
    const char* mName;
    // A lower-case phrase that ends each medal text, after a colon.
    const char* mDeed;
};
// Ten entries, as many as the Reward points RewardLayout writes (0 to 9).
const Award kAwards[] = {
    {"LinesCount", "many lines in a stage"},
    {"BonusCount", "many bonuses in a stage"},
    {"ScoresPerTime", "many points a minute"},
    {"LinesPerTime", "many lines in half a minute"},
    {"SameTypeCount", "many items of one kind"},
    {"ScoresPerBoard", "many points on one board"},
    {"SameTypePerBoard", "many of one kind on a board"},
    {"BonusPerBoard", "many bonuses on one board"},
    {"ScoresPerStage", "many points in one stage"},
    {"RPuzzle", "a postcard solved fast"},
};
// The three levels, as the medals' colours show them.
const char* const kMedals[] = {"bronze", "silver", "gold"};

// Upper-cases only the first character. The cast to unsigned char keeps std::toupper defined for
// any byte, so "silver" becomes "Silver".
std::string Capitalised(std::string word) {
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

// The hint plate's width; the dialog writes its texts 35 pixels in from its
// left edge, and the same is kept clear at the right.
constexpr int kHintPlateWidth = 480;
// Used only to pull a hint plate back inside the screen's right side.
constexpr int kScreenWidth = 1024;

// One strip animation over a picture of `cels` frames.
std::string StripAnim(const std::string& sprite, const std::string& image, int size, int cels, int delay) {
    // For cels = 4 the list is "0,1,2,3". Rects gives the size of one cel, and ColCount lays the
    // cels out in a single row.
    std::string frames;
    for (int i = 0; i < cels; ++i)
        frames += (i > 0 ? "," : "") + std::to_string(i);
    return "[Main]\nSprite=" + sprite + "\nFrames=" + frames + "\nFrameDelay=" + std::to_string(delay) + "\n[" +
           sprite + "]\nImageFile=" + image + "\nRects=0,0," + std::to_string(size) + "," + std::to_string(size) +
           "\nColCount=" + std::to_string(cels) + "\nRowCount=1\n";
}

// An id of 0 leaves the dialog its own ID. The Message section has no caption, so the dialog fills
// in the text itself, and Ok carries ID 1.
const std::string kUnlockLayout = FlyInDialogMain(0, 400, 320, 344) + R"([BonusXY]
Type=Point
X=160
Y=40
)" + WrappedTextSection("Message", "", 30, 140, 340, 100) +
                                  R"([Ok]
Type=Button
ID=1
Description=MenuButton
Caption=Ok
Position=140,260,120,40
)";

std::string RewardLayout() {
    std::string text = "[Title]\nType=Link\nFont=FONT_DEFAULT_BIG\nColor=0xFFFFFF\nOverColor=0xFFFFFF\nAlign=1\n"
                       "DoFinger=0\nCaption=RewardsTitle\nPosition=262,60,500,40\n"
                       "[Done]\nType=Button\nID=1\nDescription=MenuButton\nCaption=Done\nPosition=780,680,120,40\n"
                       "[Hint]\nType=Link\nPosition=0,0,250,20\n"
                       "[Hint2]\nType=Link\nPosition=0,20,250,20\n"
                       "[PlashkaWH]\nType=Point\nX=" +
                       std::to_string(kHintPlateWidth) + "\nY=140\n";
    // Two rows of five.
    for (int i = 0; i < 10; ++i) {
        // Columns fall at x 200, 350, 500, 650 and 800.
        const int x = 200 + (i % 5) * 150;
        // Awards 0 to 4 sit in the row at y 250, and awards 5 to 9 in the row at y 470.
        const int y = 250 + (i / 5) * 220;
        const std::string n = std::to_string(i);
        text += "[Reward" + n + "]\nType=Point\nX=" + std::to_string(x) + "\nY=" + std::to_string(y) + "\n";
        // The plate opens below the award, drawn back from the screen's right edge.
        const int hintX = std::min(x - 60, kScreenWidth - kHintPlateWidth - 10);
        text +=
            "[RewardHint" + n + "]\nType=Point\nX=" + std::to_string(hintX) + "\nY=" + std::to_string(y + 70) + "\n";
    }
    return text;
}

// The bonuses' descriptions and hints and the rewards' level texts, as a
// section of their own.
std::string Terms() {
    // For each award and level this writes a "Got" text and a "Get" text. For LinesCount at level
    // 1 these are "GotLinesCount1=Bronze medal won: many lines in a stage." and "GetLinesCount1=To
    // win bronze: many lines in a stage."; at level 2 the Get text is "Next: the silver medal."
    std::string text = "[Bonuses]\n"
                       "KnifeHint=The knife takes one item off the board.\n"
                       "ShuffleHint=The shuffle mixes every item on the board.\n"
                       "LineBreakHint=The line break clears a whole row or column.\n"
                       "HintHint=The hint shows you a move.\n"
                       "TimerHint=The timer stops the clock for a while.\n"
                       "PepperHint=The pepper strikes items all over the board.\n"
                       "ReplaceHint=The recolour turns every item of one kind into another.\n"
                       "X2Hint=Double score for a while.\n"
                       "KnifeHintShort=Click an item to remove it\n"
                       "LineBreakHintShort=Click to break the line\n"
                       "ReplaceHintShort=Click an item to recolour its kind\n"
                       "[Rewards]\n"
                       "RewardsTitle=Your rewards\n";
    for (const Award& award : kAwards) {
        for (int level = 1; level <= 3; ++level) {
            const std::string n = std::to_string(level);
            const std::string medal = kMedals[level - 1];
            text +=
                std::string("Got") + award.mName + n + "=" + Capitalised(medal) + " medal won: " + award.mDeed + ".\n";
            text += std::string("Get") + award.mName + n + "=" +
                    (level == 1 ? "To win " + medal + ": " + award.mDeed + "." : "Next: the " + medal + " medal.") +
                    "\n";
        }
    }
    return text;
}

// The PNG's size is one cel's size multiplied by the column and row counts, so it matches the
// whole sheet that DrawPlaceholder draws.
bool WritePicture(const std::string& path, const Placeholder& art, const GlyphSheet* labels) {
    const Pixels pixels = DrawPlaceholder(art, labels);
    return WriteContentFile(
        path, ImageEncoders::EncodePngArgb(art.mCelWidth * art.mCols, art.mCelHeight * art.mRows, pixels));
}

// The shuffle's charged show over its 80 x 100 button (picture_art.h).
constexpr int kBonusButtonWidth = 80;
constexpr int kBonusButtonHeight = 100;

// The frame list is written twice, so the strip plays through two times before stopping. Each cel
// is twice the button's size, 160 x 200.
std::string BlenderAnim() {
    std::string frames;
    for (int i = 0; i < kBlenderFrames; ++i)
        frames += (i > 0 ? "," : "") + std::to_string(i);
    // Played once when the shuffle fills: a show that went on would hide the
    // button's own face, and with it that a used shuffle is empty again.
    return "[Main]\nSprite=Blender\nNeverEnding=0\nFrames=" + frames + "," + frames +
           "\nFrameDelay=5\n[Blender]\nImageFile=images/bonuses/blender\n" + "Rects=0,0," +
           std::to_string(2 * kBonusButtonWidth) + "," + std::to_string(2 * kBonusButtonHeight) +
           "\nColCount=" + std::to_string(kBlenderFrames) + "\nRowCount=1\n";
}

// The width is one 160-pixel cel per frame, which matches the Rects and ColCount that BlenderAnim
// writes.
bool WriteBlender(const std::string& path) {
    return WriteContentFile(path,
                            ImageEncoders::EncodePngArgb(2 * kBonusButtonWidth * kBlenderFrames, 2 * kBonusButtonHeight,
                                                         BlenderStrip(kBonusButtonWidth, kBonusButtonHeight)));
}

} // namespace

bool WriteBonusDialogsContent(const std::string& root) {
    GlyphSheet labels;
    // If the sheet cannot be rendered, the pictures are drawn with null labels rather than failing
    // the whole write.
    const GlyphSheet* glyphs = RenderGlyphSheet(11, &labels) ? &labels : nullptr;
    // AppendToContentFile fails when data/termins.txt does not exist yet, so this function must
    // run after the content that creates that file.
    bool ok = WriteContentFile(root + "/data/blender.anim", WithCrLf(BlenderAnim())) &&
              WriteContentFile(root + "/data/knifeblink.anim",
                               WithCrLf(StripAnim("KnifeBlink", "images/bonuses/knifeblink", 24, 4, 4))) &&
              WriteContentFile(root + "/data/pepperbox.anim",
                               WithCrLf(StripAnim("PepperBox", "images/bonuses/pepperbox", 64, 2, 8))) &&
              WriteBlender(root + "/images/bonuses/blender.png") &&
              WritePicture(root + "/images/bonuses/knifeblink.png", {24, 24, 4, 1, 0xC0FFFFFF, ""}, glyphs) &&
              WriteContentFile(root + "/images/bonuses/pepperbox.png",
                               ImageEncoders::EncodePngArgb(64 * 2, 64, PepperShakerStrip(64, 2))) &&
              WritePicture(root + "/images/bonuses/pepper.png", {8, 8, 1, 1, 0xFF402010, ""}, glyphs) &&
              WriteContentFile(root + "/ui/BonusUnlock.txt", WithCrLf(kUnlockLayout)) &&
              WriteContentFile(root + "/ui/reward.txt", WithCrLf(RewardLayout())) &&
              AppendToContentFile(root + "/data/termins.txt", WithCrLf(Terms()));
    // Indexed in the same order as kMedals (bronze, silver, gold); the files are numbered 1 to 3,
    // matching the level numbers in the Got and Get texts.
    const uint32_t levelColours[3] = {0xFFB08040, 0xFFC0C0C0, 0xFFFFD040};
    for (const Award& award : kAwards) {
        const std::string name = award.mName;
        // Once `ok` is false, the loop still runs to its end but writes nothing more.
        ok = ok &&
             WritePicture(root + "/images/rewards/shadows/" + name + ".png", {96, 96, 1, 1, 0x60000000, ""}, glyphs);
        for (int level = 0; level < 3; ++level)
            ok = ok && WriteContentFile(root + "/images/rewards/" + name + std::to_string(level + 1) + ".png",
                                        ImageEncoders::EncodePngArgb(96, 96, Medal(96, levelColours[level])));
    }
    return ok;
}

} // namespace Kavo::SampleContent
