/*
 * Shows the controller's log and turns menu commands into changes of one shared SettingsMirror.
 * The constructor loads the mirror, builds the menus from it and binds the handlers; from then on
 * a command or dialog alters the mirror, and most changes go through Apply, which saves it, sends
 * a notice and shows the result. The Rovu connection string is saved without a notice. A timer
 * reloads the log on its own, apart from the settings. Saving the log and a missing manual are
 * reported through Report, which also writes to the log, so those lines turn up at a later
 * refresh.
 */
#include "programs/controlleradmin/log_view.h"

#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>

#include "programs/controlleradmin/backup_dialog.h"
#include "programs/controlleradmin/system_user_dialog.h"
#include "programs/controlleradmin/translated_texts.h"
#include "kits/companion/admin/rovu_switch.h"
#include "platform/corelib/system/log_file.h"
#include "kits/companion/launcher/program_launcher.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/top_level_window.h"

namespace kelo::controller_admin {

using kelo::corelib::CLogFile;

namespace {

constexpr int kRefreshMs = 10000;

// The whole label goes through Label, shortcut included; the toolkit takes what follows the tab as
// the accelerator.
void Append(wxMenu* menu, int id, const char* label) { menu->Append(id, Label(label)); }

std::string Stamped(const std::string& text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64];
  // strftime returns 0 when the result does not fit and leaves the buffer undefined, so it is
  // emptied and the line begins with ": ". %X follows the C locale in force, hence the roomy
  // buffer.
  if (std::strftime(stamp, sizeof stamp, "%d.%m.%Y %X", &local) == 0) stamp[0] = '\0';
  return std::string(stamp) + ": " + text;
}

// A disabled submenu still lets its entries be chosen by their shortcuts.
void DisableAll(wxMenu* menu) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    // The entries inside go first, then the item that opens the submenu is disabled like any
    // other.
    if (wxMenu* submenu = item->GetSubMenu()) DisableAll(submenu);
    item->Enable(false);
  }
}

}  // namespace

CLogView::CLogView(LogViewSetup setup, ISettingsPrompt& prompt, INoticeSender& sender)
    : wxFrame(nullptr, wxID_ANY, Label("Controller Administration"), wxDefaultPosition, wxSize(500, 600),
              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame"),
      setup_(std::move(setup)),
      prompt_(prompt),
      sender_(sender),
      refresh_timer_(this, kIdRefreshTimer) {
  // Must precede CreateMenus, which takes its check marks from the mirror. When the load fails,
  // the defaults are built from whatever the load left in mirror_. The parameter has been moved
  // from by now, so the body reads setup_ throughout.
  if (LoadMirror(setup_.data_path, setup_.mykelo_active, mirror_).failed) mirror_ = DefaultMirror(mirror_);
  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
  frame_sizer->Add(panel, 1, wxEXPAND | wxALL, 1);
  auto* panel_sizer = new wxBoxSizer(wxVERTICAL);
  log_text_ = new wxTextCtrl(panel, kIdLogText, " ", wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  panel_sizer->Add(log_text_, 1, wxEXPAND | wxTOP | wxBOTTOM, 1);
  panel->SetSizer(panel_sizer);
  SetSizer(frame_sizer);
  CreateMenus();
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, kIdQuit);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { static_cast<void>(RefreshLog()); }, kIdRefresh);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { static_cast<void>(RefreshLog()); }, kIdRefreshTimer);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { log_text_->SelectAll(); }, kIdSelectAll);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { log_text_->Copy(); }, kIdCopy);
  // A new setting needs its id in this list and a case in OnSetting; an id without a case is
  // silently ignored there.
  for (int id : {kIdServerAddress, kIdTcpPort, kIdUdpPort, kIdGdtPath, kIdGdtPrefix, kIdRecordFolder,
                 kIdRovuConnection})
    Bind(wxEVT_MENU, &CLogView::OnSetting, this, id);
  for (int id : {kIdCopyGdtDocs, kIdRovuEnable}) Bind(wxEVT_MENU, &CLogView::OnToggle, this, id);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRovuTest(); }, kIdRovuTest);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSaveLog(); }, kIdSaveLog);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHelp(); }, kIdHelp);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    ShowBox(this, "Kelo Controller Administration", "About...", kelo::ui::MB_ICONINFORMATION);
  }, kIdAbout);
  // The result of ShowModal is not needed, since the dialog hands its settings over through its
  // callback while it is still open.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { static_cast<void>(MakeBackupDialog()->ShowModal()); }, kIdBackup);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (auto dialog = MakeSystemUserDialog()) {
      static_cast<void>(dialog->ShowModal());
    } else {
      ShowBox(this, "The web service is not configured on this machine.", "Error", kelo::ui::MB_ICONERROR);
    }
  }, kIdSystemUser);
  // The first tick comes only after the full interval, so the log is also loaded once right away.
  refresh_timer_.Start(kRefreshMs);
  static_cast<void>(RefreshLog());
}

