#include "export/layout/print_process.h"

#include <algorithm>
#include <utility>

#include "export/layout/print_result.h"
#include "export/layout/render_target.h"
#include "platform/atl/coledatetime.h"

namespace kelo::layout {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObject;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CPrintProcess::~CPrintProcess() {
  // Stages go first: they may still reach the process while they end.
  ClearStages();
}

bool CPrintProcess::Begin() {
  print_time_ = COleDateTime::GetCurrentTime();
  return true;
}

bool CPrintProcess::SetSettings(IUnknown* object) {
  settings_ = CKeloStorage(object);
  return object == nullptr || settings_.IsValid();
}

bool CPrintProcess::SetRecord(IUnknown* object) {
  record_ = CKeloStorage(object);
  return object == nullptr || record_.IsValid();
}

CManagedObject* CPrintProcess::GetNamedObject(LPCSTR name) const { return named_objects_.Get(name); }

void CPrintProcess::SetNamedObject(LPCSTR name, CManagedObject* object) { named_objects_.Set(name, object); }

LONG CPrintProcess::GetNamedValue(LPCSTR name) const {
  if (name == nullptr) return 0;
  const auto found = named_values_.find(name);
  return found == named_values_.end() ? 0 : found->second;
}

void CPrintProcess::SetNamedValue(LPCSTR name, LONG value) {
  if (name != nullptr) named_values_[name] = value;
}

bool CPrintProcess::SetPageRectangle(const CRenderRectangle& rectangle) {
  portrait_ = rectangle.GetWidth() < rectangle.GetHeight();
  return portrait_;
}

std::vector<ULONG> CPrintProcess::GetOverflowPages() const {
  return std::vector<ULONG>(overflow_pages_.begin(), overflow_pages_.end());
}

bool CPrintProcess::AddStage(CPrintStage* stage) {
  if (stage == nullptr) return false;
  // A stage that refuses is released by this reference.
  CManagedObjectPtr<CPrintStage> held(stage);
  if (!stage->Attach(this)) return false;
  stages_.push_back(std::move(held));
  return true;
}

CPrintStage* CPrintProcess::FindStageForPage(ULONG page) const {
  for (const auto& stage : stages_) {
    if (stage->IsOnPage(page)) return stage.Get();
  }
  return nullptr;
}

CPrintStage* CPrintProcess::GetNextStage(CPrintStage* stage) const {
  const auto found = std::find_if(stages_.begin(), stages_.end(),
                                  [stage](const CManagedObjectPtr<CPrintStage>& held) { return held.Get() == stage; });
  if (found == stages_.end() || found + 1 == stages_.end()) return nullptr;
  return (found + 1)->Get();
}

CManagedObjectPtr<CRenderStyles> CPrintProcess::CreateBodyStyles() const {
  auto styles = MakeManaged<CRenderStyles>();
  if (const LONG em = GetNamedValue(kValueEm); em != 0) {
    styles->SetMargin(MakeManaged<CRenderStyleMargin>(em, em, em, em));
  }
  auto border = MakeManaged<CRenderStyleBorder>(1, kColorBlack);
  styles->SetBorders(MakeManaged<CRenderStyleBorders>(border, border, border, border, border));
  styles->SetSize(MakeManaged<CRenderStyleSize>(100.0, kUnitPercent, 100.0, kUnitPercent));
  return styles;
}

CManagedObjectPtr<CRenderDivWithTable> CPrintProcess::CreateBodyTable(CRenderTarget* target) {
  if (!current_page_) return nullptr;
  auto table = MakeManaged<CRenderDivWithTable>(CreateBodyStyles());
  current_page_->SetRoot(table);
  current_page_->Render(target);
  return table;
}

LONG CPrintProcess::PrintPage(ULONG page, CRenderTarget* target, const CRenderRectangle& rectangle) {
  if (page == 0) return kPrintNothingPlaced;
  if (page > page_limit_) {
    page_limit_reached_ = true;
    return kPrintNothingPlaced | kPrintLastPage;
  }
  Idle();
  SetPageRectangle(rectangle);
  PreparePage(page, target, rectangle);
  current_page_ = MakeManaged<CRenderPage>(rectangle);
  current_page_->SetNumber(static_cast<LONG>(page));

  LONG result = kPrintNothingPlaced;
  if (CManagedObjectPtr<CRenderDivWithTable> body = CreateBodyTable(target)) {
    bool stages_left = false;
    result = PrintStages(page, target, std::move(body), &stages_left);
    current_page_->SetLast(!stages_left);
  }
  if (result >= 0) current_page_->Draw(target);
  if (current_page_->IsLast()) result += kPrintLastPage;
  current_page_ = nullptr;
  return result;
}

LONG CPrintProcess::PrintStages(ULONG page, CRenderTarget* target, CManagedObjectPtr<CRenderDivWithTable> body,
                                bool* stages_left) {
  CPrintStage* stage = FindStageForPage(page);
  if (stage == nullptr) {
    *stages_left = false;
    return kPrintNothingPlaced;
  }
  LONG result = 0;
  bool finished_here = false;
  // Whether the page shows anything: a page on which every stage was
  // skipped is no page of the printout.
  bool shown = false;
  while (stage != nullptr && result >= 0 && (result & kPrintPageFull) == 0) {
    Idle();
    if (stage->GetFirstPage() == 0) stage->SetFirstPage(page);
    result = stage->Print(body.Get(), target, page);
    if (result < 0) {
      stage->SetFirstPage(kStageSkipped);
      if ((result & kPrintNextStageHere) == 0) break;
      // Skipped with a full page: the page ends, drawn empty, by the stage's wish.
      if ((result & kPrintPageFull) != 0) shown = true;
      stage = GetNextStage(stage);
      // A fresh body drops what the skipped stage put there (its header
      // rows), unless a finished stage already filled part of this page.
      if (!finished_here) body = CreateBodyTable(target);
      result &= ~(kPrintNothingPlaced | kPrintNextStageHere);
    } else if ((result & kPrintStageFinished) != 0) {
      shown = true;
      stage->SetLastPage(page);
      stage = GetNextStage(stage);
      finished_here = true;
    } else {
      shown = true;
      // A stage must answer one of the bits; one that answers none would be
      // asked again on this page for ever. It goes on on the next page.
      if ((result & kPrintPageFull) == 0) break;
    }
  }
  *stages_left = stage != nullptr;
  return shown ? result : kPrintNothingPlaced;
}

CPrintRun CPrintProcess::PrintPages(CRenderTarget* target, const CRenderRectangle& rectangle, CPrintPageSink* sink) {
  CPrintRun run;
  for (ULONG page = 1;; ++page) {
    if (page > page_limit_) {
      page_limit_reached_ = true;
      run.end = CPrintRun::End::kPageLimit;
      break;
    }
    if (sink != nullptr && !sink->BeginPage(page)) {
      run.end = CPrintRun::End::kStopped;
      break;
    }
    const LONG result = PrintPage(page, target, rectangle);
    if (sink != nullptr) sink->EndPage(page, result);
    run.last_result = result;
    if (result >= 0) ++run.pages_drawn;
    if (result < 0) {
      run.end = (result & kPrintLastPage) != 0 ? CPrintRun::End::kLastPage : CPrintRun::End::kFailed;
      break;
    }
    if ((result & kPrintLastPage) != 0) {
      run.end = CPrintRun::End::kLastPage;
      break;
    }
  }
  run.overflow_pages = GetOverflowPages();
  return run;
}

}  // namespace kelo::layout
