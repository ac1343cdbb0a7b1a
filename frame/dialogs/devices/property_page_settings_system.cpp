#include "frame/dialogs/devices/property_page_settings_system.h"

#include <wx/checkbox.h>

#include "frame/app/shell_file_types_kelo.h"
#include "frame/dialogs/devices/settings_check_boxes.h"
#include "frame/dialogs/devices/settings_layout.h"
#include "frame/dialog_kit/window_styles.h"

namespace kelo::dialogs {
namespace {

using namespace settings_layout;

bool AreRegistered() { return kelo::app::CShellFileTypesKelo::AreRegistered(); }

}  // namespace

CPropertyPageSettingsSystem::CPropertyPageSettingsSystem() {
  SetText(kTextGroup, kTextSettingsGroup);
  SetText(kTextTitle, 2540u);
}

void CPropertyPageSettingsSystem::BuildBody(CControlDefinitions& list, int width, int) {
  list.Add(2541u, WS_VISIBLE | BS_GROUPBOX, 0, 0, width, RoundUpToUnit(kCheckHeight + kGroupCaption, kUnit), 200,
           kClassButton);
  list.Add(2542u, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, kUnit, 2 * kUnit, RoundUpToUnit(width - 2 * kUnit, kUnit),
           kCheckHeight, kIdRegistered, kClassButton);
  for (int id : {200, kIdRegistered}) GetAnchors().Add(id, kTopLeft, kTopRight);
}

bool CPropertyPageSettingsSystem::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  stored_ = AreRegistered();
  SetCheckBox(*this, kIdRegistered, stored_);
  return true;
}

void CPropertyPageSettingsSystem::OnControlCommand(int id, ControlNotification notification) {
  if (id == kIdRegistered && notification == ControlNotification::kClicked) CheckModified();
}

bool CPropertyPageSettingsSystem::IsChecked() const {
  const auto* box = GetControlAs<wxCheckBox>(kIdRegistered);
  return box && box->GetValue();
}

bool CPropertyPageSettingsSystem::IsPageModified() { return IsChecked() != stored_; }

bool CPropertyPageSettingsSystem::SavePage() {
  if (IsChecked() != stored_) {
    if (IsChecked())
      kelo::app::CShellFileTypesKelo::RegisterAll(false);
    else
      kelo::app::CShellFileTypesKelo::UnregisterAll(false);
  }
  stored_ = AreRegistered();
  SetCheckBox(*this, kIdRegistered, stored_);
  return true;
}

}  // namespace kelo::dialogs
