/*
 * Tests for the game board's cell grid, driven through the ascii helpers and the BoardFixture
 * (origin 177,103 with 50-pixel cells, by the numbers below). The tests cover pixel-to-cell
 * mapping, the scans and collectors, NewBoard dealing, placement of secrets and targets, the saved
 * profile block, motion, and the drop-out. SetBoardFromAscii or NewBoard always runs first,
 * because it recomputes the active rectangle (mColStart, mRowStart, mWidth, mHeight) that every
 * scan is limited to. Tests that draw random cells seed CrtSrand so the picks repeat.
 */
#include "game/board/board.h"

#include "framework/app/kavo_app_base.h"
#include "framework/util/buffer.h"
#include "game/ui/resource_ids.h"
#include "platform/crt_random.h"
#include "tests/game/board/ascii_board.h"
#include "tests/game/board/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Game::Test {
namespace {

// Rows of the grid where columns c0..c1 of rows r0..r1 hold `token` and every
// other cell is absent.
std::vector<std::string> Block(int c0, int c1, int r0, int r1, const std::string& token) {
    // Builds rows 0 through r1, each with kBoardColumns space-separated tokens, so rows above r0
    // are all absent. Rows past r1 are not produced, and the ascii loader must treat those as
    // absent too. Example: Block(3, 12, 1, 8, "0") gives 9 rows whose rows 1..8 hold "0" in
    // columns 3..12, a 10 x 8 rectangle.
    std::vector<std::string> rows;
    for (int row = 0; row <= r1; ++row) {
        std::string line;
        for (int column = 0; column < kBoardColumns; ++column)
            line += (row >= r0 && column >= c0 && column <= c1 ? token : std::string("#")) + " ";
        rows.push_back(line);
    }
    return rows;
}

// Copies the buffer's whole written contents so that bytes can be compared or edited as a vector.
std::vector<std::uint8_t> Bytes(const Kavo::Buffer& buffer) {
    return std::vector<std::uint8_t>(buffer.GetDataPtr(), buffer.GetDataPtr() + buffer.GetDataLen());
}

using BoardTest = BoardFixture;

// Cells are 50 pixels on a side from the fixture origin 177,103, and a position just outside the
// grid maps to an index outside it rather than being clamped. Example: 177 + 799 lies in column 15
// (799 / 50) and 177 + 800 in column 16, while 176 gives -1.
TEST_F(BoardTest, PixelsMapToCellsAndBack) {
    SetBoardFromAscii(mBoard, {"0 #", "0 0"});
    struct Case {
        int pixel;
        int column;
        int row;
    } cases[] = {{177 - 1, -1, -2}, {177, 0, 1}, {177 + 799, 15, 12}, {177 + 800, 16, 13}};
    for (const Case& c : cases)
        EXPECT_EQ(mBoard.XToColumn(c.pixel), c.column) << c.pixel;
    // Rows use the y origin 103: 602 - 103 = 499 falls in row 9, and 603 starts row 10.
    for (auto [pixel, row] : {std::pair(102, -1), std::pair(103, 0), std::pair(602, 9), std::pair(603, 10)})
        EXPECT_EQ(mBoard.YToRow(pixel), row) << pixel;
    // With true the result is the cell centre, with false its left edge: 177 + 3 * 50 = 327, plus
    // 25 gives 352. In the same way RowToY(2, true) is 103 + 100 + 25.
    EXPECT_EQ(mBoard.ColumnToX(3, true), 352);
    EXPECT_EQ(mBoard.ColumnToX(3, false), 327);
    EXPECT_EQ(mBoard.RowToY(2, true), 228);

    // A hit needs both a position inside the grid and a cell that exists there. The last pixel of
    // cell (0, 0) is 177 + 49 = 226 across and 103 + 49 = 152 down.
    EXPECT_TRUE(mBoard.IsCellAt(177, 103));
    EXPECT_TRUE(mBoard.IsCellAt(226, 152));  // cell (0, 0)'s last pixel
    EXPECT_FALSE(mBoard.IsCellAt(227, 103)); // (1, 0) has no cell
    EXPECT_EQ(mBoard.CellAt(227, 103), nullptr);
    EXPECT_EQ(mBoard.CellAt(227, 153), &mBoard.Cell(1, 1));
    // These probe one pixel left of the grid, one pixel above it, and the first pixels past the
    // 16th column (977) and past the 10th row (603).
    for (auto [x, y] : {std::pair(176, 103), std::pair(177, 102), std::pair(977, 103), std::pair(177, 603)}) {
        EXPECT_FALSE(mBoard.IsCellAt(x, y)) << x << "," << y;
        EXPECT_EQ(mBoard.CellAt(x, y), nullptr);
    }
}

TEST_F(BoardTest, ScansStayInsideTheActiveRectangle) {
    // The rectangle is the bounding box of existing cells: columns 3..12 give width 10, and rows
    // 1..8 give height 8.
    SetBoardFromAscii(mBoard, Block(3, 12, 1, 8, "0"));
    EXPECT_EQ(mBoard.mColStart, 3);
    EXPECT_EQ(mBoard.mRowStart, 1);
    EXPECT_EQ(mBoard.mWidth, 10);
    EXPECT_EQ(mBoard.mHeight, 8);
    // The column's top y is the centre of the rectangle's first row in that column, here row 1:
    // 103 + 50 + 25.
    EXPECT_EQ(mBoard.mColumnTopY[3], 103 + 50 + 25);

    // A sentinel outside the rectangle carries everything the scans look for.
    BoardCell& sentinel = mBoard.Cell(0, 0);
    sentinel.mExists = true;
    sentinel.mItem = 2;
    sentinel.mTiles = 2;
    sentinel.mSecretItem = 1;
    sentinel.mChain = 1;
    sentinel.mDx = 1;
    sentinel.mTargetX = 1000;
    const float sentinelY = sentinel.mY;

    // Each of these calls must ignore the sentinel at (0, 0), which lies outside the rectangle,
    // even though it has tiles, a secret, a chain and a pending slide. Every first-cell query
    // reports -1, -1 when nothing matches.
    EXPECT_TRUE(mBoard.IsStill());
    EXPECT_TRUE(mBoard.AllTilesCleared());
    int x = 0;
    int y = 0;
    mBoard.FirstSecretCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(-1, -1));
    mBoard.FirstDoubleTileCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(-1, -1));
    mBoard.FirstChainedCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(-1, -1));
    std::vector<CellPos> cells;
    mBoard.CollectTileCells(cells);
    mBoard.CollectChainedCells(cells);
    EXPECT_TRUE(cells.empty());
    mBoard.CollectCellsOfItem(2, cells);
    EXPECT_TRUE(cells.empty());
    // MoveItems, ShowItems and DropAll also stay inside the rectangle. The sentinel keeps its
    // position, its direction, the default speed of 4 and its visibility.
    mBoard.MoveItems(100.0f);
    mBoard.ShowItems(false);
    mBoard.DropAll();
    // Its x is the column centre it was given when the board was built from ascii, and nothing
    // here moves it.
    EXPECT_EQ(sentinel.mX, static_cast<float>(mBoard.ColumnToX(0, true)));
    EXPECT_EQ(sentinel.mY, sentinelY);
    EXPECT_EQ(sentinel.mDx, 1);
    EXPECT_EQ(sentinel.mDy, 0);
    EXPECT_EQ(sentinel.mSpeed, 4.0f);
    EXPECT_TRUE(sentinel.mVisible);
    // A cell inside the rectangle shows that ShowItems(false) did run.
    EXPECT_FALSE(mBoard.Cell(3, 1).mVisible);
}

