#include "programs/kelo/window/main_frame.h"

#include <wx/accel.h>
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/taskbar.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/text/code_page.h"
#include "platform/ui/child_window.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/help_context.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/system/path_name.h"
#include "frame/app/application_closer.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/instance_hand_over.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/automation/server_handler.h"
#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/message_writer.h"
#include "kits/dialog_kit/window_placement.h"
#include "frame/dialogs/window_device.h"
#include "frame/dialogs/window_documents.h"
#include "frame/dialogs/window_message.h"
#include "frame/documents/window_record.h"
#include "programs/kelo/window/command_ids.h"
#include "programs/kelo/window/frame_services.h"
#include "programs/kelo/window/mdi_client.h"
#include "programs/kelo/window/toolbar_main.h"
#include "frame/menus/dynamic_menu_kelo.h"
#include "frame/menus/wx_menu.h"

namespace kelo::frame {

using kelo::records::KeloRecordsEvents_t;
using kelo::records::srreEndSession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::CPathName;
using kelo::corelib::MakeManaged;

namespace {

using kelo::app::CKeloApp;
using kelo::app::CProfileSettings;

wxString Text(UINT id) {
  return wxString::FromUTF8(
      kelo::text::Utf16ToUtf8(kelo::app::CResourceLibrary::GetInstance().GetString(id).value_or(u"")));
}

// The status bar's panes: the message pane, the user, then the keyboard
// locks.
constexpr int kStatusPanes = 5;
constexpr int kStatusUserPane = 1;
// The longest user name shown whole; a longer one is cut to its first
// kUserNameCut characters and "...".
constexpr std::size_t kUserNameShown = 20;
constexpr std::size_t kUserNameCut = 17;
// What the toolkit's status bar keeps free on either side of a pane's text.
constexpr int kPaneTextMargin = 5;
// How soon the window looks again whether the modal dialogs it ended have gone.
constexpr int kEndRetryMs = 10;

// The main window's keys; the menus show most of them beside their items.
struct Accelerator {
  int flags;
  int key;
  UINT command;
};
constexpr Accelerator kAccelerators[] = {
    {wxACCEL_ALT, '0', 32871},          {wxACCEL_ALT, '1', 32868},         {wxACCEL_ALT, '2', 32869},
    {wxACCEL_ALT, '3', 32870},          {wxACCEL_CTRL, 'A', 57642},        {wxACCEL_CTRL, 'C', 57634},
    {wxACCEL_CTRL, WXK_INSERT, 57634},  {wxACCEL_CTRL, 'O', 57601},        {wxACCEL_CTRL, 'P', 57607},
    {wxACCEL_CTRL, 'V', 57637},         {wxACCEL_SHIFT, WXK_INSERT, 57637}, {wxACCEL_ALT, WXK_BACK, 57643},
    {wxACCEL_CTRL, 'Z', 57643},         {wxACCEL_SHIFT, WXK_DELETE, 57635}, {wxACCEL_CTRL, 'X', 57635},
    {wxACCEL_NORMAL, WXK_F1, 57670},    {wxACCEL_NORMAL, WXK_F3, 32901},   {wxACCEL_NORMAL, WXK_F5, 32897},
    {wxACCEL_NORMAL, WXK_F6, 57680},    {wxACCEL_SHIFT, WXK_F6, 57681},    {wxACCEL_CTRL, 'W', 57602},
};

// The bar of the menu's popups; an item whose command has a state to show
// carries its check mark.
wxMenuBar* MenuBarOf(const kelo::menus::Menu& menu, const std::function<bool(UINT)>& checkable) {
  auto* bar = new wxMenuBar;
  for (const kelo::app::MenuEntry& entry : menu)
    if (entry.kind == kelo::app::MenuEntry::kPopup)
      bar->Append(kelo::menus::ToMenu(entry.entries, checkable),
                  wxString::FromUTF8(kelo::text::Utf16ToUtf8(entry.text)));
  return bar;
}

// The recent files in the place of their placeholder, "&1 name" and on,
// the latest first; while there are none the placeholder stays.
void ListRecentFiles(kelo::menus::Menu& menu, const std::vector<CString>& files) {
  for (std::size_t at = 0; at < menu.size(); ++at) {
    kelo::app::MenuEntry& entry = menu[at];
    if (entry.kind == kelo::app::MenuEntry::kPopup) ListRecentFiles(entry.entries, files);
    if (entry.kind != kelo::app::MenuEntry::kItem || entry.id != ID_FILE_MRU_FILE1 || files.empty()) continue;
    std::vector<kelo::app::MenuEntry> listed;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string name = std::filesystem::path(kelo::corelib::NativePath(files[i])).filename().string();
      kelo::app::MenuEntry item;
      item.id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
      item.text = kelo::text::Utf8ToUtf16("&" + std::to_string(i + 1) + " " + name);
      listed.push_back(std::move(item));
    }
    menu.erase(menu.begin() + static_cast<std::ptrdiff_t>(at));
    menu.insert(menu.begin() + static_cast<std::ptrdiff_t>(at), listed.begin(), listed.end());
    at += listed.size() - 1;
  }
}

wxAcceleratorTable MainAccelerators() {
  std::vector<wxAcceleratorEntry> entries;
  for (const Accelerator& row : kAccelerators)
    entries.emplace_back(row.flags, row.key, kelo::menus::ToWindowId(row.command));
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}


class CTrayIcon : public wxTaskBarIcon {
 public:
  explicit CTrayIcon(CMainFrame& frame) : frame_(frame) {
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, [this](wxTaskBarIconEvent&) { frame_.PostCommand(ID_CMD_SHOW_MAIN_WINDOW); });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { frame_.PostCommand(kelo::menus::ToCommandId(event.GetId())); });
  }

 protected:
  wxMenu* CreatePopupMenu() override { return kelo::menus::ToMenu(frame_.BuildTrayMenu()); }

 private:
  CMainFrame& frame_;
};

}  // namespace