// Stopped while the text control and the members that RefreshLog uses still exist.
CLogView::~CLogView() { refresh_timer_.Stop(); }

// Runs once, so the entries and check marks show setup_ and mirror_ as they are at construction.
// The menus are plain pointers because each passes to the menu or bar it is added to, and the bar
// to the frame.
void CLogView::CreateMenus() {
  auto* file = new wxMenu;
  Append(file, kIdRefresh, "Refresh log\tCTRL+F5");
  Append(file, kIdSaveLog, "Save\tCTRL+S");
  file->AppendSeparator();
  Append(file, kIdQuit, "Quit\tALT+F4");
  auto* edit = new wxMenu;
  Append(edit, kIdSelectAll, "Select all\tCTRL+A");
  Append(edit, kIdCopy, "Copy\tCTRL+C");
  auto* administration = new wxMenu;
  Append(administration, kIdServerAddress, "Server address\tCTRL+D");
  Append(administration, kIdTcpPort, "Server TCP port\tCTRL+T");
  Append(administration, kIdUdpPort, "Server UDP port\tCTRL+U");
  administration->AppendSeparator();
  Append(administration, kIdBackup, "Backup");
  if (setup_.mykelo_active) {
    administration->AppendSeparator();
    Append(administration, kIdSystemUser, "MyKelo System User");
  }
  administration->AppendSeparator();
  auto* gdt = new wxMenu;
  Append(gdt, kIdGdtPath, "GDT server path\tCTRL+G");
  // Offered only outside this mode, so OnToggle gets this id only when mykelo_active is false.
  // Only a stored 1 shows as checked.
  if (!setup_.mykelo_active)
    gdt->AppendCheckItem(kIdCopyGdtDocs, Label("Copy GDT process docs\tCTRL+F9"))->Check(mirror_.copy_process_doc == 1);
  Append(gdt, kIdGdtPrefix, "GDT file prefix\tCTRL+B");
  administration->AppendSubMenu(gdt, Label("GDT"));
  if (setup_.rovu_menu) {
    auto* rovu = new wxMenu;
    rovu->AppendCheckItem(kIdRovuEnable, Label("Enable Rovu connection"))->Check(mirror_.rovu_active == 1);
    Append(rovu, kIdRovuConnection, "Set Rovu Connection string");
    Append(rovu, kIdRovuTest, "Test Rovu Connection");
    Append(rovu, kIdRecordFolder, "UNC Path for KeloDesk data folder");
    administration->AppendSubMenu(rovu, Label("Rovu"));
  }
  // Has to come after the last entry and submenu are added, since DisableAll reaches only what the
  // menu already holds.
  if (!setup_.administrator) DisableAll(administration);
  auto* help = new wxMenu;
  Append(help, kIdHelp, "Help\tCTRL+H");
  Append(help, kIdAbout, "About...\tCTRL+?");
  auto* bar = new wxMenuBar;
  bar->Append(file, Label("&File"));
  bar->Append(edit, Label("&Edit"));
  bar->Append(administration, Label("&Administration"));
  bar->Append(help, "?");
  SetMenuBar(bar);
}

