/*
 * Shows a record's chart, report and log in a sheet that is made on demand, and draws the chart as
 * a small picture. Each OnUpdate looks up the device storage in the record, lets
 * WatchSensorStreams look for sensors without data, and picks the pages from what it finds. The
 * state of sensor_sinks_ decides about the chart: null means no sensor seen yet, filled means data
 * is awaited, empty means the chart can be shown. Commands and focus are passed on to the sheet
 * once there is one.
 */
#include "frame/documents/view_record.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>

#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/oleaut/safearray.h"
#include "platform/stg/memory_stream.h"
#include "platform/ui/child_window.h"
#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/property_page_record.h"
#include "frame/dialogs/property_sheet_record.h"
#include "store/kelo_store_device.h"

namespace kelo::documents {

using kelo::store::CKeloStoreDevice;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::views::IChartViewPicture;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CKeloStream;
using kelo::corelib::MakeManaged;

namespace {

constexpr const char* kClassSensors = "{18A2CDCC-5A9B-4773-8471-A7F061DD8735}";
constexpr const char* kClassCalculatedValues = "{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453}";
constexpr const char* kSectionReport = "{21092620-26D6-4FE9-BCBB-92D1959E5EB2}";  // "StreamData"
constexpr const char* kSectionLog = "{F8DF51BC-2166-4BEE-AB98-98E45EA2E88D}";     // "StreamLog"

// Looks up without creating, so that showing a record adds nothing to it. The result may be
// invalid, which the caller has to test.
CKeloStorage DeviceOf(const CKeloStorage& record) {
  return record.IsValid() ? record.GetStorage(CKeloStoreDevice::GetClassId(), sofNoCreate) : CKeloStorage();
}

}  // namespace

// The full repaint on resize is needed for the centred text: its place depends on the whole width,
// not just on the strip newly uncovered.
CViewRecord::CViewRecord(wxWindow* parent, kelo::app::ICommandBus& bus)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE),
      bus_(bus) {
  Bind(wxEVT_PAINT, &CViewRecord::OnPaint, this);
  Bind(wxEVT_SIZE, &CViewRecord::OnSize, this);
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    if (sheet_) {
      sheet_->SetFocus();
      return;
    }
    event.Skip();
  });
}

// The sheet is not deleted here; as a child window it is destroyed by the wxPanel base.
CViewRecord::~CViewRecord() = default;

// Scans the sensors until a scan has found at least one, then never again. With three sensors of
// which one lacks its stream, one sink is added and the chart waits; with all three streams there,
// the array stays empty and the chart comes at once.
void CViewRecord::WatchSensorStreams(const CKeloStorage& device) {
  if (sensors_watched_) return;
  CKeloStorage sensors = device.GetStorage(kClassSensors, sofNoCreate);
  if (!sensors.IsValid()) sensors = device.GetStorage(kClassCalculatedValues, sofNoCreate);
  if (!sensors.IsValid()) return;
  CKeloStorageEnumerator children(sensors.GetStorageEnumerator());
  for (CKeloStorage sensor = children.GetFirst(); sensor.IsValid(); sensor = children.GetNext()) {
    // The array is made for the first sensor even if that one has its stream, because OnUpdate
    // tells an empty array from a missing one.
    if (!sensors_watched_) {
      sensor_sinks_ = MakeManaged<kelo::app::CSinkStorageArray>();
      sensors_watched_ = true;
    }
    // A sensor's data stream carries the sensor's own name.
    if (sensor.GetStream(sensor.GetName().GetString(), sofNoCreate).IsValid()) continue;
    CComPtr<kelo::app::CSinkStorage> sink =
        MakeComObject<kelo::app::CSinkStorage>(&bus_, kelo::app::ID_CMD_SENSOR_STORAGE_CHANGED);
    sensor_sinks_->Add(sink, sensor.GetUnknown());
  }
}

void CViewRecord::OnUpdate(const CKeloStorage& record) {
  const CKeloStorage device = DeviceOf(record);
  if (!device.IsValid()) return;
  WatchSensorStreams(device);
  const bool chart = sensor_sinks_ && sensor_sinks_->GetCount() == 0;
  const bool report = device.GetStorage(kSectionReport, sofNoCreate).IsValid();
  const bool log = device.GetStorage(kSectionLog, sofNoCreate).IsValid();
  if (!chart && !report && !log) return;
  if (!sheet_) {
    sheet_ = kelo::ui::MakeChildWindow<kelo::dialogs::CPropertySheetRecord>(this);
    // Sized here because OnSize only reaches a sheet that exists, and the panel may not be resized
    // again.
    sheet_->SetSize(GetClientSize());
  }
  // These calls are repeated on every update, so they regularly meet a page that is already there.
  if (chart) sheet_->AddChartPage();
  if (report) sheet_->AddReportPage();
  if (log) sheet_->AddLogPage();
  sheet_->SetRecord(record);
  Refresh();
}

