// CRenderDivBase: a box of the print layout. A page is a tree of boxes:
// content boxes (one text, object or bitmap), line boxes (children flowed
// into lines) and tables (children in rows and columns).
//
// Sizes are measured bottom-up and boxes placed top-down: a box reports
// minimum and preferred sizes from its inside and its insets (margin,
// borders and padding of its own style set); its parent places it into a
// rectangle with Render; the box takes its insets off that rectangle, lays
// out its inside in what is left and aligns itself in the space it was
// given. Boxes never split, move or clip anything: a box that does not fit
// sets a status and answers false, and is still drawn where it was placed.
// Page breaks are the stages' business (they ask a table whether a block
// still fits).
//
// The six rectangles, outside in: outer (given by the parent), frame (outer
// moved in by the alignment), border (frame less the margin; the borders are
// drawn on its edges), padding (border less the border widths), content
// (padding less the padding) and inner (where the inside is laid out).
//
// A box holds its style set by counted reference. Boxes belong to the
// export's one thread.
#pragma once

#include "export/layout/render_object.h"
#include "export/layout/render_rectangle.h"
#include "export/layout/render_styles.h"

namespace kelo::layout {

class CRenderTarget;

// Status bits of a box (TakeStatus).
inline constexpr ULONG kStatusOutOfLines = 0x80000001;  // a line box ran out of recorded lines
inline constexpr ULONG kStatusNoFit = 0x80000002;       // the box or its content does not fit its rectangle

class CRenderDivBase : public CRenderObject {
 public:
  // The styles may be null; the box retains them.
  explicit CRenderDivBase(CRenderStyles* styles) : styles_(styles) {}

  // Lays out the inside in the inner rectangle; true on success.
  virtual bool Layout(CRenderTarget* target) = 0;
  // Places the box into the rectangle, the one way a parent (or the page)
  // places it. A box placed again into the same rectangle without having
  // changed does nothing and answers true; a box whose insets exceed the
  // rectangle sets kStatusNoFit and answers false without laying out.
  virtual bool Render(CRenderTarget* target, const CRenderRectangle& rectangle);
  // Background, then borders; the result of the last that ran.
  virtual bool Draw(CRenderTarget* target);

  virtual LONG GetPreferredWidth(CRenderTarget* target) { return GetMinWidth(target); }
  virtual LONG GetPreferredHeight(CRenderTarget* target) { return GetMinHeight(target); }
  // The insets alone, in the base.
  virtual LONG GetMinWidth(CRenderTarget* target) { return HorizontalInsets(styles_.Get()); }
  virtual LONG GetMinHeight(CRenderTarget* target) { return VerticalInsets(styles_.Get()); }
  virtual LONG GetWidth(CRenderTarget* target) { return GetMinWidth(target); }
  virtual LONG GetHeight(CRenderTarget* target) { return GetMinHeight(target); }
  // The height the box needs when it is given this width.
  virtual LONG GetHeightForWidth(LONG width, CRenderTarget* target) { return GetMinHeight(target); }

  // The steps of placing, in this order.
  virtual bool SetFrameRect();
  virtual bool ApplyMargin();
  virtual bool ApplyBorders();
  virtual bool ApplyPadding();
  virtual bool SetInnerRect();

  virtual bool DrawBorders(CRenderTarget* target);
  virtual bool DrawBackground(CRenderTarget* target);
  // Moves the frame inwards by the alignment style when the free extent is
  // 2 or more: centred (an odd remainder stays on the right or bottom) or,
  // across only, to the right. Never to the bottom.
  virtual void Align(CRenderTarget* target, LONG free_width, LONG free_height);

  // The style set; with create, an empty one is made first when there is none.
  CRenderStyles* GetStyles(bool create);

  // The inner rectangle: the room the box's inside was laid out in.
  void GetRectangle(CRenderRectangle& rectangle) const { rectangle = inner_; }
  void GetOuterRectangle(CRenderRectangle& rectangle) const { rectangle = outer_; }
  const CRenderRectangle& GetFrameRectangle() const { return frame_; }
  const CRenderRectangle& GetBorderRectangle() const { return border_; }
  const CRenderRectangle& GetPaddingRectangle() const { return padding_; }
  const CRenderRectangle& GetContentRectangle() const { return content_; }

  bool IsDirty() const { return dirty_; }
  void SetDirty(bool dirty) { dirty_ = dirty; }
  // The status bits gathered since the last call, which clears them.
  ULONG TakeStatus();

 protected:
  // Takes the insets off the frame again, down to the inner rectangle.
  bool ApplyInsets();
  // Back to the frame of the outer rectangle, before any alignment: a box
  // that aligns itself starts each layout here, so that laying it out again
  // (after a change, in the same rectangle) neither aligns it twice nor
  // measures its inside against the narrowed rectangle.
  bool Unalign();

  kelo::corelib::CManagedObjectPtr<CRenderStyles> styles_;
  CRenderRectangle outer_;
  CRenderRectangle frame_;
  CRenderRectangle border_;
  CRenderRectangle padding_;
  CRenderRectangle content_;
  CRenderRectangle inner_;
  // Set whenever the box changes; cleared by a successful layout.
  bool dirty_ = true;
  ULONG status_ = 0;
};

}  // namespace kelo::layout
