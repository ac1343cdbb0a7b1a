// CMainFrame: the one main window. Documents open as pages of its client
// area; the device, message and documents windows are docked panes whose
// layout is kept in the profile ("Windows\DockControls\"). It is the target
// of every internal command: sinks, workers and the application core post
// or send command ids to it (ICommandBus) and it does the work on the GUI
// thread. It also is the device window's host.
//
// Start-up runs on the posted start-up command: the message window's
// stream goes to the message writer, the back end starts (CHinterland), the
// devices are created and connected as the profile says, the main menu is
// built from the language bundle. Closing it shuts the back end down.
//
// It belongs to one application (CKeloApp), which it is handed and which
// must outlive it: the window runs the application's start-up, log-out,
// help and command lines, and hands the application's engines, rights,
// window side and settings file to the documents, views, dialogs and
// commands it makes.
//
// GUI thread only, except PostCommand and CallOnGuiThread.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "platform/contracts/record_events.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/active_hook.h"
#include "frame/app/command_bus.h"
#include "frame/app/documents/manager_documents.h"
#include "frame/app/hinterland.h"
#include "frame/dialogs/device_window_host.h"
#include "programs/kelo/window/frame_documents.h"
#include "programs/kelo/window/frame_view_host.h"
#include "programs/kelo/window/modal_dialogs.h"
#include "programs/kelo/window/release_import.h"
#include "programs/kelo/window/user_input_filter.h"
#include "frame/menus/dynamic_menu.h"

#include "platform/ui/power_control.h"

class wxAuiNotebook;
class wxTaskBarIcon;

namespace kelo::dialogs {
class CWindowDevice;
class CWindowDocuments;
class CWindowMessage;
}  // namespace kelo::dialogs

namespace kelo::documents {
class CWindowRecord;
}

namespace kelo::app {
class CKeloApp;
}

namespace kelo::frame {

class CCallbackTimer;
class CMDIClient;

// The user name (UTF-8) as the status bar shows it: a name longer than 20
// characters is cut to 17 and "...".
std::string ShortUserName(const std::string& name);
// Shows the text in the status bar's pane, the pane as wide as the text
// needs in the bar's font.
void ShowInPane(wxStatusBar& bar, int pane, const wxString& text);

class CMainFrame : public wxFrame, public kelo::app::ICommandBus, public kelo::dialogs::IDeviceWindowHost {
 public:
  // The names of the docked panes in the stored layout.
  static constexpr const char* kPaneDevices = "devices";
  static constexpr const char* kPaneMessages = "messages";
  static constexpr const char* kPaneDocuments = "documents";
  static constexpr const char* kLayoutSection = "Windows\\DockControls\\";
  static constexpr int kFirstWidth = 1200;
  static constexpr int kFirstHeight = 800;
  static constexpr const char* kLayoutKey = "Layout";

  explicit CMainFrame(kelo::app::CKeloApp& app);
  ~CMainFrame() override;

  // Makes the window with its bars and panes; false when one of them could
  // not be made (the window is then destroyed by the caller).
  bool Create(const wxString& title);

  // ICommandBus
  void PostCommand(UINT command) override;
  void SendCommand(UINT command) override;
  void BroadcastMessage(const char* registered_name) override;
  void CallOnGuiThread(std::function<void()> call) override;
  bool IsStarted() const override;
  CComPtr<IDispatch> GetMessageView() const override;

  // IDeviceWindowHost
  CComPtr<kelo::devices_engine::IEngineDevices> GetEngineDevices() override;
  CComPtr<kelo::protocol::IEngineProtocol> GetEngineProtocol() override;
  CComPtr<IDispatch> GetUserSession() override;
  bool IsRightEnabled(LPCSTR object_name, ULONG rights, bool ask) override;
  bool IsAuditEnabled(LPCSTR object_name, ULONG right) override;
  CString GetDocumentName(const kelo::corelib::CKeloStorage& storage) override;
  kelo::dialogs::IFrameDocument* CreateDocument(int template_id, const CString& name, bool* existed) override;
  kelo::corelib::CKeloStorage GetUsersStorage() override;
  bool HasCompany() override;
  bool IsAssignAvailable() override;
  bool IsSurveillance() override;
  bool IsDeviceLoadEnabled() override;
  void HandOverToAssign(const std::vector<kelo::corelib::CKeloStorage>& devices) override;
  CString GetRegistryPath() override;
  void ShowDeviceContextMenu(wxWindow* owner, const kelo::corelib::CKeloStorage& device) override;
  void SetAlarmState(bool alarm) override;

