/*
 * Runs the main window: it builds the docked panes and menus, and turns menu commands, start page
 * links, notices and timer ticks into changes of those panes. The constructor only prepares the
 * window; the first ticks with both databases present load the temporary tables and fill the
 * instrument list, and later ticks pick up table changes. A login starts on the start page, is
 * checked on another thread and comes back as a queued call that swaps the page and unlocks menus.
 * The lists and editors report back through PostNotice, which OnNotice sorts by code. Pane
 * visibility lives in the AUI manager, and the View menu's check marks are derived from it.
 */
#include "programs/orlan/window/main_frame.h"

#include <wx/datetime.h>
#include <wx/filesys.h>
#include <wx/intl.h>
#include <wx/utils.h>
#include <wx/menu.h>

#include <filesystem>

#include "programs/orlan/core/instrument_files.h"
#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/core/resources.h"
#include "programs/orlan/core/text_helpers.h"
#include "programs/orlan/integration/instrument_label.h"
#include "programs/orlan/selection/selectable_list.h"
#include "programs/orlan/settings/settings_dialog.h"
#include "programs/orlan/warnings/expiry_query.h"
#include "programs/orlan/window/about_box.h"
#include "programs/orlan/window/audit_entry_dialog.h"
#include "programs/orlan/window/log_list.h"
#include "programs/orlan/window/login_dialog.h"
#include "programs/orlan/window/notifications.h"
#include "programs/orlan/window/picture_pane.h"
#include "programs/orlan/window/status_bar.h"
#include "programs/orlan/window/status_icons.h"
#include "programs/orlan/window/tree_list.h"
#include "programs/orlan/window/timer_tasks.h"
#include "programs/orlan/window/view_commands.h"
#include "kits/companion/data/data_log.h"
#include "kits/companion/launcher/program_launcher.h"
#include "kits/companion/label/print_queue.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/translation.h"

