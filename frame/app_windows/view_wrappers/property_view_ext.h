// CGuiPropertyViewExt: the property view with the settings the frame's
// pages apply to it, bound to a storage through a working set that also
// says whether the user may write it. Every operation goes through the
// control's IGuiPropertyView2 and does nothing (answering false or empty)
// when the control lacks it.
//
// GUI thread only.
#pragma once

#include "platform/contracts/view_interfaces.h"
#include "frame/app/profile_settings.h"
#include "frame/app_windows/view_wrappers/view_wrappers.h"
#include "frame/app_windows/view_wrappers/view_working_set.h"

namespace kelo::app {

class CGuiPropertyViewExt : public CGuiPropertyView {
 public:
  // Property types: devices, records and users; surveillance is added
  // where the profile allows the administrative view.
  static constexpr ULONG kDefaultPropertyTypes = 19;
  static constexpr ULONG kPropertyTypeSurveillance = 0x1000;
  // Three-dimensional check boxes.
  static constexpr ULONG kDefaultGuiFlags = 2;

  // The invalid colour starts as the profile's colour of unreleased values.
  CGuiPropertyViewExt();

  // Applies mode (read-only unless the working set grants writing),
  // property types, registry path, GUI flags, notify mask and invalid
  // colour, then shows the working set's storage. True when the control
  // has the interface.
  bool Bind();
  bool IsValid();
  bool Commit();
  bool Revert();
  bool Persist();
  bool Refresh();
  void Detach();
  bool IsDirty();
  CComVariant GetValue(IDispatch* property, ULONG flags);
  bool SetAccessory(const CString& text, ULONG first, ULONG second);
  // Sets or clears the read-only bit after the working set's permission
  // changed, in the control and in the stored mode.
  void UpdateReadOnly();

  // Empty without a working set.
  kelo::corelib::CKeloStorage GetStorage() const;
  void SetWorkingSet(IViewWorkingSet* working_set) { working_set_ = working_set; }
  IViewWorkingSet* GetWorkingSet() const { return working_set_.Get(); }

  ULONG GetStoredMode() const { return mode_; }
  void SetStoredMode(ULONG mode) { mode_ = mode; }
  ULONG GetNotifyMask() const { return notify_mask_; }
  void SetNotifyMask(ULONG mask) { notify_mask_ = mask; }
  ULONG GetPropertyTypes() const { return property_types_; }
  void SetPropertyTypes(ULONG types) { property_types_ = types; }
  ULONG GetGuiFlags() const { return gui_flags_; }
  void SetGuiFlags(ULONG flags) { gui_flags_ = flags; }
  COLORREF GetInvalidColor() const { return invalid_color_; }
  void SetInvalidColor(COLORREF color) { invalid_color_ = color; }

 private:
  bool GrantsWriting() const { return working_set_ && working_set_->IsWritable(); }
  CComPtr<kelo::views::IGuiPropertyView2> View() const { return Query<kelo::views::IGuiPropertyView2>(); }

  kelo::corelib::CManagedObjectPtr<IViewWorkingSet> working_set_;
  ULONG mode_ = kelo::views::pvmListen | kelo::views::pvmLateWrite;
  ULONG notify_mask_ = 0;
  ULONG property_types_ = kDefaultPropertyTypes;
  ULONG gui_flags_ = kDefaultGuiFlags;
  COLORREF invalid_color_;
};

}  // namespace kelo::app