  // Builds the main menu from the language bundle; on failure the menu
  // that was there stays. It is shown while no document is active.
  bool BuildMainMenu();
  // The menu of the active document's template (built once per template),
  // else the main menu, onto the window.
  void ShowMenuOfActiveDocument();
  // Shuts the back end down when it is started; true when nothing failed.
  bool ShutdownEngines();
  // Commits the stores of the flags now, in the order database (2),
  // settings (1), users (4), audit trail (8), open records (16).
  void CommitStores(UINT flags);
  // The end of the desktop session is asked: every store is committed and
  // the answer is always yes, so the window never holds the session up.
  bool QueryEndSession();
  // The session ends (also on a termination signal): the documents close
  // without asking, the back end shuts down in order and the window goes.
  // An open modal dialog is ended first and the end follows once its loop
  // has returned.
  void EndSession();
  // Whether a command is enabled or checked now, as its menu item shows it.
  bool IsCommandEnabled(UINT command);
  bool IsCommandChecked(UINT command);

  kelo::dialogs::CWindowDevice* GetDeviceWindow() const { return device_window_; }
  kelo::dialogs::CWindowMessage* GetMessageWindow() const { return message_window_; }
  kelo::dialogs::CWindowDocuments* GetDocumentsWindow() const { return documents_window_; }
  wxAuiManager& GetDockManager() { return docks_; }
  CFrameDocuments& GetDocuments() { return *documents_; }
  // The back end; none before the start and after the close.
  kelo::app::CHinterland* GetHinterland() const { return hinterland_.Get(); }
  // Prints the record file without a dialog on the printer of that name,
  // else as the print command without dialog does; the file is opened for
  // it when it is not open, and closed again. False, and the user told,
  // when no record opens from it; false when the job failed. A printer
  // that is not there, or none at all, is told later (print_spool.h).
  bool PrintRecordFile(const CString& record_path, const CString& printer);
  // The open record documents by the path of their file.
  kelo::app::CManagerDocuments& GetDocumentManager() { return open_records_; }
  bool IsShutdownAfterCycle() const { return shutdown_after_cycle_; }
  bool IsVerifyingShutdown() const { return verifying_; }
  // The power control of the shut-down after a cycle (logind unless a test
  // puts another); it must outlive the window.
  void SetPowerControl(kelo::ui::IPowerControl* power) { power_ = power; }
  int GetIdleLogoutMinutes() const { return idle_logout_minutes_; }
  // The logged-in user's automatic log-out time (0: never); the user
  // settings command loads it.
  void SetIdleLogoutMinutes(int minutes) { idle_logout_minutes_ = minutes; }
  // Posts the log-out command once the user has given no input for the
  // log-out time, once per idle period; the one-second timer asks.
  void CheckIdleLogout();
  // A record document's event: a finished record goes to the data stock
  // when the calendar is on, and the shut-down after the cycle is verified
  // once a record has ended. The events would also go to the automation
  // clients, but this program has no automation server yet: none can be
  // connected, so there is no one to tell.
  void ReportRecordEvent(const kelo::corelib::CKeloStorage& record, kelo::records::KeloRecordsEvents_t event) override;
  // The main menu and the menu shown now, as entries.
  const kelo::menus::Menu& GetMainMenu() const { return main_menu_; }
  const kelo::menus::Menu& GetShownMenu() const { return shown_menu_; }
  // The entries of the tray's menu, or of the device context menu, as they
  // would be shown now.
  kelo::menus::Menu BuildTrayMenu();
  kelo::menus::Menu BuildDeviceContextMenu();

 private:
  struct Command {
    std::function<void()> run;
    std::function<bool()> enabled;  // none: always enabled
    std::function<bool()> checked;  // none: never checked
  };

  void AddCommands();
  void AddCommand(UINT id, std::function<void()> run, std::function<bool()> enabled = {},
                  std::function<bool()> checked = {});
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  // Closing waits for the modal dialogs, which it ends first.
  void OnClose(wxCloseEvent& event);
  // Ends the open modal dialogs, whose loops run on this window's stack,
  // and runs `then` once they have returned; false when none was open.
  bool EndModalDialogsFirst(std::function<void()> then);
  // What closing and the end of the session share: automation refused,
  // companions asked to end, layout kept, documents closed, the back end
  // shut down.
  void ShutDownWindow();
  void OnTimer(wxTimerEvent& event);

