/*
 * Creates a component by class id, has it make its window, and keeps the component only when both
 * steps succeeded. The window pointer is not stored; it is asked of the component each time.
 */
#include "platform/ui/view_control.h"

#include <wx/window.h>

#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"

namespace kelo::ui {

CViewControlHost::~CViewControlHost() { control_ = nullptr; }

HRESULT CViewControlHost::Create(REFCLSID clsid, wxWindow* parent, int id) {
  // A repeated Create ends the former control first, even if the new one then fails.
  Destroy();
  if (!parent) return E_INVALIDARG;
  CComPtr<IViewControlWindow> control;
  HRESULT hr = kelo::com::CreateInstance(clsid, control, CLSCTX_INPROC_SERVER);
  if (FAILED(hr)) return hr;
  if (!control) return E_NOINTERFACE;
  wxWindow* window = nullptr;
  hr = control->CreateControlWindow(parent, id, &window);
  if (FAILED(hr)) return hr;
  if (!window) return E_FAIL;
  // Until here only the local pointer holds the component, so every early return lets it go.
  control_ = static_cast<IUnknown*>(control.Get());
  return S_OK;
}

HRESULT CViewControlHost::Create(const std::string& clsid_text, wxWindow* parent, int id) {
  std::optional<GUID> clsid = kelo::com::ParseGuid(clsid_text);
  if (!clsid) return CO_E_CLASSSTRING;
  return Create(*clsid, parent, id);
}

wxWindow* CViewControlHost::GetWindow() const {
  CComPtr<IViewControlWindow> face = Query<IViewControlWindow>();
  return face ? face->GetControlWindow() : nullptr;
}

void CViewControlHost::Destroy() {
  // The window goes first, since it can be reached only through control_.
  if (wxWindow* window = GetWindow()) window->Destroy();
  control_ = nullptr;
}

bool IsClassIdText(const std::string& text) { return kelo::com::ParseGuid(text).has_value(); }

}  // namespace kelo::ui
