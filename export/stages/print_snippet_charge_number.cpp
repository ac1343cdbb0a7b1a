/*
 * Reads one property from the process data of the record's device and prints its name and value as
 * a line of text boxes. Each missing link on the way, from the process to the value, returns null,
 * and the segment decides what stands in the cell.
 */
#include "export/stages/print_snippet_charge_number.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "export/layout/print_process.h"
#include "export/layout/render_div_with_childs.h"
#include "export/stages/cell_style.h"
#include "export/stages/record_sections.h"

namespace kelo::layout {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kChargeNumberId = 8;

}  // namespace

CManagedObjectPtr<CRenderDivBase> CPrintSnippetChargeNumber::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                       ULONG page) {
  if (process == nullptr || !process->GetRecord().IsValid()) return nullptr;
  CKeloStorage data = process->GetRecord().GetStorage(JoinSectionPath(kSectionDevice, kSectionProcessData).GetString());
  if (!data.IsValid()) return nullptr;
  // Asks for the property without creating it, since printing should only read the record.
  CKeloProperty charge = data.GetProperty(kChargeNumberId, sofNoCreate);
  const CString value = charge.Build();
  if (!charge.IsValid() || value.IsEmpty()) return nullptr;

  auto styles = MakeStyles(target, CellStyle().Font(kFontContentBold));
  auto line = MakeManaged<CRenderDivWithChilds>(
      MakeStyles(target, CellStyle().FitHeight().Align(kAlignRight, kAlignCentre).Pad(PaddingOf(process))));
  // The label is the property's own name from the record, not a text of the string table. The
  // blank is a box of its own between name and value, and all three boxes share one styles object.
  for (const CString& text : {charge.GetName(), CString(" "), value}) {
    line->AddChild(MakeTextBox(text.GetString(), styles), nullptr);
  }
  return line;
}

}  // namespace kelo::layout
