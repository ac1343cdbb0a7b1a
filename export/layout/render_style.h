// The plain style kinds of a box: margin, padding, indent, line and border,
// position, embedded-object drawing, alignment, layout and background.
// (Borders, size and font have files of their own.)
//
// Styles are plain data. A box uses the styles of its own style set
// (CRenderStyles) and nothing else: nothing is inherited from an enclosing
// box, and an absent kind counts as zero. One style object may sit in many
// style sets; its builder sets it up before sharing it.
#pragma once

#include "export/layout/render_object.h"
#include "export/layout/render_point.h"
#include "platform/base/wintypes.h"

namespace kelo::layout {

// A colour as 0x00BBGGRR; 0 is black.
using RenderColor = ULONG;

inline constexpr RenderColor kColorBlack = 0x00000000;
inline constexpr RenderColor kColorWhite = 0x00FFFFFF;
inline constexpr RenderColor kColorLightGrey = 0x00E0E0E0;

class CRenderStyle : public CRenderObject {};

// Four signed edge values. The sums of GetHorizontal and GetVertical take
// the values without their signs; placing a box uses the signed values, so
// a negative margin moves a box's edge outwards.
class CRenderStyleEdges : public CRenderStyle {
 public:
  CRenderStyleEdges() = default;
  CRenderStyleEdges(LONG left, LONG top, LONG right, LONG bottom) { Set(left, top, right, bottom); }

  void Set(LONG left, LONG top, LONG right, LONG bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
  }
  void SetLeft(LONG value) { left_ = value; }
  void SetTop(LONG value) { top_ = value; }
  void SetRight(LONG value) { right_ = value; }
  void SetBottom(LONG value) { bottom_ = value; }
  LONG GetLeft() const { return left_; }
  LONG GetTop() const { return top_; }
  LONG GetRight() const { return right_; }
  LONG GetBottom() const { return bottom_; }
  LONG GetHorizontal() const;
  LONG GetVertical() const;

 private:
  LONG left_ = 0;
  LONG top_ = 0;
  LONG right_ = 0;
  LONG bottom_ = 0;
};

// Space outside the border.
class CRenderStyleMargin : public CRenderStyleEdges {
  using CRenderStyleEdges::CRenderStyleEdges;
};

// Space inside the border.
class CRenderStylePadding : public CRenderStyleEdges {
  using CRenderStyleEdges::CRenderStyleEdges;
};

// Carried and released; the layout does not read it.
class CRenderStyleIndent : public CRenderStyleEdges {
  using CRenderStyleEdges::CRenderStyleEdges;
};

// A stroked line. What width and colour do on the device is the target's.
class CRenderStyleLine : public CRenderStyle {
 public:
  CRenderStyleLine() = default;
  CRenderStyleLine(LONG width, RenderColor color) : width_(width), color_(color) {}

  void Set(LONG width, RenderColor color) {
    width_ = width;
    color_ = color;
  }
  void SetWidth(LONG width) { width_ = width; }
  void SetColor(RenderColor color) { color_ = color; }
  LONG GetWidth() const { return width_; }
  RenderColor GetColor() const { return color_; }

 private:
  LONG width_ = 0;
  RenderColor color_ = kColorBlack;
};

// One border line of a box, or the line between the cells of a table.
class CRenderStyleBorder : public CRenderStyleLine {
  using CRenderStyleLine::CRenderStyleLine;
};

// Carried and released; the layout does not read it.
class CRenderStylePosition : public CRenderStyle {
 public:
  CRenderStylePosition() = default;
  CRenderStylePosition(CRenderPoint* first, CRenderPoint* second) : first_(first), second_(second) {}

  CRenderPoint* GetFirst() const { return first_.Get(); }
  CRenderPoint* GetSecond() const { return second_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<CRenderPoint> first_;
  kelo::corelib::CManagedObjectPtr<CRenderPoint> second_;
};

// How an embedded object draws itself: the drawing aspect and index handed
// to its drawing call (the chart uses 1 and 1).
class CRenderStyleObject : public CRenderStyle {
 public:
  CRenderStyleObject() = default;
  CRenderStyleObject(ULONG aspect, ULONG index) : aspect_(aspect), index_(index) {}

  ULONG GetAspect() const { return aspect_; }
  ULONG GetIndex() const { return index_; }

 private:
  ULONG aspect_ = 0;
  ULONG index_ = 0;
};

// Horizontal alignment values; vertically only kAlignCentre means anything.
// Any other value leaves a box at the left and the top of its space.
inline constexpr ULONG kAlignLeft = 1;
inline constexpr ULONG kAlignRight = 2;
inline constexpr ULONG kAlignCentre = 32;

class CRenderStyleAlignment : public CRenderStyle {
 public:
  CRenderStyleAlignment() = default;
  CRenderStyleAlignment(ULONG horizontal, ULONG vertical) { Set(horizontal, vertical); }

  void Set(ULONG horizontal, ULONG vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  ULONG GetHorizontal() const { return horizontal_; }
  ULONG GetVertical() const { return vertical_; }

 private:
  ULONG horizontal_ = 0;
  ULONG vertical_ = 0;
};

// Carried and released; the layout does not read it.
class CRenderStyleLayout : public CRenderStyle {
 public:
  ULONG GetValue() const { return value_; }

 private:
  ULONG value_ = 0;
};

// The fill colour of a box.
class CRenderStyleBackground : public CRenderStyle {
 public:
  CRenderStyleBackground() = default;
  explicit CRenderStyleBackground(RenderColor color) : color_(color) {}

  RenderColor GetColor() const { return color_; }
  void SetColor(RenderColor color) { color_ = color; }

 private:
  RenderColor color_ = kColorBlack;
};

}  // namespace kelo::layout
