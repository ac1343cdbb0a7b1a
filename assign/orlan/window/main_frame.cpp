/*
 * Builds the main window and switches its views by showing and hiding named panes of one pane
 * manager. Menu commands arrive in OnMenu, which calls the method for the view; that method
 * changes the panes, updates the manager and then brings the menu checks and the message log's
 * shown flag into line through FollowPaneChecks. A pane closed by its own button takes a separate
 * path through OnPaneClose. The menu bar and the panes must exist before any view is switched.
 */
#include "assign/orlan/window/main_frame.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <filesystem>

#include "assign/orlan/core/mem_logger.h"
#include "assign/orlan/window/log_list.h"
#include "assign/orlan/window/view_commands.h"
#include "controller/data/data_log.h"
#include "frame/app/companions/program_launcher.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"

namespace kelo::orlan {

namespace {

// These names are the keys by which panes are looked up, and they are written into saved
// perspectives, so a renamed pane no longer matches a layout saved before.
constexpr char kLogPane[] = "LogPane";
constexpr char kWelcomePane[] = "WelcomePane";
constexpr char kPicturePane[] = "IntrPicPane";
constexpr char kAuditPane[] = "AuditPanel";
constexpr char kDocumentPane[] = "CommonDocumentPane";
constexpr char kInstrumentList[] = "InstrumentList";
constexpr char kInstrumentPane[] = "InstrumentPane";
constexpr char kTreeOne[] = "StdTreeOne";
constexpr char kTreeTwo[] = "StdTreeTwo";

// Until the start page's forms stand: the logged-out welcome.
constexpr char kWelcomePage[] = "<html><body><h3>KeloAssign plus</h3><p>Sterile goods management</p></body></html>";

wxMenu* FileMenu() {
  auto* menu = new wxMenu;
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

// Panes made here start hidden; callers chain further settings onto the result, and a later call
// overrides an earlier one, as Layer(0) does for the second tree.
wxAuiPaneInfo CentrePane(const std::string& name, const wxString& caption) {
  return wxAuiPaneInfo().Name(name).Caption(caption).Centre().Layer(1).Position(1).Hide();
}

}  // namespace

// The order matters: the manager needs its window before it takes panes, and the layout can be
// saved as the default only once all panes are added and updated.
MainFrame::MainFrame(MainFrameContext context)
    : wxFrame(nullptr, wxID_ANY, _(kProgramTitle), wxDefaultPosition, wxSize(1024, 750), wxDEFAULT_FRAME_STYLE,
              "frame"),
      context_(std::move(context)) {
  SetMinSize(wxSize(800, 600));
  BuildMenuBar();
  CreateStatusBar(2);
  SetStatusText(context_.main_db != nullptr ? _("Database ready") : _("Database not ready"), 0);
  panes_.SetManagedWindow(this);
  BuildPanes();
  panes_.SetFlags(panes_.GetFlags() | wxAUI_MGR_ALLOW_ACTIVE_PANE | wxAUI_MGR_RECTANGLE_HINT);
  panes_.Update();
  Centre();
  // ResetView returns to this layout, in which the welcome pane is the only one shown.
  default_perspective_ = panes_.SavePerspective();
  Bind(wxEVT_MENU, &MainFrame::OnMenu, this);
  Bind(wxEVT_AUI_PANE_CLOSE, &MainFrame::OnPaneClose, this);
}

// The manager hooks into the frame's event handling and must let go before the frame is destroyed.
MainFrame::~MainFrame() { panes_.UnInit(); }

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
  // The frame, as parent window, owns the panes' windows and deletes them; the members are plain
  // pointers for later calls and must not be deleted here.
  log_list_ = kelo::ui::MakeChildWindow<LogList>(this, *context_.log);
  panes_.AddNamedPane(log_list_, wxAuiPaneInfo()
                                     .Name(kLogPane)
                                     .Caption(_("Message window"))
                                     .Bottom()
                                     .MinSize(350, 180)
                                     .MaxSize(550, 580)
                                     .CloseButton(true)
                                     .MaximizeButton(false)
                                     .Hide());
  start_page_ = kelo::ui::MakeChildWindow<wxHtmlWindow>(this, wxID_ANY);
  start_page_->SetPage(kWelcomePage);
  // The one pane added without Hide(), so it is what the user sees at the start.
  panes_.AddNamedPane(start_page_, wxAuiPaneInfo()
                                       .Name(kWelcomePane)
                                       .Caption(_("Welcome"))
                                       .Centre()
                                       .Layer(1)
                                       .Position(1)
                                       .MinSize(250, 250)
                                       .MaxSize(300, 300)
                                       .CloseButton(false)
                                       .MaximizeButton(false));
  panes_.AddNamedPane(kelo::ui::MakeChildWindow<PlaceholderPane>(this, "PicturePane"),
                      wxAuiPaneInfo().Name(kPicturePane).Caption(_("Image")).Bottom().MinSize(150, 180).MaxSize(550, 580).CloseButton(true).Hide());
  audit_grid_ = kelo::ui::MakeChildWindow<QueryGridStandIn>(this, "odbcGridPanel");
  AddCentrePane(audit_grid_, kAuditPane, _("AuditTrail"));
  AddCentrePane(kelo::ui::MakeChildWindow<QueryGridStandIn>(this, "odbcGridPanel"), kDocumentPane, _("Documents"));
  instrument_selection_ = kelo::ui::MakeChildWindow<InstrumentSelection>(this);
  panes_.AddNamedPane(instrument_selection_, wxAuiPaneInfo().Name(kInstrumentList).Caption(_("Instruments")).Left().MinSize(220, 250).Layer(1).Position(1).CloseButton(true).MaximizeButton(true).Hide());
  instrument_notebook_ = kelo::ui::MakeChildWindow<InstrumentNotebook>(this);
  // CenterPane() resets the pane's state flags, so Hide() has to come after it to take effect.
  panes_.AddNamedPane(instrument_notebook_, wxAuiPaneInfo().Name(kInstrumentPane).CenterPane().Layer(1).Position(1).Hide());
  panes_.AddNamedPane(kelo::ui::MakeChildWindow<PlaceholderPane>(this, "Selection"),
                      CentrePane(kTreeOne, _("Choice")).MinSize(350, 250).CaptionVisible(true).PaneBorder(true).CloseButton(false).MaximizeButton(false));
  panes_.AddNamedPane(kelo::ui::MakeChildWindow<PlaceholderPane>(this, "Selection"),
                      CentrePane(kTreeTwo, _("Choice 2")).Layer(0).MinSize(350, 250).CloseButton(false).MaximizeButton(false));
}

void MainFrame::AddCentrePane(wxWindow* window, const std::string& name, const wxString& caption) {
  panes_.AddNamedPane(window, CentrePane(name, caption).CloseButton(false).MaximizeButton(false));
}

void MainFrame::ShowHome() {
  panes_.ShowPanes({kWelcomePane});
  panes_.Update();
  FollowPaneChecks();
}

// An empty argument, as the menu passes, is meant for switching the view alone; an instrument is
// opened only when an id can be read from the argument.
void MainFrame::ShowInstrumentView(const std::string& argument) {
  panes_.ShowPanes({kInstrumentPane, kPicturePane});
  // The list is docked afresh at the left each time, so a place the user dragged it to does not
  // survive a switch to this view.
  panes_.GetPane(kInstrumentList).Show().Left().Layer(1).Row(1).Position(0);
  instrument_selection_->SetMode(kInstrumentSelectionMode);
  panes_.Update();
  FollowPaneChecks();
  if (const std::optional<long> id = ReinitInstrumentId(argument)) instrument_notebook_->OpenInstrument(*id);
}

// The new state is derived from the pane and not from the menu item, because this also runs
// without a click on that item; FollowPaneChecks then sets the check to match.
void MainFrame::ToggleLogPane() {
  const bool shown = !panes_.IsPaneShown(kLogPane);
  panes_.SetPaneShown(kLogPane, shown);
  context_.log->SetWindowShown(shown);
  panes_.Update();
  FollowPaneChecks();
}

void MainFrame::ResetView() {
  // Must be read before the perspective is loaded, since the default layout hides the instrument
  // pane.
  const bool instruments_shown = panes_.IsPaneShown(kInstrumentPane);
  panes_.LoadPerspective(default_perspective_, true);
  FollowPaneChecks();
  if (instruments_shown) {
    wxCommandEvent again(wxEVT_MENU, kIdManageInstruments);
    // Posting copies the event and lets the reset finish first; the command then comes back
    // through OnMenu and shows the instrument view again on top of the default layout.
    wxPostEvent(this, again);
  }
}

// The view changes only once there is a query to show: without a database nothing happens, a
// failed read is logged as "code:message", and in both cases the current panes stay.
void MainFrame::ShowAuditTrail() {
  if (context_.main_db == nullptr) return;
  const AuditQuery query = ReadAuditQuery(*context_.main_db, context_.language_code);
  if (!query.failure.ok()) {
    LogAtLevel(kelo::controller::data::kLevelError, _("Audittrail database error: ").ToStdString(wxConvUTF8) +
                                                       std::to_string(query.failure.primary()) + ":" +
                                                       query.failure.message);
    return;
  }
  // Reading can succeed and still yield no statement; that is not logged as an error.
  if (!query.sql) return;
  panes_.ShowPanes({kAuditPane});
  panes_.Update();
  FollowPaneChecks();
  audit_grid_->SetQuery(*query.sql, kAuditRowLimit);
}

void MainFrame::FollowLog() { log_list_->Follow(); }

// An id that is not in the menu bar counts as unchecked.
bool MainFrame::IsMenuChecked(int id) const {
  const wxMenuItem* item = GetMenuBar()->FindItem(id);
  return item != nullptr && item->IsChecked();
}

// Call this after every change of pane visibility made in code. Setting a check this way raises no
// menu event, so it cannot start another toggle. The three items must be in the menu bar.
void MainFrame::FollowPaneChecks() {
  wxMenuBar* bar = GetMenuBar();
  bar->Check(kIdMessageWindow, panes_.IsPaneShown(kLogPane));
  bar->Check(kIdInstrumentSelection, panes_.IsPaneShown(kInstrumentList));
  bar->Check(kIdDisplayImage, panes_.IsPaneShown(kPicturePane));
  // The log keeps its own idea of whether its window is visible, so it has to be told whenever a
  // view switch may have changed that.
  context_.log->SetWindowShown(panes_.IsPaneShown(kLogPane));
}

// A missing manual is both logged and shown in a message box, while a manual that exists but
// cannot be started is only logged. The error code keeps exists() from throwing; a failed check
// counts as missing.
void MainFrame::OpenManual(bool icon_reference) {
  const std::filesystem::path manual = ManualPath(context_.program_folder, context_.language_code, icon_reference);
  std::error_code error;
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
    case wxID_HELP: OpenManual(false); break;
    case kIdIconReference: OpenManual(true); break;
    // Commands without a case here travel on to other handlers; without Skip() they would end in
    // this one.
    default: event.Skip(); break;
  }
}

// The manager sends this event before it hides the pane, so IsPaneShown would still answer true.
// That is why the checks are cleared by name here and FollowPaneChecks is not used.
void MainFrame::OnPaneClose(wxAuiManagerEvent& event) {
  const wxString name = event.GetPane()->name;
  wxMenuBar* bar = GetMenuBar();
  if (name == kLogPane) bar->Check(kIdMessageWindow, false);
  if (name == kPicturePane) bar->Check(kIdDisplayImage, false);
  if (name == kInstrumentList) bar->Check(kIdInstrumentSelection, false);
  if (name == kLogPane) context_.log->SetWindowShown(false);
}

}  // namespace kelo::orlan
