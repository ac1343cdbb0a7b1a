/*
 * Shows whether the program's file types are registered and, if asked to, two feature switches
 * kept in the profile. The two parts are tracked apart: stored_ holds the registration as last
 * queried, features_ the switches by control id, and IsPageModified looks at both. SavePage
 * registers or unregisters first, then writes the switches and tells the window only if one of
 * them changed.
 */
#include "frame/dialogs/devices/property_page_settings_system.h"

#include <wx/checkbox.h>

#include "frame/app/profile_settings.h"
#include "frame/app/shell_file_types_kelo.h"
#include "frame/dialogs/devices/settings_check_boxes.h"
#include "frame/dialogs/devices/settings_layout.h"
#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {
namespace {

using kelo::app::CProfileSettings;
using namespace settings_layout;

constexpr int kIdFeatures = 202;

bool AreRegistered() { return kelo::app::CShellFileTypesKelo::AreRegistered(); }

}  // namespace

CPropertyPageSettingsSystem::CPropertyPageSettingsSystem(kelo::app::IUserRights& rights,
                                                         const kelo::app::CWindowSide& window, bool features)
    : CPropertyPageSettingsBase(rights), window_(window), with_features_(features) {
  SetText(kTextGroup, kTextSettingsGroup);
  SetText(kTextTitle, 2540u);
}

void CPropertyPageSettingsSystem::BuildBody(CControlDefinitions& list, int width, int) {
  list.Add(2541u, WS_VISIBLE | BS_GROUPBOX, 0, 0, width, RoundUpToUnit(kCheckHeight + kGroupCaption, kUnit), 200,
           kClassButton);
  list.Add(2542u, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, kUnit, 2 * kUnit, RoundUpToUnit(width - 2 * kUnit, kUnit),
           kCheckHeight, kIdRegistered, kClassButton);
  GetAnchors().Add(200, kTopLeft, kTopRight);
  GetAnchors().Add(kIdRegistered, kTopLeft, kTopRight);
  if (!with_features_) return;
  // Repeats the height of the first group box and adds one unit as a gap; a change of that height
  // has to be made in both places.
  const int top = RoundUpToUnit(kCheckHeight + kGroupCaption, kUnit) + kUnit;
  list.Add(2543u, WS_VISIBLE | BS_GROUPBOX, 0, top, width,
           RoundUpToUnit(2 * kCheckHeight + kUnit + kGroupCaption, kUnit), kIdFeatures, kClassButton);
  list.Add(2544u, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, kUnit, top + 2 * kUnit,
           RoundUpToUnit(width - 2 * kUnit, kUnit), kCheckHeight, kIdCalendar, kClassButton);
  list.Add(2545u, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, kUnit, top + 3 * kUnit + kCheckHeight,
           RoundUpToUnit(width - 2 * kUnit, kUnit), kCheckHeight, kIdBackup, kClassButton);
  for (int id : {kIdFeatures, kIdCalendar, kIdBackup}) GetAnchors().Add(id, kTopLeft, kTopRight);
}

bool CPropertyPageSettingsSystem::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  stored_ = AreRegistered();
  SetCheckBox(*this, kIdRegistered, stored_);
  // Without the features the map stays empty, so the loop below sets no box and no switch is
  // written on saving.
  if (with_features_)
    features_ = {{kIdCalendar, CProfileSettings::GetEnableCalendar()}, {kIdBackup, CProfileSettings::GetEnableRazu()}};
  for (const auto& [id, checked] : features_) SetCheckBox(*this, id, checked);
  return true;
}

void CPropertyPageSettingsSystem::OnControlCommand(int id, ControlNotification notification) {
  if (notification == ControlNotification::kClicked) CheckModified();
}

// Reads the registration box only; the feature boxes go through ReadCheckBoxes.
bool CPropertyPageSettingsSystem::IsChecked() const {
  const auto* box = GetControlAs<wxCheckBox>(kIdRegistered);
  return box && box->GetValue();
}

bool CPropertyPageSettingsSystem::IsPageModified() {
  return IsChecked() != stored_ || ReadCheckBoxes(*this, features_) != features_;
}

bool CPropertyPageSettingsSystem::SavePage() {
  // Only a box that differs from the known state acts, so saving a feature switch alone leaves the
  // registration untouched.
  if (IsChecked() != stored_) {
    if (IsChecked())
      kelo::app::CShellFileTypesKelo::RegisterAll(false);
    else
      kelo::app::CShellFileTypesKelo::UnregisterAll(false);
  }
  // The state is asked for again instead of being taken from the box. If registering did not
  // succeed, the box goes back to what really holds and the page does not claim otherwise.
  stored_ = AreRegistered();
  SetCheckBox(*this, kIdRegistered, stored_);
  const CheckStates features = ReadCheckBoxes(*this, features_);
  if (features == features_) return true;
  features_ = features;
  // Both switches are written even if one changed, and before the message is posted, so that
  // whoever handles it can read the new values.
  CProfileSettings::SetEnableCalendar(features_[kIdCalendar]);
  CProfileSettings::SetEnableRazu(features_[kIdBackup]);
  PostMenuSwitchesChanged(window_);
  return true;
}

}  // namespace kelo::dialogs
