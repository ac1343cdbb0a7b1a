/*
 * Reads and sets check boxes by control id and posts one fixed command to the window's command
 * bus. A control or bus that is absent is passed over: its box reads false, and setting or posting
 * does nothing.
 */
#include "frame/dialogs/devices/settings_check_boxes.h"

#include <wx/checkbox.h>


namespace kelo::dialogs {
namespace {

constexpr UINT kCommandSettingsChanged = 32911;

}  // namespace

CheckStates ReadCheckBoxes(const CPropertyPageDynamic& page, const CheckStates& ids) {
  CheckStates states;
  for (const auto& [id, unused] : ids) {
    const auto* box = page.GetControlAs<wxCheckBox>(id);
    states[id] = box && box->GetValue();
  }
  return states;
}

void SetCheckBox(const CPropertyPageDynamic& page, int id, bool checked) {
  if (auto* box = page.GetControlAs<wxCheckBox>(id)) box->SetValue(checked);
}

void PostMenuSwitchesChanged(const kelo::app::CWindowSide& window) {
  if (kelo::app::ICommandBus* bus = window.GetCommandBus()) bus->PostCommand(kCommandSettingsChanged);
}

}  // namespace kelo::dialogs
