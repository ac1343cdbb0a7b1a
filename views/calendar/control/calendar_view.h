// CComGuiCalendarView: the calendar view control. Its window holds the
// calendar's host window (navigator and calendar); the data-stock engine
// it is given feeds the calendar through the table "Calendar", and every
// reason to load again (the window made, a new engine, the engine's
// change) becomes one refresh posted to the window, handled in turn on
// the GUI thread. A double-clicked entry raises OnDoubleClick with the
// entry's record file.
//
// The window exists from CreateControlWindow until its parent destroys it
// and holds a reference to the control while it lives. GUI thread only.
#pragma once

#include <span>

#include "platform/contracts/data_stock_interfaces.h"
#include "platform/contracts/view_interfaces.h"
#include "export/contract/property_notify_sink.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"
#include "views/calendar/host/calendar_host.h"
#include "views/calendar/window/calendar_system.h"

namespace kelo::calendar {

class CComGuiCalendarView : public ComObject<kelo::com::DispatchImpl<CComGuiCalendarView, kelo::views::IGuiCalendarView>,
                                             IViewControlWindow, kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiCalendarView>> DispatchMembers();
  static constexpr ULONG kDefaultLocale = 0x0400;

  CComGuiCalendarView();
  ~CComGuiCalendarView() override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  // IGuiCalendarView. BorderVisible shows when the window is made.
  HRESULT put_LocaleID(ULONG locale) override;
  HRESULT get_LocaleID(ULONG* locale) override;
  HRESULT put_TabStop(BOOL tab_stop) override;
  HRESULT get_TabStop(BOOL* tab_stop) override;
  HRESULT put_BorderVisible(BOOL visible) override;
  HRESULT get_BorderVisible(BOOL* visible) override;
  HRESULT SetStorage(VARIANT storage) override;
  HRESULT SetOperation(ULONG operation, BOOL on) override;
  HRESULT GetOperation(ULONG* operation) override;
  HRESULT Command(ULONG operation) override;

  // For tests: the host window while the window lives, else null; how many
  // refreshes were handled.
  CCalendarHostWindow* GetHost() const { return host_; }
  unsigned GetRefreshCount() const { return refreshes_; }

 private:
  class CControlWindow;
  class CStockEventSink;

  // A stock property's change, when every container's sink grants it: the
  // sinks hear of it after, and the window is drawn again. S_FALSE for a
  // refusal, which changes nothing.
  HRESULT ChangeStockProperty(DISPID id, bool& property, bool value);
  void OnWindowGone();
  void Unbind();
  // Posted: handled on the window's thread after what runs now.
  void PostRefresh();
  void HandleRefresh();
  void AttachBinding();
  void RaiseDoubleClick(const std::string& description);

  kelo::com::ConnectionPoint events_{this, kelo::views::DIID__IGuiCalendarViewEvents};
  kelo::com::ConnectionPoint property_sinks_{this, kelo::exports::IID_IPropertyNotifySink};
  CCalendarSystemWx system_;
  CControlWindow* window_ = nullptr;
  CCalendarHostWindow* host_ = nullptr;
  CComPtr<kelo::data_stock::IEngineDataStock> storage_;
  CComPtr<CStockEventSink> sink_;
  unsigned refreshes_ = 0;
  ULONG locale_ = kDefaultLocale;
  bool tab_stop_ = false;
  bool border_visible_ = false;
};

}  // namespace kelo::calendar