TEST_F(BoardTest, QueriesFindTheFirstCellRowByRow) {
    // Tokens read as item, then optional s<secret>, t<tiles> and c<chain>. The scans walk row by
    // row and left to right, so row 1 wins over row 2 whatever the column. The first-cell queries
    // report the found cell's centre in pixels, not its indices.
    SetBoardFromAscii(mBoard, {"0 1 2 3 4", "0 1s3 2t2 3c1 4", "0s2 1t2 2c2 3 4t1"});
    int x = 0;
    int y = 0;
    mBoard.FirstSecretCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(mBoard.ColumnToX(1, true), mBoard.RowToY(1, true)));
    mBoard.FirstDoubleTileCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(mBoard.ColumnToX(2, true), mBoard.RowToY(1, true)));
    mBoard.FirstChainedCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(mBoard.ColumnToX(3, true), mBoard.RowToY(1, true)));

    std::vector<CellPos> cells;
    mBoard.CollectTileCells(cells);
    // A cell counts as tiled from one tile upward, so (4, 2) with "t1" is listed, in scan order.
    EXPECT_EQ(cells, (std::vector<CellPos>{{2, 1}, {1, 2}, {4, 2}}));
    mBoard.CollectChainedCells(cells); // appends
    EXPECT_EQ(cells.size(), 5u);
    mBoard.CollectCellsOfItem(1, cells); // clears first
    EXPECT_EQ(cells, (std::vector<CellPos>{{1, 0}, {1, 1}, {1, 2}}));

    // A cell is movable only if its item is still there and it has no chain.
    EXPECT_TRUE(Board::IsMovable(mBoard.Cell(0, 0)));
    EXPECT_FALSE(Board::IsMovable(mBoard.Cell(3, 1))); // chained
    mBoard.Cell(0, 0).mItem = kItemRemoved;
    EXPECT_FALSE(Board::IsMovable(mBoard.Cell(0, 0)));
    EXPECT_FALSE(mBoard.AllTilesCleared());
    // Row 4 lies below the three-row rectangle, so a fall set there is ignored. The fall set at
    // (4, 2) inside the rectangle makes the board not still.
    mBoard.Cell(4, 4).mDy = 1; // outside the rectangle
    EXPECT_TRUE(mBoard.IsStill());
    mBoard.Cell(4, 2).mDy = -1;
    EXPECT_FALSE(mBoard.IsStill());
}

