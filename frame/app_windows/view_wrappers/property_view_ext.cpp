/*
 * Drives the property control through IGuiPropertyView2, which is queried afresh for each
 * operation. The setters in the class only store values; Bind is what sends them to the control
 * together with the working set's storage. UpdateReadOnly later adjusts the mode alone, and Detach
 * removes the storage while the stored settings stay for another Bind.
 */
#include "frame/app_windows/view_wrappers/property_view_ext.h"

#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"

namespace kelo::app {

using kelo::views::IGuiPropertyView2;
using kelo::views::pvmReadOnly;
using kelo::corelib::CKeloStorage;

CGuiPropertyViewExt::CGuiPropertyViewExt() : invalid_color_(CProfileSettings::GetColorReleaseNo()) {}

bool CGuiPropertyViewExt::Bind() {
  CComPtr<IGuiPropertyView2> view = View();
  if (!view) return false;
  // A missing working set counts as denied. The bit goes into the local copy only, so a later Bind
  // with permission can still send the mode without it.
  const ULONG mode = GrantsWriting() ? mode_ : (mode_ | pvmReadOnly);
  ULONG types = property_types_;
  // Added to a local copy too: the default 19 goes out as 19 | 0x1000 = 4115, and property_types_
  // keeps 19.
  if (CProfileSettings::GetProfileInt("Surveillance", "AdminPropertyView", 1)) types |= kPropertyTypeSurveillance;
  const CFileSystemHandler* names = CFileSystemHandler::GetInstance();
  const CString registry = "SOFTWARE\\" + names->GetCompanyName() + "\\" + names->GetProductName();
  // The results of these calls are not looked at, so a true answer from Bind means the interface
  // was there, not that each setting was accepted.
  view->SetRegistry(CComVariant(registry));
  view->SetMode(mode);
  view->SetGui(gui_flags_);
  view->SetPropertyType(types);
  view->SetNotifyMask(notify_mask_);
  // Colour 0 marks invalid values.
  view->SetColor(0, invalid_color_);
  // Comes last so that the control has all its settings before it gets the storage to show.
  view->SetStorage(GetStorage().GetDispatch());
  return true;
}

bool CGuiPropertyViewExt::IsValid() {
  CComPtr<IGuiPropertyView2> view = View();
  ULONG no_marking = 0;
  VARIANT_BOOL valid = VARIANT_FALSE;
  return view && SUCCEEDED(view->Validate(&no_marking, &valid)) && valid == VARIANT_TRUE;
}

bool CGuiPropertyViewExt::Commit() {
  CComPtr<IGuiPropertyView2> view = View();
  return view && SUCCEEDED(view->Commit());
}

bool CGuiPropertyViewExt::Revert() {
  CComPtr<IGuiPropertyView2> view = View();
  return view && SUCCEEDED(view->Revert());
}

bool CGuiPropertyViewExt::Persist() {
  CComPtr<IGuiPropertyView2> view = View();
  return view && SUCCEEDED(view->Persist(0));
}

bool CGuiPropertyViewExt::Refresh() {
  CComPtr<IGuiPropertyView2> view = View();
  return view && SUCCEEDED(view->Refresh(0));
}

void CGuiPropertyViewExt::Detach() {
  if (CComPtr<IGuiPropertyView2> view = View()) view->SetStorage(nullptr);
}

bool CGuiPropertyViewExt::IsDirty() {
  CComPtr<IGuiPropertyView2> view = View();
  CComVariant dirty;
  if (!view || FAILED(view->IsDirty(&dirty))) return false;
  return dirty.vt == VT_BOOL && dirty.boolVal == VARIANT_TRUE;
}

CComVariant CGuiPropertyViewExt::GetValue(IDispatch* property, ULONG flags) {
  CComVariant value;
  CComPtr<IGuiPropertyView2> view = View();
  if (!view || FAILED(view->GetValue(CComVariant(), CComVariant(property), CComVariant(flags), &value))) {
    // Drops whatever a failed call may have left behind, so failure is reported as VT_EMPTY.
    value.Clear();
  }
  return value;
}

bool CGuiPropertyViewExt::SetAccessory(const CString& text, ULONG first, ULONG second) {
  CComPtr<IGuiPropertyView2> view = View();
  if (!view) return false;
  view->SetAccessory(CComVariant(text), CComVariant(first), CComVariant(second));
  return true;
}

void CGuiPropertyViewExt::UpdateReadOnly() {
  CComPtr<IGuiPropertyView2> view = View();
  if (!view) return;
  ULONG mode = 0;
  if (FAILED(view->GetMode(&mode))) return;
  // Starts from the control's current mode, not from mode_, so other bits that differ between the
  // two are kept on both sides.
  mode = GrantsWriting() ? (mode & ~ULONG{pvmReadOnly}) : (mode | pvmReadOnly);
  mode_ = GrantsWriting() ? (mode_ & ~ULONG{pvmReadOnly}) : (mode_ | pvmReadOnly);
  view->SetMode(mode);
}

CKeloStorage CGuiPropertyViewExt::GetStorage() const {
  return working_set_ ? working_set_->GetStorage() : CKeloStorage();
}


}  // namespace kelo::app
