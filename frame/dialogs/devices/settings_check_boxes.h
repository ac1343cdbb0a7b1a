// The check boxes of a settings page as a map from control id to state,
// for pages that compare what the user sees with what they loaded.
#pragma once

#include <map>

#include "frame/app/window_side.h"
#include "kits/dialog_kit/property_page_dynamic.h"

namespace kelo::dialogs {

using CheckStates = std::map<int, bool>;

// The states of the boxes with the ids of `ids`' keys; a missing box
// reads unchecked.
CheckStates ReadCheckBoxes(const CPropertyPageDynamic& page, const CheckStates& ids);
void SetCheckBox(const CPropertyPageDynamic& page, int id, bool checked);

// Tells the main window that a switch of its menus changed, so that it
// builds them again; without a main window nobody is told.
void PostMenuSwitchesChanged(const kelo::app::CWindowSide& window);

}  // namespace kelo::dialogs
