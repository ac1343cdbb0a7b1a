#include "frame/dialogs/maintenance/property_page_expert.h"

#include <wx/checkbox.h>

#include "frame/app/profile_settings.h"
#include "frame/dialogs/devices/settings_check_boxes.h"
#include "frame/dialogs/devices/settings_layout.h"
#include "frame/dialogs/maintenance/check_list.h"
#include "frame/dialogs/maintenance/maintenance_texts.h"
#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {

using kelo::app::CProfileSettings;

CPropertyPageExpert::CPropertyPageExpert(kelo::app::IUserRights& rights) : CPropertyPageSettingsBase(rights) {
  maintenance::SetMaintenanceTexts(*this, maintenance::kTextExpertTitle);
}

void CPropertyPageExpert::BuildBody(CControlDefinitions& list, int width, int) {
  list.Add(maintenance::kTextExpertSwitch, WS_VISIBLE | WS_TABSTOP | BS_MULTILINE | BS_AUTOCHECKBOX, 0, 0, width,
           settings_layout::kCheckHeight, kIdExpert, kClassButton);
  GetAnchors().Add(kIdExpert, kTopLeft, kTopRight);
}

bool CPropertyPageExpert::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  shown_expert_ = CProfileSettings::GetExpertEnabled();
  SetCheckBox(*this, kIdExpert, shown_expert_);
  return true;
}

void CPropertyPageExpert::OnControlCommand(int id, ControlNotification notification) {
  if (id == kIdExpert && notification == ControlNotification::kClicked) CheckModified();
}

bool CPropertyPageExpert::IsExpertChecked() const {
  const auto* box = GetControlAs<wxCheckBox>(kIdExpert);
  return box && box->GetValue();
}

bool CPropertyPageExpert::IsPageModified() { return IsExpertChecked() != shown_expert_; }

bool CPropertyPageExpert::SavePage() {
  shown_expert_ = IsExpertChecked();
  CProfileSettings::SetExpertEnabled(shown_expert_);
  return true;
}

}  // namespace kelo::dialogs
