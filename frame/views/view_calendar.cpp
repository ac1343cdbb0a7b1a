/*
 * Hosts a calendar control and connects it to the engine's data. The first update hands the
 * control the engine data stock, and destruction replaces that with an empty variant. A
 * double-click in the control brings back a path, which opens as a document only if it names a
 * record file below the records folder.
 */
#include "frame/views/view_calendar.h"

#include <filesystem>

#include "frame/app/file_system_handler.h"

#include "platform/atl/ccomvariant.h"
#include "platform/contracts/view_interfaces.h"

namespace kelo::views {

using kelo::data_stock::IEngineDataStock;

CViewCalendar::CViewCalendar(wxWindow* parent, CDocument& document) : CView(parent, document) {
  control_.Create(kClassCalendarView, this, kIdCalendarView);
  control_.ConnectEvents(DIID__IGuiCalendarViewEvents, [this](DISPID event, DISPPARAMS* arguments) {
    if (event != DISPID_CALENDAR_VIEW_EVENTS_ON_DOUBLECLICK || !arguments || arguments->cArgs < 1) return;
    // Automation passes arguments in reverse order, so index 0 is the last one.
    const VARIANT& item = arguments->rgvarg[0];
    if (item.vt != VT_BSTR || !item.bstrVal) return;
    const CString path(item.bstrVal);
    const auto* names = kelo::app::CFileSystemHandler::GetInstance();
    if (!names || !IsRecordFileIn(path.GetString(),
                                  names->GetFolder(kelo::app::CFileSystemHandler::kindRecords).GetString(),
                                  names->GetExtension(kelo::app::CFileSystemHandler::kindRecordFile).GetString())) {
      return;
    }
    GetDocument().GetHost().OpenDocumentFile(path);
  });
}

bool IsRecordFileIn(const std::string& path, const std::string& records_folder, const std::string& extension) {
  // Normalizing first resolves "..", so C:\Records\..\a.rec becomes C:\a.rec and fails for
  // C:\Records. The extension must include its leading dot to match.
  const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
  const std::filesystem::path folder = std::filesystem::path(records_folder).lexically_normal();
  if (!file.is_absolute() || !folder.is_absolute() || extension.empty() || file.extension() != extension) return false;
  // The folder's own parts, a trailing separator's empty one aside, lead
  // the file's.
  auto part = file.begin();
  for (const auto& own : folder) {
    if (own.empty()) continue;
    // Comparing whole parts keeps C:\Records2\a.rec out of C:\Records, which a plain string prefix
    // would let through.
    if (part == file.end() || *part != own) return false;
    ++part;
  }
  // Normal absolute paths hold no "..", so what is left lies below.
  return part != file.end();
}

// The members outlive this body, so control_ can still be called here.
CViewCalendar::~CViewCalendar() { SetControlStorage(CComVariant()); }

void CViewCalendar::OnInitialUpdate() {
  if (!control_.Query<IGuiCalendarView>()) return;
  CComPtr<IEngineDataStock> stock = GetDocument().GetHost().GetEngineDataStock();
  if (!stock) return;
  CComVariant engine;
  engine.vt = VT_DISPATCH;
  engine.pdispVal = stock.Get();
  // The variant's destructor releases the pointer set by hand above, so it needs a reference of
  // its own besides the one stock holds.
  stock->AddRef();
  SetControlStorage(engine);
}

void CViewCalendar::SetControlStorage(const VARIANT& storage) {
  if (CComPtr<IGuiCalendarView> calendar = control_.Query<IGuiCalendarView>()) calendar->SetStorage(storage);
}

}  // namespace kelo::views
