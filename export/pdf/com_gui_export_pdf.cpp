/*
 * Implements the options page as a COM object that owns the settings and refers to at most one
 * window showing them. Loading fills the settings first and then the controls; saving goes the
 * other way. The window works on the same settings object through a pointer, so the page has to
 * outlive it.
 */
#include "export/pdf/com_gui_export_pdf.h"

#include "platform/corelib/storage_client/kelo_storage.h"
#include "export/pdf/gui_export_pdf_window.h"
#include "platform/ui/child_window.h"

namespace kelo::exports::pdf {

using kelo::corelib::CKeloStorage;

HRESULT CComGuiExportPdf::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (window == nullptr) return E_POINTER;
  if (parent == nullptr) return E_INVALIDARG;
  // One window at a time: a second call fails until the first window has reported its end.
  if (window_ != nullptr) return E_UNEXPECTED;
  try {
    // The callback carries this reference, so the page and its settings stay alive as long as the
    // window holds the callback, even if the host lets go earlier. The callback also clears
    // window_, after which a new window can be created.
    CComPtr<IUnknown> keep(GetUnknown());
    window_ = kelo::ui::MakeChildWindow<CGuiExportPdfWindow>(parent, id, border_visible_ != VARIANT_FALSE, &settings_,
                                      [this, keep]() { window_ = nullptr; });
    *window = window_;
    return S_OK;
  } catch (...) {
    window_ = nullptr;
    return E_FAIL;
  }
}

wxWindow* CComGuiExportPdf::GetControlWindow() { return window_; }

HRESULT CComGuiExportPdf::put_Value(LONG Value) {
  value_ = Value;
  return S_OK;
}

HRESULT CComGuiExportPdf::get_Value(LONG* Value) {
  if (Value == nullptr) return E_POINTER;
  *Value = value_;
  return S_OK;
}

HRESULT CComGuiExportPdf::LoadSettings(IDispatch* OptionsStorage) {
  try {
    if (!settings_.LoadFromStorage(CKeloStorage(OptionsStorage))) return E_FAIL;
    if (window_ != nullptr) window_->ControlsFromSettings();
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CComGuiExportPdf::SaveSettings(IDispatch* OptionsStorage) {
  try {
    // Without this step the settings would lack the changes that the user made in the controls
    // since the last transfer.
    if (window_ != nullptr) window_->SettingsFromControls();
    return settings_.SaveToStorage(CKeloStorage(OptionsStorage)) ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

// Makes two table entries with one id, a put and a get: Enabled gives the name u"Enabled" and
// calls put_Enabled or get_Enabled. The place of use must define S and DispatchCall.
#define KELO_PAGE_PROPERTY(Name, id)                                                                            \
  {u"" #Name, id, DISPATCH_PROPERTYPUT, {VT_BOOL}, [](S& s, DispatchCall& c) { return s.put_##Name(c[0].boolVal); }}, \
      {u"" #Name, id, DISPATCH_PROPERTYGET, {}, [](S& s, DispatchCall& c) {                                     \
         c.result->vt = VT_BOOL;                                                                                \
         return s.get_##Name(&c.result->boolVal);                                                               \
       }}

std::span<const kelo::com::DispatchMember<CComGuiExportPdf>> CComGuiExportPdf::DispatchMembers() {
  using S = CComGuiExportPdf;
  using kelo::com::DispatchCall;
  static const kelo::com::DispatchMember<S> members[] = {
      KELO_PAGE_PROPERTY(Enabled, -514),
      KELO_PAGE_PROPERTY(TabStop, -516),
      KELO_PAGE_PROPERTY(BorderVisible, -519),
      KELO_PAGE_PROPERTY(Valid, -524),
  };
  return members;
}

#undef KELO_PAGE_PROPERTY

}  // namespace kelo::exports::pdf