// Layout tokens read "." for a cell, with c<chain>, S for chain style 1 and t<tiles>. A cell with
// no tile count gets 1 tile (as Cell(0, 0) shows), and the low four bits of mValue hold the tile
// count.
TEST_F(BoardTest, NewBoardTakesTilesChainsAndOneSecret) {
    BoardLayout layout = LayoutFromAscii({
        ". .c1 .c2 .c3 .c3S .c1S . .",
        ". . . . . . . .",
        ". . . . .t2 . . .",
        ". . . . . . . .",
        ". . . . . . . .",
    });
    // Index 16 * 3 is column 0 of row 3, and 16 * 4 is column 0 of row 4; they extend the layout
    // to 5 rows.
    layout.mCells[16 * 3].mValue = 0x12; // low four bits: 2 tiles
    layout.mCells[16 * 4].mValue = 0x10; // low four bits 0: a cell with no tile
    // With one kind in the item set every dealt cell gets item 4. The fixed seed fixes where the
    // random secret lands.
    mBoard.mItemSet = {4};
    platform::CrtSrand(1);
    ASSERT_TRUE(mBoard.NewBoard(layout, true));

    // The featured item comes from the item set, the board ends idle, and the rectangle covers all
    // 8 layout columns and rows 0..4.
    EXPECT_EQ(mBoard.mFeaturedItem, 4);
    EXPECT_EQ(mBoard.mState, kBoardIdle);
    EXPECT_EQ(mBoard.mColStart, 0);
    EXPECT_EQ(mBoard.mWidth, 8);
    EXPECT_EQ(mBoard.mHeight, 5);
    EXPECT_TRUE(mBoard.Cell(0, 0).mExists);
    EXPECT_EQ(mBoard.Cell(0, 0).mTiles, 1);
    EXPECT_EQ(mBoard.Cell(4, 2).mTiles, 2);
    EXPECT_EQ(mBoard.Cell(0, 3).mTiles, 2);
    EXPECT_TRUE(mBoard.Cell(0, 3).mExists);
    EXPECT_TRUE(mBoard.Cell(0, 4).mExists);
    EXPECT_EQ(mBoard.Cell(0, 4).mTiles, 0);
    EXPECT_EQ(mBoard.Cell(0, 4).mItem, 4); // dealt like any cell of the board
    // Column 8 lies past the layout's last column, so no cell is made there.
    EXPECT_FALSE(mBoard.Cell(8, 0).mExists);
    EXPECT_EQ(mBoard.Cell(0, 0).mItem, 4); // the only kind of the item set

    // Chain pictures by chain + 3 * style over the six-entry list; a double
    // chain shows IMAGE_CHAIN in both styles.
    struct Case {
        int column;
        int chain;
        Kavo::Image* picture;
    } cases[] = {{0, 0, nullptr},     {1, 1, IMAGE_CHAIN1}, {2, 2, IMAGE_CHAIN2},
                 {3, 3, IMAGE_CHAIN}, {4, 3, IMAGE_CHAIN},  {5, 1, IMAGE_CHAIN1}};
    // Column 0 has no chain and so no chain picture. Columns 3 and 4 both show IMAGE_CHAIN even
    // though their styles differ, and columns 1 and 5 share IMAGE_CHAIN1 across styles 0 and 1.
    for (const Case& c : cases) {
        const BoardCell& cell = mBoard.Cell(c.column, 0);
        EXPECT_EQ(cell.mChain, c.chain) << c.column;
        EXPECT_EQ(cell.mChainSprite.GetImage(), c.picture) << c.column;
    }
    // The chain sprite is centred on the cell's target position, not its current one.
    const BoardCell& chained = mBoard.Cell(3, 0);
    EXPECT_TRUE(chained.mChainSprite.mCentered);
    EXPECT_EQ(chained.mChainSprite.mX, static_cast<float>(chained.mTargetX));
    EXPECT_EQ(chained.mChainSprite.mY, static_cast<float>(chained.mTargetY));
    // The S suffix in the layout becomes chain style 1.
    EXPECT_EQ(mBoard.Cell(4, 0).mChainStyle, 1);

    std::vector<const BoardCell*> secrets;
    for (const BoardCell& cell : mBoard.mCells) {
        if (cell.mSecretItem >= 0)
            secrets.push_back(&cell);
    }
    // A cell holds a secret when mSecretItem is 0 or more. NewBoard places exactly one, on an
    // existing cell, of the featured kind, with that kind's secret picture from the catalog.
    ASSERT_EQ(secrets.size(), 1u);
    EXPECT_TRUE(secrets[0]->mExists);
    EXPECT_EQ(secrets[0]->mSecretItem, 4);
    EXPECT_EQ(secrets[0]->mSecretSprite.GetImage(), mCatalog->Find(4)->mSecretImage);
}

