// CKeloApp: the application object of the main system, headless. It holds
// what lasts for the whole run (the engine host, the parsed command line,
// the settings file, the user session) and offers the services every other
// part of the frame asks it for: the engines and their root storages, the
// settings, the command lines, users and rights, languages, versions and
// file names.
//
// One instance per process: GetApp answers the one that exists (null when
// none does); one made while another lives stands in for it until it goes.
// The window layer derives its application from this class, gives it the
// main window through SetCommandBus and the dialogs through
// SetDialogProvider, and opens documents in OpenDocumentFile.
//
// Getters report no errors: a missing engine, storage or store gives an
// empty result and the caller decides. All of this runs on the GUI thread;
// the engine getters are also called from the threads that fire device
// events, and only read the engine host, which is set during start-up and
// cleared at the end.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/com/com_ptr.h"
#include "platform/contracts/engine_interfaces.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/system/managed_object.h"
#include "engines/database/engine_database_interfaces.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "engines/export/engine_export_interfaces.h"
#include "engines/internet/engine_internet_interfaces.h"
#include "engines/protocol/engine_protocol_interfaces.h"
#include "frame/app/command_bus.h"
#include "frame/app/command_line_info.h"
#include "frame/app/dialog_provider.h"
#include "frame/app/engine_optional_interfaces.h"
#include "frame/app/engine_services.h"
#include "frame/app/settings_file.h"
#include "frame/app/user_administration_host.h"
#include "frame/app/user_rights.h"
#include "frame/app/user_session.h"
#include "frame/app/window_side.h"
#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "storage/filesystem/filesystem_interfaces.h"

namespace kelo::store {
class CKeloStoreDevice;
class CKeloStoreFileSettings;
class CKeloStoreSettings;
class CKeloStoreManager;
}

namespace kelo::app {

class CThreadCache;
class CThreadImport;
class CThreadSync;

// The copy-data identifier of a command line handed over by a later start.
inline constexpr DWORD kCopyDataCommandLine = 0x8E3332EE;
// The running-instance identifier of the main program.
inline constexpr const char* kInstanceIdentifier = "8E3332EE-6166-4D87-AAC5-BC752FD47808";

class CKeloApp : public IUserRights, public ISettingsFile, public IUserAdministrationHost {
 public:
  // The file kinds of ___GetFilename.
  enum Folder_t { folderRecord = 0, folderPdf = 1, folderCsv = 2, folderXml = 3, folderTxt = 4 };

  CKeloApp();
  ~CKeloApp() override;
  CKeloApp(const CKeloApp&) = delete;
  CKeloApp& operator=(const CKeloApp&) = delete;

  static CKeloApp* GetApp();

  // The window side; neither is owned, both must outlive their use. The
  // parts of the core that talk to the window are handed Window().
  void SetCommandBus(ICommandBus* bus) { window_.SetCommandBus(bus); }
  ICommandBus* GetCommandBus() const { return window_.GetCommandBus(); }
  void SetDialogProvider(IDialogProvider* dialogs) { window_.SetDialogProvider(dialogs); }
  IDialogProvider* GetDialogProvider() const { return window_.GetDialogProvider(); }
  const CWindowSide& Window() const { return window_; }

  // The maker's issuer of company certificates (20 upper-case hexadecimal
  // digits), which stands in when the machine names none.
  CString GetDefaultCertificate() const override;
  virtual CString GetBaseProductName() const { return "Kelo"; }
  virtual CString GetBaseCompanyName() const { return "Quorvane"; }

  // Start-up steps that need no window, in their order: the engine host
  // (created, not booted; a failure leaves it empty), the command line (the
  // program's arguments without its name), the registry keys (the
  // command-line keys "COMPANY:" and "PRODUCT:", else the base names; they
  // also go to the file-system handler).
  bool CreateEngineHost();
  void SetEngineHost(kelo::engines::IEngines* host) { engines_.SetHost(host); }
  void ReleaseEngineHost() { engines_.ReleaseHost(); }
  void ParseCommandLine(const std::vector<std::string>& arguments);
  void SetRegistryKeys();
  const CString& GetRegistryCompany() const { return registry_company_; }
  const CString& GetProfileName() const { return profile_name_; }

