#include "export/layout/render_div_base.h"

#include "export/layout/render_target.h"

namespace kelo::layout {

using kelo::corelib::MakeManaged;

bool CRenderDivBase::Render(CRenderTarget* target, const CRenderRectangle& rectangle) {
  if (rectangle != outer_) {
    dirty_ = true;
    outer_ = rectangle;
    if (!SetFrameRect() || !ApplyInsets()) return false;
  }
  if (inner_.GetWidth() < 0 || inner_.GetHeight() < 0) {
    status_ = kStatusNoFit;
    return false;
  }
  if (!dirty_) return true;
  if (!Layout(target)) return false;
  dirty_ = false;
  return true;
}

bool CRenderDivBase::Draw(CRenderTarget* target) {
  if (!DrawBackground(target)) return false;
  return DrawBorders(target);
}

bool CRenderDivBase::SetFrameRect() {
  frame_ = outer_;
  return true;
}

bool CRenderDivBase::ApplyMargin() {
  border_ = WithoutMargin(frame_, styles_.Get());
  return true;
}

bool CRenderDivBase::ApplyBorders() {
  padding_ = WithoutBorders(border_, styles_.Get());
  return true;
}

bool CRenderDivBase::ApplyPadding() {
  content_ = WithoutPadding(padding_, styles_.Get());
  return true;
}

bool CRenderDivBase::SetInnerRect() {
  inner_ = content_;
  return true;
}

bool CRenderDivBase::ApplyInsets() { return ApplyMargin() && ApplyBorders() && ApplyPadding() && SetInnerRect(); }

bool CRenderDivBase::Unalign() { return SetFrameRect() && ApplyInsets(); }

bool CRenderDivBase::DrawBorders(CRenderTarget* target) {
  CRenderStyleBorders* borders = BordersOf(styles_.Get());
  if (borders == nullptr || target == nullptr) return true;
  const CRenderPoint top_left(border_.GetLeft(), border_.GetTop());
  const CRenderPoint top_right(border_.GetRight(), border_.GetTop());
  const CRenderPoint bottom_left(border_.GetLeft(), border_.GetBottom());
  const CRenderPoint bottom_right(border_.GetRight(), border_.GetBottom());
  bool result = true;
  if (CRenderStyleBorder* left = borders->GetLeft(false)) result = target->DrawLine(top_left, bottom_left, left);
  if (CRenderStyleBorder* top = borders->GetTop(false)) result = target->DrawLine(top_left, top_right, top);
  if (CRenderStyleBorder* right = borders->GetRight(false)) result = target->DrawLine(top_right, bottom_right, right);
  if (CRenderStyleBorder* bottom = borders->GetBottom(false)) {
    result = target->DrawLine(bottom_left, bottom_right, bottom);
  }
  return result;
}

bool CRenderDivBase::DrawBackground(CRenderTarget* target) {
  if (styles_ == nullptr || styles_->GetBackground() == nullptr) return true;
  return target != nullptr && target->FillBackground(outer_, styles_.Get());
}

void CRenderDivBase::Align(CRenderTarget* target, LONG free_width, LONG free_height) {
  const CRenderStyleAlignment* alignment = styles_ ? styles_->GetAlignment() : nullptr;
  if (alignment == nullptr) return;
  bool moved = false;
  if (free_width >= 2) {
    if (alignment->GetHorizontal() == kAlignCentre) {
      frame_.OffsetLeft(free_width / 2);
      frame_.OffsetRight(-(free_width / 2));
      moved = true;
    } else if (alignment->GetHorizontal() == kAlignRight) {
      frame_.OffsetLeft(free_width);
      moved = true;
    }
  }
  if (free_height >= 2 && alignment->GetVertical() == kAlignCentre) {
    frame_.OffsetTop(free_height / 2);
    frame_.OffsetBottom(-(free_height / 2));
    moved = true;
  }
  if (moved) ApplyInsets();
}

CRenderStyles* CRenderDivBase::GetStyles(bool create) {
  if (!styles_ && create) styles_ = MakeManaged<CRenderStyles>();
  return styles_.Get();
}

ULONG CRenderDivBase::TakeStatus() {
  const ULONG status = status_;
  status_ = 0;
  return status;
}

}  // namespace kelo::layout
