// CPrintProcess: lays one stored record out as a sequence of pages. It is the
// base of the print process of every export module, which subclasses it.
//
// The subclass binds the record (SetRecord) and then the settings
// (SetSettings, which it overrides to build the stages for the class of the
// record), registers the named values and font styles of a page
// (PreparePage) and drives the page loop: PrintPage(1), PrintPage(2) ...
// until a result is negative or carries kPrintLastPage (PrintPages does
// this). For each page the process builds a fresh page with one body table,
// lets the stage due on that page fill it and draws it on the target.
// Stages that need several pages continue from positions they keep per
// page, so any page can be laid out again on its own.
//
// The process is also a small registry for the stages, segments and
// contents: named values ("em", "Padding"), named objects, the print time,
// the orientation, the logo, captions and the monochrome flag.
//
// The page loop is bounded: no page beyond the page limit is laid out, so a
// layout that never reports its last page ends there, and is reported so.
//
// The process is owned (embedded) by its export object and holds its
// stages by counted reference; it runs on the export's one thread.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "export/contract/picture_disp.h"
#include "export/layout/named_object_map.h"
#include "export/layout/print_run.h"
#include "export/layout/print_stage.h"
#include "export/layout/render_div_with_table.h"
#include "export/layout/render_page.h"
#include "export/layout/render_styles.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::layout {

class CRenderTarget;

// Named values of the framework, set by the subclass in PreparePage.
inline constexpr char kValueEm[] = "em";            // page margin on all four sides
inline constexpr char kValuePadding[] = "Padding";  // horizontal cell padding

// What GetCaption is asked for; the subclass answers from its string table.
enum class PrintCaption : int {
  kStageColumn = 1,
  kStatisticsTitle = 2,
  kIndicatorsTitle = 3,
  kLegendTitle = 4,
  kIndexColumn = 5,
  kNameColumn = 6,
  kDateTimeColumn = 7,
  kDurationColumn = 8,
  kMinimum = 9,
  kMaximum = 10,
  kDateTimeFormat = 11,
  kDurationFormat = 12,
};

// Enough for any record (a day of one-second samples needs some hundreds of
// pages); a layout still asking for pages beyond it is stuck.
inline constexpr ULONG kDefaultPageLimit = 10000;

class CPrintProcess {
 public:
  CPrintProcess() = default;
  CPrintProcess(const CPrintProcess&) = delete;
  CPrintProcess& operator=(const CPrintProcess&) = delete;
  virtual ~CPrintProcess();

  // Notes the current local time as the print time; called once per export
  // before the storages are bound.
  virtual bool Begin();
  // A null object unbinds and answers true; otherwise whether the object is
  // a storage (a non-storage leaves the storage unbound). Overrides call
  // the base first and build nothing when it fails.
  virtual bool SetSettings(IUnknown* object);
  virtual bool SetRecord(IUnknown* object);
  // Called at the start of every page, before every stage and inside the
  // stages' long loops; the PDF module pumps window messages here.
  virtual void Idle() {}
  virtual bool IsMonochrome() { return true; }
  // Registered objects are held by counted reference; null name or object
  // changes nothing. Get answers without a new reference, null if unknown.
  virtual kelo::corelib::CManagedObject* GetNamedObject(LPCSTR name) const;
  virtual void SetNamedObject(LPCSTR name, kelo::corelib::CManagedObject* object);
  // 0 for an unknown or null name; a null name is not registered.
  virtual LONG GetNamedValue(LPCSTR name) const;
  virtual void SetNamedValue(LPCSTR name, LONG value);
  // The text of a caption kind; empty for kinds it does not know.
  virtual CString GetCaption(PrintCaption kind) = 0;
  // Lays out and draws one page (from 1); answers the page's result word:
  // the last stage result of the page, plus kPrintLastPage when no stage is
  // left after it. Nothing is drawn for a negative result: a page on which
  // every stage was skipped answers kPrintNothingPlaced (with kPrintLastPage
  // when no stage is left), page 0 kPrintNothingPlaced, and a page beyond
  // the page limit kPrintNothingPlaced | kPrintLastPage, which is noted.
  virtual LONG PrintPage(ULONG page, CRenderTarget* target, const CRenderRectangle& rectangle);
  // Registers "em", "Padding" on the process and the font styles on the
  // target for the page; the base does nothing.
  virtual bool PreparePage(ULONG page, CRenderTarget* target, const CRenderRectangle& rectangle) { return true; }
  // Portrait when narrower than high (a square page is landscape).
  virtual bool SetPageRectangle(const CRenderRectangle& rectangle);

  // The page loop: pages 1, 2 ... with the same target and rectangle until a
  // result is negative or carries kPrintLastPage, or the page limit is
  // reached. The sink (may be null) is told about each page.
  CPrintRun PrintPages(CRenderTarget* target, const CRenderRectangle& rectangle, CPrintPageSink* sink);
  void SetPageLimit(ULONG pages) { page_limit_ = pages; }
  ULONG GetPageLimit() const { return page_limit_; }
  // Whether a page beyond the limit was asked for.
  bool IsPageLimitReached() const { return page_limit_reached_; }
  // A stage placed a row taller than the page on the page.
  void NoteOverflow(ULONG page) { overflow_pages_.insert(page); }
  std::vector<ULONG> GetOverflowPages() const;

  // The bound storages; callers test them for validity.
  const kelo::corelib::CKeloStorage& GetSettings() const { return settings_; }
  const kelo::corelib::CKeloStorage& GetRecord() const { return record_; }
  DATE GetPrintTime() const { return print_time_; }
  bool IsPortrait() const { return portrait_; }
  // Takes a reference to the new picture (null allowed) before releasing
  // the old one. Get answers without a new reference.
  void SetLogo(kelo::exports::IPictureDisp* logo) { logo_ = logo; }
  kelo::exports::IPictureDisp* GetLogo() const { return logo_.Get(); }

  // False for a null stage or one whose Attach refuses; otherwise appended.
  bool AddStage(CPrintStage* stage);
  void ClearStages() { stages_.clear(); }
  size_t GetStageCount() const { return stages_.size(); }
  // The first stage whose page range holds the page, or null.
  CPrintStage* FindStageForPage(ULONG page) const;
  // The stage after the given one, null for the last or an unknown one.
  CPrintStage* GetNextStage(CPrintStage* stage) const;
  // The page body's styles: a margin of "em" (when not 0), all borders and
  // the inner border one shared border of width 1, 100 % by 100 %.
  kelo::corelib::CManagedObjectPtr<CRenderStyles> CreateBodyStyles() const;
  // A new body table, made the root of the current page and placed in it;
  // null outside PrintPage.
  kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> CreateBodyTable(CRenderTarget* target);

 private:
  // Lets the stages fill the body, from the stage due on the page on;
  // answers the last stage result and whether stages are left.
  LONG PrintStages(ULONG page, CRenderTarget* target, kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> body,
                   bool* stages_left);

  kelo::corelib::CKeloStorage settings_;
  kelo::corelib::CKeloStorage record_;
  std::vector<kelo::corelib::CManagedObjectPtr<CPrintStage>> stages_;
  CNamedObjectMap named_objects_;
  std::map<std::string, LONG> named_values_;
  // Set only while PrintPage runs.
  kelo::corelib::CManagedObjectPtr<CRenderPage> current_page_;
  bool portrait_ = true;
  DATE print_time_ = 0;
  CComPtr<kelo::exports::IPictureDisp> logo_;
  ULONG page_limit_ = kDefaultPageLimit;
  bool page_limit_reached_ = false;
  std::set<ULONG> overflow_pages_;
};

}  // namespace kelo::layout
