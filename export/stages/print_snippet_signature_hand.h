// CPrintSnippetSignatureHand: a block for a handwritten signature: the
// trained person's name (from the user section of an evidence-of-training
// record, last name first), a line to sign on and its caption below.
#pragma once

#include "export/stages/print_snippet.h"

namespace kelo::layout {

// The block shows no name, only the empty line for it.
inline constexpr ULONG kSignatureNoName = 1;

class CPrintSnippetSignatureHand : public CPrintSnippet {
 public:
  CPrintSnippetSignatureHand(LONG caption_id, ULONG options) : caption_id_(caption_id), options_(options) {}

  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 private:
  const LONG caption_id_;
  const ULONG options_;
};

}  // namespace kelo::layout
