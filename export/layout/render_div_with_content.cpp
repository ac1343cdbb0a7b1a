#include "export/layout/render_div_with_content.h"

#include <algorithm>

namespace kelo::layout {

void CRenderDivWithContent::Hook() {
  if (content_object_) content_object_->Hook();
}

bool CRenderDivWithContent::Layout(CRenderTarget* target) {
  if (!content_object_) return true;
  if (!Unalign()) return false;
  const LONG free_width = inner_.GetWidth() - content_object_->GetWidth(target, styles_.Get());
  const LONG free_height = inner_.GetHeight() - content_object_->GetHeight(target, styles_.Get());
  if (free_width < 0 || free_height < 0) {
    status_ = kStatusNoFit;
    return false;
  }
  Align(target, free_width, free_height);
  return true;
}

bool CRenderDivWithContent::Draw(CRenderTarget* target) {
  if (!CRenderDivBase::Draw(target)) return false;
  if (!content_object_) return true;
  return content_object_->Draw(target, inner_, styles_.Get());
}

LONG CRenderDivWithContent::GetMinWidth(CRenderTarget* target) {
  if (min_width_ < 0) {
    const LONG content = content_object_ ? content_object_->GetWidth(target, styles_.Get()) : 0;
    min_width_ = std::max<LONG>(0, HorizontalInsets(styles_.Get()) + content);
  }
  return min_width_;
}

LONG CRenderDivWithContent::GetMinHeight(CRenderTarget* target) {
  if (min_height_ < 0) {
    const LONG content = content_object_ ? content_object_->GetHeight(target, styles_.Get()) : 0;
    min_height_ = std::max<LONG>(0, VerticalInsets(styles_.Get()) + content);
  }
  return min_height_;
}

bool CRenderDivWithContent::SetContent(CRenderContent* content, CRenderTarget* target) {
  content_object_ = content;
  min_height_ = min_width_ = -1;
  dirty_ = true;
  if (content == nullptr) return false;
  return target == nullptr || Layout(target);
}

}  // namespace kelo::layout