TEST_F(BoardTest, NewBoardRefusesAnEmptyLayoutOrItemSet) {
    SetBoardFromAscii(mBoard, {"3t1 3"});
    mBoard.mFeaturedItem = 2;
    const std::vector<std::string> before = AsciiFromBoard(mBoard);

    // Each of the three refusals must leave the board and the featured item exactly as they were,
    // which the final comparison checks.
    mBoard.mItemSet = {1, 2};
    EXPECT_FALSE(mBoard.NewBoard(LayoutFromAscii({}), true));
    // Value 0x20 has a low nibble of 0: the cell exists but holds no tile, and a layout without
    // any tile is refused like an empty one.
    BoardLayout highBitsOnly;
    highBitsOnly.mCells[0].mValue = 0x20;
    EXPECT_FALSE(mBoard.NewBoard(highBitsOnly, false));
    mBoard.mItemSet.clear();
    EXPECT_FALSE(mBoard.NewBoard(LayoutFromAscii({". ."}), true));

    // The ascii form covers every cell field it encodes, so equality means no refused call wrote
    // to the grid.
    EXPECT_EQ(AsciiFromBoard(mBoard), before);
    EXPECT_EQ(mBoard.mFeaturedItem, 2);
}

TEST_F(BoardTest, SecretsGoOnlyToFreeCells) {
    // Every cell already carries a secret: nothing more is placed.
    SetBoardFromAscii(mBoard, {"0s1 0s1", "0s1 0s1"});
    // The item set persists across SetBoardFromAscii, so the later calls here still deal kind 3.
    mBoard.mItemSet = {3};
    mBoard.PlaceSecrets(2);
    // The first 11 characters cover cells (0, 0), (1, 0) and the absent (2, 0) and (3, 0), which
    // all stay as they were.
    EXPECT_EQ(AsciiFromBoard(mBoard)[0].substr(0, 11), "0s1 0s1 # #");

    // One free cell takes the one secret that fits; a second finds none.
    SetBoardFromAscii(mBoard, {"0s1 0 0s1"});
    // Only (1, 0) is free, so only it can receive a secret, and it gets the one kind in the set.
    mBoard.PlaceSecrets(3);
    EXPECT_EQ(mBoard.Cell(1, 0).mSecretItem, 3);

    // A board without cells places nothing.
    SetBoardFromAscii(mBoard, {});
    mBoard.PlaceSecrets(1);
    // With no cells the rectangle stays unset at -1, and the call must return without touching the
    // grid.
    EXPECT_EQ(mBoard.mColStart, -1);
}

