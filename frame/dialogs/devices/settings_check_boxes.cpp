#include "frame/dialogs/devices/settings_check_boxes.h"

#include <wx/checkbox.h>

namespace kelo::dialogs {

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

}  // namespace kelo::dialogs
