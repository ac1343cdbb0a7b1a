// CPropertyPageSettingsSystem: whether the program's document types are
// registered with the desktop for the current user (shared-mime-info
// packages and desktop entries below $XDG_DATA_HOME).
#pragma once

#include "frame/dialog_kit/property_page_settings_base.h"

namespace kelo::dialogs {

class CPropertyPageSettingsSystem : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdRegistered = 201;

  CPropertyPageSettingsSystem();

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  bool IsChecked() const;

  bool stored_ = false;
};

}  // namespace kelo::dialogs