// The update still sees the old sinks: with two of them the count is 2 and no chart page is added.
// Only then are all sinks dropped, also those of sensors that have not changed, and
// sensors_watched_ stays true, so no new ones are made.
void CViewRecord::OnSensorChanged(const CKeloStorage& record) {
  OnUpdate(record);
  // The array stays, empty: the next update shows the chart.
  if (sensor_sinks_) sensor_sinks_ = MakeManaged<kelo::app::CSinkStorageArray>();
}

CComPtr<IStream> CViewRecord::DrawThumbnail(const CKeloStorage& record) const {
  if (!record.IsValid() || !sheet_) return nullptr;
  CComPtr<IChartViewPicture> chart;
  IUnknown* control = sheet_->GetChartControl();
  if (!control || FAILED(control->QueryInterface(IChartViewPicture::kIid, reinterpret_cast<void**>(&chart))) || !chart)
    return nullptr;
  // The picture shows the chart as the page does.
  const CKeloStorage settings = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStream chart_settings;
  // The settings go into a temporary storage, so the record itself is not written to. If they
  // cannot be saved, the picture is still asked for, with a null settings stream.
  if (settings.IsValid() && sheet_->SaveChartSettings(settings))
    chart_settings = settings.GetStream(kelo::dialogs::kChartStream, sofNone);
  IDispatch* stream = chart_settings.IsValid() ? static_cast<IDispatch*>(chart_settings.GetInterface()) : nullptr;
  CComVariant pixels;
  constexpr LONG kScreenDpi = 96;
  if (FAILED(chart->DrawPicture(record.GetDispatch(), stream, kThumbnailWidth, kThumbnailHeight, kScreenDpi,
                                VARIANT_FALSE, &pixels)))
    return nullptr;
  // Three bytes a pixel without padding: 160 x 100 x 3 = 48000. wxImage reads that many bytes
  // without knowing the array's length, so any other size is turned down.
  const std::size_t size = static_cast<std::size_t>(kThumbnailWidth) * kThumbnailHeight * 3;
  if (pixels.vt != (VT_ARRAY | VT_UI1) || !pixels.parray || pixels.parray->rgsabound[0].cElements != size)
    return nullptr;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(pixels.parray, &data))) return nullptr;
  // The last argument makes the image use the array's memory without ever freeing it, so the
  // encoding has to be done before the array is released below.
  wxImage image(kThumbnailWidth, kThumbnailHeight, static_cast<unsigned char*>(data), true);
  wxMemoryOutputStream png;
  // SaveFile needs a registered PNG handler. wxImage takes ownership of the one added here, and
  // later calls find it.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const bool encoded = image.SaveFile(png, wxBITMAP_TYPE_PNG);
  // Released before the result is looked at, so that a failed encoding does not leave the array
  // locked.
  SafeArrayUnaccessData(pixels.parray);
  if (!encoded) return nullptr;
  CComPtr<IStream> thumbnail;
  // TRUE lets the stream free its memory with its last reference.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &thumbnail)) || !thumbnail) return nullptr;
  const std::size_t length = png.GetSize();
  std::vector<char> bytes(length);
  png.CopyTo(bytes.data(), length);
  ULONG written = 0;
  LARGE_INTEGER start{};
  if (FAILED(thumbnail->Write(bytes.data(), static_cast<ULONG>(length), &written)) || written != length ||
      FAILED(thumbnail->Seek(start, STREAM_SEEK_SET, nullptr)))
    return nullptr;
  return thumbnail;
}

// The function holds the sheet's plain pointer, not a reference that keeps it alive. Whether there
// is a sheet is decided now: an empty function stays empty even if a sheet is made later.
kelo::app::CExportPdfRecord::SettingsPreparer CViewRecord::LiveChartSettings() const {
  if (!sheet_) return {};
  return [sheet = sheet_](const CKeloStorage& settings) { sheet->SaveChartSettings(settings); };
}

bool CViewRecord::RouteCommand(UINT command) {
  if (!sheet_) return false;
  // Walks from the focused window up through its parents; meeting this panel means that the focus
  // is somewhere inside it.
  for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
    if (focus == this) return sheet_->RunCommand(static_cast<int>(command));
  const int chart_command = static_cast<int>(command);
  return kelo::dialogs::CPropertyPageChart::IsChartCommand(chart_command) && sheet_->RunCommand(chart_command);
}

void CViewRecord::OnPaint(wxPaintEvent&) {
  // Made even when there is nothing to draw: a paint handler has to create a wxPaintDC, or the
  // area is not marked as painted.
  wxPaintDC dc(this);
  if (sheet_) return;
  const wxString text = kelo::dialogs::ToWx(kelo::dialogs::LoadDialogText(kStrNoRecordPages));
  const wxSize size = GetClientSize();
  const wxSize extent = dc.GetMultiLineTextExtent(text);
  // The box is at least as tall as the text: in a window 40 high, a text of 60 gets a box of 60
  // and starts at the top.
  dc.DrawLabel(text, wxRect(0, 0, size.x, std::max(size.y, extent.y)), wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
}

void CViewRecord::OnSize(wxSizeEvent& event) {
  if (sheet_) sheet_->SetSize(GetClientSize());
  event.Skip();
}

}  // namespace kelo::documents
