// CPropertyPageWizardStart: a settings-sheet page whose one button starts
// a wizard, enabled only while the wizard can run for the logged-in user.
#pragma once

#include "kits/dialog_kit/property_page_complex.h"

namespace kelo::dialogs {

class CPropertyPageWizardStart : public CPropertyPageComplex {
 public:
  static constexpr int kIdStart = 200;

 protected:
  virtual bool IsWizardAvailable() const = 0;
  // Runs the wizard modally.
  virtual void RunWizard() = 0;

  void BuildContent(CControlDefinitions& list, int width, int height) override;
  void OnSessionChanged() override;
  void OnControlCommand(int id, ControlNotification notification) override;
};

}  // namespace kelo::dialogs
