// The main window's commands: the table of what each id does, when it is
// enabled and when its item is checked, and the start-up and shut-down
// steps the internal commands run.
#include <algorithm>
#include <filesystem>
#include <memory>

#include <wx/aui/auibook.h>
#include <wx/utils.h>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/text/code_page.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/top_level_window.h"
#include "frame/app/documents/document_templates.h"
#include "frame/app/engine_optional_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/instance_hand_over.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/sink_devices.h"
#include "frame/app/user_session.h"
#include "frame/app_windows/outputs/printer_dialog.h"
#include "frame/app/companions/kelo_assign.h"
#include "frame/app/companions/kelo_support.h"
#include "frame/automation/link_gateway.h"
#include "frame/automation/server_handler.h"
#include "frame/backup/jobs/restore_job.h"
#include "frame/dialogs/backup/backup_wizard_host.h"
#include "frame/dialogs/backup/restore_data_app.h"
#include "frame/dialogs/devices/property_sheet_settings.h"
#include "frame/dialogs/devices/wizard_add_device.h"
#include "frame/dialogs/dialog_about.h"
#include "frame/dialogs/dialog_shutdown.h"
#include "kits/dialog_kit/message_writer.h"
#include "frame/dialogs/window_device.h"
#include "frame/dialogs/window_message.h"
#include "frame/documents/window_record.h"
#include "programs/kelo/window/command_ids.h"
#include "programs/kelo/window/device_pre_config_list.h"
#include "programs/kelo/window/edit_commands.h"
#include "programs/kelo/window/old_log_files.h"
#include "programs/kelo/window/main_frame.h"
#include "programs/kelo/window/release_import.h"
#include "frame/menus/wx_menu.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_users.h"

