/*
 * Shows a column of check boxes driven by one table, kSwitches, which ties each box to its text
 * and to the profile functions that read and write it. BuildBody, OnInitDialog and SavePage walk
 * that table, so a new switch needs only a new row and its id. stored_ holds the loaded states by
 * control id; IsPageModified compares the boxes with it, and SavePage replaces it.
 */
#include "frame/dialogs/devices/property_page_settings_surveillance.h"

#include "frame/app/profile_settings.h"
#include "frame/dialogs/devices/settings_layout.h"
#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {
namespace {

using kelo::app::CProfileSettings;
using Page = CPropertyPageSettingsSurveillance;
using namespace settings_layout;

constexpr int kBoxSpacing = 15;

struct Switch {
  int id;
  const char* text;  // the page's texts are the program's own, in no language table
  bool (*get)();
  void (*set)(bool);
};
// The order of the rows is the order of the boxes on the page. The kIdBackup row works on the
// EnableRazu setting, which the system page's box of that name uses as well.
constexpr Switch kSwitches[] = {
    {Page::kIdCiphering, "Enable ciphering", CProfileSettings::GetCiphering, CProfileSettings::SetCiphering},
    {Page::kIdDeviceLoad, "Enable Device Loading", CProfileSettings::GetDeviceLoad, CProfileSettings::SetDeviceLoad},
    {Page::kIdAutomaticApply, "Automatic Apply", CProfileSettings::GetAutomaticApply,
     CProfileSettings::SetAutomaticApply},
    {Page::kIdCalendar, "Enable Calendar", CProfileSettings::GetEnableCalendar, CProfileSettings::SetEnableCalendar},
    {Page::kIdBackup, "Enable Finalize", CProfileSettings::GetEnableRazu, CProfileSettings::SetEnableRazu},
    {Page::kIdTraceConnection, "Enable 'Trace Communication' Connection Type", CProfileSettings::GetTraceConnection,
     CProfileSettings::SetTraceConnection},
    {Page::kIdConvertToUnc, "Convert Pathes to UNC", CProfileSettings::GetConvertToUnc,
     CProfileSettings::SetConvertToUnc},
    {Page::kIdCache, "Enable local cache", CProfileSettings::GetCacheEnabled, CProfileSettings::SetCacheEnabled},
    {Page::kIdAdminPropertyView, "Admin Property View", CProfileSettings::GetAdminPropertyView,
     CProfileSettings::SetAdminPropertyView},
};

}  // namespace

CPropertyPageSettingsSurveillance::CPropertyPageSettingsSurveillance(kelo::app::IUserRights& rights,
                                                                     const kelo::app::CWindowSide& window)
    : CPropertyPageSettingsBase(rights), window_(window) {
  SetText(kTextGroup, kTextSettingsGroup);
  SetText(kTextTitle, "Surveillance");
}

void CPropertyPageSettingsSurveillance::BuildBody(CControlDefinitions& list, int width, int) {
  int y = 0;
  for (const Switch& each : kSwitches) {
    list.Add(each.text, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 0, y, width, kCheckHeight, each.id,
             kClassButton);
    GetAnchors().Add(each.id, kTopLeft, kTopRight);
    // With a spacing of 15 the boxes stand at 0, 15, 30 and so on, the ninth at 120.
    y += kBoxSpacing;
  }
}

bool CPropertyPageSettingsSurveillance::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  for (const Switch& each : kSwitches) {
    stored_[each.id] = each.get();
    SetCheckBox(*this, each.id, stored_[each.id]);
  }
  return true;
}

// The id does not matter: a click on any control of the page leads to the same comparison.
void CPropertyPageSettingsSurveillance::OnControlCommand(int, ControlNotification notification) {
  if (notification == ControlNotification::kClicked) CheckModified();
}

bool CPropertyPageSettingsSurveillance::IsPageModified() { return ReadCheckBoxes(*this, stored_) != stored_; }

bool CPropertyPageSettingsSurveillance::SavePage() {
  const CheckStates now = ReadCheckBoxes(*this, stored_);
  // Compared before stored_ takes the new states. at() throws for an id that is not in the map, so
  // this relies on OnInitDialog having filled stored_ from the table.
  const bool menus_changed = now.at(kIdCalendar) != stored_.at(kIdCalendar) || now.at(kIdBackup) != stored_.at(kIdBackup);
  stored_ = now;
  // Writes every switch, changed or not. The window is told afterwards, when the profile already
  // holds the new values.
  for (const Switch& each : kSwitches) each.set(stored_[each.id]);
  if (menus_changed) PostMenuSwitchesChanged(window_);
  return true;
}

}  // namespace kelo::dialogs
