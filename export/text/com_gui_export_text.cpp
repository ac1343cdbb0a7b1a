#include "export/text/com_gui_export_text.h"

#include <wx/panel.h>

#include "platform/com/guard.h"

namespace kelo::text_export {

// An empty page; it holds the control while it lives.
class CComGuiExportText::CPageWindow final : public wxPanel {
 public:
  CPageWindow(wxWindow* parent, int id, CComGuiExportText* page)
      : wxPanel(parent, id, wxDefaultPosition,
                parent->ConvertDialogToPixels(wxSize(kWidthDialogUnits, kHeightDialogUnits)),
                wxTAB_TRAVERSAL | (page->border_visible_ ? wxBORDER_SIMPLE : wxBORDER_NONE)),
        reference_(page->GetUnknown()),
        page_(page) {
    Enable(page->enabled_);
  }
  ~CPageWindow() override { page_->OnWindowGone(); }

 private:
  CComPtr<IUnknown> reference_;
  CComGuiExportText* page_;
};

CComGuiExportText::CComGuiExportText() { AddConnectionPoint(&property_sinks_); }

CComGuiExportText::~CComGuiExportText() { property_sinks_.DisconnectAll(); }

HRESULT CComGuiExportText::put_Value(LONG Value) {
  value_ = Value;
  return S_OK;
}

HRESULT CComGuiExportText::get_Value(LONG* Value) {
  if (Value == nullptr) return E_POINTER;
  *Value = value_;
  return S_OK;
}

HRESULT CComGuiExportText::LoadSettings(IDispatch* OptionsStorage) {
  // There are no controls to set.
  return kelo::com::Guard(
      [&]() -> HRESULT { return settings_.LoadFromStorage(CKeloStorage(OptionsStorage)) ? S_OK : E_FAIL; });
}

HRESULT CComGuiExportText::SaveSettings(IDispatch* OptionsStorage) {
  // There are no controls to read.
  return kelo::com::Guard(
      [&]() -> HRESULT { return settings_.SaveToStorage(CKeloStorage(OptionsStorage)) ? S_OK : E_FAIL; });
}

HRESULT CComGuiExportText::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (window == nullptr) return E_POINTER;
  if (parent == nullptr) return E_INVALIDARG;
  if (window_ != nullptr) return E_UNEXPECTED;
  return kelo::com::Guard([&]() -> HRESULT {
    window_ = new CPageWindow(parent, id, this);
    *window = window_;
    return S_OK;
  });
}

wxWindow* CComGuiExportText::GetControlWindow() { return window_; }

HRESULT CComGuiExportText::PutStock(DISPID id, bool& slot, BOOL value) {
  const std::vector<CComPtr<IPropertyNotifySink>> sinks = PropertySinks();
  for (const auto& sink : sinks) {
    if (sink->OnRequestEdit(id) == S_FALSE) return S_OK;
  }
  slot = value != 0;
  dirty_ = true;
  for (const auto& sink : sinks) sink->OnChanged(id);
  if (window_ != nullptr) {
    if (id == kDispidEnabled) window_->Enable(enabled_);
    window_->Refresh();
  }
  return S_OK;
}

std::vector<CComPtr<IPropertyNotifySink>> CComGuiExportText::PropertySinks() const {
  std::vector<CComPtr<IPropertyNotifySink>> sinks;
  for (const CComPtr<IUnknown>& unknown : property_sinks_.Sinks()) {
    CComPtr<IPropertyNotifySink> sink;
    if (unknown && SUCCEEDED(unknown->QueryInterface(IID_IPropertyNotifySink, reinterpret_cast<void**>(&sink))) &&
        sink) {
      sinks.push_back(sink);
    }
  }
  return sinks;
}

HRESULT CComGuiExportText::GetStock(bool slot, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  *value = slot ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace kelo::text_export