namespace kelo::frame {

using kelo::devices_engine::IEngineDevices;
using kelo::data_stock::IEngineDataStock;
using kelo::records::KeloRecordsEvents_t;
using kelo::records::srrePdfClearingAvailable;
using kelo::records::srreRecordEnd;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUserSettings;

using kelo::database::IEngineDatabase;
namespace {

using kelo::app::CProfileSettings;
using kelo::app::kCloseAllButRecords;
using kelo::app::kCloseEveryKind;
using kelo::app::kTemplateCalendar;
using kelo::app::kTemplatePdfList;
using kelo::app::kTemplateProtocol;
using kelo::app::kTemplateRecords;
using kelo::app::kTemplateScriptList;
using kelo::app::kTemplateUser;

// The help command: the help file's contents.
constexpr UINT kHelpFinder = 11;

// In the ANSI code page, as every text of the application core.
CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CComVariant DispatchVariant(IDispatch* object) {
  CComVariant value;
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  if (object) object->AddRef();
  return value;
}

CKeloStorage DatabaseRoot(const kelo::app::CEngineServices& engines) {
  CComPtr<IEngineDatabase> database = engines.Database();
  if (!database) return CKeloStorage();
  CComPtr<IDispatch> root;
  if (FAILED(database->GetDatabase(&root))) return CKeloStorage();
  return CKeloStorage(root.Get());
}

}  // namespace

void CMainFrame::AddCommand(UINT id, std::function<void()> run, std::function<bool()> enabled,
                            std::function<bool()> checked) {
  commands_[id] = Command{std::move(run), std::move(enabled), std::move(checked)};
}

void CMainFrame::AddCommands() {
  AddCommand(ID_CMD_STARTUP, [this] { OnStartupCommand(); });
  AddCommand(ID_CMD_REFRESH_DEVICE_TREE_VIEW, [this] { RefreshDeviceTree(); });
  AddCommand(ID_CMD_CREATE_DEVICES, [this] { CreateDevices(); });
  AddCommand(ID_CMD_CONNECT_DEVICES, [this] { ConnectDevices(); });
  AddCommand(ID_CMD_RECORD_NEW, [this] { DrainNewRecords(); });
  AddCommand(kelo::app::ID_CMD_LOAD_USER_SETTINGS, [this] { LoadUserSettings(); });
  AddCommand(kelo::app::ID_CMD_HANDLE_COMMAND_LINE, [this] { app_.HandleCommandLines(); });
  AddCommand(kelo::app::ID_CMD_CREATE_DEVICE_LIST, [this] {
    wxBusyCursor busy;
    WriteDevicePreConfigList(app_.Engines());
  });
  // The list documents over their root storages; a frame of such a list
  // turns the command that would open another of its kind off.
  AddCommand(ID_CMD_OPEN_RECORDS, [this] { OpenListDocument(kTemplateRecords, DatabaseRoot(app_.Engines())); });
  AddCommand(ID_CMD_OPEN_PDF_LIST, [this] { OpenListDocument(kTemplatePdfList, DatabaseRoot(app_.Engines())); });
  AddCommand(ID_CMD_OPEN_CALENDAR, [this] { OpenListDocument(kTemplateCalendar, DatabaseRoot(app_.Engines())); });
  AddCommand(ID_CMD_OPEN_USERS, [this] { OpenListDocument(kTemplateUser, CKeloStorage(app_.GetUsers().Get())); },
             [this] { return !GetActiveDocument() || GetActiveDocument()->template_id() != kTemplateUser; });
  AddCommand(ID_CMD_OPEN_PROTOCOL,
             [this] { OpenListDocument(kTemplateProtocol, CKeloStorage(app_.GetProtocol().Get())); },
             [this] { return !GetActiveDocument() || GetActiveDocument()->template_id() != kTemplateProtocol; });
  AddCommand(ID_CMD_OPEN_SCRIPT_LIST,
             [this] { OpenListDocument(kTemplateScriptList, CKeloStorage(app_.GetScripts().Get())); },
             [this] { return !GetActiveDocument() || GetActiveDocument()->template_id() != kTemplateScriptList; });
  AddCommand(ID_CMD_VERIFY_SHUTDOWN, [this] { VerifyShutdown(); });
  AddCommand(ID_CMD_ADD_DEVICE, [this] { AddDevice(); });
  AddCommand(ID_CMD_SETTINGS, [this] { ShowSettings(); });
  AddCommand(ID_CMD_IMPORT_RECORD, [this] {
    ImportQueuedRelease(app_.GetImportThread(false), app_.Engines(),
                        [this](const CString& record_path, const CKeloStorage& release) {
                          return TakeOverRelease(record_path, release);
                        });
  });
  AddCommand(kelo::app::ID_CMD_INTERNAL_SHUTDOWN, [this] { InternalShutdown(); });
  AddCommand(kelo::app::ID_CMD_INTERNAL_STARTUP, [this] { InternalStartup(); });
  // Record windows stay open through a backup.
  AddCommand(ID_CMD_CLOSE_ALL_WINDOWS, [this] { documents_->CloseDocuments(kCloseAllButRecords); });
  // The switches of the menus are read as a bar is built: the documents'
  // bars, kept from their first build, are built anew with the main one.
  AddCommand(ID_CMD_SETTINGS_CHANGED, [this] {
    document_menus_.clear();
    BuildMainMenu();
    UpdateTitle();
  });
  AddCommand(ID_CMD_SHOW_MAIN_WINDOW, [this] { ShowMainWindow(); });
  AddCommand(ID_CMD_SHOW_CONFIGURATOR, [this] {
    if (hinterland_) hinterland_->RunAssistant();
  });
  AddCommand(kelo::app::ID_APP_EXIT, [this] { Close(); });
  AddCommand(kelo::app::ID_FILE_LOGOUT, [this] { app_.OnFileLogout(); }, [this] { return app_.OnUpdateFileLogout(); });
  AddCommand(ID_CMD_SHUTDOWN_AFTER_CYCLE, [this] { shutdown_after_cycle_ = !shutdown_after_cycle_; }, {},
             [this] { return shutdown_after_cycle_; });
  AddCommand(ID_VIEW_DEVICE_WINDOW, [this] { TogglePane(kPaneDevices); }, {},
             [this] { return IsPaneShown(kPaneDevices); });
  AddCommand(ID_VIEW_MESSAGE_WINDOW, [this] { TogglePane(kPaneMessages); }, {},
             [this] { return IsPaneShown(kPaneMessages); });
  AddCommand(ID_VIEW_DOCUMENTS_WINDOW, [this] { TogglePane(kPaneDocuments); }, {},
             [this] { return IsPaneShown(kPaneDocuments); });
  AddCommand(ID_CMD_FOCUS_MESSAGE_WINDOW, [this] { FocusPane(kPaneMessages); });
  AddCommand(ID_CMD_FOCUS_DOCUMENTS_WINDOW, [this] { FocusPane(kPaneDocuments); });
  AddCommand(ID_CMD_FOCUS_ACTIVE_CHILD, [this] {
    if (wxWindow* page = client_->GetCurrentPage()) page->SetFocus();
  });
  AddCommand(ID_CMD_RESET_WINDOW_LAYOUT, [this] { ResetLayout(); });
  AddCommand(ID_WINDOW_NEXT_CHILD, [this] { client_->AdvanceSelection(true); },
             [this] { return client_->GetPageCount() > 1; });
  AddCommand(ID_WINDOW_PREVIOUS_CHILD, [this] { client_->AdvanceSelection(false); },
             [this] { return client_->GetPageCount() > 1; });
  AddCommand(ID_CMD_INACTIVE_1, [] {});
  AddCommand(ID_CMD_INACTIVE_2, [] {});
  // Edit commands no view took reach the field that has the focus; select
  // all is never offered at the main window's level.
  for (UINT command : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_SELECT_ALL})
    AddCommand(command, [command] { CEditCommands::Run(wxWindow::FindFocus(), command); },
               [command] { return CEditCommands::IsEnabled(wxWindow::FindFocus(), command); });
  AddCommand(ID_APP_ABOUT, [this] {
    auto about = kelo::ui::MakeTopLevelWindow<kelo::dialogs::CDialogAbout>(app_);
    about->DoModal(this);
  });
  AddCommand(ID_FILE_OPEN, [this] { OpenFile(); });
  AddCommand(ID_FILE_CLOSE, [this] { CloseActiveDocument(); }, [this] { return GetActiveDocument() != nullptr; });
  AddCommand(ID_FILE_PRINT_SETUP, [this] { SetUpPrinter(); });
  // The recent files' items, the placeholder greyed while there are none.
  for (int i = 0; i < kRecentFiles; ++i)
    AddCommand(ID_FILE_MRU_FILE1 + static_cast<UINT>(i), [this, i] { OpenRecentFile(i); },
               [i] { return static_cast<int>(CFrameDocuments::RecentFiles().size()) > i; });
  AddCommand(ID_SUPPORT_TOOL, [] { kelo::app::CKeloSupport::Run(); }, [] { return kelo::app::CKeloSupport::IsAvailable(); });
  AddCommand(ID_CMD_CHANGE_PASSWORD, [this] { ChangePassword(); });
  AddCommand(ID_CMD_BACKUP, [this] { RunBackup(); });
  AddCommand(ID_CMD_NEW_XMLHOST_RESPONSE, [this] { DeliverXmlHostResponses(); });
  AddCommand(ID_HELP, [this] { OpenHelp(0, kHelpFinder); });
}

