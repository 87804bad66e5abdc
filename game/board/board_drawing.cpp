/*
 * Tracks which board cell is hovered or selected and draws the board's contents in layers under
 * one pushed graphics state, so its colour and clip never reach later drawing. The order is hover
 * highlight, selection fill, secrets, items, and chains on top. SetHover and MouseUp do nothing
 * while input is disabled.
 */
#include "game/board/board.h"

#include "framework/graphics/graphics.h"
#include "game/ui/resource_ids.h"

namespace Game {

void Board::SetHover(int x, int y) {
    // Cleared first so every early return below leaves nothing hovered. Only an existing cell that
    // holds an item (mItem 0 or more) and has no chain can be hovered.
    mHover = CellPos();
    if (!mInputEnabled)
        return;
    const int column = XToColumn(x);
    const int row = YToRow(y);
    if (!IsInGrid(column, row))
        return;
    const BoardCell& cell = Cell(column, row);
    if (cell.mExists && cell.mItem >= 0 && cell.mChain == 0)
        mHover = {column, row};
}

void Board::MouseUp(int, int) {
    if (mInputEnabled)
        mDragArmed = false;
}

void Board::ShowItems(bool visible) {
    ForEachActiveCell([&](int, int, BoardCell& cell) {
        // Chained cells keep whatever visibility they had.
        if (cell.mChain == 0)
            cell.mVisible = visible;
        return true;
    });
}

void Board::ClearSelection() {
    mSelected = CellPos();
    mSwapTarget = CellPos();
}

void Board::DrawItems(Kavo::Graphics* g) {
    if (!mVisible)
        return;
    g->PushState();
    // Half the board alpha on the 0..255 scale, truncated: an mAlpha of 255 gives 127, and 128
    // gives 63.
    const int halfAlpha = static_cast<int>(mAlpha * 127.0f / 255.0f);
    // The white highlight is skipped when the hovered cell is the selected one, which gets the
    // blue fill instead.
    if (mHover.mColumn >= 0 && mHover != mSelected && IMAGE_WHITECELL != nullptr) {
        g->SetColorizeImages(true);
        g->SetColor(Kavo::Color(255, 255, 255, halfAlpha));
        g->DrawImage(IMAGE_WHITECELL, ColumnToX(mHover.mColumn, false), RowToY(mHover.mRow, false));
    }
    if (mSelected.mColumn >= 0) {
        g->SetColor(Kavo::Color(0, 0, 255, halfAlpha));
        g->FillRect(ColumnToX(mSelected.mColumn, false), RowToY(mSelected.mRow, false), kCellSize, kCellSize);
    }

    g->SetColorizeImages(true);
    g->SetColor(Kavo::Color(255, 255, 255, static_cast<int>(mAlpha)));
    // Items falling away leave through the board's bottom edge: below it
    // lie the places of the bonus buttons, which they must not cover.
    if (mState == kBoardClearing)
        g->ClipRect(ColumnToX(mColStart, false), RowToY(mRowStart, false), mWidth * kCellSize, mHeight * kCellSize);
    if (mState != kBoardCleared) {
        ForEachActiveCell([&](int column, int row, BoardCell& cell) {
            if (cell.mSecretItem < 0)
                return true;
            // While clearing away the secret falls with its item.
            const bool falling = mState == kBoardClearing;
            // Outside clearing, the secret snaps to its cell's centre instead of following the
            // cell's moving position.
            cell.mSecretSprite.mX = falling ? cell.mX : static_cast<float>(ColumnToX(column, true));
            cell.mSecretSprite.mY = falling ? cell.mY : static_cast<float>(RowToY(row, true));
            cell.mSecretSprite.Draw(g, 255.0f);
            return true;
        });
    }
    const bool chainsShown = mState != kBoardClearing && mState != kBoardCleared;
    ForEachActiveCell([&](int, int, BoardCell& cell) {
        if (cell.mItem == kItemRemoved || !cell.mVisible)
            return true;
        cell.mItemSprite.Draw(g, 255.0f);
        // A chain is drawn only on a cell at rest (mDy 0), and no chains show once the board
        // starts clearing.
        if (cell.mChain != 0 && cell.mDy == 0 && chainsShown)
            cell.mChainSprite.Draw(g, 255.0f);
        return true;
    });
    g->PopState();
}

} // namespace Game
