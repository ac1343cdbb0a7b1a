#include "export/stages/print_stage_evidence_of_training.h"

#include "export/layout/print_process.h"
#include "export/layout/print_result.h"
#include "export/stages/cell_style.h"
#include "export/stages/print_resources.h"
#include "export/stages/print_snippet_multline.h"
#include "export/stages/print_snippet_sections.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr LONG kTextWidth = 130;

void AddRow(CRenderDivWithTable* table, CRenderDivBase* box, LONG left, LONG top, LONG right, LONG bottom) {
  box->GetStyles(true)->SetPadding(MakeManaged<CRenderStylePadding>(left, top, right, bottom));
  table->SetLine(table->GetLineCount(), 0, box, nullptr);
}

}  // namespace

LONG CPrintStageEvidenceOfTraining::PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) {
  CPrintProcess* process = GetProcess();
  const LONG p = PaddingOf(process);
  LONG result = kPrintSkipStage;
  for (LONG id : {first_text_id_, second_text_id_}) {
    const CString text = LoadPrintString(process, id);
    if (text.IsEmpty()) continue;
    CPrintSnippetMultline snippet(text.GetString(), kTextWidth, 0);
    if (CManagedObjectPtr<CRenderDivBase> box = snippet.CreateDiv(process, target, page)) {
      AddRow(stage_table, box, p / 2, 4 * p, p / 2, 4 * p);
      result = kPrintPageFull | kPrintStageFinished;
    }
  }
  stage_table->SetLine(stage_table->GetLineCount(), 0,
                       MakeTextBox(" ", MakeStyles(target, CellStyle().Font(kFontContent))), nullptr);
  CPrintSnippetCertificate certificate(certificate_caption_id_);
  if (CManagedObjectPtr<CRenderDivBase> box = certificate.CreateDiv(process, target, page)) {
    AddRow(stage_table, box, p / 2, p, p, 0);
    result = kPrintPageFull | kPrintStageFinished;
  }
  stage_table->Layout(target);
  return result;
}

}  // namespace kelo::layout
