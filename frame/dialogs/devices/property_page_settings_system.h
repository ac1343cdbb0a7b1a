// CPropertyPageSettingsSystem: whether the program's document types are
// registered with the desktop for the current user (shared-mime-info
// packages and desktop entries below $XDG_DATA_HOME). Outside surveillance
// mode it also holds the two features a user switches on for the Extras
// menu, the calendar and the backup, whose switches otherwise stand only
// on the surveillance page, which is shown in that mode alone; a change
// makes the main window build its menus again.
#pragma once

#include "frame/dialogs/property_page_settings_base.h"
#include "frame/dialogs/devices/settings_check_boxes.h"

namespace kelo::dialogs {

class CPropertyPageSettingsSystem : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdRegistered = 201;
  static constexpr int kIdCalendar = 203;
  static constexpr int kIdBackup = 204;

  // With `features` the calendar and backup switches stand here too.
  // `window` is told when a switch of the menus changed; it must outlive
  // the page.
  CPropertyPageSettingsSystem(kelo::app::IUserRights& rights, const kelo::app::CWindowSide& window, bool features);

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  bool IsChecked() const;

  const kelo::app::CWindowSide& window_;
  const bool with_features_;
  bool stored_ = false;
  // The features' boxes as loaded, refreshed after saving.
  CheckStates features_;
};

}  // namespace kelo::dialogs
