// CRenderContentString: one line of text in the process ANSI code page.
//
// The target is asked for the text's width and height once each, the first
// time the content is measured, and the answers are kept for the life of
// the content (also when it is measured again with other styles): a target
// must answer the same for the same text and font throughout an export.
#pragma once

#include "export/layout/render_content.h"
#include "platform/atl/cstring.h"

namespace kelo::layout {

class CRenderContentString : public CRenderContent {
 public:
  // A null text is the empty one, measured and drawn like any other.
  explicit CRenderContentString(LPCSTR text) : text_(text) {}

  LONG GetWidth(CRenderTarget* target, CRenderStyles* styles) override;
  LONG GetHeight(CRenderTarget* target, CRenderStyles* styles) override;
  bool Draw(CRenderTarget* target, const CRenderRectangle& rectangle, CRenderStyles* styles) override;

  const CString& GetText() const { return text_; }

 private:
  const CString text_;
  // -1 until measured (a negative answer is asked again next time).
  LONG width_ = -1;
  LONG height_ = -1;
};

}  // namespace kelo::layout