bool CMainFrame::IsCommandEnabled(UINT command) {
  // As the menus show it: the active record window answers its commands.
  if (kelo::documents::CWindowRecord* record = GetActiveRecordWindow(); record && record->HasCommand(command))
    return record->IsCommandEnabled(command);
  CChildFrame* active = GetActiveDocument();
  if (active && active->GetDocument())
    if (std::optional<bool> state = active->GetDocument()->GetCommandState(command)) return *state;
  const auto found = commands_.find(command);
  if (found == commands_.end()) {
    return device_window_ && device_window_->IsCommandEnabled(static_cast<int>(command));
  }
  return !found->second.enabled || found->second.enabled();
}

bool CMainFrame::IsCommandChecked(UINT command) {
  const auto found = commands_.find(command);
  if (found == commands_.end())
    return device_window_ && device_window_->IsCommandChecked(static_cast<int>(command));
  return found->second.checked && found->second.checked();
}

// The device window answers its own commands first, as the routing of the
// main window asks it before anything else.
void CMainFrame::OnCommand(wxCommandEvent& event) {
  ++commands_running_;
  const struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{commands_running_};
  const UINT id = kelo::menus::ToCommandId(event.GetId());
  // The active document and its views come first.
  CChildFrame* active = GetActiveDocument();
  if (active && active->GetDocument() && active->GetDocument()->OnCommand(id)) return;
  if (kelo::documents::CWindowRecord* record = GetActiveRecordWindow()) {
    if (record->HasCommand(id)) {
      record->ExecuteCommand(id);
      return;
    }
    if (record->RouteCommand(id)) return;
  }
  if (device_window_ && commands_.count(id) == 0 && device_window_->ExecuteCommand(static_cast<int>(id))) return;
  const auto found = commands_.find(id);
  if (found == commands_.end() || (found->second.enabled && !found->second.enabled())) {
    event.Skip();
    return;
  }
  found->second.run();
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
  const UINT id = kelo::menus::ToCommandId(event.GetId());
  if (kelo::documents::CWindowRecord* record = GetActiveRecordWindow(); record && record->HasCommand(id)) {
    event.Enable(record->IsCommandEnabled(id));
    return;
  }
  const bool known = commands_.count(id) != 0;
  CChildFrame* active = GetActiveDocument();
  const bool of_document = active && active->GetDocument() && active->GetDocument()->GetCommandState(id);
  if (!known && !of_document && !(device_window_ && device_window_->IsCommandEnabled(static_cast<int>(id)))) {
    event.Skip();
    return;
  }
  event.Enable(IsCommandEnabled(id));
  if (event.IsCheckable()) event.Check(IsCommandChecked(id));
}

