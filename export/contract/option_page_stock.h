// COptionPageStock: the stock properties of an export module's options page
// (Enabled, TabStop, BorderVisible, Valid), between the page's interface and
// its class, with the behaviour of a control's stock properties: a put
// first asks the property-notification sinks, and a refusal (S_FALSE) leaves
// the value as it was; then the value is stored, the page marked as changed,
// the sinks told and the page's OnStockChanged called, where it redraws.
//
//   class CComGuiExportWidget
//       : public ComObject<DispatchImpl<CComGuiExportWidget, COptionPageStock<IGuiExportWidget>>, ...>
//
// The interface must declare the eight accessors. GUI thread only.
#pragma once

#include <vector>

#include "export/contract/property_notify_sink.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::exports {

inline constexpr DISPID kDispidEnabled = -514;
inline constexpr DISPID kDispidTabStop = -516;
inline constexpr DISPID kDispidBorderVisible = -519;
inline constexpr DISPID kDispidValid = -524;

// The sinks of a property-notification connection point, in cookie order.
inline std::vector<CComPtr<IPropertyNotifySink>> PropertySinksOf(const kelo::com::ConnectionPoint& point) {
  std::vector<CComPtr<IPropertyNotifySink>> sinks;
  for (const CComPtr<IUnknown>& unknown : point.Sinks()) {
    CComPtr<IPropertyNotifySink> sink;
    if (unknown && SUCCEEDED(unknown->QueryInterface(IID_IPropertyNotifySink, reinterpret_cast<void**>(&sink))) &&
        sink) {
      sinks.push_back(sink);
    }
  }
  return sinks;
}

template <class I>
class COptionPageStock : public I {
 public:
  HRESULT put_Enabled(BOOL Enabled) override { return PutStock(kDispidEnabled, enabled_, Enabled); }
  HRESULT get_Enabled(BOOL* Enabled) override { return GetStock(enabled_, Enabled); }
  HRESULT put_TabStop(BOOL TabStop) override { return PutStock(kDispidTabStop, tab_stop_, TabStop); }
  HRESULT get_TabStop(BOOL* TabStop) override { return GetStock(tab_stop_, TabStop); }
  HRESULT put_BorderVisible(BOOL Visible) override { return PutStock(kDispidBorderVisible, border_visible_, Visible); }
  HRESULT get_BorderVisible(BOOL* Visible) override { return GetStock(border_visible_, Visible); }
  HRESULT put_Valid(BOOL Valid) override { return PutStock(kDispidValid, valid_, Valid); }
  HRESULT get_Valid(BOOL* Valid) override { return GetStock(valid_, Valid); }

  // Whether a stock property changed since the page was made.
  bool IsDirty() const { return dirty_; }

 protected:
  ~COptionPageStock() = default;
  // The sinks asked before and told after each change.
  virtual std::vector<CComPtr<IPropertyNotifySink>> PropertySinks() const = 0;
  // After a change has been stored and told.
  virtual void OnStockChanged(DISPID id) {}

  bool IsEnabled() const { return enabled_; }
  bool IsBorderVisible() const { return border_visible_; }

 private:
  HRESULT PutStock(DISPID id, bool& slot, BOOL value) {
    const std::vector<CComPtr<IPropertyNotifySink>> sinks = PropertySinks();
    for (const auto& sink : sinks) {
      if (sink->OnRequestEdit(id) == S_FALSE) return S_OK;
    }
    slot = value != 0;
    dirty_ = true;
    for (const auto& sink : sinks) sink->OnChanged(id);
    OnStockChanged(id);
    return S_OK;
  }
  static HRESULT GetStock(bool slot, BOOL* value) {
    if (value == nullptr) return E_POINTER;
    *value = slot ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

  bool enabled_ = true;
  bool tab_stop_ = true;
  bool border_visible_ = false;
  bool valid_ = true;
  bool dirty_ = false;
};

}  // namespace kelo::exports
