/*
 * Builds the sample tables and pictures for the secret maps: fifteen recipe files, the maps table,
 * each map's frame, map, postcard, piece and glow pictures, the recipe index and the puzzle
 * shapes, then appends star and thumbnail rectangles and screen terms to the shared settings and
 * term tables. WriteMetaTables runs these steps in a fixed order and stops at the first failed
 * write. The names built by MapPicture and PieceName go into the table text and, through FilePath,
 * also name the files written, so the table and the pictures agree.
 */
#include "tools/sample_content/meta_tables.h"

#include "platform/file_system.h"
#include "tools/image_encoders/image_encoders.h"
#include "tools/sample_content/content_files.h"
#include "tools/sample_content/placeholder_art.h"
#include "tools/sample_content/postcard_art.h"

#include <cstdio>

namespace Kavo::SampleContent {

namespace {

constexpr int kMapCount = 15;
constexpr int kPieceCount = 3;
// Integer division, so any remainder of the postcard width is left out of the three strips.
constexpr int kPieceWidth = kPostcardWidth / kPieceCount;

// The puzzles of "data/puzzles.txt", in order; map m plays puzzle (m - 1) % 3.
struct PuzzleShape {
    int rows, cols;
    bool turning, flip;
};
// The array index is the puzzle number written both as "[P<index>]" and as each map's "Puzzle="
// value, so reordering entries changes which puzzle each map plays.
constexpr PuzzleShape kPuzzleShapes[] = {{2, 3, false, false}, {3, 3, true, false}, {4, 4, true, true}};
constexpr int kPuzzleCount = sizeof kPuzzleShapes / sizeof kPuzzleShapes[0];

// Every call passes four ints; specifiers the format lacks leave the extra ones unused, and text
// beyond 159 characters is cut off.
std::string Format(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char text[160];
    std::snprintf(text, sizeof(text), format, a, b, c, d);
    return text;
}

// The picture names of map m (1-based), as the table names them.
std::string MapPicture(const char* kind, int m) {
    // For example kind "frame" and m = 7 gives "images\secret\frame07".
    return std::string("images\\secret\\") + kind + Format("%02d", m);
}

std::string PieceName(int m, int piece) {
    // Piece 0..2 adds 'a'..'c', so map 7's middle piece is "images\secret\piece07b".
    return MapPicture("piece", m) + static_cast<char>('a' + piece);
}

std::string FilePath(const std::string& root, const std::string& name) {
    // Backslashes are turned into slashes after joining, so "images\secret\map07" under root R
    // becomes "R/images/secret/map07.png".
    std::string path = root + "/" + name + ".png";
    for (char& c : path)
        c = c == '\\' ? '/' : c;
    return path;
}

// Fifteen maps, each with its own recipe; the postcard is cut into three
// upright strips, the middle one with the flash position of its glow.
std::string SecretMapsText() {
    std::string text;
    for (int m = 1; m <= kMapCount; ++m) {
        text += Format("[Map%02d]\n", m);
        text += "Frame=" + MapPicture("frame", m) + "\n";
        text += "Map=" + MapPicture("map", m) + "\n";
        text += "PostCard=" + MapPicture("postcard", m) + "\n";
        text += "Items=";
        for (int piece = 0; piece < kPieceCount; ++piece) {
            // The strips sit at -kPieceWidth, 0 and +kPieceWidth, so the middle one starts at the
            // postcard's left edge.
            const int x = (piece - 1) * kPieceWidth;
            text += (piece == 0 ? "" : ";") + PieceName(m, piece) + Format(",%d,0", x);
            // The middle piece's flash point is 512 + 0, 340, the same point as the map's X and Y.
            if (piece == 1)
                text += Format(",%d,%d", 512 + x, 340);
        }
        // Map 5 plays puzzle (5 - 1) % 3 = 1.
        text += Format("\nPuzzle=%d\nX=512\nY=340\nRecipe=Recipe%02d\n", (m - 1) % kPuzzleCount, m);
    }
    return WithCrLf(text);
}

bool WriteSecretMapPictures(const std::string& root, const GlyphSheet& labels) {
    for (int m = 1; m <= kMapCount; ++m) {
        // Red runs 0x49..0xC7 and blue 0xBA..0x66 over m = 1..15, so both stay within one byte;
        // green is fixed at 0x70.
        const uint32_t color = 0xFF000000u | uint32_t(0x40 + m * 9) << 16 | 0x7000u | uint32_t(0xC0 - m * 6);
        // The frame is 40 pixels wider and taller than the postcard, and the postcard is drawn
        // with the rows and columns of the map's puzzle.
        bool ok =
            WritePlaceholderPng(FilePath(root, MapPicture("frame", m)),
                                {kPostcardWidth + 40, kPostcardHeight + 40, 1, 1, 0xFF806040, Format("FRAME %d", m)},
                                &labels) &&
            WritePlaceholderPng(FilePath(root, MapPicture("map", m)),
                                {kPostcardWidth, kPostcardHeight, 1, 1, color, Format("MAP %d", m)}, &labels) &&
            WriteContentFile(FilePath(root, MapPicture("postcard", m)),
                             ImageEncoders::EncodePngArgb(kPostcardWidth, kPostcardHeight,
                                                          PostcardPicture(m, kPostcardWidth, kPostcardHeight,
                                                                          kPuzzleShapes[(m - 1) % kPuzzleCount].rows,
                                                                          kPuzzleShapes[(m - 1) % kPuzzleCount].cols)));
        // Each glow is 20 pixels larger than its piece, half transparent and drawn without a label
        // sheet.
        for (int piece = 0; ok && piece < kPieceCount; ++piece) {
            const std::string label = Format("P%d", m) + static_cast<char>('A' + piece);
            ok = WritePlaceholderPng(FilePath(root, PieceName(m, piece)),
                                     {kPieceWidth, kPostcardHeight, 1, 1, color, label}, &labels) &&
                 WritePlaceholderPng(FilePath(root, PieceName(m, piece) + "glow"),
                                     {kPieceWidth + 20, kPostcardHeight + 20, 1, 1, 0x80FFF0A0, label}, nullptr);
        }
        if (!ok)
            return false;
    }
    return true;
}

// A title and four short lines per recipe, in the language of the term
// table: the card draws each line as it is, so each fits across the card.
constexpr const char* kRecipeTitles[kMapCount] = {
    "Pancakes",    "Apple pie", "Fish soup", "Meatballs", "Omelette", "Salad",      "Dumplings",  "Waffles",
    "Tomato soup", "Muffins",   "Stew",      "Fritters",  "Lemonade", "Cheesecake", "Honey cake",
};

// r is 1-based (1..15). For r = 4: 2 cups, 2 eggs and 18 minutes.
std::string RecipeText(int r) {
    std::string text = std::string(kRecipeTitles[r - 1]) + "\n";
    text += Format("Take %d cups of flour\n", 1 + r % 3);
    text += Format("and %d eggs; mix them well.\n", 2 + r % 2);
    text += "Let it rest for an hour,\n";
    text += Format("then cook for %d minutes.\n", 10 + r * 2);
    return WithCrLf(text);
}

std::string RecipesText() {
    std::string text;
    for (int r = 1; r <= kMapCount; ++r)
        text += Format("[Recipe%02d]\nFile=data\\recipes\\recipe%02d.txt\n", r, r);
    return WithCrLf(text);
}

std::string PuzzlesText() {
    std::string text;
    for (int p = 0; p < kPuzzleCount; ++p) {
        const PuzzleShape& shape = kPuzzleShapes[p];
        text += Format("[P%d]\nRows=%d\nCols=%d\n", p, shape.rows, shape.cols);
        // Rotate and Flip lines appear only when set, so puzzle 0 lists just its rows and columns.
        text += std::string(shape.turning ? "Rotate=1\n" : "") + (shape.flip ? "Flip=1\n" : "");
    }
    return WithCrLf(text);
}

// The map's fifteen stars are cels of 32 x 32 in five columns of
// IMAGE_MAP_RANK_STARS; the post panel's thumbnails are 64 x 48 in five
// columns, the same rectangles in IMAGE_POSTTUMB and IMAGE_POSTTUMBDISABLED.
std::string MapSettingsText() {
    std::string text = "[RankStars]\n";
    for (int i = 0; i < kMapCount; ++i)
        text += Format("Star%d=%d,%d,32,32\n", i + 1, i % 5 * 32, i / 5 * 32);
    text += "[PostRects]\n";
    for (int i = 0; i < kMapCount; ++i)
        text += Format("Post%d=%d,%d,64,48\n", i + 1, i % 5 * 68, i / 5 * 52);
    return WithCrLf(text);
}

// The screens' texts; the comics captions are "Comix<scene>_<n>".
std::string MetaTerms() {
    // This text never goes through Format, so "%d%%" is stored as written.
    std::string text = "[Meta]\nMapPlay=Play\nClose=Close\nStageComplete=%d%%\nSelectGame=Continue the game?\n"
                       "Continue=Continue\nNewGame=New game\nDone=Done\nSkip=Skip\nReshuffle=Shuffle\n"
                       "Shop=Shop\nMenu=Menu\nOk=Ok\nBack=Back\nMap=Map\nPlay=Play\nReward=Reward\n"
                       "Help=Help\nOptions=Options\nExit=Exit\nChangeUser=Change player\n"
                       "MapTitle=Map of the restaurants\n";
    for (int scene = 1; scene <= 3; ++scene) {
        // Scene 1 has 16 captions and scenes 2 and 3 have 4 each, 24 in all.
        const int count = scene == 1 ? 16 : 4;
        for (int n = 1; n <= count; ++n)
            text += Format("Comix%d_%d=Scene %d, caption %d.\n", scene, n, scene, n);
    }
    return WithCrLf(text);
}

bool Append(const std::string& path, const std::string& text) {
    std::string before;
    // A missing file counts as empty; one that exists but cannot be read fails without writing.
    if (platform::FileExists(path) && !platform::ReadWholeFile(path, before))
        return false;
    return WriteContentFile(path, before + text);
}

} // namespace

bool WriteMetaTables(const std::string& root, const GlyphSheet& labels) {
    for (int r = 1; r <= kMapCount; ++r)
        if (!WriteContentFile(root + Format("/data/recipes/recipe%02d.txt", r), RecipeText(r)))
            return false;
    // The two Append calls add their sections on every run, so a second run over the same root
    // repeats them in settings.txt and termins.txt.
    return WriteContentFile(root + "/data/secretmaps.txt", SecretMapsText()) && WriteSecretMapPictures(root, labels) &&
           WriteContentFile(root + "/data/recipies.txt", RecipesText()) &&
           WriteContentFile(root + "/data/puzzles.txt", PuzzlesText()) &&
           Append(root + "/data/settings.txt", MapSettingsText()) && Append(root + "/data/termins.txt", MetaTerms());
}

} // namespace Kavo::SampleContent
