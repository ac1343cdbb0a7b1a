#include "export/stages/print_snippet_software_information.h"

#include "export/layout/print_process.h"
#include "export/stages/cell_style.h"
#include "store/kelo_store_modules.h"
#include "store/kelo_store_record.h"

namespace kelo::layout {

using kelo::store::CKeloStoreModule;
using kelo::store::CKeloStoreModules;
using kelo::store::CKeloStoreRecord;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CRenderDivBase> CPrintSnippetSoftwareInformation::CreateDiv(CPrintProcess* process,
                                                                              CRenderTarget* target, ULONG page) {
  if (process == nullptr || !process->GetRecord().IsValid()) return nullptr;
  const LONG padding = PaddingOf(process);
  auto outer_styles = MakeStyles(target, CellStyle().Height(100.0, kUnitPercent));
  outer_styles->SetBorders(MakeLineBorders(true, true));
  auto outer = MakeManaged<CRenderDivWithTable>(outer_styles);

  auto title = MakeTable(target, CellStyle().FitHeight());
  title->SetLine(0, 0,
                 MakeTextBox("Software Information", MakeStyles(target, CellStyle()
                                                                            .Font(kFontContentBold)
                                                                            .Background(kColorLightGrey)
                                                                            .FitHeight()
                                                                            .Pad(padding))),
                 nullptr);
  outer->SetLine(0, 0, title, nullptr);

  auto body = MakeTable(target, CellStyle().FitHeight());
  outer->SetLine(1, 0, body, nullptr);
  auto styles = MakeStyles(
      target, CellStyle().Font(kFontContent).Align(kAlignLeft, kAlignCentre).FitWidth().FitHeight().Pad(padding));
  auto add_line = [&](LPCSTR name, LPCSTR value) {
    const int row = body->GetLineCount();
    body->SetLine(row, 0, MakeTextBox(name, styles), nullptr);
    body->SetLine(row, 1, MakeTextBox(value, styles), nullptr);
  };
  add_line("Manufacturer:", kSoftwareManufacturer);

  // Printing never writes into the record: a missing module list is not
  // made here.
  CKeloStoreRecord record(process->GetRecord());
  CManagedObjectPtr<CKeloStoreModules> modules = record.GetModules(false);
  if (!modules) {
    add_line("Software:", kSoftwareProgram);
    return outer;
  }
  CString program = modules->GetText();
  if (program.IsEmpty()) program = kSoftwareProgram;
  add_line("Software:", program.GetString());
  add_line(" ", " ");
  const LONG count = modules->GetCount(true);
  for (LONG i = 0; i < count; ++i) {
    CManagedObjectPtr<CKeloStoreModule> module = modules->GetModuleAt(static_cast<ULONG>(i));
    if (!module) continue;
    add_line(module->GetModuleName().GetString(), module->GetVersion().GetString());
  }
  return outer;
}

}  // namespace kelo::layout
