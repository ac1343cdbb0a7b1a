// CRenderPage: the top of one printed page — the page rectangle, the page
// number (from 1), the last-page mark and the root box, which the page
// holds by counted reference (and with it the whole box tree nobody else
// holds).
#pragma once

#include "export/layout/render_div_base.h"
#include "export/layout/render_object.h"
#include "export/layout/render_rectangle.h"

namespace kelo::layout {

class CRenderTarget;

class CRenderPage : public CRenderObject {
 public:
  CRenderPage() = default;
  explicit CRenderPage(const CRenderRectangle& rectangle) : rectangle_(rectangle) {}

  void SetRectangle(const CRenderRectangle& rectangle) { rectangle_ = rectangle; }
  const CRenderRectangle& GetRectangle() const { return rectangle_; }
  void SetNumber(LONG page) { number_ = page; }
  LONG GetNumber() const { return number_; }
  void SetLast(bool last) { last_ = last; }
  bool IsLast() const { return last_; }

  // Retains the new box and releases the old one; answers the box.
  CRenderDivBase* SetRoot(CRenderDivBase* root);
  CRenderDivBase* GetRoot() const { return root_.Get(); }

  // Places the root box into the page rectangle; false without a root.
  bool Render(CRenderTarget* target);
  // Draws the root box; false without a root.
  bool Draw(CRenderTarget* target);

 private:
  CRenderRectangle rectangle_;
  LONG number_ = 0;
  bool last_ = false;
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> root_;
};

}  // namespace kelo::layout
