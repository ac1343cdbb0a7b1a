#include "export/layout/render_div_with_childs.h"

#include <algorithm>

#include "export/layout/render_target.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;

void CRenderDivWithChilds::CLines::Record(const CRenderSize& line) {
  lines_.push_back(line);
  widest_ = std::max(widest_, line.GetWidth());
  total_ += line.GetHeight();
}

void CRenderDivWithChilds::CLines::Break(LONG available_width, CRenderTarget* target,
                                         const std::vector<CManagedObjectPtr<CRenderDivBase>>& children) {
  if (children.empty()) return;
  LONG line_width = 0;
  LONG line_height = 0;
  for (const auto& child : children) {
    const LONG width = child->GetMinWidth(target);
    const LONG height = child->GetMinHeight(target);
    if (line_width + width > available_width && line_width != 0) {
      Record(CRenderSize(line_width, line_height));
      line_width = width;
      line_height = height;
    } else {
      line_width += width;
      line_height = std::max(line_height, height);
    }
  }
  if (line_height != 0) Record(CRenderSize(line_width, line_height));
}

bool CRenderDivWithChilds::Layout(CRenderTarget* target) {
  if (!Unalign()) return false;
  CLines lines;
  lines.Break(inner_.GetWidth(), target, children_);
  if (lines.GetLines().empty()) return true;
  Align(target, inner_.GetWidth() - lines.GetWidest(), inner_.GetHeight() - lines.GetTotal());

  auto line = lines.GetLines().begin();
  LONG x = inner_.GetLeft();
  LONG y = inner_.GetTop();
  LONG run_width = 0;
  for (const auto& child : children_) {
    const LONG width = child->GetMinWidth(target);
    // The same rule as the breaking, against an inner rectangle at least as
    // wide as the widest line, so both find the same lines.
    if (run_width + width > inner_.GetWidth() && run_width != 0) {
      y += line->GetHeight();
      x = inner_.GetLeft();
      run_width = 0;
      if (++line == lines.GetLines().end()) {
        status_ = kStatusOutOfLines;
        return false;
      }
    }
    child->Render(target, CRenderRectangle(x, y, x + width, y + line->GetHeight()));
    x += width;
    run_width += width;
  }
  return true;
}

bool CRenderDivWithChilds::Draw(CRenderTarget* target) {
  if (!CRenderDivBase::Draw(target)) return false;
  for (const auto& child : children_) child->Draw(target);
  return true;
}

LONG CRenderDivWithChilds::GetPreferredWidth(CRenderTarget* target) {
  if (preferred_width_ < 0) {
    LONG sum = 0;
    for (const auto& child : children_) sum += child->GetPreferredWidth(target);
    preferred_width_ = sum + GetMinWidth(target);
  }
  return preferred_width_;
}

LONG CRenderDivWithChilds::GetPreferredHeight(CRenderTarget* target) {
  if (preferred_height_ < 0) {
    LONG sum = 0;
    for (const auto& child : children_) sum += child->GetPreferredHeight(target);
    preferred_height_ = sum + GetMinHeight(target);
  }
  return preferred_height_;
}

LONG CRenderDivWithChilds::GetMinWidth(CRenderTarget* target) {
  if (min_width_ < 0) {
    LONG widest = 0;
    for (const auto& child : children_) widest = std::max(widest, child->GetMinWidth(target));
    min_width_ = widest + HorizontalInsets(styles_.Get());
  }
  return min_width_;
}

LONG CRenderDivWithChilds::GetMinHeight(CRenderTarget* target) {
  if (min_height_ < 0) {
    LONG tallest = 0;
    for (const auto& child : children_) tallest = std::max(tallest, child->GetMinHeight(target));
    min_height_ = tallest + VerticalInsets(styles_.Get());
  }
  return min_height_;
}

LONG CRenderDivWithChilds::GetHeightForWidth(LONG width, CRenderTarget* target) {
  CLines lines;
  lines.Break(width, target, children_);
  return lines.GetTotal() + VerticalInsets(styles_.Get());
}

bool CRenderDivWithChilds::AddChild(CRenderDivBase* child, CRenderTarget* target) {
  if (child == nullptr) return false;
  min_width_ = min_height_ = preferred_width_ = preferred_height_ = -1;
  children_.emplace_back(child);
  dirty_ = true;
  return target == nullptr || Layout(target);
}

}  // namespace kelo::layout