// A timer whose call may be replaced, also from inside the call.
class CCallbackTimer : public wxTimer {
 public:
  void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  void Notify() override {
    const std::function<void()> call = callback_;
    if (call) call();
  }

 private:
  std::function<void()> callback_;
};

std::string ShortUserName(const std::string& name) {
  // Letters, not bytes: a letter of several bytes is never cut in two.
  std::size_t letters = 0;
  std::size_t cut = name.size();
  for (std::size_t at = 0; at < name.size(); ++at) {
    if ((static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) continue;
    if (letters == kUserNameCut) cut = at;
    ++letters;
  }
  return letters <= kUserNameShown ? name : name.substr(0, cut) + "...";
}

void ShowInPane(wxStatusBar& bar, int pane, const wxString& text) {
  bar.SetStatusText(text, pane);
  std::vector<int> widths(static_cast<std::size_t>(bar.GetFieldsCount()));
  for (int field = 0; field < bar.GetFieldsCount(); ++field)
    widths[static_cast<std::size_t>(field)] = bar.GetStatusWidth(field);
  widths[static_cast<std::size_t>(pane)] = bar.GetTextExtent(text).x + 2 * (kPaneTextMargin + bar.GetBorderX());
  bar.SetStatusWidths(bar.GetFieldsCount(), widths.data());
}

CMainFrame::CMainFrame(CKeloApp& app)
    : app_(app),
      timer_(this),
      hinterland_(MakeManaged<kelo::app::CHinterlandV71>(&app)),
      active_hook_(kelo::app::CActiveHook::GetInstance()),
      input_filter_(std::make_unique<CUserInputFilter>(active_hook_)) {}

CMainFrame::~CMainFrame() {
  kelo::ui::SetHelpHandler({});
  timer_.Stop();
  input_filter_.reset();
  // The document windows go while their host and the engines are there.
  if (documents_) CloseAllDocuments();
  ShutdownEngines();
  docks_.UnInit();
}

bool CMainFrame::Create(const wxString& title) {
  // On a screen smaller than the first size the status bar stays in sight.
  const wxRect area = wxDisplay(0u).GetClientArea();
  const wxSize size = kelo::dialogs::FitIntoArea(wxRect(area.GetPosition(), wxSize(kFirstWidth, kFirstHeight)), area).GetSize();
  if (!wxFrame::Create(nullptr, wxID_ANY, title, wxDefaultPosition, size)) return false;
#ifdef __WXGTK__
  // Under a window manager that tells the frame's extents, the toolkit holds
  // the first show back until they come and then shows the window at its
  // placeholder allocation of 2 by 1 pixels, which squeezes the tool bar to
  // a negative width; shown at once, the window is laid out at its size.
  m_deferShow = false;
#endif
  base_title_ = title;
  UpdateTitle();
  // F1 in a message box asks the program's help for the box's context.
  kelo::ui::SetHelpHandler([this](DWORD context) {
    constexpr UINT kHelpContext = 1;
    OpenHelp(context, kHelpContext);
  });
  docks_.SetManagedWindow(this);
  mdi_client_ = kelo::ui::MakeChildWindow<CMDIClient>(this);
  client_ = new wxAuiNotebook(mdi_client_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
  mdi_client_->SetPages(client_);
  mdi_client_->AttachPicture(CPathName(CPathName::kProgramFolder, kBackgroundPicture).GetFullPath());
  docks_.AddPane(mdi_client_, wxAuiPaneInfo().Name("client").CenterPane().PaneBorder(false));
  documents_ = std::make_unique<CFrameDocuments>(*client_, [this] {
    mdi_client_->UpdatePages();
    ShowMenuOfActiveDocument();
  });
  view_host_ = std::make_unique<CFrameViewHost>(*documents_, app_.Engines(), app_, app_.Window());
  documents_->SetViewHost(view_host_.get());
  client_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, [](wxAuiNotebookEvent& event) {
    auto* notebook = dynamic_cast<wxAuiNotebook*>(event.GetEventObject());
    wxWindow* page = notebook && event.GetSelection() != wxNOT_FOUND
                         ? notebook->GetPage(static_cast<size_t>(event.GetSelection()))
                         : nullptr;
    if (!CFrameDocuments::MayClose(dynamic_cast<CChildFrame*>(page))) event.Veto();
    else event.Skip();
  });
  client_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& event) {
    ShowMenuOfActiveDocument();
    event.Skip();
  });
  // A record file opens in its record window.
  documents_->SetContentMaker(kelo::documents::kRecordTemplate, [this](CChildFrame& page, const CString& path) {
    return MakeRecordWindow(page)->GetDocument().OpenDocument(path);
  });
  client_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, [this](wxAuiNotebookEvent& event) {
    CallAfter([this] { ShowMenuOfActiveDocument(); });
    event.Skip();
  });

  // The bar stands from the first moment, so the window keeps its layout
  // when the start-up puts the commands in it.
  if (const auto titles = kelo::app::CResourceLibrary::GetInstance().GetMenu(kMenuBeforeStartUp))
    SetMenuBar(kelo::menus::ToMenuBar(titles->entries));
  SetSize(size);  // the bar's height within the fitted size, not added to it
  if (!CToolbarMain::Create(this)) return false;
  wxStatusBar* status = CreateStatusBar(kStatusPanes);
  if (status == nullptr) return false;
  const int widths[kStatusPanes] = {-1, 150, 40, 40, 40};
  status->SetStatusWidths(kStatusPanes, widths);

  // Each docked window is the frame's once it is created in it.
  auto device_window = std::make_unique<kelo::dialogs::CWindowDevice>(*this);
  if (!device_window->Create(this, kIdDeviceWindow)) return false;
  device_window_ = device_window.release();
  auto message_window = std::make_unique<kelo::dialogs::CWindowMessage>();
  const CString log_file =
      kelo::app::CFileSystemHandler::GetInstance()->GetFileName(kelo::app::CFileSystemHandler::kindLog);
  if (!message_window->Create(this, kIdMessageWindow, log_file)) return false;
  message_window_ = message_window.release();
  auto documents_window = std::make_unique<kelo::dialogs::CWindowDocuments>();
  if (!documents_window->Create(this, kIdDocumentsWindow)) return false;
  documents_window_ = documents_window.release();

  const wxSize bottom(600, 220);
  docks_.AddPane(device_window_, wxAuiPaneInfo().Name(kPaneDevices).Caption(Text(kStrDeviceWindow)).Bottom()
                                      .Row(0).Position(0).BestSize(bottom).MinSize(wxSize(100, 80)));
  docks_.AddPane(message_window_, wxAuiPaneInfo().Name(kPaneMessages).Caption(Text(kStrMessageWindow)).Bottom()
                                       .Row(0).Position(1).BestSize(bottom).MinSize(wxSize(100, 80)));
  docks_.AddPane(documents_window_, wxAuiPaneInfo().Name(kPaneDocuments).Caption(Text(kStrDocumentsWindow))
                                         .Left().BestSize(wxSize(220, 400)).MinSize(wxSize(80, 80)));
  default_layout_ = docks_.SavePerspective();
  LoadLayout();
  // A stored layout keeps the captions of the language it was saved in.
  docks_.GetPane(kPaneDevices).Caption(Text(kStrDeviceWindow));
  docks_.GetPane(kPaneMessages).Caption(Text(kStrMessageWindow));
  docks_.GetPane(kPaneDocuments).Caption(Text(kStrDocumentsWindow));
  docks_.Update();

  if (wxTaskBarIcon::IsAvailable()) {
    tray_ = std::make_unique<CTrayIcon>(*this);
    tray_->SetIcon(wxIcon(), title);
  }

  SetAcceleratorTable(MainAccelerators());
  AddCommands();
  Bind(wxEVT_MENU, &CMainFrame::OnCommand, this);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this);
  return true;
}

