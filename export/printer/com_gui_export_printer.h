// CComGuiExportPrinter: the options page of the printer export, seven check
// boxes for the printer options (colour; chart, report, protocols, user
// fields, measured values, information) on a page of at least 206 x 56
// dialog units, as wide as their texts need.
// Loading fills the settings from an output-options storage and shows them;
// saving takes the boxes' states and writes them into the storage's
// existing option properties. Both need the page's window: without it the
// settings are still loaded, but the answer is E_FAIL. The stock properties
// behave as a control's (COptionPageStock).
//
// The window exists from CreateControlWindow until its parent destroys it
// and holds a reference to the page while it lives. GUI thread only.
#pragma once

#include <span>
#include <vector>

#include "export/contract/option_page_stock.h"
#include "export/printer/printer_export_interfaces.h"
#include "export/printer/settings.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/ui/view_control.h"

class wxWindow;

namespace kelo::printer {

// The check boxes' window ids, which are also their texts' string ids.
inline constexpr int kBoxColour = 300;
inline constexpr int kBoxChart = 301;
inline constexpr int kBoxReport = 302;
inline constexpr int kBoxProtocols = 303;
inline constexpr int kBoxUserFields = 304;
inline constexpr int kBoxValues = 305;
inline constexpr int kBoxInformation = 306;

class CComGuiExportPrinter
    : public ComObject<kelo::com::DispatchImpl<CComGuiExportPrinter, kelo::exports::COptionPageStock<IGuiExportPrinter>>,
                       IViewControlWindow, kelo::com::ConnectionPointContainerImpl, ISupportErrorInfo> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiExportPrinter>> DispatchMembers() { return {}; }
  static constexpr int kWidthDialogUnits = 206;
  static constexpr int kHeightDialogUnits = 56;

  CComGuiExportPrinter();
  ~CComGuiExportPrinter() override;

  // IExportGui.
  HRESULT put_Value(LONG Value) override;
  HRESULT get_Value(LONG* Value) override;
  HRESULT LoadSettings(IDispatch* OptionsStorage) override;
  HRESULT SaveSettings(IDispatch* OptionsStorage) override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  const CSettings& GetSettings() const { return settings_; }

 private:
  class CPageWindow;

  // Settings to boxes or boxes to settings; false without the window. A
  // box that cannot be found leaves its option as it is.
  bool ExchangeControls(bool to_controls);
  std::vector<CComPtr<kelo::exports::IPropertyNotifySink>> PropertySinks() const override {
    return kelo::exports::PropertySinksOf(property_sinks_);
  }
  void OnStockChanged(DISPID id) override;
  void OnWindowGone() { window_ = nullptr; }

  kelo::com::ConnectionPoint property_sinks_{this, kelo::exports::IID_IPropertyNotifySink};
  CSettings settings_;
  LONG value_ = kelo::exports::kDefaultExportValue;
  CPageWindow* window_ = nullptr;
};

}  // namespace kelo::printer
