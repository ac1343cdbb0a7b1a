// CPrintSnippetStorageSection: one section of the record (a child storage)
// as a small captioned table: the caption is the name of the section's
// title property, below it one row per printable property (name, value),
// long values wrapped over several rows.
//
// Which properties are taken follows their display flags: printable and
// visible ones by default; the options widen or narrow that.
#pragma once

#include "platform/corelib/storage_client/property_map.h"
#include "export/layout/render_target.h"
#include "export/stages/print_snippet.h"
#include "platform/atl/cstring.h"

namespace kelo::layout {

// Leave out properties whose printed value is empty (the title property
// always stays).
inline constexpr ULONG kSectionSkipEmpty = 1;
// Take invisible properties too.
inline constexpr ULONG kSectionWithInvisible = 2;
// Take properties that are not marked for printing too.
inline constexpr ULONG kSectionWithUnprinted = 4;

class CPrintSnippetStorageSection : public CPrintSnippet {
 public:
  // Path below the record root: prefix\section, either may be null.
  CPrintSnippetStorageSection(LPCSTR section, LPCSTR prefix);

  // The section's box with the class's wrap width; null when nothing is
  // printable or the section is missing.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

  // Fills the map with the section's printable properties; whether it holds
  // one (the title property counts). False without record or section.
  bool CollectProperties(kelo::corelib::CPropertyMap& map, const CPrintProcess* process) const;
  // The captioned table of the map; null for an empty map. A wrap width
  // below 1 prints each value on one row.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> BuildBox(kelo::corelib::CPropertyMap& map, CPrintProcess* process, CRenderTarget* target,
                                             LONG wrap_width);

 protected:
  // May change the caption before it is shown; the base keeps it.
  virtual void FormatCaption(CString& caption) {}

  void SetOptions(ULONG options) { options_ = options; }
  void SetValueFont(LPCSTR font) { value_font_ = font; }
  void SetWrapWidth(LONG width) { wrap_width_ = width; }

 private:
  const CString path_;
  ULONG options_ = kSectionSkipEmpty;
  LPCSTR name_font_ = kFontContent;
  LPCSTR value_font_ = kFontContent;
  LONG wrap_width_ = 0;
};

}  // namespace kelo::layout
