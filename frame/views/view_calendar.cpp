#include "frame/views/view_calendar.h"

#include "platform/atl/ccomvariant.h"
#include "contracts/view_interfaces.h"

namespace kelo::views {

CViewCalendar::CViewCalendar(wxWindow* parent, CDocument& document) : CView(parent, document) {
  control_.Create(kClassCalendarView, this, kIdCalendarView);
  control_.ConnectEvents(DIID__IGuiCalendarViewEvents, [this](DISPID event, DISPPARAMS* arguments) {
    if (event != DISPID_CALENDAR_VIEW_EVENTS_ON_DOUBLECLICK || !arguments || arguments->cArgs < 1) return;
    const VARIANT& item = arguments->rgvarg[0];
    if (item.vt == VT_BSTR && item.bstrVal) GetDocument().GetHost().OpenDocumentFile(CString(item.bstrVal));
  });
}

CViewCalendar::~CViewCalendar() { SetControlStorage(CComVariant()); }

void CViewCalendar::OnInitialUpdate() {
  if (!control_.Query<IGuiCalendarView>()) return;
  CComPtr<IEngineDataStock> stock = GetDocument().GetHost().GetEngineDataStock();
  if (!stock) return;
  CComVariant engine;
  engine.vt = VT_DISPATCH;
  engine.pdispVal = stock.Get();
  stock->AddRef();
  SetControlStorage(engine);
}

void CViewCalendar::SetControlStorage(const VARIANT& storage) {
  if (CComPtr<IGuiCalendarView> calendar = control_.Query<IGuiCalendarView>()) calendar->SetStorage(storage);
}

}  // namespace kelo::views
