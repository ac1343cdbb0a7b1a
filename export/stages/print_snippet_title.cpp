#include "export/stages/print_snippet_title.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "export/layout/print_process.h"
#include "export/layout/render_div_with_childs.h"
#include "export/stages/cell_style.h"
#include "export/stages/print_resources.h"
#include "export/stages/record_sections.h"
#include "export/stages/text_wrap.h"

namespace kelo::layout {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kDeviceNameId = 4;

}  // namespace

CPrintSnippetTitle::CPrintSnippetTitle(LONG first_caption_id, LONG second_caption_id, LPCSTR section_prefix,
                                       LPCSTR separator, LONG max_line_length, bool compact)
    : first_caption_id_(first_caption_id),
      second_caption_id_(second_caption_id),
      section_prefix_(section_prefix),
      separator_(separator),
      max_line_length_(max_line_length),
      compact_(compact) {}

CString CPrintSnippetTitle::SectionText(const CPrintProcess* process) const {
  const CKeloStorage& record = process->GetRecord();
  if (!record.IsValid()) return CString();
  CKeloStorage section = record.GetStorage(JoinSectionPath(section_prefix_, kSectionInformation).GetString());
  if (!section.IsValid()) return CString();
  return section.GetProperty(kDeviceNameId, sofNoCreate).Build();
}

CManagedObjectPtr<CRenderDivBase> CPrintSnippetTitle::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                ULONG page) {
  if (process == nullptr) return nullptr;
  const CString caption1 = LoadPrintString(process, first_caption_id_);
  const CString caption2 = second_caption_id_ == kNoCaption ? CString() : LoadPrintString(process, second_caption_id_);
  const CString section = SectionText(process);
  if (section.IsEmpty() && caption1.IsEmpty() && caption2.IsEmpty()) return nullptr;

  const LONG padding = PaddingOf(process);
  CellStyle line_style = CellStyle().Font(kFontTitle);
  if (compact_) line_style.FitWidth().FitHeight().Align(kAlignCentre, kAlignCentre);
  auto styles = MakeStyles(target, line_style);
  auto lines = MakeManaged<CRenderDivWithChilds>(
      MakeStyles(target, CellStyle().FitHeight().Align(kAlignCentre, kAlignCentre).Pad(padding)));
  bool first_line = true;
  for (const CString* text : {&section, &caption1, &caption2}) {
    if (text->IsEmpty()) continue;
    for (const CString& line : WrapText(*text, max_line_length_)) {
      if (!first_line) lines->AddChild(MakeTextBox(separator_.GetString(), styles), nullptr);
      lines->AddChild(MakeTextBox(line.GetString(), styles), nullptr);
      first_line = false;
    }
  }
  return lines;
}

}  // namespace kelo::layout
