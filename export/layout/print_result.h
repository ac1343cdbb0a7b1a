// The result word of a stage (CPrintStage::Print) and of a page
// (CPrintProcess::PrintPage): a signed 32-bit value whose bits tell the
// page loop what happened.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::layout {

// The page is full: stop laying out this page.
inline constexpr LONG kPrintPageFull = 0x00000001;
// The stage has finished on this page; with kPrintPageFull (3, what stages
// report) the next stage starts on a new page.
inline constexpr LONG kPrintStageFinished = 0x00000002;
// With a negative value: the stage placed nothing on this page and gives
// its place to the next stage.
inline constexpr LONG kPrintNextStageHere = 0x00000004;
// Negative: nothing was placed. Alone it is a failure (no process, no body,
// a box could not be made) and the page is not drawn.
inline constexpr LONG kPrintNothingPlaced = static_cast<LONG>(0x80000000);
// A stage that has nothing to print at all.
inline constexpr LONG kPrintSkipStage = kPrintNothingPlaced | kPrintNextStageHere;
// Added by PrintPage on the last page: no stage is left after it.
inline constexpr LONG kPrintLastPage = 0x00010000;

}  // namespace kelo::layout