void CMainFrame::PostCommand(UINT command) {
  wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, kelo::menus::ToWindowId(command)));
}

void CMainFrame::SendCommand(UINT command) {
  wxCommandEvent event(wxEVT_MENU, kelo::menus::ToWindowId(command));
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

void CMainFrame::BroadcastMessage(const char*) {
  // Every window that shows something of the user reads it again at its
  // next update; the command states follow.
  UpdateUserIndicator();
  UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

void CMainFrame::CallOnGuiThread(std::function<void()> call) { CallAfter(std::move(call)); }

bool CMainFrame::IsStarted() const { return hinterland_ && hinterland_->IsStarted(); }

CComPtr<IDispatch> CMainFrame::GetMessageView() const {
  return message_window_ ? message_window_->GetViewDispatch() : nullptr;
}

kelo::menus::MenuConditions CMainFrame::MenuConditionsNow() const {
  return kelo::menus::MenuConditions::FromProfile(app_.Engines().Protocol() != nullptr,
                                                  app_.Engines().Scripting() != nullptr);
}

bool CMainFrame::BuildMainMenu() {
  using namespace kelo::menus;
  CManagedObjectPtr<CDynamicMenuBarKeloMainFrame> bar = MakeManaged<CDynamicMenuBarKeloMainFrame>();
  Menu menu;
  const MenuContext context{BundleMenus(), MenuConditionsNow()};
  if (!bar->Build(context, menu)) return false;
  main_menu_ = std::move(menu);
  ShowMenuOfActiveDocument();
  return true;
}

CChildFrame* CMainFrame::GetActiveDocument() const {
  const int page = client_ ? client_->GetSelection() : wxNOT_FOUND;
  return page == wxNOT_FOUND ? nullptr : dynamic_cast<CChildFrame*>(client_->GetPage(static_cast<size_t>(page)));
}

ReleaseTaken CMainFrame::TakeOverRelease(const CString& record_path, const CKeloStorage& release) {
  CChildFrame* open = documents_->GetDocument(kelo::documents::kRecordTemplate, record_path);
  CChildFrame* page = open ? open : documents_->OpenDocumentFile(record_path);
  auto* window = page ? dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent()) : nullptr;
  if (!window) return ReleaseTaken::kNoDocument;
  kelo::documents::CDocRecord& document = window->GetDocument();
  if (document.IsReleased()) {
    if (!open) documents_->CloseDocument(page);
    return ReleaseTaken::kTaken;
  }
  if (document.ImportRelease(release) != kelo::documents::ImportedRelease::kNotSigned) return ReleaseTaken::kTaken;
  return ReleaseTaken::kNotSigned;
}

bool CMainFrame::PrintRecordFile(const CString& record_path, const CString& printer) {
  CChildFrame* open = documents_->GetDocument(kelo::documents::kRecordTemplate, record_path);
  CChildFrame* page = open ? open : documents_->OpenDocumentFile(record_path);
  auto* window = page ? dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent()) : nullptr;
  // The job has laid its pages out when PrintTo returns: a window opened
  // for it alone may go at once.
  const bool printed = window && window->PrintTo(printer);
  if (page && !open) documents_->CloseDocument(page);
  if (!window) {
    CString text;
    text.LoadString(kStrCannotPrintRecord);
    text.Replace("%1", record_path);
    if (kelo::app::IDialogProvider* dialogs = app_.GetDialogProvider())
      dialogs->ShowMessageBox(text, kelo::app::MB_OK | kelo::app::MB_ICONWARNING);
  }
  return printed;
}

