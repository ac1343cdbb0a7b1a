// CPrintChartSource: what draws the chart of a record's process data for
// the printout, as a picture of a given size. The chart itself is the chart
// view's (its model draws on a canvas); the export module that links the
// two registers its source on the print process under
// kPrintChartSourceName.
//
// Without one, CPrintChartPattern stands in: a pattern picture of the size
// asked for, so that the page is laid out as it will be.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/system/managed_object.h"
#include "export/stages/print_resources.h"

namespace kelo::layout {

inline constexpr char kPrintChartSourceName[] = "ChartSource";

class CPrintChartSource : public kelo::corelib::CManagedObject {
 public:
  // The chart of the record in the settings saved for it (the "Chart"
  // stream of the export settings; may be empty: a default chart with its
  // legend), width by height pixels, in black with line patterns when
  // monochrome. False when it cannot be drawn.
  virtual bool Draw(const kelo::corelib::CKeloStorage& record, const kelo::corelib::CKeloStream& settings, LONG width, LONG height,
                    bool monochrome, PrintBitmap& picture) = 0;
};

// Diagonal stripes, grey when monochrome, else blue on white.
class CPrintChartPattern : public CPrintChartSource {
 public:
  bool Draw(const kelo::corelib::CKeloStorage& record, const kelo::corelib::CKeloStream& settings, LONG width, LONG height, bool monochrome,
            PrintBitmap& picture) override;
};

}  // namespace kelo::layout
