// CChartPrintout: the chart on one printed page, as the print command
// (40007) prints it: drawn at the page's resolution over its printable
// area, with the layout of the screen. Document name "Graph". The graph is
// the caller's and outlives the printout. GUI thread only.
#pragma once

#include <wx/print.h>

#include "views/chart/model/xgraph.h"

namespace kelo::chart {

class CChartPrintout : public wxPrintout {
 public:
  // The finest resolution the page is drawn at: a chart page of A4 at
  // 300 dpi is some 25 million pixels.
  static constexpr int kMaxDotsPerInch = 300;

  explicit CChartPrintout(CXGraph& graph) : wxPrintout("Graph"), graph_(graph) {}

  bool OnPrintPage(int page) override;
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* min_page, int* max_page, int* from, int* to) override;

 private:
  CXGraph& graph_;
};

}  // namespace kelo::chart