namespace kelo::orlan {

namespace {

// The AUI manager finds panes by these names, and the saved layout refers to them too, so a pane
// that is replaced has to keep its name. The New, Edit and Show panes exist only while such an
// editor is open.
constexpr char kLogPane[] = "LogPane";
constexpr char kWelcomePane[] = "WelcomePane";
constexpr char kPicturePane[] = "IntrPicPane";
constexpr char kAuditPane[] = "AuditPanel";
constexpr char kDocumentPane[] = "CommonDocumentPane";
constexpr char kInstrumentList[] = "InstrumentList";
constexpr char kInstrumentPane[] = "InstrumentPane";
constexpr char kTreeOne[] = "StdTreeOne";
constexpr char kTreeTwo[] = "StdTreeTwo";
constexpr char kNewInstrumentPane[] = "NewInstrumentPane";
constexpr char kEditInstrumentPane[] = "EditInstrumentPane";
constexpr char kShowInstrumentPane[] = "ShowInstrumentPane";

constexpr int kLevelLoginFailed = 201;
// Tick length until the startup tasks have run; RunStartupTasks then restarts the timer with the
// context's own interval.
constexpr int kStartupTickMs = 50;
constexpr int kLevelLogin = 204;
constexpr int kLevelScreenError = 1001;
constexpr char kCommandPrefix[] = "cmd:";

// Shared by BuildPanes and ReplaceStartPage, so that each new start page takes the same name and
// place as the one before it.
wxAuiPaneInfo WelcomePaneInfo() {
  return wxAuiPaneInfo()
      .Name(kWelcomePane)
      .Caption(_("Welcome"))
      .Centre()
      .Layer(1)
      .Position(1)
      .MinSize(250, 250)
      .MaxSize(300, 300)
      .CloseButton(false)
      .MaximizeButton(false);
}

// The format must hold two %s, and both take the same user: "Login: %s@%s" with "anna" gives
// "Login: anna@anna" where no translation changes it.
std::string UserAtUser(const char* format, const std::string& user) {
  return wxString::Format(kelo::ui::Tr(format), wxString::FromUTF8(user), wxString::FromUTF8(user))
      .ToStdString(wxConvUTF8);
}

// The text after "cmd:" in any letter case; empty for another link.
std::string PageCommand(const std::string& link) {
  // "CMD:Login" passes the comparison and yields "Login", while a bare "cmd:" is no longer than
  // the prefix and yields nothing. The command keeps its letter case, which RunPageCommand then
  // compares exactly.
  const std::string prefix(kCommandPrefix);
  if (link.size() <= prefix.size()) return {};
  if (!wxString::FromUTF8(link.substr(0, prefix.size())).IsSameAs(prefix, false)) return {};
  return link.substr(link.find(':') + 1);
}

wxMenu* FileMenu() {
  auto* menu = new wxMenu;
  // Disabled until a login; EnableUserMenus switches this entry together with the others that need
  // a user.
  menu->Append(kIdLogout, _("Logout user"))->Enable(false);
  menu->AppendSeparator();
  menu->Append(wxID_EXIT, _("&Close\tAlt+F4"), "\"" + _("KeloAssign plus - Close") + "\"");
  return menu;
}

wxMenu* EditMenu() {
  auto* menu = new wxMenu;
  menu->Append(kIdManageInstruments, _("Manage instruments"))->Enable(false);
  return menu;
}

wxMenu* ViewMenu() {
  auto* menu = new wxMenu;
  menu->Append(kIdHomeScreen, _("Home screen"), "\"" + _("back to home screen") + "\"");
  menu->Append(kIdResetView, _("Reset view"), "\"" + _("Resets the window layout to the default value") + "\"");
  menu->AppendSeparator();
  menu->AppendCheckItem(kIdMessageWindow, _("Message window"));
  menu->AppendCheckItem(kIdInstrumentSelection, _("Instrument selection"))->Enable(false);
  menu->AppendCheckItem(kIdDisplayImage, _("Display image"))->Enable(false);
  menu->AppendSeparator();
  menu->Append(kIdCheckExpiry, _("Check expiration date"));
  return menu;
}

wxMenu* ExtrasMenu() {
  auto* menu = new wxMenu;
  menu->Append(kIdAuditTrail, _("Audit Trail"))->Enable(false);
  menu->AppendSeparator();
  menu->Append(kIdSettings, _("Settings"));
  return menu;
}

wxMenu* HelpMenu() {
  auto* menu = new wxMenu;
  menu->Append(wxID_HELP, _("KeloAssign plus - Help"));
  menu->AppendSeparator();
  menu->Append(kIdIconReference, _("KeloAssign plus - quick reference used icons"));
  menu->AppendSeparator();
  const wxString about = _("About KeloAssign plus - sterile goods management ...");
  menu->Append(wxID_ABOUT, about, about);
  return menu;
}

// Common start for centre panes, hidden at first. Callers chain further settings, and a later call
// replaces an earlier one, as Layer(0) does for the second tree.
wxAuiPaneInfo CentrePane(const std::string& name, const wxString& caption) {
  return wxAuiPaneInfo().Name(name).Caption(caption).Centre().Layer(1).Position(1).Hide();
}

}  // namespace

// The order matters. Users are loaded before the start page lists them, the manager gets its
// window before panes are added, and icons are loaded before the lists that take them. The timer
// starts last, when everything a tick touches has been built.
MainFrame::MainFrame(MainFrameContext context)
    : wxFrame(nullptr, wxID_ANY, _(kProgramTitle), wxDefaultPosition, wxSize(1024, 750), wxDEFAULT_FRAME_STYLE,
              "frame"),
      context_(std::move(context)),
      login_wait_(this),
      task_timer_(this) {
  if (context_.auth != nullptr && context_.main_db != nullptr) {
    if (!context_.auth->LoadUsers(context_.main_db)) LogAtLevel(kelo::controller::data::kLevelError, "EWP1: Can not display user list");
  }
  SetMinSize(wxSize(800, 600));
  BuildMenuBar();
  status_bar_ = kelo::ui::MakeChildWindow<OrlanStatusBar>(this, [this] { ShowHome(); });
  SetStatusBar(status_bar_);
  status_bar_->SetStateText(context_.main_db != nullptr ? _("Database ready") : _("Database not ready"));
  panes_.SetManagedWindow(this);
  LoadStatusIcons();
  BuildPanes();
  panes_.SetFlags(panes_.GetFlags() | wxAUI_MGR_ALLOW_ACTIVE_PANE | wxAUI_MGR_RECTANGLE_HINT);
  panes_.Update();
  Centre();
  // Saved while the welcome pane alone is visible, so this is the layout that ResetView returns
  // to.
  default_perspective_ = panes_.SavePerspective();
  Bind(wxEVT_MENU, &MainFrame::OnMenu, this);
  Bind(wxEVT_AUI_PANE_CLOSE, &MainFrame::OnPaneClose, this);
  Bind(wxEVT_HTML_LINK_CLICKED, &MainFrame::OnLinkClicked, this);
  // Bound on the frame by the field's id, because the field goes with its start page; the binding
  // therefore still holds after ReplaceStartPage.
  Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { LoginFromStartPage(); }, kPasswordFieldId);
  // The login wait and the task tick are both wxEVT_TIMER events of this frame, and the timer ids
  // keep them apart.
  Bind(wxEVT_TIMER, &MainFrame::OnLoginWaitOver, this, login_wait_.GetId());
  Bind(wxEVT_ORLAN_NOTIFY, &MainFrame::OnNotice, this);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &MainFrame::OnListItemActivated, this);
  Bind(wxEVT_TIMER, &MainFrame::OnTaskTick, this, task_timer_.GetId());
  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnCloseWindow, this);
  StartJobServer();
  task_timer_.Start(kStartupTickMs);
}

// An empty job folder means that no server is wanted. The server is stored in the member only once
// it listens, so job_server_ is null in both other cases and PrintLabel hands that null on.
void MainFrame::StartJobServer() {
  if (context_.job_folder.empty()) return;
  ReleaseStore store = context_.release_store;
  // Without a store from the context, a release result is logged and dropped, so the server still
  // has something to call.
  if (!store) store = [](const std::u16string&) { LogAtLevel(kJobLogLevel, "Release result not stored: no database"); };
  auto server = std::make_unique<JobServer>(std::move(store),
                                            [](int level, const std::string& text) { LogAtLevel(level, text); });
  if (!server->Listen(context_.job_folder)) {
    LogAtLevel(kelo::controller::data::kLevelError,
               _("The job server did not start: no labels are printed and no releases taken").ToStdString(wxConvUTF8));
    return;
  }
  job_server_ = std::move(server);
}

void MainFrame::OnCloseWindow(wxCloseEvent& event) {
  // The label program and the release dialog must not reach a window that
  // goes; the server's socket goes with it.
  job_server_.reset();
  // Skipping lets the toolkit's own close handling go on and destroy the frame.
  event.Skip();
}

void MainFrame::PrintLabel(long instrument_id, const wxString& table) {
  const ProgramStart start = [](const std::string& program, const std::vector<std::string>& arguments) {
    return kelo::app::CurrentProgramLauncher().StartCompanion(program, arguments);
  };
  const JobLog log = [](int level, const std::string& text) { LogAtLevel(level, text); };
  if (!PrintInstrumentLabel(job_server_.get(), context_.main_db, static_cast<int>(instrument_id),
                            table.ToStdString(wxConvUTF8), context_.label_program_folder, start, log)) {
    wxLogError(_("Label print error"));
  }
}

