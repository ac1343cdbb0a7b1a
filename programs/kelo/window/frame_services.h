// CFrameServices: what the dialogs and docked windows need of the
// application (its profile, main window and base folder, and the commit of
// data they changed), on the application core.
//
// GUI thread only; installed by the application object for its whole run.
// It is handed the application's engines and settings file, which it does
// not own and which outlive it.
#pragma once

#include "frame/app/engine_services.h"
#include "frame/app/settings_file.h"
#include "kits/dialog_kit/dialog_services.h"

namespace kelo::frame {

class CFrameServices : public kelo::dialogs::IDialogServices, public kelo::dialogs::IProfile {
 public:
  // Commit flags.
  static constexpr UINT kCommitSettings = 1;
  static constexpr UINT kCommitDatabase = 2;
  static constexpr UINT kCommitUsers = 4;
  static constexpr UINT kCommitProtocol = 8;
  static constexpr UINT kCommitOpenRecords = 16;
  static constexpr UINT kCommitAll = 0x1F;

  CFrameServices(const kelo::app::CEngineServices& engines, kelo::app::ISettingsFile& settings)
      : engines_(engines), settings_(settings) {}

  void SetMainWindow(wxWindow* window) { main_window_ = window; }

  // IDialogServices
  kelo::dialogs::IProfile* GetProfile() override { return this; }
  wxWindow* GetMainWindow() override { return main_window_; }
  wxWindow* GetActiveView() override { return nullptr; }
  void RequestCommit(UINT flags) override;
  CString GetBaseFolder() override;

  // IProfile
  CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR default_value) override;
  bool WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) override;
  int GetProfileInt(LPCSTR section, LPCSTR entry, int default_value) override;
  bool WriteProfileInt(LPCSTR section, LPCSTR entry, int value) override;

  // Commits the stores of the flags now: database, settings, users, in
  // that order (the audit trail writes every entry through). The open
  // records are the main window's (CMainFrame::CommitStores).
  static void Commit(UINT flags, const kelo::app::CEngineServices& engines, kelo::app::ISettingsFile& settings);

 private:
  const kelo::app::CEngineServices& engines_;
  kelo::app::ISettingsFile& settings_;
  wxWindow* main_window_ = nullptr;
};

}  // namespace kelo::frame
