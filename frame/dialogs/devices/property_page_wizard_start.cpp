/*
 * Puts one button on the page and leaves the wizard itself to the derived class. OnSessionChanged
 * enables the button according to IsWizardAvailable, and a click leads to RunWizard.
 */
#include "frame/dialogs/devices/property_page_wizard_start.h"

#include <wx/window.h>

#include "frame/dialogs/devices/device_texts.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {

void CPropertyPageWizardStart::BuildContent(CControlDefinitions& list, int width, int) {
  list.Add(device_texts::kStartWizard, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, width,
           CDynamicDialogTemplateExt::GetMetric(5), kIdStart, kClassButton);
  GetAnchors().Add(kIdStart, kTopLeft, kTopRight);
}

void CPropertyPageWizardStart::OnSessionChanged() {
  if (wxWindow* button = GetControl(kIdStart)) button->Enable(IsWizardAvailable());
}

void CPropertyPageWizardStart::OnControlCommand(int id, ControlNotification notification) {
  // Asked again at the click, since availability may have changed after the button was last
  // enabled.
  if (id == kIdStart && notification == ControlNotification::kClicked && IsWizardAvailable()) RunWizard();
}

}  // namespace kelo::dialogs