void MainFrame::OnTaskTick(wxTimerEvent&) {
  // A countdown of -1 is off. From 3, the first tick makes it 2, and the second makes it 1 and
  // closes the window in that same tick; a countdown set to 1 closes on the next tick.
  if (close_countdown_ != -1) {
    if (close_countdown_ > 1) --close_countdown_;
    if (close_countdown_ == 1) {
      task_timer_.Stop();
      Close();
      return;
    }
  }
  if (!startup_done_ && context_.main_db != nullptr && context_.memory_db != nullptr) RunStartupTasks();
  // The counter is tested first, so it advances on each tick that gets this far, even before
  // startup is done. Notices are thus handled on every second tick.
  if (ticks_++ % 2 == 1 && startup_done_) HandleNotices();
}

void MainFrame::RunStartupTasks() {
  // Set before the work, so a failing task is logged once and not tried again on each tick. The
  // flag also tells HandleNotices that both databases are there, since this method runs only when
  // neither pointer is null.
  startup_done_ = true;
  const TaskOutcome loaded = LoadTempTables(*context_.main_db, *context_.memory_db);
  if (!loaded.ok) LogTaskFailure(loaded.failure);
  // What was noticed before this start is in the copies just made.
  const Notices stale = TakeNotices(*context_.main_db);
  if (!stale.outcome.ok) LogTaskFailure(stale.outcome.failure);
  start_page_->SetUserText("      " + _("Please select ...").ToStdString(wxConvUTF8));
  LogAtLevel(kelo::controller::data::kLevelInfo, _("Init complete").ToStdString(wxConvUTF8));
  // Starting a running timer again replaces its interval, which ends the short startup ticks.
  task_timer_.Start(context_.task_tick_ms);
  ReadRovuState();
  // Comes before the list gets its icons, because status_icons() chooses by the flag that is set
  // here.
  SetDefaultIcons();
  // ICON_SET may have chosen the other list.
  instrument_list_->SetStatusIcons(status_icons());
  instrument_list_->EnableQueries();
  instrument_list_->RequeryList();
  if (warnings::WarningAtStart()) OpenExpiryWarning();
}

// A renamed user field goes to the window as its notice 816.
void MainFrame::OpenSettings() {
  settings::SettingsContext context;
  context.db = context_.main_db;
  context.language = context_.language_code;
  context.printers = kelo::label::PrinterChoices();
  context.log = [](int level, const std::string& text) { LogAtLevel(level, text); };
  // The new name takes the same way as other notices: OnNotice receives it and, while the
  // instrument pane is shown, changes the caption in the docked view.
  context.user_field_renamed = [this](int field, const std::string& name) {
    PostNotice(*this, kNoticeInstrumentPage, field, name);
  };
  auto dialog = kelo::ui::MakeTopLevelWindow<settings::CSettingsDlg>(this, wxID_ANY, _(settings::kSettingsTitle),
                                                                     std::move(context));
  dialog->ShowModal();
}

// Modeless and the toolkit's once shown: it destroys itself when closed.
void MainFrame::OpenExpiryWarning() {
  auto dialog = kelo::ui::MakeTopLevelWindow<warnings::CServiceDlg>(
      this, wxID_ANY, _(warnings::kExpiryDialogTitle), context_.main_db,
      [](int level, const std::string& text) { LogAtLevel(level, text); }, status_icons());
  dialog->Show();
  expiry_dialog_ = dialog.release();
}

// A failed read keeps the previous state and logs the reason. The docked view is told in either
// case, because it was built before this ran; editors opened later get the flag from
// EditorServicesFor.
void MainFrame::ReadRovuState() {
  if (context_.read_rovu) {
    const RovuSwitch rovu = context_.read_rovu();
    if (rovu.active) {
      rovu_active_ = *rovu.active;
    } else {
      wxLogError("%s", _("Can not read ROVU activity state") + " : " + wxString::FromUTF8(rovu.failure));
    }
  }
  instrument_notebook_->SetErpActive(rovu_active_);
}

void MainFrame::SetDefaultIcons() {
  const StateIconOutcome icon = SetDefaultStateIcon(*context_.main_db);
  // On a database error the method returns before the assignment, so the icon list chosen so far
  // stays in use. An unchanged setting is logged too, but its choice is still taken over.
  if (!icon.outcome.ok) {
    LogAtLevel(kLevelScreenError,
               _("Can not initialize default icons. Dabase error!").ToStdString(wxConvUTF8) + " " + icon.outcome.failure);
    return;
  }
  if (icon.unchanged) LogAtLevel(kLevelScreenError, _("Can not set default icons. Dabase error!").ToStdString(wxConvUTF8));
  second_icon_list_ = icon.second_list;
}

// Needs both databases, which startup_done_ guarantees to its caller. Even when taking the notices
// fails, the tables that did come back are worked through.
void MainFrame::HandleNotices() {
  const Notices notices = TakeNotices(*context_.main_db);
  if (!notices.outcome.ok) LogTaskFailure(notices.outcome.failure);
  for (const std::string& table : notices.tables) {
    const wxString name = wxString::FromUTF8(table);
    if (name.IsSameAs("tblInstruments", false)) {
      wxBusyCursor busy;
      // The table is copied into the memory database before the list is queried again, so that the
      // list can see the change. A failed copy is logged, and the requery still follows.
      const TaskOutcome copied = CopyTempTable(*context_.main_db, *context_.memory_db, "tblInstruments");
      if (!copied.ok) LogTaskFailure(copied.failure);
      ++instrument_reloads_;
      instrument_list_->RequeryList();
      LogAtLevel(kelo::controller::data::kLevelInfo, _("Update instruments table").ToStdString(wxConvUTF8));
    }
    if ((name.IsSameAs("tblUser", false) || name.IsSameAs("tblUsers", false)) && context_.auth != nullptr &&
        context_.auth->CheckUserStillActive(context_.main_db)) {
      status_bar_->SetUserText(_("no user logged in"));
    }
  }
}