  // The engines of the run, which the parts of the frame are handed; it
  // lives as long as the application. The getters below ask it.
  const CEngineServices& Engines() const { return engines_; }
  // Engines, asked of the host on every call.
  CComPtr<kelo::engines::IEngines> GetEngines(bool unused = false) const;
  CComPtr<kelo::filesystem::IEngineFileSystem> GetEngineFileSystem(bool unused = false) const;
  CComPtr<kelo::devices_engine::IEngineDevices> GetEngineDevices(bool unused = false) const;
  CComPtr<kelo::database::IEngineDatabase> GetEngineDatabase(bool unused = false) const;
  CComPtr<kelo::user::IEngineUser> GetEngineUser(bool unused = false) const;
  CComPtr<kelo::engines::IEngineExport> GetEngineExport(bool unused = false) const;
  CComPtr<kelo::protocol::IEngineProtocol> GetEngineProtocol(bool unused = false) const;
  CComPtr<IEngineScripting> GetEngineScripting(bool unused = false) const;
  CComPtr<kelo::security::IEngineSecurity> GetEngineSecurity(bool unused = false) const;
  CComPtr<kelo::data_stock::IEngineDataStock> GetEngineDataStock(bool unused = false) const;
  CComPtr<kelo::engines::IEngineInternet> GetEngineInternet(bool unused = false) const;
  // The root storages of the database, user, audit-trail and scripting
  // engines.
  CComPtr<kelo::storage::IKeloStorage> GetDatabase() const;
  CComPtr<kelo::storage::IKeloStorage> GetUsers() const;
  CComPtr<kelo::storage::IKeloStorage> GetProtocol() const;
  CComPtr<kelo::storage::IKeloStorage> GetScripts() const;

  // The settings of the settings file (kind 15), opened on first use; a
  // failed open is tried again at the next call. The file is committed
  // only by CommitSettings, never at the end.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreSettings> ___GetSettings() override;
  void CommitSettings() override;
  // Lets go of the settings file without committing it.
  void ReleaseSettings();

  // The file of a record's output, by the record's device store.
  static CString ___GetFilename(Folder_t kind, kelo::store::CKeloStoreDevice* device);

  // The own command line and later ones.
  const CCommandLineInfoExt* GetCommandLineInfo() const { return command_line_.get(); }
  bool HasCmdLineFlag(DWORD mask) const;
  void DelCmdLineFlag(DWORD mask);
  int GetCareTaker() const;
  CString GetFileHashes() const;
  CString GetProductVersion(bool* from_command_line) const;
  CString ConvertCommandLine() const;
  void PushCommandLine(LPCSTR text);
  CString GetCommandLineA() const;
  bool HandleCommandLines();
  bool HandleCommandLine();
  DWORD GetMaintenanceFlags() const override { return maintenance_flags_; }
  void SetMaintenanceFlags(DWORD flags) { maintenance_flags_ = flags; }
  CString GetRegistryPath() const;
  // The main window's handling of a handed-over command line: only the
  // hand-over identifier is taken; the text is queued and the command that
  // carries it out is posted.
  bool OnCopyData(DWORD identifier, LPCSTR text);

  // Carries out what a command line asks of the documents: open, print or
  // print to a printer; nothing else (registration and server switches are
  // handled at start-up only).
  void ProcessShellCommand(const CCommandLineInfo& info);
  // Documents: the core opens none; the window layer overrides these.
  virtual bool OpenDocumentFile(LPCSTR path);
  virtual bool PrintDocumentFile(LPCSTR path, LPCSTR printer, LPCSTR driver, LPCSTR port);

