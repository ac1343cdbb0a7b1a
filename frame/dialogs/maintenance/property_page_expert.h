// CPropertyPageExpert: whether configuration imports are handled the
// expert way ("Maintenance\Expert"/"Enabled"; undecided reads as off).
#pragma once

#include "frame/dialogs/property_page_settings_base.h"

namespace kelo::dialogs {

class CPropertyPageExpert : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdExpert = 200;

  explicit CPropertyPageExpert(kelo::app::IUserRights& rights);

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  bool IsExpertChecked() const;

  bool shown_expert_ = false;
};

}  // namespace kelo::dialogs