TEST_F(BoardTest, SecretPrefersCellsWithFreeNeighbours) {
    // Only the middle of this cross has all eight cells at distance 1 and 2.
    const std::vector<std::string> cross = {
        "# # 0 # #", "# # 0 # #", "0 0 0 0 0", "# # 0 # #", "# # 0 # #",
    };
    mBoard.mItemSet = {5};
    // Four seeds must all pick the middle, so the choice is driven by the free neighbours and not
    // by chance alone.
    for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
        platform::CrtSrand(seed);
        SetBoardFromAscii(mBoard, cross);
        mBoard.PlaceSecrets(1);
        EXPECT_EQ(mBoard.Cell(2, 2).mSecretItem, 5) << seed;
    }
}

TEST_F(BoardTest, PickTargetsListsDistinctExistingCells) {
    // Fewer cells than asked for: all of them, once each.
    SetBoardFromAscii(mBoard, {"0 # 0", "# 0 #", "0 # 0"});
    std::vector<CellPos> points;
    // The result holds each existing cell at most once, in any order, which is why a set is used
    // for the comparison.
    mBoard.PickTargets(points, 8);
    std::set<std::pair<int, int>> distinct;
    for (const CellPos& p : points)
        distinct.insert({p.mColumn, p.mRow});
    EXPECT_EQ(points.size(), 5u);
    EXPECT_EQ(distinct, (std::set<std::pair<int, int>>{{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}));

    // 20 cells, 10 of them tiled: int(10 * 0.7) = 7 tiled ones first.
    SetBoardFromAscii(mBoard, {"1t1 1t1 1t1 1t1 1t1 1 1 1 1 1", "1t1 1t1 1t1 1t1 1t1 1 1 1 1 1"});
    // Asking for 10 of 20 cells: the first int(10 * 0.7) = 7 picks must be tiled cells, and the
    // remaining 3 may be any existing cells not yet picked.
    for (std::uint32_t seed : {1u, 5u, 9u}) {
        platform::CrtSrand(seed);
        mBoard.PickTargets(points, 10);
        ASSERT_EQ(points.size(), 10u);
        distinct.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            distinct.insert({points[i].mColumn, points[i].mRow});
            EXPECT_TRUE(mBoard.Cell(points[i].mColumn, points[i].mRow).mExists);
            if (i < 7) {
                EXPECT_EQ(mBoard.Cell(points[i].mColumn, points[i].mRow).mTiles, 1) << i;
            }
        }
        EXPECT_EQ(distinct.size(), 10u) << seed;
    }

    // An empty board yields an empty list even though the same vector held ten entries, so
    // PickTargets clears its output first.
    SetBoardFromAscii(mBoard, {});
    mBoard.PickTargets(points, 3);
    EXPECT_TRUE(points.empty());
}

// The block is a 10-byte header of five little-endian 16-bit values (column start, row start,
// width, height, featured item), then 7 bytes per cell for all 16 x 10 cells: 10 + 160 * 7 = 1130.
TEST_F(BoardTest, SaveWritesTheProfileBlock) {
    SetBoardFromAscii(mBoard, Block(3, 12, 1, 8, "0"));
    mBoard.Cell(3, 1).mItem = 5;
    mBoard.Cell(3, 1).mTiles = 2;
    mBoard.Cell(3, 1).mChain = 3;
    mBoard.Cell(4, 1).mItem = kItemRemoved;
    mBoard.Cell(4, 1).mSecretItem = 258;
    mBoard.mFeaturedItem = 4;
    Kavo::Buffer buffer;
    mBoard.Save(buffer);
    const std::vector<std::uint8_t> bytes = Bytes(buffer);
    ASSERT_EQ(bytes.size(), 1130u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10),
              (std::vector<std::uint8_t>{3, 0, 1, 0, 10, 0, 8, 0, 4, 0}));
    // Cells are stored row-major across 16 columns, so (3, 1) begins at 10 + 19 * 7 = 143.
    auto cellBytes = [&](int column, int row) {
        const size_t at = 10 + static_cast<size_t>(row * 16 + column) * 7;
        return std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(at),
                                         bytes.begin() + static_cast<long>(at + 7));
    };
    // Per cell: exists, tiles, secret as 16-bit (-1 is FF FF), item as 16-bit, then chain.
    EXPECT_EQ(cellBytes(3, 1), (std::vector<std::uint8_t>{1, 2, 0xFF, 0xFF, 5, 0, 3}));
    // Secret 258 is 02 01 little-endian, and kItemRemoved is written as FE FF, that is -2 in 16
    // bits.
    EXPECT_EQ(cellBytes(4, 1), (std::vector<std::uint8_t>{1, 0, 2, 1, 0xFE, 0xFF, 0}));
    // An absent cell outside the rectangle is still written: not existing, no tiles, and -1 for
    // both its secret and its item.
    EXPECT_EQ(cellBytes(0, 0), (std::vector<std::uint8_t>{0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}));
}

