#include "frame/dialogs/devices/property_page_settings_devices.h"

#include <wx/window.h>

#include "frame/app/profile_settings.h"
#include "frame/dialogs/devices/settings_layout.h"
#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {
namespace {

using kelo::app::CProfileSettings;
using namespace settings_layout;

struct Box {
  int id;
  int y;
  UINT text;
};
constexpr Box kBoxes[] = {{CPropertyPageSettingsDevices::kIdInit, 0, 2521},
                          {CPropertyPageSettingsDevices::kIdConnect, 25, 2522},
                          {CPropertyPageSettingsDevices::kIdConnectAfterCreate, 50, 2524},
                          {CPropertyPageSettingsDevices::kIdTrace, 80, 2523},
                          {CPropertyPageSettingsDevices::kIdChargeNumber, 110, 2525}};
constexpr int kBoxHeight = 20;

}  // namespace

CPropertyPageSettingsDevices::CPropertyPageSettingsDevices(kelo::app::IUserRights& rights) : CPropertyPageSettingsBase(rights) {
  SetText(kTextGroup, kTextSettingsGroup);
  SetText(kTextTitle, 2520u);
}

void CPropertyPageSettingsDevices::BuildBody(CControlDefinitions& list, int width, int) {
  for (const Box& box : kBoxes) {
    list.Add(box.text, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 0, box.y, width, kBoxHeight, box.id,
             kClassButton);
    GetAnchors().Add(box.id, kTopLeft, kTopRight);
  }
}

bool CPropertyPageSettingsDevices::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  stored_ = {{kIdInit, CProfileSettings::GetAutomaticInit()},
             {kIdConnect, CProfileSettings::GetAutomaticConnect()},
             {kIdConnectAfterCreate, CProfileSettings::GetConnectAfterCreate()},
             {kIdTrace, CProfileSettings::GetTraceCommunication()},
             {kIdChargeNumber, CProfileSettings::GetAutomaticChargenNumber()}};
  for (const auto& [id, checked] : stored_) SetCheckBox(*this, id, checked);
  ApplyStartRule(stored_);
  return true;
}

void CPropertyPageSettingsDevices::OnSessionChanged() {
  CPropertyPageSettingsBase::OnSessionChanged();
  CheckStates states = ReadCheckBoxes(*this, stored_);
  ApplyStartRule(states);
}

void CPropertyPageSettingsDevices::OnControlCommand(int, ControlNotification notification) {
  if (notification == ControlNotification::kClicked) CheckModified();
}

void CPropertyPageSettingsDevices::ApplyStartRule(CheckStates& states) {
  const bool init = states[kIdInit];
  if (!init) {
    states[kIdConnect] = false;
    SetCheckBox(*this, kIdConnect, false);
  }
  if (wxWindow* connect = GetControl(kIdConnect)) connect->Enable(init && MayChangeOptions());
}

bool CPropertyPageSettingsDevices::IsPageModified() {
  CheckStates now = ReadCheckBoxes(*this, stored_);
  ApplyStartRule(now);
  return now != stored_;
}

bool CPropertyPageSettingsDevices::SavePage() {
  CheckStates now = ReadCheckBoxes(*this, stored_);
  ApplyStartRule(now);
  stored_ = now;
  CProfileSettings::SetAutomaticInit(now[kIdInit]);
  CProfileSettings::SetAutomaticConnect(now[kIdConnect]);
  CProfileSettings::SetConnectAfterCreate(now[kIdConnectAfterCreate]);
  CProfileSettings::SetTraceCommunication(now[kIdTrace]);
  CProfileSettings::SetAutomaticChargenNumber(now[kIdChargeNumber]);
  return true;
}

}  // namespace kelo::dialogs