kelo::documents::CWindowRecord* CMainFrame::MakeRecordWindow(CChildFrame& page) {
  kelo::documents::RecordWindowServices services;
  services.report_event = [this](const CKeloStorage& record, KeloRecordsEvents_t event) {
    ReportRecordEvent(record, event);
  };
  services.shutdown_after_cycle = [this] { return shutdown_after_cycle_; };
  services.request_commit = [](UINT flags) {
    if (kelo::dialogs::IDialogServices* dialog_services = kelo::dialogs::GetDialogServices())
      dialog_services->RequestCommit(flags);
  };
  services.title_changed = [this, page = &page](const CString& title) {
    const int index = client_->GetPageIndex(page);
    if (index != wxNOT_FOUND) client_->SetPageText(static_cast<size_t>(index), kelo::dialogs::ToWx(title));
  };
  services.close = [this, page = &page] { documents_->CloseDocument(page); };
  services.activate = [this, page = &page] { documents_->ActivateDocument(page); };
  services.documents_window = documents_window_;
  services.document_manager = &open_records_;
  auto* window = kelo::ui::MakeChildWindow<kelo::documents::CWindowRecord>(
      &page, kelo::documents::RecordDocumentServicesOf(app_), std::move(services));
  page.SetContent(window);
  page.SetCloseQuery([window] { return window->SaveModified(); });
  return window;
}