bool CLogView::RefreshLog() {
  const std::filesystem::path log = setup_.data_path / "svr.log";
  std::error_code error;
  // With an empty data path the name would be the bare "svr.log", looked up in the working
  // directory, so that case is refused first.
  if (setup_.data_path.empty() || !std::filesystem::exists(log, error)) return false;
  if (!log_text_->LoadFile(log.string())) return false;
  // Loading replaces the whole text, so each refresh scrolls to the newest lines again, even if
  // the reader had moved up.
  log_text_->ShowPosition(log_text_->GetLastPosition());
  return true;
}

// The Ask functions work directly on mirror_ and report whether something changed; when nothing
// did, there is no save, no notice and no box.
void CLogView::OnSetting(wxCommandEvent& event) {
  bool changed = false;
  switch (event.GetId()) {
    case kIdServerAddress: changed = AskServerAddress(prompt_, mirror_); break;
    case kIdTcpPort: changed = AskTcpPort(prompt_, mirror_); break;
    case kIdUdpPort: changed = AskUdpPort(prompt_, mirror_); break;
    case kIdGdtPath: changed = AskGdtPath(prompt_, mirror_); break;
    case kIdGdtPrefix: changed = AskGdtPrefix(prompt_, mirror_); break;
    case kIdRecordFolder: changed = AskRecordFolder(prompt_, mirror_); break;
    case kIdRovuConnection:
      // Only the side file changes; the controller reads it at its next start.
      if (AskRovuConnection(prompt_, mirror_) && !SaveMirror(setup_.data_path, mirror_, setup_.mykelo_active).ok())
        ShowBox(this, "Error when writing to the configuration file", "Error", kelo::ui::MB_ICONERROR);
      return;
    default: return;
  }
  if (changed) Apply(ReloadNotice::kSettings);
}

void CLogView::OnToggle(wxCommandEvent& event) {
  // Every id but kIdCopyGdtDocs lands on rovu_active, so a third toggle bound to this handler
  // would need its own branch here.
  int& member = event.GetId() == kIdCopyGdtDocs ? mirror_.copy_process_doc : mirror_.rovu_active;
  member = event.IsChecked() ? 1 : 0;
  Apply(ReloadNotice::kSettings);
  // The assignment program re-reads the switch; no one is told when it does
  // not run.
  if (event.GetId() != kIdRovuEnable) return;
  // Besides the mirror saved by Apply, the switch is recorded in a database, and its failure gets
  // a box of its own. The notice that follows goes to a different receiver than the settings
  // notice.
  const RovuSwitchWrite write = WriteRovuEnabled(setup_.data_path, mirror_.rovu_active);
  if (write.failed)
    ShowBox(this, TrText("The RoVu switch could not be recorded in the database:") + " " + write.error, "Error",
                             kelo::ui::MB_ICONERROR);
  static_cast<void>(NotifyWindow(ReloadNotice::kRovuSwitch, setup_.receivers, sender_));
}

void CLogView::OnRovuTest() {
  ConnectionTest test;
  {
    // The inner block ends the busy cursor before the result box opens; test is declared outside
    // it so that the result survives.
    const wxBusyCursor waiting;
    test = TestRovuConnection(mirror_.rovu_connection_text);
  }
  ShowBox(this, test.text, "Database Connection Test",
                           test.failed ? kelo::ui::MB_ICONERROR : kelo::ui::MB_ICONINFORMATION);
}

kelo::ui::TopLevelWindowPtr<CBackupDlg> CLogView::MakeBackupDialog() {
  return kelo::ui::MakeTopLevelWindow<CBackupDlg>(
      this, setup_.data_path, BackupSettings{mirror_.backup_dir, mirror_.backup_active == 1},
      [this](const BackupSettings& settings) {
        mirror_.backup_dir = settings.folder;
        mirror_.backup_active = settings.active ? 1 : 0;
        Apply(ReloadNotice::kBackup);
      });
}

