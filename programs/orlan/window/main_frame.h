// The assignment program's only top-level window: every view is a set of
// named panes of the pane manager, the message window follows the message
// log, and the menus switch the views. The instrument workflows' panes are
// stand-ins until those workflows exist; the instrument editor is the
// instrument workflows' own.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/html/htmlwin.h>
#include <wx/imaglist.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "programs/orlan/core/auth_provider.h"
#include "programs/orlan/core/message_log.h"
#include "programs/orlan/editor/instrument_notebook.h"
#include "programs/orlan/integration/job_server.h"
#include "programs/orlan/selection/instr_select_panel.h"
#include "programs/orlan/warnings/service_dialog.h"
#include "programs/orlan/window/gui_manager.h"
#include "programs/orlan/window/placeholder_panes.h"
#include "programs/orlan/window/query_grid.h"
#include "programs/orlan/window/rovu_switch.h"
#include "programs/orlan/window/start_page.h"
#include "programs/orlan/window/start_page_window.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan {

namespace selection {
class SelectableInstrumentList;
}  // namespace selection

enum MenuId {
  kIdLogout = wxID_HIGHEST + 100,
  kIdManageInstruments,
  kIdHomeScreen,
  kIdResetView,
  kIdMessageWindow,
  kIdInstrumentSelection,
  kIdDisplayImage,
  kIdCheckExpiry,
  kIdAuditTrail,
  kIdSettings,
  kIdIconReference,
};

inline constexpr char kProgramTitle[] = "Quorvane - KeloAssign plus - Sterile Goods Management";
inline constexpr int kInstrumentSelectionMode = 128;
// List mode 2 with the instrument and load switches.
inline constexpr int kSelectionCreateFlags = 210;
inline constexpr int kAuditRowLimit = 500;

struct MainFrameContext {
  MessageLog* log = nullptr;
  // Null while the databases are not open.
  const kelo::sqlite::Database* main_db = nullptr;
  std::string language_code = "EN";
  std::string program_folder;
  // Null: nobody can log in.
  AuthProvider* auth = nullptr;
  // How long a start-page login waits for its answer.
  int login_wait_ms = 5000;
  // The copies of the often-read tables; null: no copies, no notices.
  const kelo::sqlite::Database* memory_db = nullptr;
  // The task timer's ticks after the start-up tasks ran.
  int task_tick_ms = 1000;
  // The maker's home page: the setting "/Application/HomePage".
  std::string home_page = "https://www.quorvane.example";
  // The installation's resource archive (its about page); may be empty.
  std::string resource_archive;
  // Where the job server listens; empty: no server, so no label is printed
  // and no release result taken.
  std::filesystem::path job_folder;
  // Stores a poked release result; null: the results are dropped (logged).
  ReleaseStore release_store;
  // The label program's folder ("BaseAppPath").
  std::string label_program_folder;
  // Where the RoVu switch is read; null: it stays off.
  std::function<RovuSwitch()> read_rovu;
  // The data folder ("BaseDataPath"): instrument documents go below it.
  std::filesystem::path data_folder;
};

class LogList;
class OrlanStatusBar;
class PicturePane;

class MainFrame : public wxFrame {
 public:
  explicit MainFrame(MainFrameContext context);
  ~MainFrame() override;
  MainFrame(const MainFrame&) = delete;
  MainFrame& operator=(const MainFrame&) = delete;

  void ShowHome();
  void ShowInstrumentView(const std::string& argument);
  void ToggleLogPane();
  void ResetView();
  void ShowAuditTrail();
  // The expiry warning, modeless; at start-up when "ExpiryWarnActive" is 1.
  void OpenExpiryWarning();
  // The settings dialog, modal.
  void OpenSettings();
  // The one opened last while it is open, else null.
  warnings::CServiceDlg* expiry_dialog() { return expiry_dialog_.get(); }
  // A new entry of the message log: the message window shows it.
  void FollowLog();

  CGuiManager& panes() { return panes_; }
  editor::IntrumentAuiNotebook& instrument_notebook() const { return *instrument_notebook_; }
  selection::InstrSelectPanel& instrument_selection() { return *instrument_selection_; }
  selection::SelectableInstrumentList& instrument_list() { return *instrument_list_; }
  QueryGridPanel& audit_grid() { return *audit_grid_; }
  PicturePane& picture_pane() { return *picture_pane_; }
  OrlanStatusBar& status_bar() { return *status_bar_; }
  bool IsMenuChecked(int id) const;
  bool IsMenuEnabled(int id) const;