void MainFrame::LogTaskFailure(const std::string& failure) {
  LogAtLevel(kelo::controller::data::kLevelError, failure);
}

MainFrame::~MainFrame() {
  // A check still running would answer a window that is gone.
  if (context_.auth != nullptr) context_.auth->WaitForLogin();
  // The manager has to let go of its window before that window is destroyed, as wxAuiManager
  // requires.
  panes_.UnInit();
}

// Has to run before a method that shows panes or switches menu entries, because those use
// GetMenuBar() without a test for null.
void MainFrame::BuildMenuBar() {
  auto* bar = new wxMenuBar;
  bar->Append(FileMenu(), _("File"));
  bar->Append(EditMenu(), _("&Edit"));
  bar->Append(ViewMenu(), _("View"));
  bar->Append(ExtrasMenu(), _("Extras"));
  bar->Append(HelpMenu(), _("Help"));
  SetMenuBar(bar);
}

void MainFrame::BuildPanes() {
  log_list_ = kelo::ui::MakeChildWindow<LogList>(this, *context_.log);
  // SetImageList leaves ownership with the frame, unlike AssignImageList. Without loaded icons the
  // pointer is null and the list is left without images.
  if (log_icons_) log_list_->SetImageList(log_icons_.get(), wxIMAGE_LIST_SMALL);
  panes_.AddNamedPane(log_list_, wxAuiPaneInfo()
                                     .Name(kLogPane)
                                     .Caption(_("Message window"))
                                     .Bottom()
                                     .MinSize(350, 180)
                                     .MaxSize(550, 580)
                                     .CloseButton(true)
                                     .MaximizeButton(false)
                                     .Hide());
  start_page_ = kelo::ui::MakeChildWindow<StartPageWindow>(this);
  start_page_->SetPage(wxString::FromUTF8(BuildStartPage(PageValues(StartPageForm::kLoggedOut))));
  panes_.AddNamedPane(start_page_, WelcomePaneInfo());
  picture_pane_ = kelo::ui::MakeChildWindow<PicturePane>(this, "PicturePane");
  panes_.AddNamedPane(picture_pane_,
                      wxAuiPaneInfo().Name(kPicturePane).Caption(_("Image")).Bottom().MinSize(150, 180).MaxSize(550, 580).CloseButton(true).Hide());
  audit_grid_ = kelo::ui::MakeChildWindow<QueryGridPanel>(this, context_.main_db, true, "odbcGridPanel");
  // The grid owns its interpreter, and the interpreter calls back with the key of an entry, for
  // which OpenAuditEntry opens a dialog.
  audit_grid_->SetInterpreter(std::make_unique<AuditInterpreter>(
      *audit_grid_, [this](QueryGridPanel& grid, const AuditEntryKey& key) { OpenAuditEntry(grid, key); }));
  AddCentrePane(audit_grid_, kAuditPane, _("AuditTrail"));
  AddCentrePane(kelo::ui::MakeChildWindow<QueryGridPanel>(this, context_.main_db, false, "odbcGridPanel"), kDocumentPane, _("Documents"));
  // The panel gets a function that makes its list, and instrument_list_ is set inside that
  // function. The frame can therefore use the pointer only after the panel has called it.
  instrument_selection_ = kelo::ui::MakeChildWindow<selection::InstrSelectPanel>(
      this, wxID_ANY, [this](wxWindow* parent, int flags) {
        lists::ListServices services;
        services.db = context_.main_db;
        // These are the icons known while the window is being built. The stored choice is read
        // later, and RunStartupTasks then sets the list's icons again.
        services.icons = status_icons();
        services.log = [](int level, const std::string& text) { LogAtLevel(level, text); };
        services.notify = [this](int code, std::int64_t id, const std::string& text) {
          PostNotice(*this, code, static_cast<long>(id), text);
        };
        instrument_list_ = kelo::ui::MakeChildWindow<selection::SelectableInstrumentList>(parent, services, flags);
        // One object fills both members: it is the window to lay out and also the list to work
        // with.
        return selection::SelectionListWindow{instrument_list_, instrument_list_};
      });
  instrument_selection_->CreateControls(kSelectionCreateFlags);
  panes_.AddNamedPane(instrument_selection_, wxAuiPaneInfo().Name(kInstrumentList).Caption(_("Instruments")).Left().MinSize(220, 250).Layer(1).Position(1).CloseButton(true).MaximizeButton(true).Hide());
  // The empty pane name marks the docked view: EditorServicesFor then gives it no close_pane
  // function.
  instrument_notebook_ = kelo::ui::MakeChildWindow<editor::IntrumentAuiNotebook>(
      this, editor::EditorMode::kView, EditorServicesFor({}), editor::kNotebookStyle);
  instrument_notebook_->CreateControls();
  panes_.AddNamedPane(instrument_notebook_, wxAuiPaneInfo().Name(kInstrumentPane).CenterPane().Layer(1).Position(1).Hide());
  panes_.AddNamedPane(kelo::ui::MakeChildWindow<StdTreePanel>(this, "Selection"),
                      CentrePane(kTreeOne, _("Choice")).MinSize(350, 250).CaptionVisible(true).PaneBorder(true).CloseButton(false).MaximizeButton(false));
  panes_.AddNamedPane(kelo::ui::MakeChildWindow<StdTreePanel>(this, "Selection"),
                      CentrePane(kTreeTwo, _("Choice 2")).Layer(0).MinSize(350, 250).CloseButton(false).MaximizeButton(false));
}

