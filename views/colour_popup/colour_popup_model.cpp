/*
 * Does the pop-up's arithmetic without touching a window: where the boxes and cells lie, which
 * cell is under a point, which cell holds a colour and where the arrow keys lead. Palette cells
 * are numbered row by row from 0, and the default and custom boxes have constants of their own.
 * Whether those boxes exist must be settled before Layout, which computes the rectangles that
 * GetCellRect and HitTest read afterwards.
 */
#include "views/colour_popup/colour_popup_model.h"

#include <algorithm>

namespace kelo::views::colour {

namespace {

constexpr int kLastColour = kPaletteSize - 1;

}  // namespace

// Wide margins would squeeze the colour square, so the cell grows to keep it 5 pixels wide: margin
// 6 would leave 18 - 12 - 2 = 4, so the cell becomes 19.
CColourPopupModel::CColourPopupModel(int margin, bool adjust_cell_size) : margin_(margin) {
  if (adjust_cell_size && 18 - 2 * margin - 2 < 5) cell_size_ = 2 * margin + 7;
}

void CColourPopupModel::SetTexts(std::string default_text, std::string custom_text) {
  default_text_ = std::move(default_text);
  custom_text_ = std::move(custom_text);
}

// Row 2, column 3 gives cell 19. A box constant in either argument names that box, which is how
// CellRow and CellColumn report it, so those checks come before the range check.
int CColourPopupModel::CellIndex(int row, int column) const {
  if ((row == kCustomCell || column == kCustomCell) && HasCustom()) return kCustomCell;
  if ((row == kDefaultCell || column == kDefaultCell) && HasDefault()) return kDefaultCell;
  if (row < 0 || column < 0 || row >= kPaletteRows || column >= kPaletteColumns) return kNoCell;
  const int cell = row * kPaletteColumns + column;
  return cell < kPaletteSize ? cell : kNoCell;
}

int CColourPopupModel::CellRow(int cell) const {
  if (cell == kCustomCell) return HasCustom() ? kCustomCell : kNoCell;
  if (cell == kDefaultCell) return HasDefault() ? kDefaultCell : kNoCell;
  if (cell < 0 || cell >= kPaletteSize) return kNoCell;
  return cell / kPaletteColumns;
}

int CColourPopupModel::CellColumn(int cell) const {
  if (cell == kCustomCell) return HasCustom() ? kCustomCell : kNoCell;
  if (cell == kDefaultCell) return HasDefault() ? kDefaultCell : kNoCell;
  if (cell < 0 || cell >= kPaletteSize) return kNoCell;
  return cell % kPaletteColumns;
}

// With margin 2, 18-pixel cells and both texts 13 high and narrow, the grid alone needs 148 by 94.
// Each box is 25 high and adds 29, so the window is 152 high, with the custom box from 123 to 148.
void CColourPopupModel::Layout(int left, int top, PopupSize default_text, PopupSize custom_text, PopupSize screen,
                               int owner_height) {
  int text_width = 0;
  int text_height = 0;
  if (HasDefault() || HasCustom()) {
    text_width = std::max(default_text.width, custom_text.width) + 2 * margin_;
    text_height = std::max(default_text.height, custom_text.height) + 4 * margin_ + 2;
  }
  int width = kPaletteColumns * cell_size_ + 2 * margin_;
  int height = kPaletteRows * cell_size_ + 2 * margin_;
  // A repeated layout must not keep the rectangle of a box that is now absent.
  default_box_ = custom_box_ = PopupRect{};
  if (HasDefault()) {
    width = std::max(width, text_width);
    default_box_ = {margin_, margin_, width - margin_, text_height + 2 * margin_};
    height += default_box_.Height() + 2 * margin_;
    // Both boxes span the full window width, so the custom box starts from the width already
    // reached.
    text_width = width - 2 * margin_;
  }
  if (HasCustom()) {
    width = std::max(width, text_width);
    custom_box_ = {margin_, height, width - margin_, height + margin_ + text_height};
    height += custom_box_.Height() + 2 * margin_;
  }
  window_ = {left, top, left + width, top + height};
  if (window_.right > screen.width) {
    const int excess = window_.right - screen.width;
    window_.left -= excess;
    window_.right -= excess;
  }
  // Runs after the right-hand shift, so a window wider than the screen keeps its left edge
  // visible.
  if (window_.left < 0) {
    window_.right -= window_.left;
    window_.left = 0;
  }
  if (window_.bottom > screen.height) {
    // Flips the window above its owner: top 500, owner height 24 and height 152 give 324 to 476,
    // ending where the owner begins.
    const int shift = owner_height + height;
    window_.top -= shift;
    window_.bottom -= shift;
  }
}

// Cell rectangles are in client coordinates. For a box that Layout found absent the result is an
// empty rectangle, not nullopt.
std::optional<PopupRect> CColourPopupModel::GetCellRect(int cell) const {
  if (cell == kCustomCell) return custom_box_;
  if (cell == kDefaultCell) return default_box_;
  if (cell < 0 || cell >= kPaletteSize) return std::nullopt;
  PopupRect rect;
  rect.left = CellColumn(cell) * cell_size_ + margin_;
  rect.top = CellRow(cell) * cell_size_ + margin_;
  if (HasDefault()) rect.top += default_box_.Height() + margin_;
  rect.right = rect.left + cell_size_;
  rect.bottom = rect.top + cell_size_;
  return rect;
}

int CColourPopupModel::HitTest(int x, int y) const {
  if (HasCustom() && custom_box_.Contains(x, y)) return kCustomCell;
  if (HasDefault() && default_box_.Contains(x, y)) return kDefaultCell;
  x -= margin_;
  y -= margin_;
  // Must precede the division, which rounds towards zero and would put a point just outside the
  // grid into row or column 0.
  if (x < 0 || y < 0) return kNoCell;
  if (HasDefault()) y -= default_box_.Height() + margin_;
  if (y < 0) return kNoCell;
  const int cell = CellIndex(y / cell_size_, x / cell_size_);
  return cell >= 0 ? cell : kNoCell;
}

// The default box wins over a palette cell of the same colour, and the first of equal palette
// entries wins. An unlisted colour belongs to the custom box if there is one.
int CColourPopupModel::FindCellForColour(Colour colour) const {
  if (colour == kDefaultColour && HasDefault()) return kDefaultCell;
  if (concrete_default_ && colour == *concrete_default_ && HasDefault()) return kDefaultCell;
  for (int cell = 0; cell < kPaletteSize; ++cell) {
    if (kPalette[cell].colour == colour) return cell;
  }
  return HasCustom() ? kCustomCell : kNoCell;
}

// Moves in a ring: grid, custom box, default box, grid. Cell 35 leads to row 5, which doesn't
// exist, so the boxes follow; the column is lost on the way and the grid is entered again at cell
// 0.
int CColourPopupModel::CellDown(int cell) const {
  if (cell == kDefaultCell) return 0;
  if (cell == kCustomCell) return HasDefault() ? kDefaultCell : 0;
  const int next = CellIndex(CellRow(cell) + 1, CellColumn(cell));
  if (next >= 0) return next;
  return HasCustom() ? kCustomCell : HasDefault() ? kDefaultCell : 0;
}

// The ring of CellDown reversed, except that the grid is entered from below at the last colour,
// cell 39.
int CColourPopupModel::CellUp(int cell) const {
  if (cell == kDefaultCell) return HasCustom() ? kCustomCell : kLastColour;
  if (cell == kCustomCell) return kLastColour;
  const int row = CellRow(cell);
  if (row > 0) return CellIndex(row - 1, CellColumn(cell));
  return HasDefault() ? kDefaultCell : HasCustom() ? kCustomCell : kLastColour;
}

// Runs on across row ends, so 7 leads to 8, and 39 leaves the grid for the boxes.
int CColourPopupModel::CellRight(int cell) const {
  if (cell == kDefaultCell) return 0;
  if (cell == kCustomCell) return HasDefault() ? kDefaultCell : 0;
  const int row = CellRow(cell);
  const int column = CellColumn(cell);
  const int next = column < kPaletteColumns - 1 ? CellIndex(row, column + 1) : CellIndex(row + 1, 0);
  if (next >= 0) return next;
  return HasCustom() ? kCustomCell : HasDefault() ? kDefaultCell : 0;
}

// The reverse of CellRight: 8 leads to 7, and 0 to the default box, else the custom box, else 39.
int CColourPopupModel::CellLeft(int cell) const {
  if (cell == kDefaultCell) return HasCustom() ? kCustomCell : kLastColour;
  if (cell == kCustomCell) return kLastColour;
  const int row = CellRow(cell);
  const int column = CellColumn(cell);
  if (column > 0) return CellIndex(row, column - 1);
  if (row > 0) return CellIndex(row - 1, kPaletteColumns - 1);
  return HasDefault() ? kDefaultCell : HasCustom() ? kCustomCell : kLastColour;
}

// The custom box answers with the initial colour, as its own is known only after the dialog.
Colour CColourPopupModel::ColourOfCell(int cell, Colour initial) const {
  if (cell == kCustomCell) return initial;
  if (cell == kDefaultCell) return concrete_default_.value_or(kDefaultColour);
  if (cell >= 0 && cell < kPaletteSize) return kPalette[cell].colour;
  return initial;
}

}  // namespace kelo::views::colour
