#include "export/stages/print_stage_information.h"

#include "export/layout/print_result.h"
#include "export/layout/render_div_with_table.h"
#include "export/stages/print_snippet_software_information.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;

LONG CPrintStageInformation::PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) {
  CPrintSnippetSoftwareInformation snippet;
  CManagedObjectPtr<CRenderDivBase> box = snippet.CreateDiv(GetProcess(), target, page);
  LONG result = kPrintSkipStage;
  if (box) {
    stage_table->SetLine(0, stage_table->GetColumnCount(), box, nullptr);
    result = kPrintPageFull | kPrintStageFinished;
  }
  stage_table->Layout(target);
  return result;
}

}  // namespace kelo::layout
