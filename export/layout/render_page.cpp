#include "export/layout/render_page.h"

namespace kelo::layout {

CRenderDivBase* CRenderPage::SetRoot(CRenderDivBase* root) {
  root_ = root;
  return root;
}

bool CRenderPage::Render(CRenderTarget* target) { return root_ && root_->Render(target, rectangle_); }

bool CRenderPage::Draw(CRenderTarget* target) { return root_ && root_->Draw(target); }

}  // namespace kelo::layout