  // The start-up steps of the start-up command and of the internal start.
  void OnStartupCommand();
  bool StartUp();
  // Opens the manual, or tells the user why it cannot be opened.
  void OpenHelp(DWORD context, UINT command);
  // The countdown before the computer is switched off after a cycle; one
  // at a time, none while a record is recording.
  void VerifyShutdown();
  // The add-device wizard and the settings sheet.
  void AddDevice();
  void ShowSettings();
  // The open dialog, then the chosen file as the document of its kind.
  void OpenFile();
  // The recent file of that place in their list, as its document.
  void OpenRecentFile(int index);
  // The active document window, once it lets itself close.
  void CloseActiveDocument();
  // The printer and its page settings that printing starts with.
  void SetUpPrinter();
  // The logged-in user's own password change.
  void ChangePassword();
  // The backup wizard is not part of this program: the command says so in
  // the message window.
  void RunBackup();
  // Responses of the automation server's XML host: with no server there
  // is no queue, and nothing to deliver.
  void DeliverXmlHostResponses();
  // Whether a record window's cycle is still running.
  bool IsRecording() const;
  // The record window in a new page (its document not attached yet).
  kelo::documents::CWindowRecord* MakeRecordWindow(CChildFrame& page);
  // An exported release to the document of its record, opened for it when
  // it is not open (and closed again when the record was released
  // already).
  ReleaseTaken TakeOverRelease(const CString& record_path, const kelo::corelib::CKeloStorage& release);
  kelo::documents::CWindowRecord* GetActiveRecordWindow() const;
  void InternalShutdown();
  void InternalStartup();
  void CloseAllDocuments();

  // What decides now which parts of the menus are built.
  kelo::menus::MenuConditions MenuConditionsNow() const;
  // Opens the list document of a template over a root storage.
  void OpenListDocument(UINT template_id, const kelo::corelib::CKeloStorage& root);
  CChildFrame* GetActiveDocument() const;
  void RefreshDeviceTree();
  void CreateDevices();
  void ConnectDevices();
  void DrainNewRecords();
  void LoadUserSettings();
  void ShowMainWindow();
  void TogglePane(const char* name);
  void FocusPane(const char* name);
  bool IsPaneShown(const char* name) const;
  void ResetLayout();
  void SaveLayout();
  bool LoadLayout();
  void UpdateUserIndicator();
  // The frame title, followed by " - " and the station name when the
  // profile names this work station.
  void UpdateTitle();

  kelo::app::CKeloApp& app_;
  wxAuiManager docks_;
  CMDIClient* mdi_client_ = nullptr;  // the document area, a child window
  wxAuiNotebook* client_ = nullptr;    // its pages
  // Before the documents: they leave it as they close.
  kelo::app::CManagerDocuments open_records_;
  std::unique_ptr<CFrameDocuments> documents_;
  std::unique_ptr<CFrameViewHost> view_host_;
  kelo::dialogs::CWindowDevice* device_window_ = nullptr;
  kelo::dialogs::CWindowMessage* message_window_ = nullptr;
  kelo::dialogs::CWindowDocuments* documents_window_ = nullptr;
  std::unique_ptr<wxTaskBarIcon> tray_;
  kelo::ui::CLogindPowerControl logind_;
  kelo::ui::IPowerControl* power_ = &logind_;
  wxTimer timer_;
  CModalDialogs modal_dialogs_;
  std::unique_ptr<CCallbackTimer> end_timer_;  // the close or end of the session once the modal dialogs have gone
  std::map<UINT, Command> commands_;
  kelo::menus::Menu main_menu_;
  std::map<UINT, kelo::menus::Menu> document_menus_;
  kelo::menus::Menu shown_menu_;
  kelo::corelib::CManagedObjectPtr<kelo::app::CHinterlandV71> hinterland_;
  CComPtr<IStream> message_stream_;
  bool flash_ = false;
  bool shutdown_after_cycle_ = false;
  bool verifying_ = false;
  bool closing_ = false;
  // Command handlers on the GUI thread's stack: the start-up's waits pump
  // events, and a close they let in must wait until the handler returns.
  int commands_running_ = 0;
  int idle_logout_minutes_ = 0;
  kelo::corelib::CManagedObjectPtr<kelo::app::CActiveHook> active_hook_;
  std::unique_ptr<CUserInputFilter> input_filter_;
  wxString default_layout_;
  wxString base_title_;
};

}  // namespace kelo::frame