void CMainFrame::OnStartupCommand() {
  // Closed before the start-up ran: its dialogs would hold up the window's
  // deletion, which the toolkit then carries out below their loops.
  if (closing_ || IsBeingDeleted()) return;
  if (app_.HasCmdLineFlag(kelo::app::kCmdLineNoStartup)) {
    BuildMainMenu();
  } else if (!StartUp()) {
    app_.SetStartFailed();
    CallAfter([this] { Close(); });
    return;
  }
  app_.HandleCommandLine();
  kelo::app::CKeloAssign::RunController();
}

void CMainFrame::OpenHelp(DWORD context, UINT command) {
  if (app_.WinHelp(context, command)) return;
  // Help that opens nothing would look like a dead key: the user is told
  // where the manual is, to open it by hand.
  const std::filesystem::path manual = app_.HelpManualPath();
  std::error_code error;
  const bool installed = !manual.empty() && std::filesystem::is_regular_file(manual, error);
  CString text = LoadText(installed ? kStrHelpNoOpener : kStrHelpNotInstalled);
  text.Replace("%1", CString(manual.c_str()));
  if (kelo::app::IDialogProvider* dialogs = app_.GetDialogProvider())
    dialogs->ShowMessageBox(text, kelo::app::MB_OK | kelo::app::MB_ICONWARNING);
}

bool CMainFrame::StartUp() {
  message_stream_ = message_window_ ? message_window_->GetViewStream() : nullptr;
  if (!message_stream_) {
    const CString text = LoadText(kStrNoMessageView) + "\n" + LoadText(kStrNoMessageViewHint) + "\n" +
                         LoadText(kStrStartFailed);
    if (kelo::app::IDialogProvider* dialogs = app_.GetDialogProvider())
      dialogs->ShowMessageBox(text, kelo::app::MB_OK | kelo::app::MB_ICONWARNING);
    return false;
  }
  kelo::dialogs::CMessageWriter::GetInstance()->SetTarget(message_stream_);
  if (CProfileSettings::GetLogEnabled()) {
    const kelo::app::CFileSystemHandler* files = kelo::app::CFileSystemHandler::GetInstance();
    const int log = kelo::app::CFileSystemHandler::kindLog;
    DeleteOldLogFiles(kelo::corelib::NativePath(files->GetFolder(log)), files->GetExtension(log).GetString(),
                      std::filesystem::file_time_type::clock::now());
  }
  if (!hinterland_->SetNotice(message_stream_.Get()) || !hinterland_->Startup()) return false;
  kelo::automation::StartProgramGateway();
  PostCommand(ID_CMD_REFRESH_DEVICE_TREE_VIEW);
  if (CProfileSettings::GetAutomaticInit()) PostCommand(ID_CMD_CREATE_DEVICES);
  if (!timer_.IsRunning()) timer_.Start(1000);
  BuildMainMenu();
  UpdateUserIndicator();
  return true;
}

