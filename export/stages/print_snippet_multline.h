// CPrintSnippetMultline: a long text (a declaration of an evidence of
// training) in wrapped lines, one table row each; the first line may be a
// bold heading on grey.
#pragma once

#include "export/stages/print_snippet.h"
#include "platform/atl/cstring.h"

namespace kelo::layout {

// The first line is a heading.
inline constexpr ULONG kMultlineHeading = 1;

class CPrintSnippetMultline : public CPrintSnippet {
 public:
  // A null text is the empty one; a width below 1 counts as 1.
  CPrintSnippetMultline(LPCSTR text, LONG width, ULONG flags) : text_(text), width_(width), flags_(flags) {}

  // Always a box, for an empty text with one empty line.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 private:
  const CString text_;
  const LONG width_;
  const ULONG flags_;
};

}  // namespace kelo::layout
