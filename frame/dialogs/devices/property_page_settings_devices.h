// CPropertyPageSettingsDevices: how devices start ("Devices" section):
// initialise and connect at the start, connect a new device at once,
// record the communication, number batches automatically. Connecting at
// the start needs initialising at the start: without it the box is
// unchecked and disabled.
#pragma once

#include "frame/dialogs/devices/settings_check_boxes.h"
#include "frame/dialogs/property_page_settings_base.h"

namespace kelo::dialogs {

class CPropertyPageSettingsDevices : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdChargeNumber = 200;
  static constexpr int kIdConnect = 201;
  static constexpr int kIdInit = 202;
  static constexpr int kIdConnectAfterCreate = 203;
  static constexpr int kIdTrace = 204;

  explicit CPropertyPageSettingsDevices(kelo::app::IUserRights& rights);

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnSessionChanged() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  // The rule between the two start boxes, in the page and in `states`.
  void ApplyStartRule(CheckStates& states);

  CheckStates stored_;
};

}  // namespace kelo::dialogs