// The data stock learns of a record at its end and again once it is
// released, so the calendar shows it in the colour of what it became.
void CMainFrame::ReportRecordEvent(const CKeloStorage& record, KeloRecordsEvents_t event) {
  // The automation clients hear every event; the hub is never made for it.
  if (kelo::app::CPramixServerHandler* hub = hinterland_ ? hinterland_->GetServerHandler(false) : nullptr)
    hub->NotifyRecordEvent(record, event);
  if (event != srreRecordEnd && event != srrePdfClearingAvailable) return;
  if (CProfileSettings::GetEnableCalendar() && record.IsValid()) {
    if (CComPtr<IEngineDataStock> stock = app_.GetEngineDataStock()) {
      CComVariant value(record.GetDispatch());
      stock->Record(value);
    }
  }
  if (event == srreRecordEnd && shutdown_after_cycle_) PostCommand(ID_CMD_VERIFY_SHUTDOWN);
}

void CMainFrame::VerifyShutdown() {
  if (verifying_ || IsRecording()) return;
  verifying_ = true;
  kelo::dialogs::CDialogShutdown dialog(*power_, shutdown_after_cycle_, [this] { return IsRecording(); });
  dialog.DoModal(this);
  verifying_ = false;
}

void CMainFrame::InternalShutdown() {
  CloseAllDocuments();
  app_.ShutdownUserSession();
  ShutdownEngines();
  if (device_window_) device_window_->SetDeviceStorage(CKeloStorage());
}

void CMainFrame::InternalStartup() {
  app_.ShutdownUserSession();
  StartUp();
}

// Adding a device needs the right to add devices (4); the user is asked to
// log in when the session lacks it.
void CMainFrame::AddDevice() {
  constexpr ULONG kRightAddDevice = 4;
  if (!app_.IsRightEnabled(CComBSTR(CKeloStoreObjectDevice::GetStorageName()), kRightAddDevice, true)) return;
  kelo::dialogs::CWizardAddDevice wizard({app_.Engines(), app_});
  wizard.DoModal(this);
  PostCommand(ID_CMD_REFRESH_DEVICE_TREE_VIEW);
}

void CMainFrame::ShowSettings() {
  kelo::dialogs::CPropertySheetSettings sheet({app_.Engines(), app_}, kelo::dialogs::SettingsPageServicesOf(app_));
  sheet.DoModal(this);
  PostCommand(ID_CMD_REFRESH_DEVICE_TREE_VIEW);
}

// The dialog preselects the logged-in user; the security engine asks for
// the old and the new password itself.
void CMainFrame::ChangePassword() {
  kelo::app::IDialogProvider* dialogs = app_.GetDialogProvider();
  if (!dialogs) return;
  const CComPtr<IDispatch> user = kelo::app::FindUserStorageByName(app_.Engines(), app_.GetUserNameA());
  dialogs->ShowPasswordChange(CKeloStorage(user.Get()));
}

void CMainFrame::OpenFile() {
  kelo::ui::FileRequest request;
  request.parent = this;
  request.title = kelo::text::AnsiToUtf8(LoadText(kStrOpenTitle).GetString());
  request.filter = CFrameDocuments::OpenFilter();
  request.must_exist = true;
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFile(request);
  // A chosen path is in the form of the disk, as every path of the frame.
  if (chosen && !chosen->empty()) documents_->OpenDocumentFile(CString(chosen->c_str()));
}

void CMainFrame::OpenRecentFile(int index) {
  const std::vector<CString> files = CFrameDocuments::RecentFiles();
  if (index < static_cast<int>(files.size())) documents_->OpenDocumentFile(files[static_cast<std::size_t>(index)]);
}