kelo::documents::CWindowRecord* CMainFrame::GetActiveRecordWindow() const {
  CChildFrame* page = GetActiveDocument();
  return page ? dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent()) : nullptr;
}

bool CMainFrame::IsRecording() const {
  for (CChildFrame* page : documents_->GetDocuments())
    if (auto* window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent()))
      if (window->GetDocument().IsRecording()) return true;
  return false;
}

void CMainFrame::ShowMenuOfActiveDocument() {
  using namespace kelo::menus;
  const kelo::menus::Menu* menu = &main_menu_;
  if (CChildFrame* document = GetActiveDocument()) {
    auto built = document_menus_.find(document->template_id());
    if (built == document_menus_.end()) {
      CManagedObjectPtr<CDynamicMenuBarKelo> bar = CreateDocumentMenuBar(static_cast<int>(document->template_id()));
      Menu entries;
      const MenuContext context{BundleMenus(), MenuConditionsNow()};
      // A document whose menu cannot be built shows the main menu.
      if (bar->Build(context, entries)) built = document_menus_.emplace(document->template_id(), entries).first;
    }
    if (built != document_menus_.end()) menu = &built->second;
  }
  if (main_menu_.empty() && menu == &main_menu_) return;
  shown_menu_ = *menu;
  ListRecentFiles(shown_menu_, CFrameDocuments::RecentFiles());
  wxMenuBar* old_bar = GetMenuBar();
  SetMenuBar(MenuBarOf(shown_menu_, [this](UINT id) {
    const auto found = commands_.find(id);
    return found != commands_.end() && static_cast<bool>(found->second.checked);
  }));
  delete old_bar;
}

