// CPrintSnippetDateTime: the print date and time of the export, each after
// its caption, as a small two-column table (one row each).
#pragma once

#include "export/stages/print_snippet.h"

namespace kelo::layout {

class CPrintSnippetDateTime : public CPrintSnippet {
 public:
  // String ids of the formats (strftime-style) and captions; the time ids
  // may be -1, which leaves the time row out.
  CPrintSnippetDateTime(LONG date_format_id, LONG date_caption_id, LONG time_format_id, LONG time_caption_id)
      : date_format_id_(date_format_id),
        date_caption_id_(date_caption_id),
        time_format_id_(time_format_id),
        time_caption_id_(time_caption_id) {}

  // Null when neither row has a caption.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 private:
  const LONG date_format_id_;
  const LONG date_caption_id_;
  const LONG time_format_id_;
  const LONG time_caption_id_;
};

}  // namespace kelo::layout
