// CRenderDivWithChilds: a line box. Its children flow from left to right
// into lines as wide as the box allows, each child getting exactly its
// minimum width and the full height of its line; the lines stack
// downwards. A child wider than the box gets a line of its own and reaches
// beyond the box (it is never refused).
//
// Minimum and preferred sizes are cached (every parent asks several times
// per layout) and forgotten when a child is added; the box does not learn
// of changes inside its children.
#pragma once

#include <vector>

#include "export/layout/render_div_base.h"
#include "export/layout/render_size.h"

namespace kelo::layout {

class CRenderDivWithChilds : public CRenderDivBase {
 public:
  // The line breaker's result: the size of each line, the widest line and
  // the sum of the line heights.
  class CLines {
   public:
    // Breaks the children into lines for the width. A line holds at least
    // one child; a last line of height 0 is not recorded.
    void Break(LONG available_width, CRenderTarget* target,
               const std::vector<kelo::corelib::CManagedObjectPtr<CRenderDivBase>>& children);

    const std::vector<CRenderSize>& GetLines() const { return lines_; }
    LONG GetWidest() const { return widest_; }
    LONG GetTotal() const { return total_; }

   private:
    void Record(const CRenderSize& line);

    std::vector<CRenderSize> lines_;
    LONG widest_ = 0;
    LONG total_ = 0;
  };

  explicit CRenderDivWithChilds(CRenderStyles* styles) : CRenderDivBase(styles) {}

  bool Layout(CRenderTarget* target) override;
  // The base drawing, then every child in order; false only when the box's
  // own background refused.
  bool Draw(CRenderTarget* target) override;

  // The children's preferred sizes summed, plus this box's minimum.
  LONG GetPreferredWidth(CRenderTarget* target) override;
  LONG GetPreferredHeight(CRenderTarget* target) override;
  // The widest (tallest) child plus the insets: the tallest child is the
  // height when all children fit on one line.
  LONG GetMinWidth(CRenderTarget* target) override;
  LONG GetMinHeight(CRenderTarget* target) override;
  // The lines' heights for that room for the children, plus the vertical
  // insets (not cached).
  LONG GetHeightForWidth(LONG width, CRenderTarget* target) override;

  // False for a null child. With a target the box is laid out at once;
  // builders pass none and the box is laid out when its parent places it.
  bool AddChild(CRenderDivBase* child, CRenderTarget* target);
  size_t GetChildCount() const { return children_.size(); }

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CRenderDivBase>> children_;
  // -1 while not computed.
  LONG min_width_ = -1;
  LONG min_height_ = -1;
  LONG preferred_width_ = -1;
  LONG preferred_height_ = -1;
};

}  // namespace kelo::layout
