/*
 * Shows the empty options page as a child window and passes its settings to and from storage. The
 * page and its window point at each other: the window holds a counted reference to the page, while
 * the page keeps a plain pointer that the window clears when it is destroyed. Changes of stock
 * properties reach the window only while it exists.
 */
#include "export/text/com_gui_export_text.h"

#include <wx/panel.h>

#include "platform/com/guard.h"
#include "platform/ui/child_window.h"

namespace kelo::text_export {

using kelo::corelib::CKeloStorage;

// An empty page; it holds the control while it lives.
class CComGuiExportText::CPageWindow final : public wxPanel {
 public:
  CPageWindow(wxWindow* parent, int id, CComGuiExportText* page)
      : wxPanel(parent, id, wxDefaultPosition,
                parent->ConvertDialogToPixels(wxSize(kWidthDialogUnits, kHeightDialogUnits)),
                wxTAB_TRAVERSAL | (page->IsBorderVisible() ? wxBORDER_SIMPLE : wxBORDER_NONE)),
        reference_(page->GetUnknown()),
        page_(page) {
    Enable(page->IsEnabled());
  }
  // The destructor body runs before the members are released, so reference_ still keeps the page
  // alive during this call.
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
  // One window at a time: a second can be made only after the first is destroyed and OnWindowGone
  // has cleared window_.
  if (window_ != nullptr) return E_UNEXPECTED;
  return kelo::com::Guard([&]() -> HRESULT {
    window_ = kelo::ui::MakeChildWindow<CPageWindow>(parent, id, this);
    *window = window_;
    return S_OK;
  });
}

wxWindow* CComGuiExportText::GetControlWindow() { return window_; }

void CComGuiExportText::OnStockChanged(DISPID id) {
  if (window_ == nullptr) return;
  // Only the enabled state is passed on; other changes just repaint, and the border style is read
  // once, when the window is made.
  if (id == kelo::exports::kDispidEnabled) window_->Enable(IsEnabled());
  window_->Refresh();
}

}  // namespace kelo::text_export
