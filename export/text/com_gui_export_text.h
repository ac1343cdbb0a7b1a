// CComGuiExportText: the options page of the text export. The text export
// has no options, so the page is an empty area of the size of its dialog
// (206 x 71 dialog units); loading and saving only read and write the
// settings stream's magic and version (CSettings). The stock properties
// behave as a control's (COptionPageStock).
//
// The window exists from CreateControlWindow until its parent destroys it
// and holds a reference to the page while it lives. GUI thread only.
#pragma once

#include <span>
#include <vector>

#include "export/contract/option_page_stock.h"
#include "export/text/settings.h"
#include "export/text/text_export_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"

class wxWindow;

namespace kelo::text_export {

class CComGuiExportText
    : public ComObject<kelo::com::DispatchImpl<CComGuiExportText, kelo::exports::COptionPageStock<IGuiExportText>>,
                       IViewControlWindow, kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiExportText>> DispatchMembers() { return {}; }
  // The page's size in dialog units.
  static constexpr int kWidthDialogUnits = 206;
  static constexpr int kHeightDialogUnits = 71;

  CComGuiExportText();
  ~CComGuiExportText() override;

  // IExportGui.
  HRESULT put_Value(LONG Value) override;
  HRESULT get_Value(LONG* Value) override;
  HRESULT LoadSettings(IDispatch* OptionsStorage) override;
  HRESULT SaveSettings(IDispatch* OptionsStorage) override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

 private:
  class CPageWindow;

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

}  // namespace kelo::text_export
