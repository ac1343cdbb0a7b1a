// CPropertyPageSettingsSurveillance: the switches of surveillance mode,
// shown only while the program runs in it (surveillance_mode.h): ciphering
// of the configuration transfer, loading devices into the assignment
// clients, applying a page's changes without asking, the calendar, the
// backup, the tracing connection type, folders in UNC form, the local
// cache and the administrator's property view. A change of the calendar or
// of the backup makes the main window build its menus again.
#pragma once

#include "frame/dialogs/property_page_settings_base.h"
#include "frame/dialogs/devices/settings_check_boxes.h"

namespace kelo::dialogs {

class CPropertyPageSettingsSurveillance : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdCiphering = 200;
  static constexpr int kIdDeviceLoad = 201;
  static constexpr int kIdAutomaticApply = 202;
  static constexpr int kIdCalendar = 203;
  static constexpr int kIdBackup = 204;
  static constexpr int kIdTraceConnection = 205;
  static constexpr int kIdConvertToUnc = 206;
  static constexpr int kIdCache = 207;
  static constexpr int kIdAdminPropertyView = 208;

  // `window` is told when a switch of the menus changed; it must outlive
  // the page.
  CPropertyPageSettingsSurveillance(kelo::app::IUserRights& rights, const kelo::app::CWindowSide& window);

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  const kelo::app::CWindowSide& window_;
  CheckStates stored_;  // as loaded, refreshed after saving
};

}  // namespace kelo::dialogs
