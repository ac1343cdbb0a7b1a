/*
 * Runs the calendar control between its container, its window and the data-stock engine.
 * CreateControlWindow makes an outer window that holds a reference to the control, and inside it
 * the host window; SetStorage takes the engine and listens to its changes. These paths do not load
 * directly but post a refresh, and HandleRefresh then either attaches the table to the host or has
 * the host load its range again. The plain pointers to both windows are cleared when the outer
 * window is destroyed, so code that uses them checks for null first.
 */
#include "views/calendar/control/calendar_view.h"

#include <vector>

#include <wx/window.h>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/locale.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"
#include "platform/ui/child_window.h"
#include "views/calendar/control/calendar_binding.h"
#include "views/common/control_support.h"

namespace kelo::calendar {

using kelo::exports::IID_IPropertyNotifySink;
using kelo::exports::IPropertyNotifySink;
using kelo::data_stock::DIID__IEngineDataStockEvents;
using kelo::data_stock::DISPID_DATA_STOCK_EVENTS_ON_CHANGED;
using kelo::data_stock::IDataStockTable;
using kelo::data_stock::IEngineDataStock;
using kelo::data_stock::kDataStockCalendarTable;
using kelo::views::DISPID_CALENDAR_VIEW_EVENTS_ON_DOUBLECLICK;
using kelo::views::DISPID_STOCK_BORDERVISIBLE;
using kelo::views::DISPID_STOCK_TABSTOP;
using kelo::corelib::MakeManaged;

using kelo::views::Guarded;
using kelo::views::Out;

// The control's window: it keeps the control alive while it lives, tells
// it when it goes, and gives the host window its whole client area.
struct CControlReference {
  // Held in a base listed before wxWindow, so it is released only after wxWindow's destructor has
  // finished. As a member it would go before that, and the control could be deleted while its
  // window was still being torn down.
  CComPtr<IUnknown> control;
};

class CComGuiCalendarView::CControlWindow : private CControlReference, public wxWindow {
 public:
  CControlWindow(wxWindow* parent, int id, long border, CComGuiCalendarView* control)
      : CControlReference{control->GetUnknown()},
        wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, border),
        control_(control) {
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      // The host is null for size events that come before it is made.
      if (wxWindow* host = control_->GetHost()) host->SetSize(GetClientSize());
    });
  }
  // Runs before the base destructors, so the control drops its pointers while it is still
  // referenced and before the child host window is deleted.
  ~CControlWindow() override { control_->OnWindowGone(); }

 private:
  CComGuiCalendarView* control_;
};

// Listens to the engine's changes: each asks the control for a refresh.
// Disconnected, it forgets the control, so that a change that comes while
// the control goes is dropped.
class CComGuiCalendarView::CStockEventSink : public ComObject<IDispatch> {
 public:
  // A plain pointer, because the control owns the sink: a counted reference back would keep both
  // alive forever.
  explicit CStockEventSink(CComGuiCalendarView* control) : control_(control) {}

  bool Connect(IUnknown* source) {
    CComPtr<IConnectionPointContainer> container;
    CComPtr<IConnectionPoint> point;
    if (!source || FAILED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) ||
        !container || FAILED(container->FindConnectionPoint(DIID__IEngineDataStockEvents, &point)) || !point) {
      return false;
    }
    // point_ is set only once Advise has succeeded, so Disconnect never calls Unadvise with a
    // cookie it was not given.
    if (FAILED(point->Advise(GetUnknown(), &cookie_))) return false;
    point_ = point;
    return true;
  }
  void Disconnect() {
    // Cleared before Unadvise, which calls into the engine: a change raised during that call finds
    // no control. The engine may also hold the sink longer than the control lives.
    control_ = nullptr;
    if (point_) point_->Unadvise(cookie_);
    point_ = nullptr;
    cookie_ = 0;
  }

  HRESULT GetTypeInfoCount(UINT* count) override { return Out<UINT>(count, 0); }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
    if (result) VariantInit(result);
    if (id == DISPID_DATA_STOCK_EVENTS_ON_CHANGED && control_) control_->PostRefresh();
    return S_OK;
  }

 protected:
  // A source asks its sink for the event interface's own id during Advise. A dispinterface is
  // called through IDispatch alone, so that pointer answers for it.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IEngineDataStockEvents ? static_cast<IDispatch*>(this) : nullptr;
  }

 private:
  CComGuiCalendarView* control_;
  CComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

