// The page loop of an export: what a print process's driver hands each page
// to, and what the loop came to.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::layout {

// Told about each page of the loop: the PDF export starts a new page of its
// document before and hands the drawn page to the document after.
class CPrintPageSink {
 public:
  virtual ~CPrintPageSink() = default;
  // Prepares the target for the page (from 1); false ends the loop before
  // the page is laid out.
  virtual bool BeginPage(ULONG page) = 0;
  // `result` is CPrintProcess::PrintPage's answer; negative: nothing was drawn.
  virtual void EndPage(ULONG page, LONG result) = 0;
};

struct CPrintRun {
  enum class End {
    kLastPage,  // the layout reported its last page (perhaps none had anything to print)
    kFailed,    // a page could not be laid out; nothing of it was drawn
    kStopped,   // the sink ended the loop
    kPageLimit  // the layout never reported its last page within the page limit
  };

  End end = End::kLastPage;
  // Pages drawn (results that are not negative).
  ULONG pages_drawn = 0;
  // The result of the last page asked for.
  LONG last_result = 0;
  // Pages on which a row taller than the page was placed and ran off it, in
  // ascending order.
  std::vector<ULONG> overflow_pages;
};

}  // namespace kelo::layout
