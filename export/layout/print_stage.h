// CPrintStage: one section of a printout (the information table, the
// measured values, the chart, a list of properties ...) that the print
// process lays out on as many pages as it needs, one stage after the other.
//
// A stage remembers the page range it occupies; the process sets it while
// the page loop runs. Together with each stage's page hints this lets any
// page be laid out again with the same outcome. The process owns its stages
// (counted) and outlives them, so the stage's pointer to it is not counted.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "platform/base/wintypes.h"

namespace kelo::layout {

class CPrintProcess;
class CRenderDivWithTable;
class CRenderTarget;

// The first page of a stage that reported it has nothing to place: it is on
// no page and never asked again.
inline constexpr ULONG kStageSkipped = 0xFFFFFFFF;

class CPrintStage : public kelo::corelib::CManagedObject {
 public:
  // Called once, by CPrintProcess::AddStage, before the stage joins the
  // layout; false keeps it out. Overrides bind the process as the base does
  // and then may read the record to find whether there is anything to print.
  virtual bool Attach(CPrintProcess* process);
  // Fills the page body (a table filling the page inside its margins) with
  // what fits of the stage on the page (from 1); answers a result word of
  // print_result.h.
  virtual LONG Print(CRenderDivWithTable* body, CRenderTarget* target, ULONG page) = 0;

  // page >= first page, and page <= last page unless that is 0 (not
  // finished), compared unsigned: a skipped stage is on no page.
  bool IsOnPage(ULONG page) const;
  // 0 = not started yet.
  ULONG GetFirstPage() const { return first_page_; }
  void SetFirstPage(ULONG page) { first_page_ = page; }
  // 0 = not finished.
  ULONG GetLastPage() const { return last_page_; }
  void SetLastPage(ULONG page) { last_page_ = page; }

 protected:
  CPrintProcess* GetProcess() const { return process_; }

 private:
  ULONG first_page_ = 0;
  ULONG last_page_ = 0;
  CPrintProcess* process_ = nullptr;
};

}  // namespace kelo::layout
