// The administration program's main window: the controller's log, followed
// every ten seconds, and the menu commands that change the controller's
// settings, each saved at once and handed to the running controller.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <filesystem>
#include <string>

#include "kits/companion/admin/reload_notice.h"
#include "kits/companion/admin/settings_commands.h"
#include "kits/companion/admin/settings_mirror.h"
#include "kits/companion/admin/web_service_account.h"
#include "platform/ui/top_level_window.h"

class wxTextCtrl;
class wxMenuBar;

namespace kelo::controller_admin {

class CBackupDlg;
class CSettingsDlg;

// The menu ids the window answers.
enum LogViewId {
  kIdLogText = 6000,
  kIdQuit = 6001,
  kIdRefreshTimer = 6002,
  kIdRefresh = 6003,
  kIdSaveLog = 6005,
  kIdSelectAll = 6006,
  kIdCopy = 6007,
  kIdServerAddress = 6008,
  kIdTcpPort = 6009,
  kIdUdpPort = 6010,
  kIdGdtPath = 6011,
  kIdCopyGdtDocs = 6012,
  kIdGdtPrefix = 6013,
  kIdHelp = 6014,
  kIdAbout = 6015,
  kIdRovuEnable = 119,
  kIdRovuConnection = 120,
  kIdRovuTest = 121,
  kIdRecordFolder = 125,
  kIdBackup = 123,
  kIdSystemUser = 126,
};

struct LogViewSetup {
  std::filesystem::path data_path;
  bool mykelo_active = false;
  bool rovu_menu = false;
  // From the service back end: whether this user may control the unit.
  bool administrator = false;
  NoticeReceivers receivers;
  // Not owned; none while the web service is not configured.
  ICredentialTester* credential_tester = nullptr;
  // The program folder, which holds the manuals in "Manual".
  std::filesystem::path app_path;
  std::string language_code = "EN";
};

class CLogView : public wxFrame {
 public:
  // The prompt and the sender must outlive the window.
  CLogView(LogViewSetup setup, ISettingsPrompt& prompt, INoticeSender& sender);
  ~CLogView() override;

  const SettingsMirror& mirror() const { return mirror_; }
  wxTextCtrl* log_text() const { return log_text_; }
  // False when "svr.log" is missing.
  bool RefreshLog();
  // The backup dialog on a copy of the backup settings.
  kelo::ui::TopLevelWindowPtr<CBackupDlg> MakeBackupDialog();
  // The system-user dialog on the mirror's pair; none without a tester.
  kelo::ui::TopLevelWindowPtr<CSettingsDlg> MakeSystemUserDialog();

 private:
  void CreateMenus();
  void OnSetting(wxCommandEvent& event);
  void OnToggle(wxCommandEvent& event);
  void OnRovuTest();
  void OnSaveLog();
  void OnHelp();
  // The text time-stamped, in a box and appended to the controller's log
  // when that is there.
  void Report(const std::string& text, const std::string& caption, UINT style);
  void Apply(ReloadNotice notice);

  LogViewSetup setup_;
  ISettingsPrompt& prompt_;
  INoticeSender& sender_;
  SettingsMirror mirror_;
  wxTextCtrl* log_text_ = nullptr;
  wxTimer refresh_timer_;
};

}  // namespace kelo::controller_admin