  // The start page's login with the fields' texts; the answer arrives on
  // the GUI thread. While one is pending a second sends only what the
  // provider takes, and the wait is not started again.
  void LoginFromStartPage();
  void Logout();
  StartPageForm start_page_form() const { return start_page_form_; }
  StartPageWindow& start_page() { return *start_page_; }
  int login_waits_started() const { return login_waits_started_; }
  // The timer's start-up tasks ran.
  bool startup_done() const { return startup_done_; }
  // The window closes on the fourth tick after.
  void StartCloseCountdown() { close_countdown_ = 5; }
  int instrument_reloads() const { return instrument_reloads_; }
  // The RoVu switch read again; the instrument page's material control
  // follows it. Kept as it was when it cannot be read (logged).
  void ReadRovuState();
  bool rovu_active() const { return rovu_active_; }
  // The instruments' state icons come from the second list (ICON_SET 2).
  bool second_icon_list() const { return second_icon_list_; }
  // The status image list of the current icon set, which every hosted list
  // and editor draws its state icons from; null when none was found.
  wxImageList* status_icons() const;
  // Every list of instruments queries again.
  void RequeryInstrumentLists();
  // Null when it did not start, and from the window's close on.
  JobServer* job_server() { return job_server_.get(); }
  // The floating instrument editor of a notice, null while none is open.
  editor::IntrumentAuiNotebook* FloatingEditor(const std::string& pane);

 private:
  void BuildMenuBar();
  void BuildPanes();
  void AddCentrePane(wxWindow* window, const std::string& name, const wxString& caption);
  void FollowPaneChecks();
  void OpenManual(bool icon_reference);
  void OpenHomePage();
  void OnMenu(wxCommandEvent& event);
  void OnPaneClose(wxAuiManagerEvent& event);
  void OnLinkClicked(wxHtmlLinkEvent& event);
  void RunPageCommand(const std::string& command);
  void ReplaceStartPage(StartPageForm form);
  StartPageValues PageValues(StartPageForm form) const;
  void OnLoginAnswer(std::uint64_t request, const LoginResult& result);
  void OnLoginWaitOver(wxTimerEvent& event);
  void EnableUserMenus(bool logged_in);
  void OnNotice(wxCommandEvent& notice);
  void OpenFloatingEditor(const std::string& pane, const wxString& caption, int mode, long instrument_id);
  void TakeLoginUser(const wxCommandEvent& notice);
  editor::EditorServices EditorServicesFor(const std::string& pane);
  void LoadStatusIcons();
  void OpenEditorLogin();
  void ShowInstrumentNotice(long instrument_id);
  // A row of an instrument list activated ("ILIST": a double click or
  // Enter) or asked for by its menu ("ILISTA": "Display instrument").
  void OnListItemActivated(wxListEvent& event);
  void OnTaskTick(wxTimerEvent& event);
  void RunStartupTasks();
  void HandleNotices();
  void LogTaskFailure(const std::string& failure);
  void OpenAuditEntry(QueryGridPanel& grid, const AuditEntryKey& key);
  void SetDefaultIcons();
  void StartJobServer();
  void PrintLabel(long instrument_id, const wxString& table);
  void OnCloseWindow(wxCloseEvent& event);

  MainFrameContext context_;
  CGuiManager panes_;
  wxString default_perspective_;
  LogList* log_list_ = nullptr;
  StartPageWindow* start_page_ = nullptr;
  StartPageForm start_page_form_ = StartPageForm::kLoggedOut;
  wxTimer login_wait_;
  bool login_pending_ = false;
  std::uint64_t last_request_ = 0;
  std::uint64_t pending_request_ = 0;
  int login_waits_started_ = 0;
  wxTimer task_timer_;
  bool startup_done_ = false;
  int close_countdown_ = -1;
  long ticks_ = 0;
  int instrument_reloads_ = 0;
  bool second_icon_list_ = false;
  bool rovu_active_ = false;
  editor::IntrumentAuiNotebook* instrument_notebook_ = nullptr;
  selection::InstrSelectPanel* instrument_selection_ = nullptr;
  selection::SelectableInstrumentList* instrument_list_ = nullptr;
  QueryGridPanel* audit_grid_ = nullptr;
  PicturePane* picture_pane_ = nullptr;
  OrlanStatusBar* status_bar_ = nullptr;
  std::unique_ptr<JobServer> job_server_;
  // The status image lists of ICON_SET 1 and 2; null when none was found.
  std::unique_ptr<wxImageList> status_icons_a_;
  std::unique_ptr<wxImageList> status_icons_b_;
  // The message window's level icons; null when none was found.
  std::unique_ptr<wxImageList> log_icons_;
  wxWeakRef<warnings::CServiceDlg> expiry_dialog_;
};

}  // namespace kelo::orlan