kelo::menus::Menu CMainFrame::BuildTrayMenu() {
  kelo::menus::Menu menu;
  if (const auto tray = kelo::app::CResourceLibrary::GetInstance().GetMenu(kMenuTray))
    kelo::menus::CopyMenuItems(menu, tray->entries);
  kelo::menus::ReplaceOem(menu);
  return menu;
}

kelo::menus::Menu CMainFrame::BuildDeviceContextMenu() {
  using namespace kelo::menus;
  CManagedObjectPtr<CDynamicMenuContextDevices> context_menu = MakeManaged<CDynamicMenuContextDevices>();
  Menu menu;
  const MenuContext context{BundleMenus(), MenuConditionsNow()};
  if (!context_menu->Build(context, menu)) return {};
  ReplaceOem(menu);
  RemoveDisabledMenuItems(menu, [this](UINT id) {
    if (device_window_ && device_window_->IsCommandEnabled(static_cast<int>(id))) return true;
    return commands_.count(id) != 0 && IsCommandEnabled(id);
  });
  return menu;
}

// The chosen command comes to this window, which hands the device
// window's commands on to it.
void CMainFrame::ShowDeviceContextMenu(wxWindow*, const CKeloStorage&) {
  const kelo::menus::Menu entries = BuildDeviceContextMenu();
  if (entries.empty()) return;
  std::unique_ptr<wxMenu> menu(kelo::menus::ToMenu(entries));
  PopupMenu(menu.get());
}

bool CMainFrame::ShutdownEngines() {
  if (!hinterland_ || !hinterland_->IsStarted()) return true;
  return hinterland_->Shutdown();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (closing_ || EndModalDialogsFirst([this] { Close(); })) return;
  // Each document may keep the program from ending: the user is asked
  // about what is not saved.
  if (event.CanVeto() && !documents_->MayCloseAll()) {
    event.Veto();
    return;
  }
  ShutDownWindow();
  Destroy();
}

bool CMainFrame::EndModalDialogsFirst(std::function<void()> then) {
  // A handler further down the stack would return into a window that has
  // gone, as a dialog's loop would.
  const bool dialogs_were_open = modal_dialogs_.EndAll();
  if (!dialogs_were_open && commands_running_ == 0) return false;
  // Not a posted call: a dialog's loop would run it before it returns. A
  // timer fires once the loops have gone, and the dialogs with them.
  if (!end_timer_) end_timer_ = std::make_unique<CCallbackTimer>();
  end_timer_->SetCallback(std::move(then));
  end_timer_->StartOnce(kEndRetryMs);
  return true;
}

void CMainFrame::ShutDownWindow() {
  closing_ = true;
  app_.SetDisableCom(true);
  // Clients that still hold objects hear that the program ends.
  kelo::app::CPramixServerHandler* hub = hinterland_ ? hinterland_->GetServerHandler(false) : nullptr;
  if (hub && hub->HasClients()) hub->NotifyRecordEvent(CKeloStorage(), srreEndSession);
  kelo::app::CApplicationCloser().CloseAll();
  tray_.reset();
  timer_.Stop();
  SaveLayout();
  // A document window writes what closing it writes (the audit of changed
  // device settings) while the engines still run.
  CloseAllDocuments();
  ShutdownEngines();
  kelo::dialogs::CMessageWriter::GetInstance()->SetTarget(nullptr);
  message_stream_ = nullptr;
  if (device_window_) device_window_->SetDeviceStorage(CKeloStorage());
}