CComGuiCalendarView::CComGuiCalendarView() {
  AddConnectionPoint(&events_);
  AddConnectionPoint(&property_sinks_);
}

CComGuiCalendarView::~CComGuiCalendarView() {
  // The sink points back at this object without a reference, so it has to be cut off before the
  // members go.
  Unbind();
  events_.DisconnectAll();
  property_sinks_.DisconnectAll();
}

HRESULT CComGuiCalendarView::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  // One window at a time; once OnWindowGone has run, a new one can be made.
  if (window_) return E_UNEXPECTED;
  return Guarded([&] {
    // The border style is read here only; a later put_BorderVisible changes the stored value but
    // not this window's style.
    window_ = kelo::ui::MakeChildWindow<CControlWindow>(parent, id, border_visible_ ? wxBORDER_SIMPLE : wxBORDER_NONE,
                                                        this);
    const oleaut::LocaleInfo* locale = oleaut::FindLocale(GetUserDefaultLCID());
    if (!locale) locale = oleaut::FindLocale(0x0409);
    host_ = kelo::ui::MakeChildWindow<CCalendarHostWindow>(window_, system_, *locale);
    // The outer window may have had its size events before the host existed, so the first size is
    // set by hand.
    host_->SetSize(window_->GetClientSize());
    *window = window_;
    // An engine set before there was a window had nowhere to post its refresh; this one picks it
    // up.
    PostRefresh();
    return S_OK;
  });
}

wxWindow* CComGuiCalendarView::GetControlWindow() { return window_; }

void CComGuiCalendarView::OnWindowGone() {
  window_ = nullptr;
  host_ = nullptr;
}

HRESULT CComGuiCalendarView::put_LocaleID(ULONG locale) {
  locale_ = locale;
  return S_OK;
}
HRESULT CComGuiCalendarView::get_LocaleID(ULONG* locale) { return Out(locale, locale_); }
HRESULT CComGuiCalendarView::ChangeStockProperty(DISPID id, bool& property, bool value) {
  // Collects counted references first, so a sink that disconnects during one of the calls below
  // stays alive until the end.
  std::vector<CComPtr<IPropertyNotifySink>> sinks;
  for (const CComPtr<IUnknown>& sink : property_sinks_.Sinks()) {
    CComPtr<IPropertyNotifySink> notify;
    if (sink) sink->QueryInterface(IID_IPropertyNotifySink, reinterpret_cast<void**>(&notify));
    if (notify) sinks.push_back(notify);
  }
  for (const auto& sink : sinks) {
    // All sinks are asked before anything changes, and the first S_FALSE ends the asking. Only
    // S_FALSE refuses; an error code counts as consent.
    if (sink->OnRequestEdit(id) == S_FALSE) return S_FALSE;
  }
  property = value;
  for (const auto& sink : sinks) sink->OnChanged(id);
  if (window_) window_->Refresh();
  return S_OK;
}

HRESULT CComGuiCalendarView::put_TabStop(BOOL tab_stop) {
  return ChangeStockProperty(DISPID_STOCK_TABSTOP, tab_stop_, tab_stop != 0);
}
// True reads back as -1, the automation value for it, whatever was put: after put_TabStop(1) this
// gives -1.
HRESULT CComGuiCalendarView::get_TabStop(BOOL* tab_stop) { return Out<BOOL>(tab_stop, tab_stop_ ? -1 : 0); }
HRESULT CComGuiCalendarView::put_BorderVisible(BOOL visible) {
  return ChangeStockProperty(DISPID_STOCK_BORDERVISIBLE, border_visible_, visible != 0);
}
HRESULT CComGuiCalendarView::get_BorderVisible(BOOL* visible) {
  return Out<BOOL>(visible, border_visible_ ? -1 : 0);
}

