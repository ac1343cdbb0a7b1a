#include "export/stages/print_stage_chart.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "export/layout/print_process.h"
#include "export/layout/print_result.h"
#include "export/layout/render_content_bitmap.h"
#include "export/stages/cell_style.h"
#include "export/stages/record_sections.h"
#include "export/stages/row_filler.h"

namespace kelo::layout {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kChartSettings[] = "Chart";

CPrintChartSource* ChartSourceOf(CPrintProcess* process) {
  return dynamic_cast<CPrintChartSource*>(process->GetNamedObject(kPrintChartSourceName));
}

}  // namespace

bool CPrintStageChart::HasProcessData(const CKeloStorage& record) {
  if (!record.IsValid()) return false;
  CKeloStorage series = record.GetStorage(JoinSectionPath(kSectionDevice, kSectionSensors).GetString());
  if (!series.IsValid()) {
    series = record.GetStorage(JoinSectionPath(kSectionDevice, kSectionCalculatedValues).GetString());
  }
  if (!series.IsValid()) return false;
  CKeloStorageEnumerator children(series.GetStorageEnumerator());
  CKeloStorage first = children.GetFirst();
  return first.IsValid() && first.GetStream(first.GetName().GetString()).IsValid();
}

bool CPrintStageChart::Attach(CPrintProcess* process) {
  if (!CPrintStageFrame::Attach(process)) return false;
  if (!process->GetSettings().IsValid()) return true;
  settings_ = process->GetSettings().GetStream(kChartSettings);
  has_chart_ = settings_.IsValid() || HasProcessData(process->GetRecord());
  return true;
}

LONG CPrintStageChart::PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) {
  if (!has_chart_) return kPrintSkipStage;
  CPrintProcess* process = GetProcess();
  CManagedObjectPtr<CPrintChartSource> source = ChartSourceOf(process);
  if (!source) source = MakeManaged<CPrintChartPattern>();

  CRenderRectangle room;
  CManagedObjectPtr<CRenderDivWithTable> area = AddAreaTable(stage_table, target, room);
  const LONG p = PaddingOf(process);
  const LONG width = room.GetWidth() - 2 * p;
  const LONG height = room.GetHeight() - p;
  if (settings_.IsValid()) settings_.SeekToBegin();
  // A chart that cannot be drawn is no chart: the next stage takes the
  // page, which shows nothing in the chart's place.
  if (!source->Draw(process->GetRecord(), settings_, width, height, process->IsMonochrome(), picture_)) {
    return kPrintSkipStage;
  }
  auto styles = MakeManaged<CRenderStyles>();
  styles->SetObject(MakeManaged<CRenderStyleObject>(1, 1));
  if (p != 0) styles->SetPadding(MakeManaged<CRenderStylePadding>(p, p, p, 0));
  styles->SetContentSize(MakeManaged<CRenderStyleSize>(width, kUnitFixed, height, kUnitFixed));
  auto box = MakeManaged<CRenderDivWithContent>(
      MakeManaged<CRenderContentBitmap>(picture_.header, picture_.bits.data()), styles);
  area->SetLine(0, 0, box, nullptr);
  stage_table->Layout(target);
  return kPrintPageFull | kPrintStageFinished;
}

}  // namespace kelo::layout
