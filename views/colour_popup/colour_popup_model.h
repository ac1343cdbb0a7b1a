// CColourPopupModel: what the colour pop-up decides without drawing: its
// cells (0 to 39 the palette grid, kCustomCell the box that opens the
// colour dialog, kDefaultCell the default box, kNoCell none), their
// rectangles, the window layout and how it stays on the screen, hit
// testing, the keyboard walk and the colour each highlight reports.
//
// The pop-up window (CColourPopup) draws it and talks to its owner. The
// default box stands for kDefaultColour, unless the model is given a
// concrete default colour (the property view's colour rows), which the
// default box then reports as itself.
#pragma once

#include <optional>
#include <string>

#include "views/colour_popup/colour_palette.h"

namespace kelo::views::colour {

inline constexpr int kNoCell = -1;
inline constexpr int kCustomCell = -2;
inline constexpr int kDefaultCell = -3;

struct PopupRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct PopupSize {
  int width = 0;
  int height = 0;
};

class CColourPopupModel {
 public:
  // `margin`: the edge width around cells; `cell_size` 18 unless too small
  // for the margin.
  CColourPopupModel(int margin, bool adjust_cell_size = true);

  void SetTexts(std::string default_text, std::string custom_text);
  bool HasDefault() const { return !default_text_.empty(); }
  bool HasCustom() const { return !custom_text_.empty(); }
  const std::string& GetDefaultText() const { return default_text_; }
  const std::string& GetCustomText() const { return custom_text_; }
  // A concrete colour the default box stands for.
  void SetConcreteDefault(std::optional<Colour> colour) { concrete_default_ = colour; }

  int GetMargin() const { return margin_; }
  int GetCellSize() const { return cell_size_; }
  int CellIndex(int row, int column) const;
  int CellRow(int cell) const;
  int CellColumn(int cell) const;

  // Lays the window out at (left, top) for texts of these sizes, kept on
  // a screen of that size above an owner of that height.
  void Layout(int left, int top, PopupSize default_text, PopupSize custom_text, PopupSize screen, int owner_height);
  const PopupRect& GetWindowRect() const { return window_; }
  const PopupRect& GetDefaultBox() const { return default_box_; }
  const PopupRect& GetCustomBox() const { return custom_box_; }
  std::optional<PopupRect> GetCellRect(int cell) const;
  // The cell under a point in client terms, kNoCell for none.
  int HitTest(int x, int y) const;

  // The cell marked for the colour the pop-up opens with.
  int FindCellForColour(Colour colour) const;
  // The next current cell for an arrow key from `cell`.
  int CellDown(int cell) const;
  int CellUp(int cell) const;
  int CellRight(int cell) const;
  int CellLeft(int cell) const;
  // The colour a highlight on the cell reports: the initial colour for the
  // custom box, the default for the default box, else the palette colour.
  Colour ColourOfCell(int cell, Colour initial) const;

 private:
  int margin_;
  int cell_size_ = 18;
  std::string default_text_;
  std::string custom_text_;
  std::optional<Colour> concrete_default_;
  PopupRect window_;
  PopupRect default_box_;
  PopupRect custom_box_;
};

}  // namespace kelo::views::colour