void CMainFrame::CommitStores(UINT flags) {
  CFrameServices::Commit(flags, app_.Engines(), app_);
  if ((flags & CFrameServices::kCommitOpenRecords) == 0 || !documents_) return;
  for (CChildFrame* page : documents_->GetDocuments())
    if (auto* window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent()))
      if (!window->GetDocument().IsReadOnly()) window->GetDocument().Commit();
}

bool CMainFrame::QueryEndSession() {
  // The session ends for the automation clients too: they are let go.
  if (kelo::app::CPramixServerHandler* hub = hinterland_ ? hinterland_->GetServerHandler(false) : nullptr)
    hub->DisconnectClients();
  // Whatever an engine answers, the session is not held up.
  CommitStores(CFrameServices::kCommitAll);
  return true;
}

void CMainFrame::EndSession() {
  if (closing_ || EndModalDialogsFirst([this] { EndSession(); })) return;
  ShutDownWindow();
  Destroy();
}

void CMainFrame::OnTimer(wxTimerEvent&) {
  if (flash_) RequestUserAttention(wxUSER_ATTENTION_INFO);
  CheckIdleLogout();
}

void CMainFrame::CheckIdleLogout() {
  if (idle_logout_minutes_ != 0 && active_hook_ && active_hook_->IsIdleFor(idle_logout_minutes_)) {
    PostCommand(kelo::app::ID_FILE_LOGOUT);
  }
}

void CMainFrame::UpdateTitle() {
  const CString station = CProfileSettings::GetStationName();
  if (station.IsEmpty()) {
    SetTitle(base_title_);
  } else {
    SetTitle(base_title_ + " - " + wxString::FromUTF8(kelo::text::AnsiToUtf8(station.GetString())));
  }
}

void CMainFrame::UpdateUserIndicator() {
  if (!GetStatusBar()) return;
  ShowInPane(*GetStatusBar(), kStatusUserPane,
             wxString::FromUTF8(ShortUserName(kelo::text::AnsiToUtf8(app_.GetUserNameA().GetString()))));
}

bool CMainFrame::IsPaneShown(const char* name) const {
  wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(docks_).GetPane(name);
  return pane.IsOk() && pane.IsShown();
}

void CMainFrame::TogglePane(const char* name) {
  wxAuiPaneInfo& pane = docks_.GetPane(name);
  if (!pane.IsOk()) return;
  pane.Show(!pane.IsShown());
  docks_.Update();
  if (pane.IsShown()) pane.window->SetFocus();
}

void CMainFrame::FocusPane(const char* name) {
  wxAuiPaneInfo& pane = docks_.GetPane(name);
  if (!pane.IsOk()) return;
  if (!pane.IsShown()) {
    pane.Show();
    docks_.Update();
  }
  pane.window->SetFocus();
}

void CMainFrame::ResetLayout() {
  docks_.LoadPerspective(default_layout_, true);
}

void CMainFrame::SaveLayout() {
  CProfileSettings::WriteProfileString(kLayoutSection, kLayoutKey, docks_.SavePerspective().utf8_str());
}

// A stored layout is taken only when every pane it names is one of this
// window's; otherwise the default stays.
bool CMainFrame::LoadLayout() {
  const wxString stored =
      wxString::FromUTF8(CProfileSettings::GetProfileString(kLayoutSection, kLayoutKey, "").GetString());
  if (stored.empty()) return false;
  for (const wxString& part : wxSplit(stored, '|')) {
    if (!part.StartsWith("name=")) continue;
    const wxString name = part.AfterFirst('=').BeforeFirst(';');
    if (!docks_.GetPane(name).IsOk()) return false;
  }
  return docks_.LoadPerspective(stored, true);
}

}  // namespace kelo::frame