// A snapshot for one page: the user names and the login are read now, so a change shows only after
// the page is built again. Without an auth provider the user values keep their defaults.
StartPageValues MainFrame::PageValues(StartPageForm form) const {
  StartPageValues values;
  values.form = form;
  values.year = wxDateTime::Now().Format("%Y").ToStdString();
  // The prefix ends in "#zip:", the form in which wxFileSystem addresses a member of an archive,
  // so a picture's name can simply be appended to it.
  if (!context_.resource_archive.empty())
    values.picture_prefix =
        wxFileSystem::FileNameToURL(wxString::FromUTF8(context_.resource_archive)).ToStdString(wxConvUTF8) + "#zip:";
  if (context_.auth != nullptr) {
    values.users_ready = context_.auth->HasUsers();
    values.user_names = context_.auth->UserNames();
    values.logged_in_user = context_.auth->user_name();
  }
  return values;
}

void MainFrame::ReplaceStartPage(StartPageForm form) {
  StartPageWindow* previous = start_page_;
  // Detached before it is destroyed, or the manager would keep a pointer to a window that is gone.
  // Text typed into the old page goes with it, and start_page_ points to a new object afterwards,
  // so callers must set text or focus after this call.
  panes_.DetachPane(previous);
  previous->Destroy();
  start_page_ = kelo::ui::MakeChildWindow<StartPageWindow>(this);
  start_page_->SetPage(wxString::FromUTF8(BuildStartPage(PageValues(form))));
  start_page_form_ = form;
  panes_.AddNamedPane(start_page_, WelcomePaneInfo());
  ShowHome();
}

void MainFrame::OnLinkClicked(wxHtmlLinkEvent& event) {
  const std::string command = PageCommand(event.GetLinkInfo().GetHref().ToStdString(wxConvUTF8));
  // An ordinary link is skipped, which leaves it to the toolkit's own handling.
  if (command.empty()) {
    event.Skip();
    return;
  }
  RunPageCommand(command);
}

// Names are compared exactly, and an unknown command does nothing. "NewInstrument" is passed on as
// the argument from which ShowInstrumentView derives the instrument to select.
void MainFrame::RunPageCommand(const std::string& command) {
  if (command == "Instruments") ShowInstrumentView({});
  if (command == "NewInstrument") ShowInstrumentView(command);
  if (command == "EndProgram") Close();
  if (command == "Help") OpenManual(false);
  if (command == "Login") LoginFromStartPage();
  if (command == "Logout") Logout();
  if (command == "LinkHome") OpenHomePage();
}

void MainFrame::OpenHomePage() {
  if (!kelo::app::CurrentProgramLauncher().StartCompanion("xdg-open", {context_.home_page})) {
    wxLogWarning(_("The browser could not be started."));
  }
}

void MainFrame::LoginFromStartPage() {
  if (context_.auth == nullptr) return;
  // Pressing again while a login is pending does not restart the wait, so the time runs from the
  // first press.
  if (!login_pending_) {
    login_wait_.StartOnce(context_.login_wait_ms);
    ++login_waits_started_;
    login_pending_ = true;
  }
  const std::uint64_t request = ++last_request_;
  // As in the log-in dialog: the check's thread only queues the answer; the
  // frame waits for the check before it goes and drops what it queued.
  const bool sent = context_.auth->Login(start_page_->UserText(), start_page_->PasswordText(), false,
                                          [this, request](const LoginResult& result) {
                                            CallAfter([this, request, result] { OnLoginAnswer(request, result); });
                                          });
  // A second press that is sent moves the pending number from 1 to 2, and answer 1 is then treated
  // as late. A refused one leaves the earlier request pending. The number is set before its answer
  // can be handled, since CallAfter runs only once this method is over.
  if (sent) pending_request_ = request;
}

void MainFrame::OnLoginAnswer(std::uint64_t request, const LoginResult& result) {
  if (!login_pending_ || request != pending_request_) {
    // A late answer: the check logged its user in, which nobody waits for.
    if (result.ok() && start_page_form_ != StartPageForm::kLoggedIn) context_.auth->Logout();
    return;
  }
  login_wait_.Stop();
  login_pending_ = false;
  pending_request_ = 0;
  if (!result.ok()) {
    LogAtLevel(kLevelLoginFailed, UserAtUser("Login failed: %s@%s", result.answer_user));
    // No contact and no reply lead to the time-out page; other failures lead to the wrong password
    // page.
    const bool unanswered =
        result.kind == LoginResult::Kind::kNotReached || result.kind == LoginResult::Kind::kSilence;
    ReplaceStartPage(unanswered ? StartPageForm::kTimeOut : StartPageForm::kWrongPassword);
    return;
  }
  const std::string user = context_.auth->user_name();
  LogAtLevel(kLevelLogin, UserAtUser("Login: %s@%s", user));
  status_bar_->SetUserText(_("User: ") + wxString::FromUTF8(user));
  // The provider already holds the user here, so PageValues can put the name on the new page.
  // Focus is set after the replacement because the old window no longer exists.
  ReplaceStartPage(StartPageForm::kLoggedIn);
  EnableUserMenus(true);
  start_page_->SetFocus();
}

void MainFrame::OnLoginWaitOver(wxTimerEvent&) {
  // Ignores a timer event that was still queued when the answer arrived. After a real time-out,
  // login_pending_ is false and a late success is undone in OnLoginAnswer.
  if (!login_pending_) return;
  wxLogError(_("Login timeout."));
  login_pending_ = false;
  pending_request_ = 0;
  ReplaceStartPage(StartPageForm::kTimeOut);
}