  // Users and rights. A right is named by its permission object and right
  // number. Without a session nothing that needs a right is allowed.
  // What the sessions of this application work with.
  SessionServices GetSessionServices();
  kelo::user::IUserSession* GetUserSession() override;
  bool Login() override;
  bool IsRightEnabled(LPCWSTR object, DWORD right, bool ask) override;
  bool IsAuditEnabled(LPCWSTR object, DWORD right) override;
  CString GetUserNameA() override;
  void ShutdownUserSession();
  void OnFileLogout() override;
  bool OnUpdateFileLogout() override;
  // Whether someone logged in by name: the session that stands after the
  // first start or a log-off is the company's, which is nobody.
  bool HasNamedUser() const;

  // Languages, branding and versions.
  static DWORD GetLcId(const CString& code);
  static DWORD GetActualLcId();
  // Puts the branded program names in place of "[OEM_APP_LONG]" and
  // "[OEM_APP_SHORT]"; true when one was found.
  static bool ReplaceOem(CString& text);
  CString GetVersionString(bool parenthesised) const;
  static CString GetDeviceId(LPCSTR text);
  bool IsCe() const;

  // Transfer files.
  virtual CString GetConfigFileName() const;
  virtual CString GetClearingFileName() const;
  CString ___GetConfigFile() const;
  CString ___GetClearingFile(bool request) const;
  // The identifying text of this installation (usable in a file name) and
  // its name, from the user engine; empty without one.
  CString GetInstallationIdentifier() const;
  CString GetInstallationName() const;

  // Document file types of the current user.
  bool AreFileTypesRegistered() const;
  bool RegisterFileTypes(bool register_types);

  // The workers of the whole run, made on the first request with create;
  // without create the one held, or null. The start-up sequence starts and
  // stops them.
  CThreadSync* GetSyncThread(bool create);
  CThreadImport* GetImportThread(bool create);
  CThreadCache* GetCacheThread(bool create);

  // The thread that made the application object: the GUI thread.
  bool IsGuiThread() const { return window_.IsGuiThread(); }

  void SetExecuteOnExitInstance(const CString& file) { execute_on_exit_ = file; }
  CString GetExecuteOnExitInstance() const { return execute_on_exit_; }
  // The help file of the program; without one, help shows nothing.
  void SetHelpFilePath(const CString& path) { help_file_ = path; }
  const CString& GetHelpFilePath() const { return help_file_; }
  // The program's help file where an installed program keeps it: in
  // share/kelo beside the language bundles, where the build tree puts the
  // user guide too. Empty when the program's own path is unknown.
  static CString InstalledHelpFilePath();
  // Help: a PDF beside the help file (its extension replaced by "pdf") is
  // opened by the desktop's opener, whatever the command. The compiled
  // help form ("chm") has no viewer here, so without the PDF nothing opens.
  // True when something was opened.
  bool WinHelp(DWORD data, UINT command);
  // The manual WinHelp opens; empty without a help file.
  std::filesystem::path HelpManualPath() const;
  void SetDisableCom(bool disable) { disable_com_ = disable; }
  bool GetDisableCom() const { return disable_com_; }
  // The main window's start-up failed: the program ends as a failed start.
  void SetStartFailed() { start_failed_ = true; }
  bool HasStartFailed() const { return start_failed_; }

 private:
  // The session, made when needed; with administration only when the user
  // engine gives a session of nobody.
  CUserSession* EnsureSession(bool administration);

  CWindowSide window_;
  CEngineServices engines_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileSettings> settings_file_;
  kelo::corelib::CManagedObjectPtr<CUserSession> user_session_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreManager> store_manager_;
  kelo::corelib::CManagedObjectPtr<CThreadSync> sync_thread_;
  kelo::corelib::CManagedObjectPtr<CThreadImport> import_thread_;
  kelo::corelib::CManagedObjectPtr<CThreadCache> cache_thread_;
  DWORD maintenance_flags_ = 0;
  std::unique_ptr<CCommandLineInfoExt> command_line_;
  std::vector<std::string> arguments_;
  std::vector<CString> pending_command_lines_;
  CString registry_company_;
  CString profile_name_;
  CString execute_on_exit_;
  CString help_file_;
  bool disable_com_ = false;
  bool start_failed_ = false;
  CKeloApp* previous_app_ = nullptr;
};

}  // namespace kelo::app