void CMainFrame::CloseActiveDocument() {
  CChildFrame* active = GetActiveDocument();
  if (!active || !CFrameDocuments::MayClose(active)) return;
  // The page goes once the command has returned: the key that chose it may
  // have come from a window inside the page.
  CallAfter([this, active] {
    const std::vector<CChildFrame*> open = documents_->GetDocuments();
    if (std::find(open.begin(), open.end(), active) != open.end()) documents_->CloseDocument(active);
  });
}

// The set-up dialog keeps what the user confirms, as printing reads it.
void CMainFrame::SetUpPrinter() {
  kelo::app::CKeloPrintDialog dialog(true, this);
  dialog.ShowModal();
}

void CMainFrame::RunBackup() {
  kelo::dialogs::CBackupDataApp data(app_.Engines(), app_, this);
  kelo::dialogs::CRestoreDataApp restore_data(app_.Engines(), app_, app_, this, [this] { return IsRecording(); });
  kelo::dialogs::CBackupWizardHost host(data, this);
  host.SetRestoreJobMaker([&restore_data](kelo::backup::IBackupData&) {
    return std::make_unique<kelo::backup::CRazuExecuteRestore>(restore_data);
  });
  kelo::dialogs::RunBackupWizard(host, this);
}

void CMainFrame::DeliverXmlHostResponses() {
  // One posted command may deliver several answers, a later one none.
  if (kelo::app::CPramixServerHandler* hub = hinterland_ ? hinterland_->GetServerHandler(false) : nullptr)
    hub->DeliverResponses();
}

void CMainFrame::CloseAllDocuments() { documents_->CloseDocuments(kCloseEveryKind); }

// Every list document needs its root storage; without one (an engine that
// is not there) the command does nothing.
void CMainFrame::OpenListDocument(UINT template_id, const CKeloStorage& root) {
  if (!root.IsValid()) return;
  const CString path = kelo::app::CFileSystemHandler::GetInstance()->GetRecordFileName(root, false, 0);
  bool existed = false;
  CChildFrame* document = documents_->CreateDocument(template_id, path, &existed);
  if (!document) return;
  if (!existed) document->AttachStorage(root);
  documents_->ActivateDocument(document);
}

void CMainFrame::RefreshDeviceTree() {
  if (device_window_) device_window_->SetDeviceStorage(DatabaseRoot(app_.Engines()));
}

void CMainFrame::CreateDevices() {
  CComPtr<IEngineDevices> devices = app_.GetEngineDevices();
  const CKeloStorage root = DatabaseRoot(app_.Engines());
  if (!devices || !root.IsValid()) return;
  devices->CreateDevices(DispatchVariant(root.GetDispatch()));
  if (CProfileSettings::GetAutomaticConnect()) PostCommand(ID_CMD_CONNECT_DEVICES);
}

void CMainFrame::ConnectDevices() {
  CComPtr<IEngineDevices> devices = app_.GetEngineDevices();
  const CKeloStorage root = DatabaseRoot(app_.Engines());
  if (!devices || !root.IsValid()) return;
  devices->ConnectDevices(DispatchVariant(root.GetDispatch()));
}

// Each queued record gets a record window that follows it while its
// device writes it.
void CMainFrame::DrainNewRecords() {
  kelo::app::CSinkDevices* sink = hinterland_ ? hinterland_->GetDevicesSink() : nullptr;
  if (!sink) return;
  while (CManagedObjectPtr<CKeloStoreRecord> record = sink->PopRecord()) {
    CChildFrame* page = documents_->CreateDocument(kelo::documents::kRecordTemplate, CString(), nullptr);
    if (!page) continue;
    MakeRecordWindow(*page)->GetDocument().AttachStorage(record->GetStorage(), true);
  }
}

void CMainFrame::LoadUserSettings() {
  idle_logout_minutes_ = 0;
  CComPtr<IEngineUser> users = app_.GetEngineUser();
  if (!users) return;
  CComPtr<IDispatch> settings;
  if (FAILED(users->GetSettings(&settings)) || !settings) return;
  CKeloStoreUserSettings store;
  if (store.Attach(CKeloStorage(settings.Get())))
    idle_logout_minutes_ = static_cast<int>(store.GetAutoLogOffMinutes());
}

void CMainFrame::ShowMainWindow() {
  if (IsIconized()) Restore();
  Show();
  Raise();
}

}  // namespace kelo::frame
