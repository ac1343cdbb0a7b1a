// CViewRecord: the left two thirds of a record window. It hosts the
// record's chart, cycle report and device log in the record sheet, made by
// the first update that finds one of them to show; pages are only ever
// added. Until then it shows the text 1100.
//
// The chart page comes only once every sensor of the record has its data
// stream: sensors still without one are watched by storage sinks that post
// the sensor command (32864) to the window's command bus; that command
// updates the view and drops the sinks, so the next update shows the chart.
//
// It also hands a PDF of the record the chart settings the sheet shows.
// GUI thread only; the window owns the sheet.
#pragma once

#include <wx/panel.h>

#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/app/user_session.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/command_bus.h"
#include "frame/app/sink_storage.h"

namespace kelo::dialogs {
class CPropertySheetRecord;
}

namespace kelo::documents {

inline constexpr UINT kStrNoRecordPages = 1100;
inline constexpr LONG kThumbnailWidth = 160;
inline constexpr LONG kThumbnailHeight = 100;

class CViewRecord : public wxPanel {
 public:
  // `bus` receives the sensor command; it must outlive the view's sinks.
  CViewRecord(wxWindow* parent, kelo::app::ICommandBus& bus);
  ~CViewRecord() override;

  // The update of the views: pages for what the record holds, then the
  // record handed to them.
  void OnUpdate(const kelo::corelib::CKeloStorage& record);
  // A sensor storage changed: update, then watch no more sensors.
  void OnSensorChanged(const kelo::corelib::CKeloStorage& record);
  // What the view adds to a PDF's settings: the chart as the sheet shows
  // it; nothing without a sheet. It runs while the view lives.
  kelo::app::CExportPdfRecord::SettingsPreparer LiveChartSettings() const;

  // The record's chart as a small picture (kThumbnailWidth by
  // kThumbnailHeight pixels, a PNG file in the stream, at its start), drawn
  // by the chart control without a window as the sheet shows the chart;
  // none without a chart page or when the control cannot draw.
  CComPtr<IStream> DrawThumbnail(const kelo::corelib::CKeloStorage& record) const;

  // A command while the focus is in the view goes to the sheet first (its
  // page commands, the chart's); the chart's commands, which the record
  // window's menu offers, go to it wherever the focus is. True when the
  // sheet ran it.
  bool RouteCommand(UINT command);

  kelo::dialogs::CPropertySheetRecord* GetSheet() const { return sheet_; }
  std::size_t GetSensorSinkCount() const { return sensor_sinks_ ? sensor_sinks_->GetCount() : 0; }

 private:
  void WatchSensorStreams(const kelo::corelib::CKeloStorage& device);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  kelo::app::ICommandBus& bus_;
  kelo::dialogs::CPropertySheetRecord* sheet_ = nullptr;  // a child window
  kelo::corelib::CManagedObjectPtr<kelo::app::CSinkStorageArray> sensor_sinks_;
  bool sensors_watched_ = false;
};

}  // namespace kelo::documents