kelo::ui::TopLevelWindowPtr<CSettingsDlg> CLogView::MakeSystemUserDialog() {
  // The tester is dereferenced below, so its absence must be settled first; the menu handler turns
  // the null result into a message.
  if (setup_.credential_tester == nullptr) return nullptr;
  return kelo::ui::MakeTopLevelWindow<CSettingsDlg>(
      this, mirror_.ws_sys_user, mirror_.ws_credential, *setup_.credential_tester,
      [this](const std::string& user, const std::string& password) {
        mirror_.ws_sys_user = user;
        mirror_.ws_credential = password;
        return SaveMirror(setup_.data_path, mirror_, setup_.mykelo_active).ok();
      },
      [this] { Apply(ReloadNotice::kWebUser); });
}

void CLogView::Apply(ReloadNotice notice) {
  const AppliedSettings applied =
      ApplySettings(setup_.data_path, mirror_, setup_.mykelo_active, notice, setup_.receivers, sender_);
  ShowBox(this, applied.text, applied.caption, applied.failed ? kelo::ui::MB_ICONERROR : kelo::ui::MB_ICONINFORMATION);
}

void CLogView::OnSaveLog() {
  kelo::ui::FileRequest request;
  request.parent = this;
  request.title = TrText("Save Kelo Server Log");
  request.filter = "Log files (*.log)|*.log|";
  // getenv gives null when HOME is unset, and a string can't be assigned from null; the initial
  // path then keeps its default.
  if (const char* home = std::getenv("HOME")) request.initial_path = home;
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFile(request);
  if (!chosen) return;
  bool written = false;
  {
    // The failure is reported below, once, not by the toolkit's log too.
    const wxLogNull quiet;
    // Saves the text as displayed, which can lag behind the file by up to one refresh. The "File
    // saved" line is added afterwards, so the copy does not contain it.
    written = log_text_->SaveFile(wxString::FromUTF8(*chosen));
  }
  if (written)
    Report(TrText("File saved: ") + *chosen, "", kelo::ui::MB_ICONINFORMATION);
  else
    Report(TrText("Error: Can't save file: ") + *chosen, "File error", kelo::ui::MB_ICONERROR);
}

// The desktop's viewer opens the manual; the file is checked first, since
// the viewer's own failure comes too late to tell.
void CLogView::OnHelp() {
  // The language code picks the file: "EN" gives Manual/Manual_KeloController_EN.pdf under the
  // program folder.
  const std::filesystem::path manual =
      setup_.app_path / "Manual" / ("Manual_KeloController_" + setup_.language_code + ".pdf");
  std::error_code error;
  // The tests run left to right, so the viewer is started only for a file that exists. A failed
  // start gives the same message as a missing manual.
  if (setup_.app_path.empty() || !std::filesystem::is_regular_file(manual, error) ||
      !kelo::app::CurrentProgramLauncher().StartCompanion("xdg-open", {manual.string()}))
    Report(TrText("Error: Can't find help manual!"), "File error", kelo::ui::MB_ICONERROR);
}

void CLogView::Report(const std::string& text, const std::string& caption, UINT style) {
  // Stamped once, so the log and the box show the same time. The callers pass a text already
  // translated, but the caption is translated here.
  const std::string line = Stamped(text);
  const std::filesystem::path log = setup_.data_path / "svr.log";
  std::error_code error;
  // The controller makes its log; a missing one is not made here.
  if (!setup_.data_path.empty() && std::filesystem::is_regular_file(log, error))
    static_cast<void>(CLogFile::Append(log.c_str(), line.c_str(), true));
  ShowBox(this, line, TrText(caption), style);
}

}  // namespace kelo::controller_admin