void MainFrame::Logout() {
  if (context_.auth == nullptr) return;
  // The name is read before the provider logs out, since the log line needs it. The page is
  // rebuilt after the logout, and its user text is set last because it belongs to the new page.
  const std::string user = context_.auth->user_name();
  LogAtLevel(kLevelLogin, UserAtUser("Logout: %s@%s", user));
  context_.auth->Logout();
  status_bar_->SetUserText(_("no user logged in"));
  ReplaceStartPage(StartPageForm::kLoggedOut);
  start_page_->SetUserText("      " + _("Please select ...").ToStdString(wxConvUTF8));
  EnableUserMenus(false);
}

void MainFrame::EnableUserMenus(bool logged_in) {
  wxMenuBar* bar = GetMenuBar();
  for (const int id : {kIdLogout, kIdManageInstruments, kIdInstrumentSelection, kIdDisplayImage, kIdAuditTrail}) {
    bar->Enable(id, logged_in);
  }
  // Settings stays available with or without a user, so it is outside the loop.
  bar->Enable(kIdSettings, true);
}

bool MainFrame::IsMenuEnabled(int id) const {
  const wxMenuItem* item = GetMenuBar()->FindItem(id);
  return item != nullptr && item->IsEnabled();
}

void MainFrame::AddCentrePane(wxWindow* window, const std::string& name, const wxString& caption) {
  panes_.AddNamedPane(window, CentrePane(name, caption).CloseButton(false).MaximizeButton(false));
}

void MainFrame::ShowHome() {
  panes_.ShowPanes({kWelcomePane});
  panes_.Update();
  FollowPaneChecks();
}

void MainFrame::ShowInstrumentView(const std::string& argument) {
  panes_.ShowPanes({kInstrumentPane, kPicturePane});
  // The list is put back at the left on each call, so a place the user had moved it to does not
  // last beyond the next opening of this view.
  panes_.GetPane(kInstrumentList).Show().Left().Layer(1).Row(1).Position(0);
  instrument_selection_->UpdateControls(kInstrumentSelectionMode);
  panes_.Update();
  FollowPaneChecks();
  // When the argument yields no id, the docked view is not asked to select anything and keeps what
  // it shows.
  if (const std::optional<long> id = ReinitInstrumentId(argument)) instrument_notebook_->SelectInstrument(*id, true, true);
}

void MainFrame::ToggleLogPane() {
  const bool shown = !panes_.IsPaneShown(kLogPane);
  panes_.SetPaneShown(kLogPane, shown);
  context_.log->SetWindowShown(shown);
  panes_.Update();
  FollowPaneChecks();
}

void MainFrame::ResetView() {
  // Has to be read before the default layout is loaded, because that layout hides the instrument
  // pane.
  const bool instruments_shown = panes_.IsPaneShown(kInstrumentPane);
  panes_.LoadPerspective(default_perspective_, true);
  FollowPaneChecks();
  if (instruments_shown) {
    // Reopening is posted as a menu event, so it runs after this handler has finished and passes
    // through the same path as the user's own command.
    wxCommandEvent again(wxEVT_MENU, kIdManageInstruments);
    wxPostEvent(this, again);
  }
}

void MainFrame::ShowAuditTrail() {
  if (context_.main_db == nullptr) return;
  const AuditQuery query = ReadAuditQuery(*context_.main_db, context_.language_code);
  if (!query.failure.ok()) {
    LogAtLevel(kelo::controller::data::kLevelError, _("Audittrail database error: ").ToStdString(wxConvUTF8) +
                                                       std::to_string(query.failure.primary()) + ":" +
                                                       query.failure.message);
    return;
  }
  // No query and no failure ends quietly without touching the panes. The audit pane comes up only
  // when there is something to run.
  if (!query.sql) return;
  panes_.ShowPanes({kAuditPane});
  panes_.Update();
  FollowPaneChecks();
  audit_grid_->SetQuery(*query.sql, kAuditRowLimit);
}

void MainFrame::OpenAuditEntry(QueryGridPanel& grid, const AuditEntryKey& key) {
  auto dialog = kelo::ui::MakeTopLevelWindow<AuditEntryDialog>(&grid, context_.main_db, context_.auth);
  dialog->LoadEntry(key);
  dialog->Show();
  // It ends itself when its entry is done.
  static_cast<void>(dialog.release());
}

void MainFrame::FollowLog() { log_list_->Follow(); }

bool MainFrame::IsMenuChecked(int id) const {
  const wxMenuItem* item = GetMenuBar()->FindItem(id);
  return item != nullptr && item->IsChecked();
}

// Takes the marks from the panes and not from the click, which has already flipped the clicked
// entry by itself. Checking an entry from code raises no menu event, so this does not lead back
// into OnMenu. The message log learns here whether its window is visible.
void MainFrame::FollowPaneChecks() {
  wxMenuBar* bar = GetMenuBar();
  bar->Check(kIdMessageWindow, panes_.IsPaneShown(kLogPane));
  bar->Check(kIdInstrumentSelection, panes_.IsPaneShown(kInstrumentList));
  bar->Check(kIdDisplayImage, panes_.IsPaneShown(kPicturePane));
  context_.log->SetWindowShown(panes_.IsPaneShown(kLogPane));
}

void MainFrame::OpenManual(bool icon_reference) {
  const std::filesystem::path manual = ManualPath(context_.program_folder, context_.language_code, icon_reference);
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as not
  // found. A failed start only logs a warning, whereas a missing file also brings up a message
  // box.
  if (std::filesystem::exists(manual, error)) {
    if (!kelo::app::CurrentProgramLauncher().StartCompanion("xdg-open", {manual.string()})) {
      wxLogWarning(_("Help file could not be opened!"));
    }
    return;
  }
  wxLogWarning(_("Help file not found!"));
  kelo::ui::ShowMessageBox(this, _("Help file not found!").ToStdString(wxConvUTF8), _("Error").ToStdString(wxConvUTF8),
                           kelo::ui::MB_OK | kelo::ui::MB_ICONERROR);
}

