// CComGuiExportText: the options page of the text export. The text export
// has no options, so the page is an empty area of the size of its dialog
// (206 x 71 dialog units); loading and saving only read and write the
// settings stream's magic and version (CSettings).
//
// The stock properties Enabled, TabStop, BorderVisible and Valid behave as
// a control's: a put first asks the property-notification sinks, and a
// refusal leaves the value as it was; then the value is stored, the page
// marked as changed, the sinks told and the window redrawn.
//
// The window exists from CreateControlWindow until its parent destroys it
// and holds a reference to the page while it lives. GUI thread only.
#pragma once

#include <span>
#include <vector>

#include "export/text/property_notify_sink.h"
#include "export/text/settings.h"
#include "export/text/text_export_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"

class wxWindow;

namespace kelo::text_export {

// The stock properties' dispatch ids.
inline constexpr DISPID kDispidEnabled = -514;
inline constexpr DISPID kDispidTabStop = -516;
inline constexpr DISPID kDispidBorderVisible = -519;
inline constexpr DISPID kDispidValid = -524;

class CComGuiExportText : public ComObject<kelo::com::DispatchImpl<CComGuiExportText, IGuiExportText>,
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

  // The stock properties.
  HRESULT put_Enabled(BOOL Enabled) override { return PutStock(kDispidEnabled, enabled_, Enabled); }
  HRESULT get_Enabled(BOOL* Enabled) override { return GetStock(enabled_, Enabled); }
  HRESULT put_TabStop(BOOL TabStop) override { return PutStock(kDispidTabStop, tab_stop_, TabStop); }
  HRESULT get_TabStop(BOOL* TabStop) override { return GetStock(tab_stop_, TabStop); }
  HRESULT put_BorderVisible(BOOL Visible) override { return PutStock(kDispidBorderVisible, border_visible_, Visible); }
  HRESULT get_BorderVisible(BOOL* Visible) override { return GetStock(border_visible_, Visible); }
  HRESULT put_Valid(BOOL Valid) override { return PutStock(kDispidValid, valid_, Valid); }
  HRESULT get_Valid(BOOL* Valid) override { return GetStock(valid_, Valid); }

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  // Whether a stock property changed since the page was made.
  bool IsDirty() const { return dirty_; }

 private:
  class CPageWindow;

  HRESULT PutStock(DISPID id, bool& slot, BOOL value);
  static HRESULT GetStock(bool slot, BOOL* value);
  // The connected sinks, asked in cookie order.
  std::vector<CComPtr<IPropertyNotifySink>> PropertySinks() const;
  void OnWindowGone() { window_ = nullptr; }

  kelo::com::ConnectionPoint property_sinks_{this, IID_IPropertyNotifySink};
  CSettings settings_;
  LONG value_ = kelo::exports::kDefaultExportValue;
  bool enabled_ = true;
  bool tab_stop_ = true;
  bool border_visible_ = false;
  bool valid_ = true;
  bool dirty_ = false;
  CPageWindow* window_ = nullptr;
};

}  // namespace kelo::text_export