TEST_F(BoardTest, LoadRestoresWhatSaveWrote) {
    SetBoardFromAscii(mBoard, {
                                  "# # # # #",
                                  "# 0t1c3S -2 1s4 #",
                                  "# -1t2 2c1s0 3 #",
                              });
    mBoard.mFeaturedItem = 2;
    Kavo::Buffer buffer;
    mBoard.Save(buffer);
    // A stored rectangle that does not fit the cells is replaced.
    std::vector<std::uint8_t> bytes = Bytes(buffer);
    // Zeroing the four header values of the rectangle makes the stored box disagree with the
    // cells, so Load must rebuild it from the existing cells: columns 1..3, rows 1..2.
    std::fill(bytes.begin(), bytes.begin() + 8, 0);

    Board loaded;
    loaded.SetOrigin(kOriginX, kOriginY);
    Kavo::Buffer in;
    in.SetData(bytes.data(), static_cast<int>(bytes.size()));
    // Load also rebuilds each cell's sprites from the item, chain and secret it read.
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_EQ(AsciiFromBoard(loaded), AsciiFromBoard(mBoard));
    // The ascii tokens -2 and -1 read back as kItemRemoved and kItemEmpty.
    EXPECT_EQ(loaded.Cell(1, 1).mItem, 0);
    EXPECT_EQ(loaded.Cell(2, 1).mItem, kItemRemoved);
    EXPECT_EQ(loaded.Cell(1, 2).mItem, kItemEmpty);
    EXPECT_EQ(loaded.mFeaturedItem, 2);
    EXPECT_EQ(loaded.mColStart, 1);
    EXPECT_EQ(loaded.mRowStart, 1);
    EXPECT_EQ(loaded.mWidth, 3);
    EXPECT_EQ(loaded.mHeight, 2);

    const BoardCell& chained = loaded.Cell(1, 1);
    // The chain style is not part of the 7-byte record, so the S in the source board comes back as
    // style 0 and the plain IMAGE_CHAIN picture.
    EXPECT_EQ(chained.mChainStyle, 0);
    EXPECT_EQ(chained.mChainSprite.GetImage(), IMAGE_CHAIN);
    EXPECT_EQ(chained.mItemSprite.GetImage(), mCatalog->Find(0)->mBoardImage);
    EXPECT_EQ(chained.mItemSprite.mX, static_cast<float>(loaded.ColumnToX(1, true)));
    EXPECT_EQ(loaded.Cell(2, 1).mItemSprite.GetImage(), nullptr);
    EXPECT_EQ(loaded.Cell(3, 1).mSecretSprite.GetImage(), mCatalog->Find(4)->mSecretImage);

    // A short block still loads, reading zeros for the rest.
    Kavo::Buffer cut;
    // Cell (1, 1) is record index 1 * 16 + 1 = 17, so 18 whole records end with it and 3 more
    // bytes reach into (2, 1).
    cut.SetData(bytes.data(), 10 + 18 * 7 + 3); // through cell (1, 1), into (2, 1)
    // A short read makes Load report failure, yet the cells read before the cut still take effect.
    EXPECT_FALSE(loaded.Load(cut));
    EXPECT_EQ(loaded.Cell(1, 1).mChain, 3);
    EXPECT_FALSE(loaded.Cell(0, 9).mExists);
}