void MainFrame::OnMenu(wxCommandEvent& event) {
  switch (event.GetId()) {
    case wxID_EXIT: Close(); break;
    case kIdManageInstruments: ShowInstrumentView({}); break;
    case kIdHomeScreen: ShowHome(); break;
    case kIdResetView: ResetView(); break;
    case kIdMessageWindow: ToggleLogPane(); break;
    case kIdAuditTrail: ShowAuditTrail(); break;
    case kIdCheckExpiry: OpenExpiryWarning(); break;
    case kIdSettings: OpenSettings(); break;
    case kIdLogout: Logout(); break;
    case wxID_HELP: OpenManual(false); break;
    case kIdIconReference: OpenManual(true); break;
    case wxID_ABOUT: {
      auto about = kelo::ui::MakeTopLevelWindow<AboutBox>(this, context_.resource_archive, context_.home_page);
      about->ShowModal();
      break;
    }
    default: event.Skip(); break;
  }
}

void MainFrame::OnPaneClose(wxAuiManagerEvent& event) {
  const wxString name = event.GetPane()->name;
  wxMenuBar* bar = GetMenuBar();
  // The manager sends this event before it hides the pane, so IsPaneShown would still say true.
  // The marks are therefore cleared by name and not through FollowPaneChecks.
  if (name == kLogPane) bar->Check(kIdMessageWindow, false);
  if (name == kPicturePane) bar->Check(kIdDisplayImage, false);
  if (name == kInstrumentList) bar->Check(kIdInstrumentSelection, false);
  if (name == kLogPane) context_.log->SetWindowShown(false);
  // OpenFloatingEditor disabled the frame for these panes; without this line the main window would
  // stay locked after the editor is closed.
  if (name == kNewInstrumentPane || name == kEditInstrumentPane || name == kShowInstrumentPane) Enable(true);
}

// Each notice carries its code in the int, an instrument id or other number in the extra long, and
// text in the string. The meaning of the number and the text depends on the code.
void MainFrame::OnNotice(wxCommandEvent& notice) {
  const long id = notice.GetExtraLong();
  switch (notice.GetInt()) {
    case kNoticePicture: picture_pane_->LoadFile(notice.GetString().ToStdString(wxConvUTF8)); break;
    case kNoticeInstrumentsChanged:
      if (notice.GetString().IsSameAs(kInstrumentTable, false)) RequeryInstrumentLists();
      break;
    case kNoticeOpenInstrument: ShowInstrumentNotice(id); break;
    case kNoticeNoConnection: wxLogError("Keine Verbindung zu KeloDesk"); break;
    case kNoticeLoginUser: TakeLoginUser(notice); break;
    // An id other than 0 opens the new-instrument editor in mode 2 with that instrument selected;
    // 0 opens it in mode 1 with no selection.
    case kNoticeNewInstrument: OpenFloatingEditor(kNewInstrumentPane, _("Create new instrument"), id != 0 ? 2 : 1, id); break;
    case kNoticeEditInstrument: OpenFloatingEditor(kEditInstrumentPane, _("Edit instrument"), 3, id); break;
    case kNoticeShowInstrument: OpenFloatingEditor(kShowInstrumentPane, _("Instrument display"), 5, id); break;
    case kNoticePrintLabel: PrintLabel(id, notice.GetString()); break;
    case kNoticeAddInstrumentPage:
      if (!panes_.IsPaneShown(kInstrumentPane)) ShowInstrumentView("NewInstrument");
      instrument_notebook_->SelectInstrument(id, true, false);
      break;
    case kNoticeSelectionMode: instrument_selection_->ApplyFilter(id != 0 ? 3 : 2); break;
    case kNoticeLogEntry:
      // ToggleLogPane flips the state, so it is called only for a hidden pane; otherwise a new
      // entry would close the message window.
      if (!panes_.IsPaneShown(kLogPane)) ToggleLogPane();
      break;
    case kNoticeInstrumentPage:
      if (panes_.IsPaneShown(kInstrumentPane)) instrument_notebook_->SetUserFieldCaption(static_cast<int>(id), notice.GetString().utf8_string());
      break;
    // The load view (810, 813) is the instrument workflows'; with none
    // there is nothing to show or to tell.
    default: break;
  }
}

// Only the program's own login provider speaks for the user.
void MainFrame::TakeLoginUser(const wxCommandEvent& notice) {
  if (context_.auth == nullptr || notice.GetClientData() != context_.auth) return;
  const wxString text = notice.GetString();
  wxLogMessage("%s", text);
  // Shows what follows the first character with code 4. If the text has no such character,
  // AfterFirst returns an empty string and so the status field is emptied.
  status_bar_->SetUserText(text.AfterFirst(wxChar(4)));
  GetMenuBar()->Enable(kIdLogout, true);
}

