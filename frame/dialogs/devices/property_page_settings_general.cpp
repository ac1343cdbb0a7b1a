/*
 * Edits one profile text in a single edit box. OnInitDialog loads the text into loaded_ and the
 * box, a change in the box leads to CheckModified, and SavePage writes the trimmed text back and
 * keeps it as the new loaded_ for later comparisons.
 */
#include "frame/dialogs/devices/property_page_settings_general.h"

#include <wx/textctrl.h>

#include "frame/app/profile_settings.h"
#include "frame/dialogs/devices/settings_layout.h"
#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {

using kelo::app::CProfileSettings;
using namespace settings_layout;

CPropertyPageSettingsGeneral::CPropertyPageSettingsGeneral(kelo::app::IUserRights& rights) : CPropertyPageSettingsBase(rights) {
  SetText(kTextGroup, kTextSettingsGroup);
  SetText(kTextTitle, 2510u);
}

void CPropertyPageSettingsGeneral::BuildBody(CControlDefinitions& list, int width, int) {
  list.Add(2511u, WS_VISIBLE | BS_GROUPBOX, 0, 0, width, RoundUpToUnit(kEditHeight + kGroupCaption, kUnit), 200,
           kClassButton);
  list.Add("", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kUnit, 2 * kUnit, width - 2 * kUnit,
           kEditHeight, kIdName, kClassEdit);
  for (int id : {200, kIdName}) GetAnchors().Add(id, kTopLeft, kTopRight);
}

bool CPropertyPageSettingsGeneral::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  loaded_ = CProfileSettings::GetStationName();
  // ChangeValue, unlike SetValue, sends no text event, so filling the box does not pass for an
  // edit by the user.
  if (auto* edit = GetControlAs<wxTextCtrl>(kIdName)) edit->ChangeValue(ToWx(loaded_));
  return true;
}

void CPropertyPageSettingsGeneral::OnControlCommand(int id, ControlNotification notification) {
  if (id == kIdName && notification == ControlNotification::kChanged) CheckModified();
}

CString CPropertyPageSettingsGeneral::TypedName() const {
  const auto* edit = GetControlAs<wxTextCtrl>(kIdName);
  CString name = edit ? FromWx(edit->GetValue()) : CString();
  name.Trim();
  return name;
}

// Both sides are trimmed: a profile value of " A1 " against a typed "A1" is no change, and blanks
// added around the name are none either.
bool CPropertyPageSettingsGeneral::IsPageModified() {
  CString loaded = loaded_;
  loaded.Trim();
  return TypedName() != loaded;
}

bool CPropertyPageSettingsGeneral::SavePage() {
  loaded_ = TypedName();
  CProfileSettings::SetStationName(loaded_);
  return true;
}

}  // namespace kelo::dialogs
