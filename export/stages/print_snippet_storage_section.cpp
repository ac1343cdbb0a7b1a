#include "export/stages/print_snippet_storage_section.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "export/layout/print_process.h"
#include "export/stages/cell_style.h"
#include "export/stages/record_sections.h"
#include "export/stages/text_wrap.h"

namespace kelo::layout {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CPropertyMap;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdTitle;

CPrintSnippetStorageSection::CPrintSnippetStorageSection(LPCSTR section, LPCSTR prefix)
    : path_(JoinSectionPath(prefix, section)) {}

CManagedObjectPtr<CRenderDivBase> CPrintSnippetStorageSection::CreateDiv(CPrintProcess* process,
                                                                         CRenderTarget* target, ULONG page) {
  CPropertyMap map;
  if (!CollectProperties(map, process)) return nullptr;
  return BuildBox(map, process, target, wrap_width_);
}

bool CPrintSnippetStorageSection::CollectProperties(CPropertyMap& map, const CPrintProcess* process) const {
  if (process == nullptr || !process->GetRecord().IsValid()) return false;
  CKeloStorage section = process->GetRecord().GetStorage(path_.GetString());
  if (!section.IsValid()) return false;
  CKeloPropertyEnumerator properties(section.GetPropertyEnumerator());
  for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
    const ULONG display = property.GetDisplay();
    const bool visible = (display & spdInvisible) == 0 || (options_ & kSectionWithInvisible) != 0;
    const bool printable = (display & spdPrint) != 0 || (options_ & kSectionWithUnprinted) != 0;
    if (!visible || !printable) continue;
    if ((options_ & kSectionSkipEmpty) == 0 || (display & spdTitle) != 0 || !property.Build().IsEmpty()) {
      map.Add(property);
    }
  }
  return map.GetCount(false) > 0;
}

CManagedObjectPtr<CRenderDivBase> CPrintSnippetStorageSection::BuildBox(CPropertyMap& map, CPrintProcess* process,
                                                                        CRenderTarget* target, LONG wrap_width) {
  if (map.GetCount(false) == 0) return nullptr;
  const LONG padding = PaddingOf(process);
  auto outer_styles = MakeManaged<CRenderStyles>();
  outer_styles->SetBorders(MakeLineBorders(false, true));
  auto outer = MakeManaged<CRenderDivWithTable>(outer_styles);

  CString caption;
  if (CKeloProperty* title = map.GetTitleProperty()) caption = title->GetName();
  FormatCaption(caption);
  if (!caption.IsEmpty()) {
    auto caption_table = MakeTable(target, CellStyle().FitHeight());
    caption_table->SetLine(
        0, 0,
        MakeTextBox(caption.GetString(), MakeStyles(target, CellStyle()
                                                                .Font(kFontContentBold)
                                                                .Background(kColorLightGrey)
                                                                .FitHeight()
                                                                .Pad(padding))),
        nullptr);
    outer->SetLine(outer->GetLineCount(), 0, caption_table, nullptr);
  }

  auto body = MakeTable(target, CellStyle().FitHeight());
  outer->SetLine(outer->GetLineCount(), 0, body, nullptr);
  const CellStyle cell = CellStyle().Align(kAlignLeft, kAlignCentre).FitWidth().FitHeight().Pad(padding);
  auto name_styles = MakeStyles(target, CellStyle(cell).Font(name_font_));
  auto value_styles = MakeStyles(target, CellStyle(cell).Font(value_font_));
  int row = 0;
  for (CKeloProperty* property = map.GetFirst(); property != nullptr; property = map.GetNext()) {
    const CString name = property->GetName();
    const CString value = property->Build();
    if (name.IsEmpty() && value.IsEmpty()) continue;
    body->SetLine(row, 0, MakeTextBox(name.GetString(), name_styles), nullptr);
    if (wrap_width < 1) {
      body->SetLine(row++, 1, MakeTextBox(value.GetString(), value_styles), nullptr);
      continue;
    }
    for (const CString& piece : WrapText(value, wrap_width)) {
      body->SetLine(row++, 1, MakeTextBox(piece.GetString(), value_styles), nullptr);
    }
  }
  return outer;
}

}  // namespace kelo::layout
