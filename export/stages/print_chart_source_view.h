// CPrintChartSourceView: the chart of the printout as the chart view control
// draws it, without a window (IChartViewPicture), at the picture resolution
// given, whatever the layout units are: a document's pages are laid out in
// hundredths of an inch and want a sharper picture than that, a printer's in
// its device pixels and need no more than a few hundred dots per inch. The
// control is made by its class id at the first picture and kept for the
// next.
//
// Where the control is missing (its plug-in not registered) or cannot
// draw, Draw fails and the chart stage leaves the page to the next stage: a
// printout never shows a chart that is not the record's.
#pragma once

#include "platform/contracts/view_interfaces.h"
#include "export/stages/print_chart_source.h"
#include "platform/com/com_ptr.h"

namespace kelo::layout {

class CPrintChartSourceView : public CPrintChartSource {
 public:
  // Layout units per inch, and the dots per inch of the picture.
  CPrintChartSourceView(LONG units_per_inch, LONG picture_dpi) { SetResolution(units_per_inch, picture_dpi); }
  void SetResolution(LONG units_per_inch, LONG picture_dpi);

  bool Draw(const kelo::corelib::CKeloStorage& record, const kelo::corelib::CKeloStream& settings, LONG width, LONG height, bool monochrome,
            PrintBitmap& picture) override;

 private:
  bool MakeControl();

  CComPtr<kelo::views::IChartViewPicture> control_;
  bool tried_ = false;
  LONG units_per_inch_ = 1;
  LONG picture_dpi_ = 1;
};

}  // namespace kelo::layout
