// CPrintSnippetTitle: the title of a page: the device's name (from the
// information section below a path prefix of the record, when one is given)
// and two captions of the string table, each cut into lines of at most the
// line length, with a separator between every two lines. Compact titles
// are only as wide as their lines.
#pragma once

#include "export/stages/print_snippet.h"
#include "platform/atl/cstring.h"

namespace kelo::layout {

// A caption id that stands for no caption.
inline constexpr LONG kNoCaption = -1;

class CPrintSnippetTitle : public CPrintSnippet {
 public:
  // The prefix may be null: the title then shows no device name.
  CPrintSnippetTitle(LONG first_caption_id, LONG second_caption_id, LPCSTR section_prefix, LPCSTR separator,
                     LONG max_line_length, bool compact);

  // Null when the name and both captions are empty.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 private:
  CString SectionText(const CPrintProcess* process) const;

  const LONG first_caption_id_;
  const LONG second_caption_id_;
  const CString section_prefix_;
  const CString separator_;
  const LONG max_line_length_;
  const bool compact_;
};

}  // namespace kelo::layout
