// CPrintStageChart: the chart of a record's process data on a page of its
// own, the first page of a process record. The chart is drawn by the chart
// source registered on the process (print_chart_source.h) into a picture as
// large as the page leaves for it, with the chart settings saved in the
// export settings ("Chart").
//
// Without bound settings, or without process data and saved settings, the
// stage has nothing to print and the next stage takes its page.
#pragma once

#include "platform/corelib/storage_client/kelo_stream.h"
#include "export/layout/print_stage_frame.h"
#include "export/stages/print_chart_source.h"

namespace kelo::layout {

class CPrintStageChart : public CPrintStageFrame {
 public:
  using CPrintStageFrame::CPrintStageFrame;

  bool Attach(CPrintProcess* process) override;
  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override;

  // Whether the record holds the data of its first sensor (or, without
  // sensors, of its first calculated value).
  static bool HasProcessData(const kelo::corelib::CKeloStorage& record);
  bool HasChart() const { return has_chart_; }

 private:
  bool has_chart_ = false;
  kelo::corelib::CKeloStream settings_;
  // The picture drawn for the page, alive until the page is drawn.
  PrintBitmap picture_;
};

}  // namespace kelo::layout