void MainFrame::OpenFloatingEditor(const std::string& pane, const wxString& caption, int mode, long instrument_id) {
  // One editor per pane name: a second request does nothing while the first is open.
  // DestroyOnClose removes the pane from the manager, so the name is free again afterwards.
  if (panes_.GetPane(pane).IsOk()) return;
  auto* editor = kelo::ui::MakeChildWindow<editor::IntrumentAuiNotebook>(
      this, static_cast<editor::EditorMode>(mode), EditorServicesFor(pane), editor::kNotebookStyle);
  const wxSize size(700, 550);
  // Centres the editor over the frame. A frame of 1024 by 750 at (100, 100) leaves 324 by 200,
  // half of which is 162 by 100, so the editor opens at (262, 200).
  const wxPoint at = GetPosition() + (GetSize() - size) / 2;
  panes_.AddPane(editor, wxAuiPaneInfo()
                             .Name(pane)
                             .Caption(caption)
                             .Float()
                             .Dockable(false)
                             .PaneBorder(true)
                             .CloseButton(true)
                             .MaximizeButton(false)
                             .DestroyOnClose(true)
                             .Centre()
                             .FloatingPosition(at)
                             .FloatingSize(size)
                             .MinSize(size)
                             .MaxSize(900, 700));
  if (instrument_id != 0) editor->SelectInstrument(instrument_id, true, true);
  panes_.Update();
  // Locks the main window while the editor floats in a top-level window of its own. Both ways of
  // closing it, OnPaneClose and the close_pane service, enable the frame again.
  Enable(false);
}

editor::IntrumentAuiNotebook* MainFrame::FloatingEditor(const std::string& pane) {
  const wxAuiPaneInfo& info = panes_.GetPane(pane);
  // Null when the pane is not open, and also when its window is of another class.
  return info.IsOk() ? dynamic_cast<editor::IntrumentAuiNotebook*>(info.window) : nullptr;
}

// The docked view shows the instrument on its record page; on its content
// page the contents are read again.
void MainFrame::ShowInstrumentNotice(long instrument_id) {
  if (instrument_notebook_->GetSelection() == 1) {
    instrument_notebook_->RefreshContent();
    return;
  }
  instrument_notebook_->SelectInstrument(instrument_id, true, true);
}

// The docked view shows one instrument: an activated row shows it while
// the view is open; "Display instrument" shows it afresh in any case.
void MainFrame::OnListItemActivated(wxListEvent& event) {
  const long instrument_id = event.GetExtraLong();
  // The handler is bound on the frame, so activations from lists in its child windows arrive here
  // as well. Rows without a positive id are ignored, and the event's string selects the action.
  if (instrument_id <= 0) return;
  if (event.GetString() == "ILISTA") {
    instrument_notebook_->SetSelection(0);
    instrument_notebook_->SelectInstrument(instrument_id, true, true);
  } else if (event.GetString() == "ILIST" && panes_.IsPaneShown(kInstrumentPane)) {
    instrument_notebook_->SelectInstrument(instrument_id, true, false);
  }
}

// Without a program folder there are no resource archives to look for.
void MainFrame::LoadStatusIcons() {
  if (context_.program_folder.empty()) return;
  std::error_code no_folder;
  // current_path with an error code gives an empty path on failure and does not throw.
  ResourceIconSet icons(context_.program_folder, std::filesystem::current_path(no_folder),
                        [](int level, const std::string& text) { LogAtLevel(level, text); });
  icons.LoadAll();
  status_icons_a_ = MakeStatusImageList(icons.instrument_icons_a());
  status_icons_b_ = MakeStatusImageList(icons.instrument_icons_b());
  log_icons_ = MakeStatusImageList(icons.log_icons());
}

wxImageList* MainFrame::status_icons() const {
  // The second list is used only when it is chosen and was loaded; otherwise the first is
  // returned, which is null if no icons were loaded. Callers borrow the pointer, and the frame
  // keeps ownership.
  return second_icon_list_ && status_icons_b_ ? status_icons_b_.get() : status_icons_a_.get();
}

// Queries the list again without copying tblInstruments into the memory database; that copy is
// made in HandleNotices.
void MainFrame::RequeryInstrumentLists() {
  wxBusyCursor busy;
  instrument_list_->RequeryList();
}

// The values are read when an editor is created and do not follow later changes, apart from those
// the frame passes on itself, such as the ERP state and the user field captions of the docked
// view.
editor::EditorServices MainFrame::EditorServicesFor(const std::string& pane) {
  editor::EditorServices services;
  services.icons = status_icons();
  std::error_code no_folder;
  services.choice_icons = {context_.program_folder, std::filesystem::current_path(no_folder), second_icon_list_};
  services.db = context_.main_db;
  services.log = [](int level, const std::string& text) { LogAtLevel(level, text); };
  services.auth = context_.auth;
  services.erp_active = rovu_active_;
  services.data_folder = context_.data_folder;
  const std::string images = QuerySystemSetting(context_.main_db, kImageFolderSetting, services.log);
  services.image_folders = {images, context_.program_folder};
  for (int field = 0; field < 3; ++field) {
    services.user_field_captions[field] =
        QuerySystemSetting(context_.main_db, "USER_FIELD" + std::to_string(field + 1), services.log);
  }
  services.notify = [this](int code, std::int64_t id, const std::string& text) {
    PostNotice(*this, code, static_cast<long>(id), text);
  };
  services.request_login = [this](int) { OpenEditorLogin(); };
  if (!pane.empty()) {
    services.close_pane = [this, pane] {
      // The pane is looked up at the time of the call, since it may be closed by then. ClosePane
      // called from code sends no close event, so OnPaneClose does not run and the frame has to be
      // enabled here.
      wxAuiPaneInfo& info = panes_.GetPane(pane);
      if (!info.IsOk()) return;
      panes_.ClosePane(info);
      panes_.Update();
      Enable(true);
    };
  }
  return services;
}

// One login for a Save or Delete; the user presses it again once logged in.
void MainFrame::OpenEditorLogin() {
  if (context_.auth == nullptr) return;
  // No administrator rights are asked for. ShowModal returns when the dialog is finished, and its
  // destructor then waits for a check that is still running.
  auto dialog = kelo::ui::MakeTopLevelWindow<LoginDialog>(this, *context_.auth, false, context_.login_wait_ms);
  dialog->ShowModal();
}

}  // namespace kelo::orlan