void CComGuiCalendarView::Unbind() {
  if (sink_) sink_->Disconnect();
  sink_ = nullptr;
  storage_ = nullptr;
}

HRESULT CComGuiCalendarView::SetStorage(VARIANT storage) {
  return Guarded([&] {
    HRESULT result = E_FAIL;
    // Comes first, so the old engine is let go even when the new value is unusable and the call
    // returns E_FAIL. It also leaves storage_ empty for QueryInterface to fill.
    Unbind();
    if (storage.vt == VT_DISPATCH && storage.pdispVal) {
      storage.pdispVal->QueryInterface(IEngineDataStock::kIid, reinterpret_cast<void**>(&storage_));
    }
    if (storage_) {
      sink_ = MakeComObject<CStockEventSink>(this);
      // Without the change event the calendar still loads on its own
      // refreshes and range changes.
      sink_->Connect(storage_.Get());
      result = S_OK;
    }
    PostRefresh();
    return result;
  });
}

HRESULT CComGuiCalendarView::SetOperation(ULONG, BOOL) { return window_ ? S_OK : E_FAIL; }

HRESULT CComGuiCalendarView::GetOperation(ULONG* operation) {
  if (!operation) return E_INVALIDARG;
  if (!window_) return E_FAIL;
  *operation = 0;
  return S_OK;
}

HRESULT CComGuiCalendarView::Command(ULONG) { return window_ ? S_OK : E_FAIL; }

// The posted call holds a plain pointer to the control, which the window keeps alive by its
// reference. Calls are not merged: three changes in a row give three refreshes.
void CComGuiCalendarView::PostRefresh() {
  // A refresh for a window that is gone goes with it.
  if (window_) window_->CallAfter([this] { HandleRefresh(); });
}

void CComGuiCalendarView::HandleRefresh() {
  if (!host_) return;
  ++refreshes_;
  // While the host has no data engine, each refresh tries the binding again, so a table that could
  // not be had at first gets another chance at the next change.
  if (host_->GetDataEngine()) {
    host_->ReloadRange();
    return;
  }
  AttachBinding();
}

// Needs host_, which HandleRefresh has checked. The event handler is set even without an engine,
// so clicks on day headers work before there is any data.
void CComGuiCalendarView::AttachBinding() {
  host_->SetDataEngine(nullptr);
  host_->SetEventHandler(MakeManaged<CCalendarEventHandlerKelo>(
      [this](const std::string& description) { RaiseDoubleClick(description); }, host_));
  if (!storage_) return;
  CComVariant table;
  const CComVariant name{CComBSTR(kDataStockCalendarTable)};
  if (FAILED(storage_->GetTable(name, CComVariant(), &table)) || table.vt != VT_DISPATCH || !table.pdispVal) return;
  CComPtr<IDataStockTable> rows;
  table.pdispVal->QueryInterface(IDataStockTable::kIid, reinterpret_cast<void**>(&rows));
  if (rows) host_->SetDataEngine(MakeManaged<CCalendarDataEngineKelo>(std::move(rows)));
}

void CComGuiCalendarView::RaiseDoubleClick(const std::string& description) {
  CComVariant path(CComBSTR(text::ToUtf16(description)));
  // One positional argument and no named ones. The array is borrowed: path owns the string and
  // outlives the call.
  DISPPARAMS arguments{&path, nullptr, 1, 0};
  events_.FireInvoke(DISPID_CALENDAR_VIEW_EVENTS_ON_DOUBLECLICK, &arguments);
}

}  // namespace kelo::calendar
