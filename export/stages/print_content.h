// CPrintContent: a titled table of the protocols stage (the process stages,
// the statistics, the legend, the indicators) that runs over as many pages
// as it needs. Every page shows its title, the heading row and then the
// rows from the page's start row; the start rows are kept per page, so any
// page can be laid out again.
//
// A content whose first page would take no more than one row (and not all
// of them) starts on the next page instead, so a title never stands alone
// at the foot of a page. On a page where it is the first thing placed that
// rule cannot help, and a title, heading or row taller than the whole page
// is placed all the same (it runs off the page, which is noted on the
// process) so the content always moves on.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "export/layout/print_hint_page_offset_map.h"
#include "export/layout/render_div_with_table.h"
#include "export/stages/print_data_source.h"

namespace kelo::layout {

class CPrintProcess;
class CRenderTarget;

// The state of a content on the last page it was asked for.
inline constexpr ULONG kContentAttached = 0x01;   // the data source is made and loaded
inline constexpr ULONG kContentNothing = 0x02;    // nothing (more) to place, or nothing could be built
inline constexpr ULONG kContentMoveOn = 0x04;     // it does not fit here: start on a fresh page
inline constexpr ULONG kContentPageFull = 0x08;   // a row did not fit: go on on the next page
inline constexpr ULONG kContentComplete = 0x10;   // every row up to the last is placed

// The tables a content builds.
enum class ContentTable : int { kOuter = 0, kTitle = 1, kRows = 2 };

class CPrintContent : public kelo::corelib::CManagedObject {
 public:
  // Takes the process and its "Padding", makes and loads the data source;
  // whether the source has data to print (kContentAttached).
  bool Attach(CPrintProcess* process);
  // Prints what fits of the page into the box (a fresh table already
  // placed in its rectangle). at_top tells that nothing stands above it on
  // the page. Read the state after: only without kContentNothing and
  // kContentMoveOn does the box's first cell belong on the page.
  void PrintOnPage(CRenderDivWithTable* box, CRenderTarget* target, ULONG page, bool at_top);

  ULONG GetFlags() const { return flags_; }
  bool TestFlag(ULONG bits) const { return (flags_ & bits) != 0; }
  void SetFlag(ULONG bits) { flags_ |= bits; }

 protected:
  // Makes the class's data source, keeps it and loads it.
  virtual bool CreateDataSource() { return false; }
  virtual void Print(CRenderDivWithTable* box, ULONG page);
  virtual bool HasData() { return source_ && source_->HasData(); }
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> CreateTable(ContentTable kind) { return nullptr; }
  virtual void StyleTable(CRenderStyles* styles, ContentTable kind) {}
  // Row and column -1 stand for the title or heading row and for the
  // filler column.
  virtual void StyleCell(CRenderStyles* styles, ContentTable kind, LONG row, LONG column) {}
  // Whether the title (if any) was placed; false sets kContentMoveOn or
  // kContentNothing.
  virtual bool PrintTitle(CRenderDivWithTable* container, CRenderRectangle& rectangle);
  // Places the heading row and the rows from `first` that fit; the number
  // of rows placed.
  virtual ULONG PrintRows(CRenderDivWithTable* container, CRenderRectangle& rectangle, ULONG first);
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildHeaderRow();
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildRow(ULONG row);

  // Keeps the source (releasing one held before) and loads it.
  bool UseDataSource(kelo::corelib::CManagedObjectPtr<CPrintDataSource> source);
  CPrintProcess* GetProcess() const { return process_; }
  CRenderTarget* GetTarget() const { return target_; }
  LONG GetPadding() const { return padding_; }

 private:
  // A text box of the text with the cell styles of its place.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> MakeCell(const CString& text, ContentTable kind, LONG row, LONG column);
  ULONG ColumnsWithFiller() const;

  kelo::corelib::CManagedObjectPtr<CPrintDataSource> source_;
  CRenderTarget* target_ = nullptr;
  CPrintProcess* process_ = nullptr;
  LONG padding_ = 0;
  CPrintHintPageOffsetMap hints_;
  bool filler_column_ = true;
  ULONG flags_ = 0;
  ULONG keep_together_rows_ = 1;
  // Set for the page being printed.
  ULONG page_ = 0;
  bool at_top_ = false;
};

}  // namespace kelo::layout
