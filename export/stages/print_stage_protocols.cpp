#include "export/stages/print_stage_protocols.h"

#include "export/layout/print_result.h"
#include "export/stages/print_contents.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

template <class T>
CManagedObjectPtr<CPrintContent> Make() {
  return MakeManaged<T>();
}

}  // namespace

CPrintStageProtocols::CPrintStageProtocols(CPrintSegment* main_header, CPrintSegment* sub_header,
                                           CPrintSegment* footer)
    : CPrintStageFrame(main_header, sub_header, footer),
      contents_{{Make<CPrintContentStages01>, nullptr},     {Make<CPrintContentStages02>, nullptr},
                {Make<CPrintContentStatistics01>, nullptr}, {Make<CPrintContentStatistics02>, nullptr},
                {Make<CPrintContentStatistics03>, nullptr}, {Make<CPrintContentLegend>, nullptr},
                {Make<CPrintContentIndicator>, nullptr}} {}

LONG CPrintStageProtocols::PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) {
  const size_t first = static_cast<size_t>(hints_.GetOrInsert(page, 0, true));
  LONG result = kPrintSkipStage;
  bool at_top = true;
  for (size_t index = first; index < contents_.size(); ++index) {
    const ULONG state = PrintContent(index, stage_table, target, page, at_top);
    if ((state & kContentComplete) != 0) result &= ~(kPrintNothingPlaced | kPrintNextStageHere);
    if ((state & (kContentMoveOn | kContentPageFull)) != 0) {
      hints_.Set(page + 1, static_cast<LONG>(index), true);
      return kPrintPageFull;
    }
    if ((state & kContentAttached) != 0 && (state & kContentNothing) == 0) at_top = false;
  }
  return result | kPrintPageFull | kPrintStageFinished;
}

ULONG CPrintStageProtocols::PrintContent(size_t index, CRenderDivWithTable* body, CRenderTarget* target, ULONG page,
                                         bool at_top) {
  Entry& entry = contents_[index];
  if (!entry.content) {
    entry.content = entry.make();
    entry.content->Attach(GetProcess());
  }
  CPrintContent* content = entry.content.Get();
  if (!content->TestFlag(kContentAttached)) return content->GetFlags();

  body->Layout(target);
  CRenderRectangle free;
  body->GetRectangle(free);
  if (body->GetLineCount() > 0) {
    CRenderRectangle last;
    body->GetCell(body->GetLineCount() - 1, 0)->GetOuterRectangle(last);
    free.SetTop(last.GetBottom());
  }
  auto table = MakeManaged<CRenderDivWithTable>(nullptr);
  table->Render(target, free);
  content->PrintOnPage(table, target, page, at_top);
  if (!content->TestFlag(kContentNothing | kContentMoveOn)) {
    if (CRenderDivBase* cell = table->GetCell(0, 0)) {
      body->SetLine(body->GetLineCount(), 0, cell, nullptr);
      body->Layout(target);
    }
  }
  return content->GetFlags();
}

}  // namespace kelo::layout