// Row 0 holds a falling cell, a cell sliding left and a removed cell (-2) that has a fall set on
// it.
TEST_F(BoardTest, MotionStopsExactlyOnTheTarget) {
    SetBoardFromAscii(mBoard, {"0 1 -2", "0 1 2"});
    BoardCell& falling = mBoard.Cell(0, 0);
    falling.mDy = 1;
    falling.mTargetY = mBoard.RowToY(1, true);
    BoardCell& sliding = mBoard.Cell(1, 0);
    sliding.mDx = -1;
    sliding.mTargetX = mBoard.ColumnToX(0, true);
    BoardCell& removed = mBoard.Cell(2, 0);
    removed.mDy = 1;

    // At the default speed of 4 a step of 2 moves 8 pixels, measured from each cell's centre.
    mBoard.MoveItems(2.0f);
    EXPECT_EQ(falling.mY, static_cast<float>(mBoard.RowToY(0, true) + 8));
    EXPECT_EQ(falling.mItemSprite.mY, falling.mY);
    EXPECT_EQ(sliding.mX, static_cast<float>(mBoard.ColumnToX(1, true) - 8));

    // A huge step is clamped to the target instead of overshooting. The direction then drops to 0
    // and the target is reset to the cell's own centre, ready for the next move.
    mBoard.MoveItems(1e6f);
    EXPECT_EQ(falling.mY, static_cast<float>(mBoard.RowToY(1, true)));
    EXPECT_EQ(falling.mDy, 0);
    EXPECT_EQ(falling.mTargetY, mBoard.RowToY(0, true)); // back to its own centre
    EXPECT_EQ(falling.mItemSprite.mY, falling.mY);
    EXPECT_EQ(sliding.mX, static_cast<float>(mBoard.ColumnToX(0, true)));
    EXPECT_EQ(sliding.mDx, 0);
    EXPECT_EQ(sliding.mTargetX, mBoard.ColumnToX(1, true));
    // A removed cell does not move and keeps its pending direction, which is enough to keep the
    // board from counting as still.
    EXPECT_EQ(removed.mY, static_cast<float>(mBoard.RowToY(0, true)));
    EXPECT_EQ(removed.mDy, 1);
    EXPECT_TRUE(mBoard.IsStill() == false);
}

TEST_F(BoardTest, DropAllSendsEveryItemBelowTheWindow) {
    Kavo::KavoAppBase app;
    // The drop target is taken from the application's window height: 600 gives a target y of 700.
    app.mHeight = 600;
    SetBoardFromAscii(mBoard, {"0 -2", "1 2"});
    mBoard.mSelected = {0, 0};
    mBoard.mHover = {1, 1};
    mBoard.Cell(1, 1).mY = 10;
    mBoard.mFigures.push_back(Figure{});
    mBoard.DropAll();
    // DropAll puts the board into clearing, drops pending figures and resets the selection and
    // hover to default positions.
    EXPECT_EQ(mBoard.mState, kBoardClearing);
    EXPECT_TRUE(mBoard.mFigures.empty());
    EXPECT_EQ(mBoard.mSelected, CellPos());
    EXPECT_EQ(mBoard.mHover, CellPos());
    // A removed item is turned into an empty one, so only real items fall.
    EXPECT_EQ(mBoard.Cell(1, 0).mItem, kItemEmpty);
    for (const BoardCell* cell : {&mBoard.Cell(0, 0), &mBoard.Cell(1, 1)}) {
        EXPECT_EQ(cell->mDy, 1);
        EXPECT_EQ(cell->mDx, 0);
        // Every remaining item falls straight down at speed 6 toward 700, and any sideways motion
        // is cancelled.
        EXPECT_EQ(cell->mTargetY, 700);
        EXPECT_EQ(cell->mSpeed, 6.0f);
    }
    // The fall starts from the cell's own centre, replacing the stray y of 10 set above.
    EXPECT_EQ(mBoard.Cell(1, 1).mY, static_cast<float>(mBoard.RowToY(1, true)));
    mBoard.MoveItems(1e6f);
    EXPECT_EQ(mBoard.Cell(1, 1).mY, 700.0f);
}

} // namespace
} // namespace Game::Test
