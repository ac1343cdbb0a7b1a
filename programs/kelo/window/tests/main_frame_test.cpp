// The main window in the test program's own process, on a profile of the
// test's own with the build's engines and the test views under the device
// and message views' class ids: its start-up, its menus from the language
// bundle, its internal commands posted by id, its context menus, and its
// layout kept in the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

#include <wx/aui/auibook.h>
#include <wx/radiobox.h>
#include <wx/clipbrd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "platform/crypto/installation_keys.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/contracts/data_stock_interfaces.h"
#include "engines/data_stock/testing/record_file.h"
#include "platform/com/module_resources.h"
#include "views/calendar/control/calendar_binding.h"
#include "platform/oleaut/safearray.h"
#include "frame/app/application_services.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/instance_hand_over.h"
#include "engines/security/testing/outside_checker.h"
#include "frame/app/kelo_app.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/workers/thread_import.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "kits/companion/launcher/program_launcher.h"
#include "frame/app_windows/outputs/printer_dialog.h"
#include "kits/companion/printing/printer_list.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app_windows/testing/file_dialog_answer.h"
#include "frame/app_windows/testing/print_test_support.h"
#include "frame/app/testing/sensor_curve_colours.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "kits/dialog_kit/wizard_buttons.h"
#include "frame/dialogs/backup/wizard_backup.h"
#include "frame/dialogs/dialog_about.h"
#include "frame/dialogs/audit/dialog_data_request.h"
#include "frame/dialogs/dialog_login.h"
#include "frame/dialogs/dialog_password_change.h"
#include "frame/dialogs/devices/property_page_add_device.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/property_sheet_settings.h"
#include "frame/dialogs/devices/wizard_add_device.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/testing/property_view_input.h"
#include "frame/dialogs/testing/surveillance_period.h"
#include "kits/dialog_kit/message_writer.h"
#include "frame/dialogs/property_page_clearing.h"
#include "kits/dialog_kit/property_sheet.h"
#include "frame/dialogs/wizard_clearing.h"
#include "frame/dialogs/window_device.h"
#include "frame/dialogs/window_message.h"
#include "frame/dialogs/users/dialog_user_print.h"
#include "frame/dialogs/assistant/dialog_fitter.h"
#include "frame/dialogs/devices/property_page_settings_system.h"
#include "frame/dialogs/devices/property_sheet_settings.h"
#include "programs/kelo/window/fitter_facts.h"
#include "frame/dialogs/users/property_page_stock_company.h"
#include "frame/dialogs/users/property_page_stock_user.h"
#include "frame/dialogs/users/wizard_company.h"
#include "frame/dialogs/users/wizard_users.h"
#include "programs/kelo/window/command_ids.h"
#include "programs/kelo/window/frame_dialog_provider.h"
#include "programs/kelo/window/frame_documents.h"
#include "frame/app/wrappers/engine_devices.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "platform/contracts/device_ids.h"
#include "platform/com/guid_text.h"
#include "platform/ui/screenshot.h"
#include "frame/views/document.h"
#include "frame/views/view_calendar.h"
#include "programs/kelo/window/main_frame.h"
#include "programs/kelo/window/release_import.h"
#include "programs/kelo/window/toolbar_main.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "frame/documents/view_process_data.h"
#include "frame/dialogs/property_page_record.h"
#include "frame/dialogs/property_sheet_record.h"
#include "frame/documents/view_record.h"
#include "frame/documents/window_record.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_users.h"
#include "frame/menus/wx_menu.h"

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceConnection;
using kelo::store::CKeloStoreDevices;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUser;

using kelo::database::IEngineDatabase;

using kelo::filesystem::fsxfNoRoot;

namespace kelo::frame {

using kelo::data_stock::IDataStockRows;
using kelo::data_stock::IDataStockTable;
using kelo::data_stock::IEngineDataStock;
using kelo::devices::CLSID_ComDeviceQuorvaneDemo;
using kelo::records::KeloRecordsEvents_t;
using kelo::records::srrePdfClearingAvailable;
using kelo::records::srreRecordEnd;
using kelo::records::srreRecordStart;
using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::views::IGuiCalendarView;
using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::menus::ToWindowId;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

bool SamePixels(const wxImage& one, const wxImage& other) {
  return one.IsOk() && other.IsOk() && one.GetSize() == other.GetSize() &&
         std::equal(one.GetData(), one.GetData() + one.GetWidth() * one.GetHeight() * 3, other.GetData());
}

// The program's log files, read whole, as one text.
std::string ReadLogFolder(const fs::path& folder) {
  std::string text;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::ifstream in(entry.path(), std::ios::binary);
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return text;
}

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The desktop's file dialog needs its icons, types of files and
    // settings, which the toolkit looks up once.
    profile_.Set("XDG_DATA_DIRS", profile_.system_data().string() + ":/usr/share");
    ASSERT_TRUE(Load("eng"));
  }
  void TearDown() override {
    CloseFrame();
    app_.reset();
    kelo::app::CResourceLibrary::GetInstance().Unload();
  }

  static bool Load(const char* language) {
    return kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", language, "kelo", nullptr);
  }
  void RegisterTestViews() {
    const std::string command = std::string(KELO_BIN_DIR) + "/kelo_regsvr '" + KELO_BIN_DIR +
                                "/dialogs_test_views.so' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // A new application core and main window, started by its posted
  // start-up command.
  void Start(const std::vector<std::string>& arguments = {}) {
    app_ = std::make_unique<kelo::app::CKeloApp>();
    app_->ParseCommandLine(arguments);
    app_->SetRegistryKeys();
    app_->CreateEngineHost();
    app_->SetDialogProvider(&dialogs_);
    frame_ = new CMainFrame(*app_);
    ASSERT_TRUE(frame_->Create("Kelo"));
    app_->SetCommandBus(frame_);
    frame_->Show();
    frame_->PostCommand(ID_CMD_STARTUP);
  }
  bool WaitStarted() {
    return WaitUntil([&] { return frame_->IsStarted() && frame_->GetMenuBar() != nullptr; });
  }
  void CloseFrame() {
    if (!frame_) return;
    wxWeakRef<CMainFrame> alive(frame_);
    frame_->Close();
    EXPECT_TRUE(WaitUntil([&] { return !alive; }));
    frame_ = nullptr;
    if (app_) app_->SetCommandBus(nullptr);
  }
  void Post(UINT command) {
    frame_->PostCommand(command);
    Settle();
  }
  std::vector<std::string> MenuTitles() const {
    std::vector<std::string> titles;
    wxMenuBar* bar = frame_->GetMenuBar();
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
      titles.push_back(wxMenuItem::GetLabelText(bar->GetMenuLabel(i)).utf8_string());
    return titles;
  }

  // A record of the device "Washer 2" in the state given; one that still
  // records is what a cycle that was cut off leaves.
  static void WriteDeviceRecord(const fs::path& file, ULONG state) {
    CKeloStorage root = CKeloStorage::CreateFile(file.c_str(), smfSingleWriter);
    ASSERT_TRUE(root.SetClass(CKeloStoreRecord::GetClassId()));
    CKeloStorage device = root.CreateStorage(CKeloStoreDevice::GetStorageName());
    ASSERT_TRUE(device.SetClass(CKeloStoreDevice::GetClassId()));
    CManagedObjectPtr<CKeloStoreDeviceInformation> information =
        CKeloStoreDevice(device).GetDeviceInformation(true, false);
    ASSERT_TRUE(information);
    const CKeloStorage info = information->GetStorage();
    ASSERT_TRUE(info.CreateProperty(CKeloStoreDeviceInformation::DEVICE_NAME).SetValueString("Washer 2", false, true));
    ASSERT_TRUE(info.CreateProperty(CKeloStoreDeviceInformation::STATE).SetValueULong(state, false, true));
    ASSERT_TRUE(root.Commit());
  }
  // A record file with nothing in it but its class.
  static void WriteEmptyRecord(const fs::path& path) {
    CKeloStorage root = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    ASSERT_TRUE(root.SetClass(CKeloStoreRecord::GetClassId()));
    ASSERT_TRUE(root.Commit());
  }

  // The sheet or wizard shown over the main window, once it is up.
  static kelo::dialogs::CPropertySheet* WaitForSheet() {
    kelo::dialogs::CPropertySheet* found = nullptr;
    WaitUntil([&] {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<kelo::dialogs::CPropertySheet*>(window); sheet && sheet->IsShownOnScreen())
          found = sheet;
      return found != nullptr;
    });
    return found;
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::testing::FakeDialogs dialogs_;
  std::unique_ptr<kelo::app::CKeloApp> app_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(MainFrameTest, StartsWithItsBarsAndTheMenuOfTheLanguageInTwoLanguages) {
  RegisterTestViews();
  for (const char* language : {"eng", "deu"}) {
    ASSERT_TRUE(Load(language));
    Start();
    ASSERT_TRUE(WaitStarted());
    EXPECT_TRUE(frame_->GetMessageWindow()->HasView());
    EXPECT_TRUE(frame_->GetDeviceWindow()->GetView());
    for (const char* pane : {CMainFrame::kPaneDevices, CMainFrame::kPaneMessages, CMainFrame::kPaneDocuments})
      EXPECT_TRUE(frame_->GetDockManager().GetPane(pane).IsShown()) << pane;
    const std::vector<std::string> expected =
        std::string(language) == "eng"
            ? std::vector<std::string>{"File", "Edit", "View", "Archive", "Extras", "Help"}
            : std::vector<std::string>{"Datei", "Bearbeiten", "Ansicht", "Archiv", "Extras", "Hilfe"};
    EXPECT_EQ(MenuTitles(), expected);
    // The panes' captions are the language's, also over a layout stored
    // in the other one.
    EXPECT_EQ(frame_->GetDockManager().GetPane(CMainFrame::kPaneMessages).caption.utf8_string(),
              std::string(language) == "eng" ? "Messages" : "Meldungen");
    wxMenuBar* bar = frame_->GetMenuBar();
    for (UINT command : {kelo::app::ID_APP_EXIT, ID_VIEW_DEVICE_WINDOW, ID_VIEW_MESSAGE_WINDOW, ID_APP_ABOUT,
                         ID_CMD_SHUTDOWN_AFTER_CYCLE, ID_CMD_OPEN_RECORDS})
      EXPECT_NE(bar->FindItem(ToWindowId(command)), nullptr) << command;
    // The about item names the branded program.
    EXPECT_NE(bar->FindItem(ToWindowId(ID_APP_ABOUT))->GetItemLabelText().Find("Kelo"), wxNOT_FOUND);
    // Every tool button says what it does, as a tip and in the status bar.
    wxToolBar* tools = frame_->GetToolBar();
    ASSERT_NE(tools, nullptr);
    for (UINT command : kToolbarMainButtons) {
      if (command == 0) continue;
      EXPECT_FALSE(tools->GetToolShortHelp(ToWindowId(command)).empty()) << command;
      EXPECT_FALSE(tools->GetToolLongHelp(ToWindowId(command)).empty()) << command;
    }
    const bool english = std::string(language) == "eng";
    EXPECT_EQ(tools->GetToolShortHelp(ToWindowId(ID_APP_ABOUT)).utf8_string(), english ? "About Kelo" : "Info über Kelo");
    EXPECT_EQ(tools->GetToolShortHelp(ToWindowId(57601)).utf8_string(), english ? "Open" : "Öffnen");
    // The remote support, grey while no support tool is at hand, shows the
    // desktop's picture of a remote screen, not a page that reads as a PDF.
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(tools->GetToolEnabled(ToWindowId(ID_SUPPORT_TOOL)));
    const wxBitmap support = tools->FindById(ToWindowId(ID_SUPPORT_TOOL))->GetNormalBitmap();
    const wxBitmap remote = wxArtProvider::GetBitmap(kRemoteSupportPicture, wxART_TOOLBAR, wxSize(22, 22));
    const wxBitmap help = wxArtProvider::GetBitmap(wxART_HELP, wxART_TOOLBAR, wxSize(22, 22));
    ASSERT_TRUE(support.IsOk() && remote.IsOk() && help.IsOk());
    EXPECT_TRUE(SamePixels(support.ConvertToImage(), remote.ConvertToImage()));
    EXPECT_FALSE(SamePixels(support.ConvertToImage(), help.ConvertToImage()));
    EXPECT_TRUE(Screenshot(tools, std::string("main-window-tool-bar-") + language));
    Settle();
    EXPECT_TRUE(Screenshot(frame_, std::string("main-window-") + language));
    CloseFrame();
  }
}

// The kinds of the calendar's rows over the day, as the data stock answers them.
std::vector<ULONG> CalendarKinds(IEngineDataStock* stock, double day) {
  std::vector<ULONG> kinds;
  CComVariant table;
  CComPtr<IDataStockTable> calendar;
  if (!stock || FAILED(stock->GetTable(CComVariant(CComBSTR(u"Calendar")), CComVariant(), &table)) ||
      table.vt != VT_DISPATCH ||
      FAILED(table.pdispVal->QueryInterface(IDataStockTable::kIid, reinterpret_cast<void**>(&calendar))))
    return kinds;
  const std::string clause =
      "WHERE [Begin] <= " + std::to_string(day + 1) + " AND [End] >= " + std::to_string(day);
  CComVariant answer;
  CComPtr<IDataStockRows> rows;
  if (FAILED(calendar->Query(CComVariant(CComBSTR(clause.c_str())), &answer)) || answer.vt != VT_DISPATCH ||
      FAILED(answer.pdispVal->QueryInterface(IDataStockRows::kIid, reinterpret_cast<void**>(&rows))))
    return kinds;
  CComVariant row;
  for (HRESULT next = rows->GetFirst(&row); SUCCEEDED(next); next = rows->GetNext(&row)) {
    LONG kind_at = 1;
    CComVariant kind;
    if (SUCCEEDED(SafeArrayGetElement(row.parray, &kind_at, &kind)) && kind.vt == VT_UI4) kinds.push_back(kind.ulVal);
    row.Clear();
  }
  return kinds;
}

// With the calendar on, the data stock hears of a record at its end and
// again after its release; the calendar window then shows today's entry.
TEST_F(MainFrameTest, TheDataStockHearsOfARecordAtItsEndAndAfterItsReleaseAndTheCalendarShowsIt) {
  kelo::app::CProfileSettings::SetEnableCalendar(true);
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  const double today = std::floor(static_cast<DATE>(COleDateTime::GetCurrentTime()));
  const fs::path path = profile_.base() / "Records" / "0001.vsf";
  const auto report = [&](bool released, KeloRecordsEvents_t event) {
    ASSERT_TRUE(kelo::data_stock::testing::WriteRecordFile(path, {"Washer 2", "B", today + 1.0 / 24, today + 3.0 / 24,
                                                                   released}));
    const CKeloStorage record = CKeloStorage::OpenFile(path.string().c_str(), smfSingleReader);
    ASSERT_TRUE(record.IsValid());
    frame_->ReportRecordEvent(record, event);
  };
  CComPtr<IEngineDataStock> stock = app_->GetEngineDataStock();
  ASSERT_TRUE(stock);
  report(false, srreRecordStart);
  EXPECT_EQ(CalendarKinds(stock.Get(), today), std::vector<ULONG>{});
  report(false, srreRecordEnd);
  EXPECT_EQ(CalendarKinds(stock.Get(), today), std::vector<ULONG>{1});
  report(true, srrePdfClearingAvailable);
  EXPECT_EQ(CalendarKinds(stock.Get(), today), std::vector<ULONG>{2});
  Post(ID_CMD_OPEN_CALENDAR);
  ASSERT_TRUE(WaitUntil([&] { return !frame_->GetDocuments().GetDocuments().empty(); }));
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "main-window-calendar"));
  // The released record's entry in the day column: the release's green.
  EXPECT_GT(kelo::ui::testing::CountScreenPixels(frame_, 0x00FF00, 30), 5000);
}

// The calendar control of the main window's calendar document, once it is open.
CComPtr<IGuiCalendarView> OpenCalendarControl(CMainFrame* frame) {
  CComPtr<IGuiCalendarView> control;
  WaitUntil([&] {
    for (CChildFrame* page : frame->GetDocuments().GetDocuments())
      if (kelo::views::CDocument* document = page->GetDocument())
        if (auto* view = document->FindView<kelo::views::CViewCalendar>())
          control = view->GetControl().Query<IGuiCalendarView>();
    return control != nullptr;
  });
  return control;
}

// The word the control's module gives for the text id: any address inside
// a module names it, and the object's table of functions is one.
std::string ControlWord(IUnknown* control, UINT id) {
  const auto module = static_cast<HINSTANCE>(*reinterpret_cast<void**>(control));
  return kelo::text::FromUtf16(kelo::com::LoadModuleString(module, id).value_or(std::u16string()));
}

// The calendar's captions are in the language the program loaded, not in
// the control's built-in German.
TEST_F(MainFrameTest, TheCalendarsCaptionsAreInTheLanguageOfTheProgram) {
  struct Case {
    const char* language;
    const char* recording;
    const char* release;
  };
  const Case cases[] = {{"eng", "Recording", "Release"}, {"deu", "Aufzeichnung", "Freigabe"}};
  kelo::app::CProfileSettings::SetEnableCalendar(true);
  RegisterTestViews();
  const double today = std::floor(static_cast<DATE>(COleDateTime::GetCurrentTime()));
  ASSERT_TRUE(kelo::data_stock::testing::WriteRecordFile(profile_.base() / "Records" / "0001.vsf",
                                                         {"Washer 2", "B", today + 1.0 / 24, today + 3.0 / 24, true}));
  for (const Case& c : cases) {
    ASSERT_TRUE(Load(c.language));
    Start();
    ASSERT_TRUE(WaitStarted());
    Post(ID_CMD_OPEN_CALENDAR);
    CComPtr<IGuiCalendarView> control = OpenCalendarControl(frame_);
    ASSERT_TRUE(control) << c.language;
    EXPECT_EQ(ControlWord(control.Get(), kelo::calendar::kTextRecordingSuffix), c.recording);
    EXPECT_EQ(ControlWord(control.Get(), kelo::calendar::kTextReleaseSuffix), c.release);
    control.Release();
    Settle();
    EXPECT_TRUE(Screenshot(frame_, std::string("main-window-calendar-") + c.language));
    CloseFrame();
  }
}

TEST_F(MainFrameTest, WithoutAMessageViewTheStartWarnsAndTheWindowCloses) {
  profile_.Unregister("{3C69373F-D1FE-4C56-94CE-433DD185FA05}");
  Start();
  wxWeakRef<CMainFrame> alive(frame_);
  ASSERT_TRUE(WaitUntil([&] { return !dialogs_.boxes.empty(); }));
  EXPECT_EQ(dialogs_.boxes.front(),
            "The message window could not be made.\nThe message view is not installed.\nThe start failed.");
  EXPECT_TRUE(WaitUntil([&] { return !alive; }));
  EXPECT_TRUE(app_->HasStartFailed()) << "the program ends as a failed start";
  frame_ = nullptr;
}

TEST_F(MainFrameTest, NoStartupBuildsOnlyTheMenu) {
  RegisterTestViews();
  Start({"-NoStartup"});
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetMenuBar() != nullptr; }));
  EXPECT_FALSE(frame_->IsStarted());
  EXPECT_FALSE(fs::exists(profile_.base() / "Kelo.vdb"));
}

TEST_F(MainFrameTest, InternalCommandsPostedByIdDoWhatTheySay) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  // Docked windows: each toggle hides and shows its pane, its item
  // checked while it is shown; the reset brings the default layout back.
  for (auto [command, pane] : {std::pair{ID_VIEW_DEVICE_WINDOW, CMainFrame::kPaneDevices},
                               std::pair{ID_VIEW_MESSAGE_WINDOW, CMainFrame::kPaneMessages},
                               std::pair{ID_VIEW_DOCUMENTS_WINDOW, CMainFrame::kPaneDocuments}}) {
    Post(command);
    EXPECT_FALSE(frame_->GetDockManager().GetPane(pane).IsShown()) << pane;
    EXPECT_FALSE(frame_->IsCommandChecked(command));
    Post(command);
    EXPECT_TRUE(frame_->GetDockManager().GetPane(pane).IsShown()) << pane;
    EXPECT_TRUE(frame_->IsCommandChecked(command));
  }
  Post(ID_VIEW_MESSAGE_WINDOW);
  Post(ID_CMD_RESET_WINDOW_LAYOUT);
  EXPECT_TRUE(frame_->GetDockManager().GetPane(CMainFrame::kPaneMessages).IsShown());

  Post(ID_CMD_SHUTDOWN_AFTER_CYCLE);
  EXPECT_TRUE(frame_->IsShutdownAfterCycle());
  EXPECT_TRUE(frame_->IsCommandChecked(ID_CMD_SHUTDOWN_AFTER_CYCLE));
  // A finished record asks whether to shut down, only when that was chosen.
  int verifications = 0;
  frame_->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++verifications; }, ToWindowId(ID_CMD_VERIFY_SHUTDOWN));
  frame_->ReportRecordEvent(CKeloStorage(), srreRecordStart);
  frame_->ReportRecordEvent(CKeloStorage(), srreRecordEnd);
  Settle();
  EXPECT_EQ(verifications, 1);
  Post(ID_CMD_SHUTDOWN_AFTER_CYCLE);
  EXPECT_FALSE(frame_->IsShutdownAfterCycle());
  frame_->ReportRecordEvent(CKeloStorage(), srreRecordEnd);
  Settle();
  EXPECT_EQ(verifications, 1);

  // A backup closes every document window but the records'.
  const fs::path record = profile_.root() / "a.vsf";
  CChildFrame* kept = frame_->GetDocuments().CreateDocument(130, record.c_str(), nullptr);
  frame_->GetDocuments().CreateDocument(137, "", nullptr);
  bool existed = false;
  EXPECT_EQ(frame_->GetDocuments().CreateDocument(130, fs::path(record).string().c_str(), &existed), kept);
  EXPECT_TRUE(existed);
  EXPECT_EQ(frame_->GetDocuments().GetDocuments().size(), 2u);
  frame_->SendCommand(ID_CMD_CLOSE_ALL_WINDOWS);
  EXPECT_EQ(frame_->GetDocuments().GetDocuments(), std::vector<CChildFrame*>{kept});

  // Maintenance takes the back end down and brings it up again.
  frame_->SendCommand(kelo::app::ID_CMD_INTERNAL_SHUTDOWN);
  EXPECT_FALSE(frame_->IsStarted());
  EXPECT_TRUE(frame_->GetDocuments().GetDocuments().empty());
  frame_->SendCommand(kelo::app::ID_CMD_INTERNAL_STARTUP);
  EXPECT_TRUE(frame_->IsStarted());

  Post(kelo::app::ID_CMD_LOAD_USER_SETTINGS);
  EXPECT_EQ(frame_->GetIdleLogoutMinutes(), 0);
  // The title names the work station once the settings give it one.
  EXPECT_EQ(frame_->GetTitle().utf8_string(), "Kelo");
  kelo::app::CProfileSettings::SetStationName("Sterilgut S\xFC" "d");
  Post(ID_CMD_SETTINGS_CHANGED);
  EXPECT_EQ(frame_->GetTitle().utf8_string(), "Kelo - Sterilgut S\u00fcd");
  // Select all is never offered at the main window's level.
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_EDIT_SELECT_ALL));
  // The exit command closes the window.
  wxWeakRef<CMainFrame> alive(frame_);
  frame_->PostCommand(kelo::app::ID_APP_EXIT);
  EXPECT_TRUE(WaitUntil([&] { return !alive; }));
  frame_ = nullptr;
}

// A record file opens from the open command in a record window of its own;
// a file that is no record opens nothing, closing changes no byte, and the
// window of a record that still records asks before it closes.
TEST_F(MainFrameTest, ARecordFileOpensInItsRecordWindowAndANonRecordNotAtAll) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  const fs::path path = profile_.root() / "cycle.vsf";
  ASSERT_NO_FATAL_FAILURE(WriteDeviceRecord(path, CKeloStoreDeviceInformation::STATE_CONNECTED));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();

  CChildFrame* page = frame_->GetDocuments().OpenDocumentFile(path.c_str());
  ASSERT_NE(page, nullptr);
  auto* window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent());
  ASSERT_NE(window, nullptr);
  auto* client = dynamic_cast<wxAuiNotebook*>(page->GetParent());
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(WaitUntil([&] {
    return client->GetPageText(static_cast<size_t>(client->GetPageIndex(page))).utf8_string() == "Record: Washer 2";
  }));
  // The record's own commands answer through the main window.
  EXPECT_FALSE(frame_->IsCommandEnabled(kelo::documents::ID_FILE_SAVE));
  EXPECT_FALSE(frame_->IsCommandEnabled(kelo::documents::ID_CMD_DEVICE_CONTROL));
  EXPECT_TRUE(Screenshot(frame_, "main-window-record"));
  // The open record is registered by its file's path while it is open.
  EXPECT_EQ(frame_->GetDocumentManager().Find(path.c_str()).GetDispatch(),
            window->GetDocument().GetStorage().GetDispatch());
  frame_->GetDocuments().CloseDocument(page);
  Settle();
  EXPECT_FALSE(frame_->GetDocumentManager().Find(path.c_str()).IsValid());
  std::ifstream again(path, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), bytes);

  // Closing a record that records asks first; no keeps its window.
  const fs::path running = profile_.root() / "running.vsf";
  ASSERT_NO_FATAL_FAILURE(WriteDeviceRecord(running, CKeloStoreDeviceInformation::STATE_RECORDING));
  CChildFrame* recording = frame_->GetDocuments().OpenDocumentFile(running.c_str());
  ASSERT_NE(recording, nullptr);
  auto* running_window = dynamic_cast<kelo::documents::CWindowRecord*>(recording->GetContent());
  ASSERT_NE(running_window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return running_window->GetDocument().IsRecording(); }));
  dialogs_.boxes.clear();
  dialogs_.box_answers = {kelo::app::IDNO};
  EXPECT_FALSE(recording->CanClose());
  EXPECT_EQ(dialogs_.boxes.size(), 1u);
  frame_->GetDocuments().CloseDocument(recording);

  const fs::path other = profile_.root() / "notes.vsf";
  std::ofstream(other) << "no record";
  EXPECT_EQ(frame_->GetDocuments().OpenDocumentFile(other.c_str()), nullptr);
  EXPECT_TRUE(frame_->GetDocuments().GetDocuments().empty());
  CloseFrame();
}

fs::path FolderOf(int kind) {
  return kelo::corelib::NativePath(kelo::app::CFileSystemHandler::GetInstance()->GetFolder(kind));
}

CString RecordPath(const char* record_name) {
  return CString((FolderOf(kelo::app::CFileSystemHandler::kindRecords) / record_name).c_str());
}

// Writes a record file into the records folder and an exported release for
// it into the import folder; answers the release file's path. With a device
// the record is one a release can be imported into.
fs::path WriteReleaseOf(const char* record_name, bool with_device) {
  const fs::path records = FolderOf(kelo::app::CFileSystemHandler::kindRecords);
  const fs::path import = FolderOf(kelo::app::CFileSystemHandler::kindImport);
  fs::create_directories(records);
  fs::create_directories(import);
  CKeloStorage root = CKeloStorage::CreateFile((records / record_name).c_str(), smfSingleWriter);
  EXPECT_TRUE(root.SetClass(CKeloStoreRecord::GetClassId()));
  if (with_device) {
    CKeloStorage device = root.CreateStorage(CKeloStoreDevice::GetStorageName());
    EXPECT_TRUE(device.SetClass(CKeloStoreDevice::GetClassId()));
  }
  EXPECT_TRUE(root.Commit());
  CKeloStorage holder = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage release = holder.CreateStorage(record_name);
  EXPECT_TRUE(release.SetClass(kClassExportedRelease));
  std::ofstream(import / "release.xml", std::ios::binary) << kelo::app::CKeloXml::StorageToText(kelo::app::ApplicationEnginesOrNone().FileSystem().Get(), release, fsxfNoRoot);
  return import / "release.xml";
}

// The import command takes the first queued release to the document of
// its record, which it opens for it; the import file goes afterwards.
TEST_F(MainFrameTest, AnImportedReleaseOpensItsRecordsDocumentAndItsFileGoes) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  const fs::path release = WriteReleaseOf("cycle-17.vsf", false);
  app_->GetImportThread(true)->ScanFolder();
  Post(ID_CMD_IMPORT_RECORD);
  EXPECT_TRUE(WaitUntil([&] { return !fs::exists(release); }));
  EXPECT_NE(frame_->GetDocuments().GetDocument(kelo::documents::kRecordTemplate, RecordPath("cycle-17.vsf")), nullptr);
  CloseFrame();
}

// A release whose log-in is cancelled stays in the import folder, and the
// next rounds do not ask for it again.
TEST_F(MainFrameTest, AnImportedReleaseWhoseLogInIsCancelledIsKeptAndSetAside) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  const fs::path release = WriteReleaseOf("cycle-18.vsf", true);
  kelo::app::CThreadImport* imports = app_->GetImportThread(true);
  imports->ScanFolder();
  dialogs_.login_ok = false;
  Post(ID_CMD_IMPORT_RECORD);
  ASSERT_TRUE(WaitUntil([&] {
    return frame_->GetDocuments().GetDocument(kelo::documents::kRecordTemplate, RecordPath("cycle-18.vsf")) != nullptr &&
           imports->PeekFirst().IsEmpty();
  }));
  Settle();
  EXPECT_EQ(dialogs_.logins, 1);
  EXPECT_TRUE(fs::exists(release));
  imports->ScanFolder();
  EXPECT_TRUE(imports->PeekFirst().IsEmpty());
  CloseFrame();
}

TEST_F(MainFrameTest, AnIdleUserIsLoggedOutOncePerIdlePeriod) {
  kelo::sys::ManualClock clock(1000, 133536960000000000ull);
  kelo::sys::ScopedClockOverride use_clock(clock);
  Start();
  ASSERT_TRUE(WaitStarted());
  int logouts = 0;
  frame_->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
    ++logouts;
    event.Skip();
  }, ToWindowId(kelo::app::ID_FILE_LOGOUT));
  // The one-second timer asks too; either may be first.
  auto idle_for = [&](ULONGLONG ms) {
    clock.Advance(ms);
    frame_->CheckIdleLogout();
    Settle();
  };
  frame_->SetIdleLogoutMinutes(2);
  idle_for(119'000);
  EXPECT_EQ(logouts, 0);
  idle_for(2'000);
  EXPECT_EQ(logouts, 1);
  idle_for(600'000);
  EXPECT_EQ(logouts, 1) << "once per idle period";
  // Any input, in any window, starts the time again.
  wxKeyEvent key(wxEVT_KEY_DOWN);
  frame_->GetEventHandler()->ProcessEvent(key);
  idle_for(60'000);
  idle_for(59'000);
  EXPECT_EQ(logouts, 1);
  idle_for(62'000);
  EXPECT_EQ(logouts, 2);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  frame_->GetEventHandler()->ProcessEvent(click);
  frame_->SetIdleLogoutMinutes(0);
  idle_for(3'600'000);
  EXPECT_EQ(logouts, 2) << "no log-out time, no log-out";
}

TEST_F(MainFrameTest, ContextMenusLeaveOutWhatTheyMustAndNameTheProgram) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  for (const kelo::app::MenuEntry& entry : frame_->BuildDeviceContextMenu())
    for (UINT removed : {32789u, 32773u, 32798u, 32860u}) EXPECT_NE(entry.id, removed);
  const kelo::menus::Menu tray = frame_->BuildTrayMenu();
  ASSERT_FALSE(tray.empty());
  EXPECT_EQ(tray.front().id, ID_CMD_SHOW_MAIN_WINDOW);
  EXPECT_EQ(kelo::text::Utf16ToUtf8(tray.front().text), "&Show Kelo");
}

TEST_F(MainFrameTest, TheLayoutIsKeptAcrossRestartsUnlessItNamesAnUnknownPane) {
  RegisterTestViews();
  Start({"-NoStartup"});
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetMenuBar() != nullptr; }));
  Post(ID_VIEW_DOCUMENTS_WINDOW);
  CloseFrame();
  Start({"-NoStartup"});
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetMenuBar() != nullptr; }));
  EXPECT_FALSE(frame_->GetDockManager().GetPane(CMainFrame::kPaneDocuments).IsShown());
  CloseFrame();

  const CString stored = kelo::app::CProfileSettings::GetProfileString(CMainFrame::kLayoutSection,
                                                                        CMainFrame::kLayoutKey, "");
  CString foreign = stored;
  foreign.Replace("name=documents;", "name=elsewhere;");
  kelo::app::CProfileSettings::WriteProfileString(CMainFrame::kLayoutSection, CMainFrame::kLayoutKey, foreign);
  Start({"-NoStartup"});
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetMenuBar() != nullptr; }));
  EXPECT_TRUE(frame_->GetDockManager().GetPane(CMainFrame::kPaneDocuments).IsShown());
}

// The add-device and settings commands open their dialogs over the main
// window; cancelling either leaves everything as it was.
TEST_F(MainFrameTest, TheAddDeviceAndSettingsCommandsOpenTheirDialogs) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  for (UINT command : {ID_CMD_ADD_DEVICE, ID_CMD_SETTINGS}) {
    bool shown = false;
    // The dialog runs modally: the test finds it from inside its loop.
    frame_->CallAfter([&] {
      auto* sheet = WaitForSheet();
      shown = sheet != nullptr;
      if (sheet) {
        EXPECT_TRUE(Screenshot(sheet, "main-window-command-" + std::to_string(command)));
        sheet->PressButton(kelo::dialogs::IDCANCEL);
      }
    });
    frame_->SendCommand(command);
    EXPECT_TRUE(shown) << command;
  }
}

// Surveillance mode as the program finds it: a period in the user file,
// signed with the company's key, puts the surveillance page into the sheet
// that the settings command opens.
TEST_F(MainFrameTest, ASignedSurveillancePeriodPutsItsPageIntoTheSettingsSheet) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  kelo::crypto::CCertificate company_key;
  ASSERT_TRUE(company_key.Create("O=Cabinet du Lac", 0, nullptr, true));
  CKeloStorage root, company;
  ASSERT_TRUE(kelo::app::CEngineUser().GetRoot(root));
  ASSERT_TRUE(kelo::app::CEngineUser().GetCompany(company));
  ASSERT_TRUE(kelo::dialogs::testing::PutCompanyCertificate(company, company_key));
  EXPECT_FALSE(frame_->IsSurveillance()) << "the company's certificate alone";
  ASSERT_TRUE(kelo::dialogs::testing::SignPeriodAroundToday(root, company_key));
  EXPECT_TRUE(frame_->IsSurveillance());
  bool surveillance_page = false;
  frame_->CallAfter([&] {
    auto* sheet = dynamic_cast<kelo::dialogs::CPropertySheetDynamic*>(WaitForSheet());
    if (!sheet) return;
    const int index = sheet->FindPageIndex(kelo::dialogs::CPropertySheetSettings::kKeySurveillance);
    surveillance_page = index >= 0 && sheet->SetActivePage(index);
    Settle();
    EXPECT_TRUE(Screenshot(sheet, "main-window-settings-surveillance"));
    sheet->PressButton(kelo::dialogs::IDCANCEL);
  });
  frame_->SendCommand(ID_CMD_SETTINGS);
  EXPECT_TRUE(surveillance_page);
}

TEST_F(MainFrameTest, ADocumentShowsTheMenuOfItsKindAndTurnsOffOpeningAnotherOfIt) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  EXPECT_TRUE(frame_->IsCommandEnabled(ID_CMD_OPEN_USERS));
  Post(ID_CMD_OPEN_USERS);
  ASSERT_EQ(frame_->GetDocuments().GetDocuments().size(), 1u);
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_CMD_OPEN_USERS));
  // A document window's bar has the window popup the main window's lacks.
  EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"File", "Edit", "View", "Archive", "Extras", "Window", "Help"}));
  Post(ID_CMD_OPEN_USERS);
  EXPECT_EQ(frame_->GetDocuments().GetDocuments().size(), 1u);
  Post(ID_CMD_OPEN_RECORDS);
  ASSERT_EQ(frame_->GetDocuments().GetDocuments().size(), 2u);
  EXPECT_TRUE(frame_->IsCommandEnabled(ID_CMD_OPEN_USERS));
  frame_->SendCommand(ID_CMD_CLOSE_ALL_WINDOWS);
  Settle();
  EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"File", "Edit", "View", "Archive", "Extras", "Help"}));
}

TEST_F(MainFrameTest, EachOpenCommandOpensItsDocumentOverItsStorageAndTheDeviceWindowOpensADevicesOwn) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  struct Row {
    UINT command;
    UINT template_id;  // 0: nothing opens (no storage to show)
    const char* title;
  };
  const Row rows[] = {
      {ID_CMD_OPEN_RECORDS, 137, "Record"},         {ID_CMD_OPEN_PDF_LIST, 138, "PDF documents"},
      {ID_CMD_OPEN_CALENDAR, 146, "Calendar"},      {ID_CMD_OPEN_USERS, 139, "Users"},
      {ID_CMD_OPEN_PROTOCOL, 142, "Audit trail"},   {ID_CMD_OPEN_SCRIPT_LIST, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    const size_t before = frame_->GetDocuments().GetDocuments().size();
    Post(row.command);
    if (row.template_id == 0) {
      EXPECT_EQ(frame_->GetDocuments().GetDocuments().size(), before);
      continue;
    }
    auto* notebook = dynamic_cast<wxAuiNotebook*>(frame_->GetDocuments().GetDocuments().front()->GetParent());
    ASSERT_NE(notebook, nullptr);
    auto* page = dynamic_cast<CChildFrame*>(notebook->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->template_id(), row.template_id);
    ASSERT_NE(page->GetDocument(), nullptr);
    EXPECT_TRUE(page->GetDocument()->GetStorage().IsValid());
    EXPECT_EQ(notebook->GetPageText(static_cast<size_t>(notebook->GetPageIndex(page))).utf8_string(), row.title);
    EXPECT_TRUE(Screenshot(frame_, "main-window-document-" + std::to_string(row.template_id)));
  }
  // The audit trail is saved as PDF through the export's save dialog.
  Post(ID_CMD_OPEN_PROTOCOL);
  frame_->SendCommand(32818);
  ASSERT_EQ(dialogs_.export_dialogs.size(), 1u);
  EXPECT_EQ(dialogs_.export_dialogs[0].mode, 1);
  // A list of all devices turns off listing all devices again.
  Post(ID_CMD_OPEN_RECORDS);
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_CMD_OPEN_RECORDS));

  // The device window's documents: a new one is bound, a second request
  // finds it open.
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = root.CreateStorage("Device");
  bool existed = true;
  kelo::dialogs::IFrameDocument* settings = frame_->CreateDocument(131, "device-1", &existed);
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(existed);
  settings->AttachStorage(device);
  EXPECT_EQ(frame_->CreateDocument(131, "device-1", &existed), settings);
  EXPECT_TRUE(existed);
  auto* page = dynamic_cast<CChildFrame*>(settings);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetDocument()->GetStorage().GetUnknown(), device.GetUnknown());
  frame_->SendCommand(ID_CMD_CLOSE_ALL_WINDOWS);
  EXPECT_TRUE(frame_->GetDocuments().GetDocuments().empty());
}

// A launcher that only notes what it was asked to start.
class NotingLauncher : public kelo::app::IProgramLauncher {
 public:
  NotingLauncher() : previous_(kelo::app::SetProgramLauncher(this)) {}
  ~NotingLauncher() override { kelo::app::SetProgramLauncher(previous_); }
  bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back(program);
    for (const std::string& argument : arguments) started.push_back(argument);
    return !missing;
  }
  int RunToEnd(const std::string&, const std::vector<std::string>&) override { return -1; }
  std::vector<std::string> started;
  // As on a machine without the program asked for.
  bool missing = false;

 private:
  kelo::app::IProgramLauncher* previous_;
};

// The password change asks its dialog, the about box shows; help opens the PDF beside the help
// file; the backup and the automation server's responses are not part of
// this program: the backup says so in the message window, the responses
// find nothing to deliver.
TEST_F(MainFrameTest, PasswordHelpBackupAndXmlHostCommandsDoWhatTheySay) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  Post(ID_CMD_CHANGE_PASSWORD);
  EXPECT_EQ(dialogs_.password_changes, 1);
  // The about box runs modally: the test ends it from inside its loop.
  bool about_shown = false;
  frame_->CallAfter([&] {
    kelo::dialogs::CDialogAbout* about = nullptr;
    about_shown = WaitUntil([&] {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<kelo::dialogs::CDialogAbout*>(window); found && found->IsShownOnScreen())
          about = found;
      return about != nullptr;
    });
    if (about) about->EndModal(wxID_CANCEL);
  });
  frame_->SendCommand(ID_APP_ABOUT);
  EXPECT_TRUE(about_shown);

  // Help that cannot open the manual says why and names its file.
  NotingLauncher launcher;
  const std::string manual = (profile_.root() / "kelo.pdf").string();
  app_->SetHelpFilePath((profile_.root() / "kelo.chm").c_str());
  dialogs_.boxes.clear();
  Post(ID_HELP);
  EXPECT_TRUE(launcher.started.empty()) << "no help file";
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_NE(dialogs_.boxes[0].find(manual + " is not installed"), std::string::npos) << dialogs_.boxes[0];
  std::ofstream(manual) << "%PDF-1.4";
  launcher.missing = true;
  Post(ID_HELP);
  ASSERT_EQ(dialogs_.boxes.size(), 2u);
  EXPECT_NE(dialogs_.boxes[1].find("xdg-utils"), std::string::npos) << dialogs_.boxes[1];
  EXPECT_NE(dialogs_.boxes[1].find(manual), std::string::npos) << dialogs_.boxes[1];
  launcher.missing = false;
  launcher.started.clear();
  Post(ID_HELP);
  EXPECT_EQ(launcher.started, (std::vector<std::string>{"xdg-open", manual}));
  EXPECT_EQ(dialogs_.boxes.size(), 2u) << "told although opened";
  dialogs_.boxes.clear();

  CComPtr<kelo::app::testing::MessageSink> messages = MakeComObject<kelo::app::testing::MessageSink>();
  kelo::dialogs::CMessageWriter::GetInstance()->SetTarget(messages.Get());
  // The backup command runs the backup wizard, which the test cancels.
  kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CWizardRazu> backup(
      [](kelo::dialogs::CWizardRazu& wizard) { EXPECT_TRUE(wizard.PressButton(kelo::dialogs::IDCANCEL)); });
  Post(ID_CMD_BACKUP);
  EXPECT_TRUE(WaitUntil([&] { return backup.Answered(); }));
  Settle();
  const size_t written = messages->Lines().size();
  Post(ID_CMD_NEW_XMLHOST_RESPONSE);
  EXPECT_EQ(messages->Lines().size(), written);
  EXPECT_EQ(dialogs_.boxes.size(), 0u);
  kelo::dialogs::CMessageWriter::GetInstance()->SetTarget(frame_->GetMessageWindow()->GetViewStream().Get());
}

// The Extras menu's backup entry, switched on in the settings, runs the
// backup wizard over the program's own engines on a fresh profile: a
// backup of the profile's record to a folder, typed and clicked through to
// its end, then its restore.
TEST_F(MainFrameTest, TheBackupEntryBacksUpTheFreshProfileThroughTheWizard) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  wxMenuBar* bar = frame_->GetMenuBar();
  ASSERT_EQ(bar->FindItem(ToWindowId(ID_CMD_BACKUP)), nullptr) << "the Extras entry starts switched off";
  kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CPropertySheetSettings> settings(
      [](kelo::dialogs::CPropertySheetSettings& sheet) {
        using kelo::dialogs::CPropertyPageSettingsSystem;
        const int index = sheet.FindPageIndex(kelo::dialogs::CPropertySheetSettings::kKeySystem);
        ASSERT_TRUE(index >= 0 && sheet.SetActivePage(index));
        Settle();
        auto* page = dynamic_cast<CPropertyPageSettingsSystem*>(sheet.GetActivePage());
        ASSERT_NE(page, nullptr);
        auto* backup = page->GetControlAs<wxCheckBox>(CPropertyPageSettingsSystem::kIdBackup);
        ASSERT_TRUE(backup && backup->IsEnabled() && !backup->GetValue());
        ASSERT_TRUE(kelo::ui::testing::ClickOn(backup, wxPoint(6, backup->GetSize().y / 2)));
        ASSERT_TRUE(WaitUntil([&] { return backup->GetValue(); }, 5000));
        EXPECT_TRUE(Screenshot(&sheet, "backup-program-switched-on"));
        wxWindow* ok = sheet.GetButton(kelo::dialogs::IDOK);
        EXPECT_TRUE(ok && kelo::ui::testing::ClickOn(ok) && WaitUntil([&] { return !sheet.IsModal(); }, 10000));
      });
  Post(ID_CMD_SETTINGS);
  ASSERT_TRUE(WaitUntil([&] { return settings.Answered(); }));
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetMenuBar()->FindItem(ToWindowId(ID_CMD_BACKUP)) != nullptr; }, 10000))
      << "the settings switch the Extras entry on";
  using kelo::app::CFileSystemHandler;
  const fs::path records(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords).GetString());
  fs::create_directories(records / "{D1}");
  std::ofstream(records / "{D1}" / "r.vsf") << "record";
  const fs::path target = profile_.root() / "backups";
  kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CWizardRazu> run([&](kelo::dialogs::CWizardRazu& wizard) {
    auto next = [&](int index) {
      return wizard.PressButton(kelo::dialogs::ID_WIZNEXT) &&
             WaitUntil([&] { return wizard.GetActiveIndex() == index; }, 10000);
    };
    ASSERT_TRUE(next(1));
    ASSERT_TRUE(next(2));
    Settle();
    wxTextCtrl* edit = wizard.Folder().GetEdit();
    ASSERT_TRUE(edit && kelo::ui::testing::ClickOn(edit) && kelo::ui::testing::TypeText(target.string()));
    ASSERT_TRUE(WaitUntil([&] { return edit->GetValue().utf8_string() == target.string(); }, 5000));
    ASSERT_TRUE(next(3));
    ASSERT_TRUE(WaitUntil([&] { return wizard.GetWizardButtons() == kelo::dialogs::PSWIZB_FINISH; }, 60000));
    Settle();
    EXPECT_TRUE(Screenshot(&wizard, "backup-program-finished"));
    EXPECT_TRUE(wizard.PressButton(kelo::dialogs::ID_WIZFINISH));
  });
  bar = frame_->GetMenuBar();
  wxCommandEvent click(wxEVT_MENU, ToWindowId(ID_CMD_BACKUP));
  click.SetEventObject(bar);
  frame_->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(run.Answered());
  std::vector<fs::path> archives;
  for (const auto& entry : fs::directory_iterator(target)) archives.push_back(entry.path());
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(archives[0] / "Records" / "{D1}" / "r.vsf"));
  EXPECT_TRUE(fs::is_regular_file(archives[0] / "Kelo.vdb"));
  ASSERT_FALSE(fs::exists(records / "{D1}" / "r.vsf")) << "the backup removes what it backed up";

  // The same entry restores the backup, which brings the record back.
  kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CWizardRazu> restore([&](kelo::dialogs::CWizardRazu& wizard) {
    wxRadioBox* choice = wizard.Welcome().GetChoice();
    std::optional<wxPoint> at;
    for (int y = 1; !at && y < choice->GetSize().y; y += 2)
      if (choice->GetItemFromPoint(choice->ClientToScreen(wxPoint(20, y))) == 2) at = wxPoint(20, y);
    ASSERT_TRUE(at && kelo::ui::testing::ClickOn(choice, *at));
    ASSERT_TRUE(WaitUntil([&] { return choice->GetSelection() == 2; }, 5000));
    ASSERT_TRUE(wizard.PressButton(kelo::dialogs::ID_WIZNEXT));
    ASSERT_TRUE(WaitUntil([&] { return wizard.GetActiveIndex() == 1; }, 10000));
    Settle();
    wxTextCtrl* edit = wizard.Open().GetEdit();
    ASSERT_TRUE(edit && kelo::ui::testing::ClickOn(edit) && kelo::ui::testing::TypeText(archives[0].string()));
    ASSERT_TRUE(WaitUntil([&] { return wizard.GetWizardButtons() == (kelo::dialogs::PSWIZB_BACK | kelo::dialogs::PSWIZB_NEXT); }, 5000));
    ASSERT_TRUE(wizard.PressButton(kelo::dialogs::ID_WIZNEXT));
    ASSERT_TRUE(WaitUntil([&] { return wizard.GetWizardButtons() == kelo::dialogs::PSWIZB_FINISH; }, 60000));
    Settle();
    EXPECT_TRUE(Screenshot(&wizard, "backup-program-restored"));
    EXPECT_TRUE(wizard.PressButton(kelo::dialogs::ID_WIZFINISH));
  });
  frame_->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(restore.Answered());
  EXPECT_TRUE(fs::is_regular_file(records / "{D1}" / "r.vsf"));
}

// F1 in a message box over the main window reaches the program's help.
TEST_F(MainFrameTest, F1InAMessageBoxOpensTheHelp) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  NotingLauncher launcher;
  app_->SetHelpFilePath((profile_.root() / "kelo.chm").c_str());
  std::ofstream(profile_.root() / "kelo.pdf") << "%PDF-1.4";
  bool shown = false;
  frame_->CallAfter([&] {
    wxDialog* box = nullptr;
    shown = WaitUntil([&] {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<wxDialog*>(window); found && found->IsModal() && found->IsShownOnScreen())
          box = found;
      return box != nullptr;
    });
    if (!box) return;
    box->Raise();
    WaitUntil([&] { return box->IsActive(); }, 5000);
    wxUIActionSimulator().Char(WXK_F1);
    WaitUntil([&] { return !launcher.started.empty(); });
    box->EndModal(wxID_CANCEL);
  });
  kelo::ui::ShowMessageBox(frame_, "Press F1", "", kelo::ui::MB_OK, {}, 0x1234);
  EXPECT_TRUE(shown);
  EXPECT_EQ(launcher.started, (std::vector<std::string>{"xdg-open", (profile_.root() / "kelo.pdf").string()}));
}

// Help in the Help menu and F1 in the main window open the user guide that
// the build sets, found where the program itself looks for it.
TEST_F(MainFrameTest, HelpAndF1OpenTheBuiltUserGuide) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  NotingLauncher launcher;
  app_->SetHelpFilePath(kelo::app::CKeloApp::InstalledHelpFilePath());
  const fs::path guide = fs::path(KELO_BIN_DIR).parent_path() / "share" / "kelo" / "kelo.pdf";
  ASSERT_TRUE(fs::is_regular_file(guide)) << guide;
  const std::vector<std::string> opened{"xdg-open", guide.string()};

  // A click on the item sends its command to the window.
  wxMenuBar* bar = frame_->GetMenuBar();
  const int help_menu = bar->FindMenu("Help");
  ASSERT_NE(help_menu, wxNOT_FOUND);
  const int help_item = bar->GetMenu(help_menu)->FindItem("Help");
  ASSERT_NE(help_item, wxNOT_FOUND);
  EXPECT_EQ(help_item, ToWindowId(ID_HELP));
  wxCommandEvent click(wxEVT_MENU, help_item);
  click.SetEventObject(bar->GetMenu(help_menu));
  frame_->GetEventHandler()->ProcessEvent(click);
  Settle();
  EXPECT_EQ(launcher.started, opened);

  launcher.started.clear();
  frame_->Raise();
  WaitUntil([&] { return frame_->IsActive(); }, 5000);
  wxUIActionSimulator().Char(WXK_F1);
  EXPECT_TRUE(WaitUntil([&] { return !launcher.started.empty(); }));
  EXPECT_EQ(launcher.started, opened);
}

// The open command asks for a file with the documents' filters and opens
// the chosen one as the document of its kind; cancelling opens nothing.
TEST_F(MainFrameTest, TheOpenCommandOpensTheChosenFileAsItsDocument) {
  struct Choosing : kelo::ui::testing::CAnsweringDialogs {
    std::optional<std::string> ChooseFile(const kelo::ui::FileRequest& request) override {
      requests.push_back(request);
      return chosen;
    }
    std::vector<kelo::ui::FileRequest> requests;
    std::optional<std::string> chosen;
  } choosing;
  kelo::ui::SetDialogProvider(&choosing);
  struct Restore {
    ~Restore() { kelo::ui::SetDialogProvider(nullptr); }
  } restore;
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  const fs::path path = profile_.root() / "chosen.vsf";
  ASSERT_NO_FATAL_FAILURE(WriteEmptyRecord(path));
  Post(ID_FILE_OPEN);
  ASSERT_EQ(choosing.requests.size(), 1u);
  EXPECT_TRUE(choosing.requests[0].must_exist);
  EXPECT_EQ(choosing.requests[0].title, "Open");
  EXPECT_EQ(choosing.requests[0].filter,
            "Device databases (*.vdb)|*.vdb|Records (*.vsf)|*.vsf|Settings (*.vsg)|*.vsg|All files (*.*)|*|");
  EXPECT_TRUE(frame_->GetDocuments().GetDocuments().empty()) << "cancelled";
  choosing.chosen = path.string();
  Post(ID_FILE_OPEN);
  ASSERT_EQ(frame_->GetDocuments().GetDocuments().size(), 1u);
  EXPECT_NE(dynamic_cast<kelo::documents::CWindowRecord*>(frame_->GetDocuments().GetDocuments()[0]->GetContent()),
            nullptr);
}

// Cut, copy, paste and undo reach the focused text field when no view took
// them, each only where it can work; select all is never offered here.
TEST_F(MainFrameTest, EditCommandsReachTheFocusedFieldWhereTheyCanWork) {
  RegisterTestViews();
  Start({"-NoStartup"});
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetMenuBar() != nullptr; }));
  auto* field = new wxTextCtrl(frame_->GetDeviceWindow(), wxID_ANY, "hello world");
  field->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == field; }));
  auto enabled = [&] {
    std::string states;
    for (UINT command : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL})
      states += frame_->IsCommandEnabled(command) ? '1' : '0';
    return states;
  };
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
  }
  field->SetSelection(0, 0);
  EXPECT_EQ(enabled(), "0000") << "no selection, nothing on the clipboard";
  field->SetSelection(0, 6);
  EXPECT_EQ(enabled(), "1100");
  Post(ID_EDIT_CUT);
  EXPECT_EQ(field->GetValue(), "world");
  EXPECT_EQ(frame_->IsCommandEnabled(ID_EDIT_UNDO), field->CanUndo());
  ASSERT_TRUE(WaitUntil([&] { return frame_->IsCommandEnabled(ID_EDIT_PASTE); }));
  field->SetInsertionPointEnd();
  Post(ID_EDIT_PASTE);
  EXPECT_TRUE(WaitUntil([&] { return field->GetValue() == "worldhello "; })) << field->GetValue();

  // Real keys: the window's keys leave the field its own select all.
  {
    wxUIActionSimulator input;
    field->SetSelection(0, 0);
    input.Char('A', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] {
      long from = 0, to = 0;
      field->GetSelection(&from, &to);
      return from == 0 && to == field->GetLastPosition();
    }, 5000)) << "Ctrl+A";
    input.Char('X', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return field->GetValue().empty(); }, 5000)) << "Ctrl+X: " << field->GetValue();
    field->SetValue("worldhello ");
  }
  field->SetEditable(false);
  field->SetSelection(0, 5);
  EXPECT_EQ(enabled(), "0100") << "a read-only field is only copied from";
  field->Disable();
  EXPECT_EQ(enabled(), "0000") << "a disabled field takes no edit command";
  Post(ID_EDIT_CUT);
  EXPECT_EQ(field->GetValue(), "worldhello ");
  field->Destroy();
}

// The end of the session, as the desktop or a termination signal ends the
// program: a record's change not yet committed is in its file afterwards,
// a modal dialog open then is ended first, no document asks, and the
// window goes with the back end shut down.
TEST_F(MainFrameTest, TheEndOfTheSessionKeepsTheRecordsAndEndsAModalDialogFirst) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  const fs::path path = profile_.root() / "open.vsf";
  ASSERT_NO_FATAL_FAILURE(WriteEmptyRecord(path));
  CChildFrame* page = frame_->GetDocuments().OpenDocumentFile(path.c_str());
  ASSERT_NE(page, nullptr);
  auto* window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent());
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->GetDocument().IsReadOnly());
  ASSERT_TRUE(window->GetDocument().GetStorage().CreateProperty(77).SetValueString("kept", false, true));

  EXPECT_TRUE(frame_->QueryEndSession());
  wxWeakRef<CMainFrame> alive(frame_);
  bool sheet_shown = false;
  frame_->CallAfter([&] {
    sheet_shown = WaitForSheet() != nullptr;
    frame_->EndSession();
  });
  frame_->SendCommand(ID_CMD_SETTINGS);
  EXPECT_TRUE(sheet_shown);
  EXPECT_TRUE(WaitUntil([&] { return !alive; }));
  frame_ = nullptr;
  EXPECT_TRUE(dialogs_.boxes.empty()) << "nothing asked";
  const CKeloStorage stored = CKeloStorage::OpenFile(path.c_str(), smfMultiReader);
  ASSERT_TRUE(stored.IsValid());
  EXPECT_EQ(std::string(stored.GetProperty(77, sofNoCreate).Build().GetString()), "kept");
}

// ---- day one: a device added by typing into the wizard records ------------------

using kelo::dialogs::view_input::TypeIntoRow;
using kelo::ui::testing::ClickOn;
using kelo::ui::testing::TypeText;

constexpr ULONG kPropLocation = 9;
constexpr ULONG kPropSerialNumber = 10;
constexpr ULONG kPropMainPath = 6;
constexpr ULONG kPropChargeNumber = 8;

bool ClickButton(kelo::dialogs::CPropertySheet* wizard, int id) {
  wxWindow* button = wizard->GetButton(id);
  return button && button->IsEnabled() && ClickOn(button);
}

// Next as a click on the button, answered by the page shown at `index`.
bool ClickNext(kelo::dialogs::CPropertySheet* wizard, int index) {
  return ClickButton(wizard, kelo::dialogs::ID_WIZNEXT) &&
         WaitUntil([&] { return wizard->GetActiveIndex() == index; }, 10000);
}

// Types the text into the row of the embedded property view and closes
// its editor with Enter.
bool TypeIntoView(kelo::ui::CViewControlHost* host, const char* storage_class, ULONG id, const std::string& text) {
  return host && TypeIntoRow(host->GetWindow(), host->Query<IGuiPropertyView2>(), storage_class, id, text) &&
         kelo::ui::testing::PressKey(WXK_RETURN);
}

// The list of a row's open editor, none while no list is open.
wxChoice* ShownChoice(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* choice = dynamic_cast<wxChoice*>(child); choice && choice->IsShown()) return choice;
    if (wxChoice* below = ShownChoice(child)) return below;
  }
  return nullptr;
}

// Moves the open list's choice one entry on with the arrow key and takes it
// with Enter, which closes the list; false when no list is open.
bool ChooseNextEntry(wxWindow* rows, wxRect* cell) {
  using kelo::ui::testing::PressKey;
  wxChoice* choice = nullptr;
  if (!WaitUntil([&] { return (choice = ShownChoice(rows)) != nullptr; }, 5000)) return false;
  *cell = choice->GetScreenRect();
  const int before = choice->GetSelection();
  PressKey(WXK_DOWN);
  if (!WaitUntil([&] { return choice->GetSelection() != before; }, 5000)) return false;
  PressKey(WXK_RETURN);
  return WaitUntil([&] { return !choice->IsShown(); }, 5000);
}

// Opens the row's list with Enter and takes its next entry, as a user who
// does not reach for the mouse chooses one.
bool ChooseInView(kelo::ui::CViewControlHost* host, const char* storage_class, ULONG id) {
  if (!host || !kelo::dialogs::view_input::FocusRow(host->GetWindow(), host->Query<IGuiPropertyView2>(), storage_class, id))
    return false;
  kelo::ui::testing::PressKey(WXK_RETURN);
  wxRect cell;
  return ChooseNextEntry(host->GetWindow(), &cell);
}

// Every password form the security engine shows while this lives, typed
// into as the person does it, each with the next answer: the current
// password, or a new one and its repetition; then OK is clicked.
class TypedPasswordForms : public wxTimer {
 public:
  struct Answer {
    ULONG field;  // PASSWORD or NEW_PASSWORD of the form
    std::string text;
    std::string changed_to = {};  // for a change: the new password, typed twice
  };
  explicit TypedPasswordForms(std::deque<Answer> answers) : answers_(std::move(answers)) { Start(kPeriodMs); }
  ~TypedPasswordForms() override { Stop(); }

  // The next forms' answers, after those still waiting.
  void Expect(std::deque<Answer> more) { answers_.insert(answers_.end(), more.begin(), more.end()); }
  bool AllTyped() const { return answers_.empty(); }
  int Shown() const { return shown_; }

  void Notify() override {
    if (busy_) return;
    for (wxWindow* window : wxTopLevelWindows) {
      auto* form = dynamic_cast<kelo::dialogs::CDialogDataRequest*>(window);
      if (!form || !form->IsModal() || !form->IsShownOnScreen()) continue;
      if (std::find(answering_.begin(), answering_.end(), form) != answering_.end()) continue;
      answering_.push_back(form);
      busy_ = true;
      Type(*form);
      busy_ = false;
      answering_.erase(std::find(answering_.begin(), answering_.end(), form));
      return;
    }
  }

 private:
  static constexpr int kPeriodMs = 50;

  void Type(kelo::dialogs::CDialogDataRequest& form) {
    ++shown_;
    // A form shown without a window manager gets no keyboard focus of its
    // own; a desktop's manager gives it the focus as it comes up.
    form.Raise();
    Settle();
    kelo::ui::CViewControlHost* host = form.GetEmbedded(kelo::dialogs::CDialogDataRequest::kIdView);
    const char* storage_class = CKeloStoreFilePassWord::GetClassId();
    EXPECT_FALSE(answers_.empty()) << "an unexpected password form";
    std::vector<std::pair<ULONG, std::string>> rows_typed;
    if (!answers_.empty()) {
      const Answer answer = answers_.front();
      answers_.pop_front();
      rows_typed.emplace_back(answer.field, answer.text);
      const std::string& repeated = answer.changed_to.empty() ? answer.text : answer.changed_to;
      if (!answer.changed_to.empty()) rows_typed.emplace_back(CKeloStoreFilePassWord::NEW_PASSWORD, repeated);
      if (answer.field == CKeloStoreFilePassWord::NEW_PASSWORD || !answer.changed_to.empty())
        rows_typed.emplace_back(CKeloStoreFilePassWord::REPETITION, repeated);
    }
    for (std::size_t i = 0; i < rows_typed.size(); ++i) {
      const auto& [field, text] = rows_typed[i];
      EXPECT_TRUE(TypeIntoRow(host ? host->GetWindow() : nullptr, host ? host->Query<IGuiPropertyView2>() : nullptr,
                              storage_class, field, text))
          << "form " << shown_;
      if (i + 1 == rows_typed.size()) {
        EXPECT_TRUE(Screenshot(&form, "day-one-password-" + std::to_string(shown_)));
        break;
      }
      kelo::ui::testing::PressKey(WXK_RETURN);
    }
    // The last row's editor stays open: the click beside the rows below
    // takes its value, and OK is clicked as most users do. (Enter in the
    // last row as OK has a test of its own, with the audit dialogs.)
    wxWindow* rows = host ? host->GetWindow() : nullptr;
    EXPECT_TRUE(rows && ClickOn(rows, wxPoint(20, rows->GetClientSize().y - 20)));
    Settle();
    wxWindow* ok = form.GetControl(kelo::dialogs::IDOK);
    // OK's work may ask with a form of its own before this one is gone.
    busy_ = false;
    EXPECT_TRUE(ok && ClickOn(ok) && WaitUntil([&] { return !form.IsModal(); }, 60000)) << "OK refused";
    if (form.IsModal()) form.EndModal(kelo::dialogs::IDCANCEL);
  }

  std::deque<Answer> answers_;
  int shown_ = 0;
  bool busy_ = false;                // typing into a form
  std::vector<const wxWindow*> answering_;  // forms whose OK is still at work
};

constexpr char kCompanyPassword[] = "Lac-Cabinet-2026";
constexpr char kAdministratorPassword[] = "Premiere-Admin-7";
constexpr char kAdministratorOwnPassword[] = "Claire-Morel-2027";

// The message boxes kept to be told; the log-in, the password forms and the
// set-up assistant the desktop's dialogs.
struct DesktopForms : kelo::app::testing::FakeDialogs {
  explicit DesktopForms(kelo::app::CKeloApp& app) : desktop(app) {}

  bool ShowDataRequest(const CKeloStorage& request, int mode) override {
    return desktop.ShowDataRequest(request, mode);
  }
  bool ShowLogin(CComPtr<IDispatch>& user) override { return desktop.ShowLogin(user); }
  bool ShowPasswordChange(const CKeloStorage& user) override { return desktop.ShowPasswordChange(user); }
  kelo::app::AssistantRun RunAssistant(int mode, bool close_when_done) override {
    assistant_modes.push_back(mode);
    last_run = desktop.RunAssistant(mode, close_when_done);
    return last_run;
  }
  CFrameDialogProvider desktop;
  kelo::app::AssistantRun last_run;
};

// Answers every modal dialog of the type that shows up while it lives, one
// at a time.
template <class Dialog>
class EveryModalAnswer : public wxTimer {
 public:
  explicit EveryModalAnswer(std::function<void(Dialog&)> answer) : answer_(std::move(answer)) { Start(kPeriodMs); }
  ~EveryModalAnswer() override { Stop(); }
  void Notify() override {
    if (busy_) return;
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<Dialog*>(window);
      if (!dialog || !dialog->IsModal()) continue;
      busy_ = true;
      answer_(*dialog);
      if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
      busy_ = false;
      return;
    }
  }

 private:
  static constexpr int kPeriodMs = 20;
  std::function<void(Dialog&)> answer_;
  bool busy_ = false;
};

// Watches the set-up assistant where it runs without a modal loop: whether
// the main window had started while it was on the screen, the mode it ran
// in, and whether the main window took a click meanwhile, as a user
// clicks into it once the assistant is up.
class FitterWatch : public wxTimer {
 public:
  explicit FitterWatch(CMainFrame* const& frame) : frame_(frame) { Start(kPeriodMs); }
  ~FitterWatch() override { Stop(); }
  void Notify() override {
    if (clicking_) return;
    auto* dialog = kelo::ui::testing::modal::FindShown<kelo::dialogs::assistant::CDialogFitter>();
    if (!dialog) return;
    if (!seen) {
      EXPECT_TRUE(Screenshot(dialog, "assistant-maintenance-run"));
      ClickIntoTheFrame();
    }
    seen = true;
    frame_started_meanwhile = frame_started_meanwhile || (frame_ && frame_->IsStarted());
    frame_enabled_meanwhile = frame_enabled_meanwhile || (frame_ && frame_->IsEnabled());
    mode = dialog->Passes().GetMode();
  }
  bool seen = false;
  bool frame_started_meanwhile = false;
  bool frame_enabled_meanwhile = false;
  bool frame_focused_by_click = false;
  LONG mode = 0;

 private:
  static constexpr int kPeriodMs = 10;

  void ClickIntoTheFrame() {
    if (!frame_) return;
    clicking_ = true;
    const wxSize size = frame_->GetClientSize();
    EXPECT_TRUE(kelo::ui::testing::ClickOn(frame_, wxPoint(size.x / 2, size.y / 2)));
    wxWindow* focus = wxWindow::FindFocus();
    frame_focused_by_click = focus && wxGetTopLevelParent(focus) == frame_;
    clicking_ = false;
  }

  CMainFrame* const& frame_;
  bool clicking_ = false;
};

// The first-start wizards of a fresh profile as its first user answers
// them by typing: the company's name and city, its password (set, then
// given again for the user's certificate), the first administrator's
// names and password. Returns once both and the set-up assistant
// that opened them are done.
void AnswerTheFirstStart(TypedPasswordForms& passwords) {
  using kelo::ui::testing::modal::CModalAnswer;
  using kelo::ui::testing::modal::FindShown;
  constexpr int kView = kelo::dialogs::CPropertyPagePropView::kIdView;
  passwords.Expect({{CKeloStoreFilePassWord::NEW_PASSWORD, kCompanyPassword},
                    {CKeloStoreFilePassWord::PASSWORD, kCompanyPassword},
                    {CKeloStoreFilePassWord::NEW_PASSWORD, kAdministratorPassword}});
  CModalAnswer<kelo::dialogs::CWizardCompany> company([&](kelo::dialogs::CWizardCompany& wizard) {
    auto* page = dynamic_cast<kelo::dialogs::CPropertyPageStockCompany*>(wizard.GetActivePage());
    ASSERT_NE(page, nullptr);
    Settle();
    const char* storage_class = CKeloStoreCompany::GetClassId();
    ASSERT_TRUE(TypeIntoView(page->GetEmbedded(kView), storage_class, CKeloStoreCompany::NAME, "Cabinet du Lac"));
    ASSERT_TRUE(TypeIntoView(page->GetEmbedded(kView), storage_class, CKeloStoreCompany::CITY, "Annecy"));
    // The test's locale names no country: the user chooses the first of the list.
    ASSERT_TRUE(ChooseInView(page->GetEmbedded(kView), storage_class, CKeloStoreCompany::COUNTRY));
    EXPECT_TRUE(Screenshot(&wizard, "day-one-company"));
    ASSERT_TRUE(ClickButton(&wizard, kelo::dialogs::ID_WIZFINISH));
    EXPECT_TRUE(WaitUntil([&] { return !wizard.IsModal(); }, 60000)) << "the company is not taken";
  });
  CModalAnswer<kelo::dialogs::CDialogUserPrint> no_print([](kelo::dialogs::CDialogUserPrint& offer) {
    wxWindow* cancel = offer.FindWindow(kelo::dialogs::IDCANCEL);
    EXPECT_TRUE(cancel && ClickOn(cancel));
  });
  CModalAnswer<kelo::dialogs::CWizardUsers> users([&](kelo::dialogs::CWizardUsers& wizard) {
    auto* page = dynamic_cast<kelo::dialogs::CPropertyPageStockUser*>(wizard.GetActivePage());
    ASSERT_NE(page, nullptr);
    Settle();
    const char* storage_class = CKeloStoreUser::GetClassId();
    ASSERT_TRUE(TypeIntoView(page->GetEmbedded(kView), storage_class, CKeloStoreUser::LAST_NAME, "Morel"));
    ASSERT_TRUE(TypeIntoView(page->GetEmbedded(kView), storage_class, CKeloStoreUser::FIRST_NAME, "Claire"));
    EXPECT_TRUE(Screenshot(&wizard, "day-one-first-administrator"));
    ASSERT_TRUE(ClickButton(&wizard, kelo::dialogs::ID_WIZNEXT));
    ASSERT_TRUE(WaitUntil([&] { return wizard.GetActivePage() != page; }, 10000)) << "the first user is not taken";
    ASSERT_TRUE(ClickButton(&wizard, kelo::dialogs::ID_WIZFINISH));
    EXPECT_TRUE(WaitUntil([&] { return !wizard.IsModal(); }, 60000)) << "the first user is not made";
  });
  std::string assistant_said;
  // The assistant that opened them is left with OK once its passes are over,
  // its findings acknowledged when it has some.
  CModalAnswer<kelo::dialogs::assistant::CDialogFitter> assistant([&](kelo::dialogs::assistant::CDialogFitter& dialog) {
    EXPECT_EQ(dialog.Passes().GetMode(), kelo::dialogs::assistant::kFitterModeAfterStart);
    // The configuration pull has the new company looked over once more.
    CModalAnswer<kelo::dialogs::CWizardCompany> review([](kelo::dialogs::CWizardCompany& wizard) {
      EXPECT_TRUE(Screenshot(&wizard, "day-one-company-review"));
      EXPECT_TRUE(ClickButton(&wizard, kelo::dialogs::ID_WIZFINISH));
      EXPECT_TRUE(WaitUntil([&] { return !wizard.IsModal(); }, 60000)) << "the review is not taken";
    });
    // So do its lists, taken with OK as they are.
    EveryModalAnswer<kelo::dialogs::CPropertySheetSettings> lists([](kelo::dialogs::CPropertySheetSettings& sheet) {
      EXPECT_TRUE(Screenshot(&sheet, "day-one-settings-review"));
      EXPECT_TRUE(ClickButton(&sheet, kelo::dialogs::IDOK));
      EXPECT_TRUE(WaitUntil([&] { return !sheet.IsModal(); }, 60000)) << "the list is not taken";
    });
    const bool over = WaitUntil(
        [&] {
          assistant_said = dialog.GetViewText(kelo::dialogs::assistant::kIdDetailView).GetString();
          return !dialog.IsModal() || (users.Answered() && dialog.Passes().ArePassesOver());
        },
        180000);
    ASSERT_TRUE(over);
    if (!dialog.IsModal()) return;
    Settle();
    EXPECT_TRUE(Screenshot(&dialog, "day-one-assistant"));
    wxWindow* acknowledge = dialog.FindWindow(kelo::dialogs::assistant::kIdAcknowledge);
    if (acknowledge && acknowledge->IsShown()) {
      EXPECT_TRUE(ClickOn(acknowledge));
    }
    wxWindow* ok = dialog.FindWindow(kelo::dialogs::IDOK);
    EXPECT_TRUE(WaitUntil([&] { return ok && ok->IsEnabled(); }));
    EXPECT_TRUE(ok && ClickOn(ok) && WaitUntil([&] { return !dialog.IsModal(); })) << "OK refused";
  });
  ASSERT_TRUE(WaitUntil([&] { return users.Answered() && !FindShown<kelo::dialogs::CWizardUsers>(); }, 120000))
      << "the assistant said:\n" << assistant_said;
  EXPECT_TRUE(WaitUntil([&] { return assistant.Answered() && !FindShown<kelo::dialogs::assistant::CDialogFitter>(); },
                        180000))
      << "the assistant did not run or did not end";
  EXPECT_TRUE(company.Answered());
  EXPECT_TRUE(passwords.AllTyped()) << passwords.Shown() << " password forms";
  EXPECT_TRUE(kelo::app::CEngineUser().HasUsers());
}

// The log-in dialog answered as a person does: the entry of the list that
// begins with the name chosen, then OK.
class LogInAs : public kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CDialogLogin> {
 public:
  explicit LogInAs(const std::string& name)
      : CModalAnswer([name](kelo::dialogs::CDialogLogin& dialog) {
          wxChoice* users = dialog.GetCombo();
          ASSERT_NE(users, nullptr);
          int index = wxNOT_FOUND;
          for (unsigned i = 0; i < users->GetCount(); ++i)
            if (users->GetString(i).utf8_string().rfind(name, 0) == 0) index = static_cast<int>(i);
          ASSERT_NE(index, wxNOT_FOUND) << name << " is not in the list";
          users->SetSelection(index);
          wxCommandEvent chosen(wxEVT_CHOICE, users->GetId());
          chosen.SetInt(index);
          chosen.SetEventObject(users);
          users->GetEventHandler()->ProcessEvent(chosen);
          EXPECT_TRUE(Screenshot(&dialog, "day-one-login"));
          EXPECT_TRUE(kelo::ui::testing::modal::Press(&dialog, kelo::dialogs::IDOK));
        }) {}
};

// Clicks the list's first entry and types the start of the wanted one.
bool TypeAhead(wxListBox* list, const std::string& start, const std::string& wanted) {
  return list && ClickOn(list, wxPoint(20, 8)) && TypeText(start) &&
         WaitUntil([&] { return list->GetStringSelection().utf8_string() == wanted; }, 5000);
}

bool TypeIntoSection(kelo::dialogs::CPropertySheet* wizard, const char* storage_class, ULONG id,
                     const std::string& text) {
  auto* page = dynamic_cast<kelo::dialogs::CPropertyPageAddDeviceSection*>(wizard->GetActivePage());
  return page && TypeIntoRow(page->GetViewWindow(), page->GetView(), storage_class, id, text);
}

// Whether a label below the window shows the text.
bool ShowsText(wxWindow* window, const CString& text) {
  if (!window || text.IsEmpty()) return false;
  if (dynamic_cast<wxStaticText*>(window) && window->GetLabel() == kelo::dialogs::ToWx(text)) return true;
  for (wxWindow* child : window->GetChildren())
    if (ShowsText(child, text)) return true;
  return false;
}

// The type text of the model's own file connection.
std::string FileConnectionType(const CKeloStorage& model) {
  CKeloStorageEnumerator offered(model.GetStorage(kelo::devices::kClassConnections).GetStorageEnumerator());
  for (CKeloStorage child = offered.GetFirst(); child.IsValid(); child = offered.GetNext()) {
    const CKeloStoreDeviceConnection section(child.GetStorage(kelo::devices::kClassConnection));
    if (!(section.GetFlags() & CKeloStoreDeviceConnection::TRACING) &&
        section.GetTransportClassId().CompareNoCase(kelo::devices::kClsidFile) == 0)
      return section.GetTypeText().str();
  }
  return {};
}

std::string DeviceName(const CKeloStorage& device) {
  return CKeloStoreDeviceInformation(device.GetStorage(CKeloStoreDeviceInformation::GetClassId()))
      .GetDeviceName()
      .str();
}

// The device of that name in a copy of the device database as the program
// left it on the disk.
CKeloStorage FiledDevice(const fs::path& database, const fs::path& copy, const std::string& name) {
  std::error_code error;
  fs::copy_file(database, copy, fs::copy_options::overwrite_existing, error);
  const CKeloStorage root = error ? CKeloStorage() : CKeloStorage::OpenFile(copy.c_str(), smfMultiReader);
  const CKeloStorage list = root.IsValid() ? root.GetStorage(CKeloStoreDevices::GetClassId()) : CKeloStorage();
  CKeloStorageEnumerator devices(list.IsValid() ? list.GetStorageEnumerator() : nullptr);
  for (CKeloStorage device = devices.GetFirst(); device.IsValid(); device = devices.GetNext())
    if (DeviceName(device) == name) return device;
  return CKeloStorage();
}

std::string ChargeNumber(const CKeloStorage& record) {
  const CKeloStorage device = record.IsValid() ? record.GetStorage(CKeloStoreDevice::GetClassId()) : CKeloStorage();
  const CKeloStorage data = device.IsValid() ? device.GetStorage(CKeloStoreProcessData::GetClassId()) : CKeloStorage();
  return data.IsValid() ? std::string(data.GetProperty(kPropChargeNumber, sofNoCreate).Build()) : std::string();
}

// Picks the next entry of the rating's list and of the passed state's
// below it, as a user does: the first row reached with the arrow keys and
// opened with Enter, the second opened with a click on its value.
bool ChooseRatingAndPassed(wxWindow* rows, IGuiPropertyView2* view) {
  using kelo::ui::testing::PressKey;
  if (!kelo::dialogs::view_input::FocusRow(rows, view, CKeloStoreClearing::GetClassId(), CKeloStoreClearing::RATING))
    return false;
  PressKey(WXK_RETURN);
  wxRect rating;
  if (!ChooseNextEntry(rows, &rating)) return false;
  const wxPoint passed = rating.GetPosition() + wxPoint(rating.width / 2, rating.height + rating.height / 2);
  wxRect shown;
  return ClickOn(rows, rows->ScreenToClient(passed)) && ChooseNextEntry(rows, &shown);
}

// The files below the folder whose names end in the extension.
std::vector<fs::path> FilesEndingIn(const fs::path& below, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(below, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    if (it->path().extension() == extension) files.push_back(it->path());
  return files;
}

std::vector<fs::path> RecordFiles(const fs::path& below) { return FilesEndingIn(below, ".vsf"); }

// A fresh profile's first start as its first user meets it: the company
// and users wizards the program offers, answered by typing, make the
// company and its first administrator, who logs in (and changes her
// temporary password) when she adds a device. The demonstration device is
// added as a new user adds it, by typing into the wizard's pages: its name after the model's prefix, location, serial
// number and input folder are filed in the device database, and the
// device records the prepared output that arrives in that folder. Its
// record then goes the user's way: a charge number typed and saved, the
// record printed into a file and exported as a PDF, then released by the
// administrator through the release wizard with her password, which signs
// it and exports it as a signed PDF; tools outside the program check the
// certificates, the record's signature and the PDF's, and find a byte
// changed in either. The device's next record's unsaved change is asked
// about before the window or the program closes.
TEST_F(MainFrameTest, ADeviceAddedByTypingIntoTheWizardIsFiledAsTypedAndRecords) {
  kelo::app::CProfileSettings::SetAutomaticChargenNumber(false);
  // The build's own views: the pages are typed into the real property view.
  // The fresh profile's first start opens the wizards of its first
  // administrator, whose password forms are the desktop's dialogs.
  Start();
  // The message boxes are kept to be told; the log-in, the password forms
  // and the assistant are the desktop's dialogs.
  DesktopForms forms(*app_);
  forms.desktop.SetParent(frame_);
  app_->SetDialogProvider(&forms);
  struct Restore {
    kelo::app::CKeloApp& app;
    kelo::app::IDialogProvider* dialogs;
    ~Restore() { app.SetDialogProvider(dialogs); }
  } restore{*app_, &dialogs_};
  TypedPasswordForms passwords({});
  AnswerTheFirstStart(passwords);
  for (const std::string& box : forms.boxes) ADD_FAILURE() << "told: " << box;
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitStarted());
  const fs::path folder = profile_.root() / "demo input";
  fs::create_directories(folder);
  bool finished = false;
  auto walk = [&](kelo::dialogs::CPropertySheet* wizard) {
    auto list = [&] {
      auto* page = dynamic_cast<kelo::dialogs::CPropertyPageAddDeviceList*>(wizard->GetActivePage());
      return page ? page->GetList() : nullptr;
    };
    ASSERT_TRUE(Screenshot(wizard, "day-one-welcome"));
    ASSERT_TRUE(ClickNext(wizard, 1));
    ASSERT_TRUE(WaitUntil([&] { return list() && list()->GetCount() > 0; }));
    // The page says what it is and what to do there.
    for (UINT text : {kelo::dialogs::device_texts::kMakersTitle, kelo::dialogs::device_texts::kMakersLine})
      EXPECT_TRUE(ShowsText(wizard->GetActivePage()->GetWindow(), kelo::dialogs::LoadDialogText(text)))
          << kelo::dialogs::LoadDialogText(text).GetString();
    ASSERT_TRUE(TypeAhead(list(), "quorv", "Quorvane GmbH"));
    ASSERT_TRUE(ClickNext(wizard, 2));
    ASSERT_TRUE(TypeAhead(list(), "Demo G", "Demo Generic"));
    ASSERT_TRUE(ClickNext(wizard, 3));
    Settle();
    ASSERT_TRUE(Screenshot(wizard, "day-one-information-shown"));
    const char* information = CKeloStoreDeviceInformation::GetClassId();
    ASSERT_TRUE(TypeIntoSection(wizard, information, CKeloStoreDeviceInformation::DEVICE_NAME, "Ward 3"));
    ASSERT_TRUE(TypeIntoSection(wizard, information, kPropLocation, "Sterile supply"));
    ASSERT_TRUE(TypeIntoSection(wizard, information, kPropSerialNumber, "SN-4711"));
    ASSERT_TRUE(Screenshot(wizard, "day-one-information"));
    // Next straight from the open editor.
    ASSERT_TRUE(ClickNext(wizard, 4));
    const std::string file_type = FileConnectionType(
        dynamic_cast<kelo::dialogs::CWizardAddDevice*>(wizard)->GetModel());
    ASSERT_FALSE(file_type.empty());
    ASSERT_TRUE(TypeAhead(list(), file_type, file_type));
    ASSERT_TRUE(ClickNext(wizard, 5));
    Settle();
    ASSERT_TRUE(TypeIntoSection(wizard, kelo::devices::kClassFileParameters, kPropMainPath, folder.string()));
    ASSERT_TRUE(Screenshot(wizard, "day-one-connection"));
    ASSERT_TRUE(ClickNext(wizard, 6));
    ASSERT_TRUE(Screenshot(wizard, "day-one-finish"));
    finished = ClickButton(wizard, kelo::dialogs::ID_WIZFINISH);
  };
  // The wizard comes up once the log-in the command asks for is done.
  kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CWizardAddDevice> add_device(
      [&](kelo::dialogs::CWizardAddDevice& wizard) {
        walk(&wizard);
        // Stopped on the way: the command's modal loop is to end all the same.
        if (wizard.IsShown() && !finished) wizard.EndDialog(kelo::dialogs::IDCANCEL);
      });
  {
    // Adding a device takes a person with the right: the new
    // administrator logs in and changes the temporary password given to the
    // users wizard for one of her own.
    LogInAs administrator("Morel");
    // The change is told in a message box of its own.
    kelo::ui::testing::CAnsweringDialogs told;
    kelo::ui::IDialogProvider* boxes_before = &kelo::ui::GetDialogProvider();
    kelo::ui::SetDialogProvider(&told);
    // The dialog stays open after a change that failed: then it is left.
    kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CDialogPasswordChange> change(
        [&](kelo::dialogs::CDialogPasswordChange& dialog) {
          EXPECT_TRUE(Screenshot(&dialog, "day-one-password-change"));
          EXPECT_TRUE(kelo::ui::testing::modal::Press(&dialog, kelo::dialogs::IDOK));
          if (WaitUntil([&] { return !dialog.IsModal(); }, 60000)) return;
          ADD_FAILURE() << "the password is not changed";
          for (const std::string& box : told.texts) ADD_FAILURE() << "told: " << box;
          EXPECT_TRUE(kelo::ui::testing::modal::Press(&dialog, kelo::dialogs::IDCANCEL));
        });
    passwords.Expect({{CKeloStoreFilePassWord::PASSWORD, kAdministratorPassword, kAdministratorOwnPassword},
                      {CKeloStoreFilePassWord::PASSWORD, kAdministratorOwnPassword}});
    frame_->SendCommand(ID_CMD_ADD_DEVICE);
    kelo::ui::SetDialogProvider(boxes_before);
    EXPECT_EQ(told.texts.size(), 1u) << "the change is not told";
    EXPECT_TRUE(administrator.Answered()) << "no log-in asked";
    EXPECT_TRUE(passwords.AllTyped()) << passwords.Shown() << " password forms";
    for (const std::string& box : forms.boxes) ADD_FAILURE() << "told: " << box;
    app_->SetDialogProvider(&dialogs_);
  }
  ASSERT_TRUE(finished);

  const CKeloStorage device = FiledDevice(profile_.base() / "Kelo.vdb", profile_.root() / "read-back.vdb", "DML - Ward 3");
  ASSERT_TRUE(device.IsValid()) << "no device \"DML - Ward 3\" in Kelo.vdb";
  const CKeloStorage filed = device.GetStorage(CKeloStoreDeviceInformation::GetClassId());
  EXPECT_EQ(std::string(filed.GetProperty(kPropLocation, sofNoCreate).Build()), "Sterile supply");
  EXPECT_EQ(std::string(filed.GetProperty(kPropSerialNumber, sofNoCreate).Build()), "SN-4711");
  const CKeloStorage file =
      device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassFileParameters);
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(file.GetName().str(), kelo::devices::kNameConnectionParameter);
  EXPECT_EQ(std::string(file.GetProperty(kPropMainPath, sofNoCreate).Build()), folder.string());

  // The device the program made of it records what arrives there.
  fs::copy_file(fs::path(KELO_SOURCE_DIR) / "devices/quorvane_demo/demo/demo_cycle_1.txt", profile_.root() / "c.txt");
  fs::rename(profile_.root() / "c.txt", folder / "cycle.txt");
  // Its record opens in a window of its own and is filed when the cycle
  // ends, when the release is offered (and put off here).
  bool release_offered = false;
  kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CPropertySheet> release([&](kelo::dialogs::CPropertySheet& wizard) {
    release_offered = true;
    EXPECT_TRUE(Screenshot(&wizard, "day-one-release"));
    wizard.EndDialog(kelo::dialogs::IDCANCEL);
  });
  ASSERT_TRUE(WaitUntil([&] { return !frame_->GetDocuments().GetDocuments().empty(); }, 60000)) << "no record";
  // The log's last count of connected devices, once the device speaks,
  // counts it: a device only started counts as not connected.
  const std::regex count("(Devices connected: |Appareils connect\xC3\xA9s : |Ger\xC3\xA4te verbunden: )(\\d+)");
  auto last_count = [&] {
    const std::string logged = ReadLogFolder(profile_.base() / "Log");
    std::string last;
    for (auto it = std::sregex_iterator(logged.begin(), logged.end(), count); it != std::sregex_iterator(); ++it)
      last = (*it)[2];
    return last;
  };
  EXPECT_TRUE(WaitUntil([&] { return last_count() == "1"; }, 10000)) << ReadLogFolder(profile_.base() / "Log");
  CChildFrame* page = frame_->GetDocuments().GetDocuments().front();
  auto* window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return !window->GetDocument().IsRecording(); }, 60000)) << "the cycle does not end";
  EXPECT_TRUE(WaitUntil([&] { return release_offered; }, 10000));
  const std::vector<fs::path> records = RecordFiles(profile_.base() / "Records");
  ASSERT_EQ(records.size(), 1u);
  const fs::path copy = profile_.root() / "read-back.vsf";
  fs::copy_file(records.front(), copy);
  const CKeloStorage stored = CKeloStorage::OpenFile(copy.c_str(), smfMultiReader);
  ASSERT_TRUE(stored.IsValid()) << records.front();
  EXPECT_EQ(DeviceName(stored.GetStorage(CKeloStoreDevice::GetClassId())), "DML - Ward 3");
  EXPECT_TRUE(Screenshot(frame_, "day-one-record"));
  // Its chart shows every sensor's curve.
  kelo::dialogs::CPropertySheetRecord* sheet = window->GetRecordView()->GetSheet();
  ASSERT_TRUE(sheet && sheet->GetChartPage());
  const std::vector<ULONG> colours = kelo::app::testing::SensorCurveColours(stored);
  EXPECT_FALSE(colours.empty());
  for (ULONG colour : colours) {
    EXPECT_GT(kelo::ui::testing::CountScreenPixels(sheet->GetChartPage(), colour), 100) << std::hex << colour;
  }

  // The charge number typed into the record (the station numbers its loads
  // by hand) makes it savable, and Save puts it into the record file.
  kelo::documents::CViewProcessData* data = window->GetProcessDataView();
  CComPtr<IGuiPropertyView2> view;
  ASSERT_EQ(data->GetControl()->QueryInterface(IGuiPropertyView2::kIid, reinterpret_cast<void**>(&view)), S_OK);
  EXPECT_FALSE(frame_->IsCommandEnabled(kelo::documents::ID_FILE_SAVE));
  ASSERT_TRUE(TypeIntoRow(data->GetControlWindow(), view, CKeloStoreProcessData::GetClassId(), kPropChargeNumber, "B-17"));
  kelo::ui::testing::PressKey(WXK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return frame_->IsCommandEnabled(kelo::documents::ID_FILE_SAVE); }, 5000));
  EXPECT_TRUE(Screenshot(frame_, "day-one-charge-number"));
  const std::string charge = ChargeNumber(window->GetDocument().GetStorage());
  ASSERT_EQ(charge, "B-17");
  frame_->SendCommand(kelo::documents::ID_FILE_SAVE);
  EXPECT_FALSE(frame_->IsCommandEnabled(kelo::documents::ID_FILE_SAVE));
  fs::copy_file(records.front(), copy, fs::copy_options::overwrite_existing);
  EXPECT_EQ(ChargeNumber(CKeloStorage::OpenFile(copy.c_str(), smfMultiReader)), charge);

  // File > Print by its key, into a file chosen in the print dialog.
  const fs::path printed = profile_.root() / "day-one-print.pdf";
  {
    kelo::app::testing::CFileDialogAnswer file([&](wxFileDialog&) { return wxString(printed.string()); });
    kelo::ui::testing::modal::CModalAnswer<kelo::app::CKeloPrintDialog> answer([&](kelo::app::CKeloPrintDialog& dialog) {
      EXPECT_TRUE(Screenshot(&dialog, "day-one-print"));
      EXPECT_TRUE(kelo::app::testing::ChooseDestination(dialog, std::string()));
      EXPECT_TRUE(kelo::ui::testing::modal::Press(&dialog, wxID_OK));
    });
    window->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() && wxGetTopLevelParent(wxWindow::FindFocus()) == frame_; }));
    kelo::ui::testing::PressKey('P', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return answer.Answered(); }));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(printed); }, 30000)) << "nothing printed";
  }
  EXPECT_TRUE(WaitUntil([&] { return kelo::app::testing::PrintedText(printed).find("Ward 3") != std::string::npos; }))
      << kelo::app::testing::PrintedText(printed);

  // The record as a PDF, through the desktop's save dialog the program
  // shows (the fixture's dialogs would answer without one).
  const fs::path exported = profile_.root() / "day-one-export.pdf";
  {
    CFrameDialogProvider desktop(*app_);
    desktop.SetParent(frame_);
    app_->SetDialogProvider(&desktop);
    kelo::app::testing::CFileDialogAnswer file([&](wxFileDialog&) { return wxString(exported.string()); });
    kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CDialogLogin> login([&](kelo::dialogs::CDialogLogin& dialog) {
      // Nobody logs in here: the export goes on without.
      EXPECT_TRUE(Screenshot(&dialog, "day-one-export-login"));
      EXPECT_TRUE(kelo::ui::testing::modal::Press(&dialog, kelo::dialogs::IDCANCEL));
    });
    frame_->SendCommand(kelo::documents::ID_FILE_SAVE_AS_PDF);
    app_->SetDialogProvider(&dialogs_);
  }
  ASSERT_TRUE(fs::exists(exported)) << "no PDF";
  EXPECT_EQ(kelo::sys::testing::RunCommand("qpdf --check " + kelo::sys::testing::Quoted(exported)).status, 0);
  const std::string exported_text = kelo::app::testing::PrintedText(exported);
  EXPECT_NE(exported_text.find("B-17"), std::string::npos) << exported_text;

  // The release: the record's release command opens the release wizard
  // over it, where the administrator says how the cycle went and finds
  // herself chosen; Finish asks for her password, the record is signed in
  // her name, exported as a signed PDF, and its window closes.
  const std::vector<fs::path> pdfs_before = FilesEndingIn(profile_.root(), ".pdf");
  {
    app_->SetDialogProvider(&forms);
    passwords.Expect({{CKeloStoreFilePassWord::PASSWORD, kAdministratorOwnPassword}});
    kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CWizardClearing> release_wizard(
        [&](kelo::dialogs::CWizardClearing& wizard) {
          auto* page = dynamic_cast<kelo::dialogs::CPropertyPageClearing*>(wizard.GetActivePage());
          ASSERT_NE(page, nullptr);
          wizard.Raise();
          ASSERT_TRUE(WaitUntil([&] { return page->GetUsers()->IsShown(); })) << "nobody offered";
          EXPECT_EQ(page->GetUsers()->GetStringSelection().utf8_string(), "Morel, Claire");
          kelo::ui::CViewControlHost* host = page->GetEmbedded(kelo::dialogs::CPropertyPagePropView::kIdView);
          ASSERT_NE(host, nullptr);
          ASSERT_TRUE(ChooseRatingAndPassed(host->GetWindow(), page->GetView()));
          EXPECT_TRUE(Screenshot(&wizard, "day-one-release-wizard"));
          ASSERT_TRUE(ClickButton(&wizard, kelo::dialogs::ID_WIZFINISH));
          if (WaitUntil([&] { return !wizard.IsModal(); }, 60000)) return;
          EXPECT_TRUE(Screenshot(&wizard, "day-one-release-refused"));
          ADD_FAILURE() << "Finish refused";
          wizard.EndDialog(kelo::dialogs::IDCANCEL);
        });
    frame_->SendCommand(kelo::documents::ID_CMD_RELEASE);
    EXPECT_TRUE(release_wizard.Answered()) << "no release wizard";
    EXPECT_TRUE(passwords.AllTyped()) << passwords.Shown() << " password forms";
    for (const std::string& box : forms.boxes) ADD_FAILURE() << "told: " << box;
    app_->SetDialogProvider(&dialogs_);
  }
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetDocuments().GetDocuments().empty(); }, 30000))
      << "the released record's window stays";

  // Outside the program: the signer's certificate chains through the
  // company's to the installation's issuer, the signature verifies over the
  // digest an independent script recomputes, pdfsig finds the signed PDF's
  // signature valid over the whole document; a byte changed in either
  // fails its check.
  kelo::sys::testing::TempFolder outside_folder("kelo_day_one_outside");
  kelo::security::fixtures::OutsideChecker outside(outside_folder.path());
  const fs::path issuer = outside.IssuerPem(kelo::crypto::InstallationFolder());
  CKeloStorage company;
  ASSERT_TRUE(kelo::app::CEngineUser().GetCompany(company));
  const fs::path company_pem = outside.OwnerPem("company", company);
  const fs::path released_copy = profile_.root() / "released.vsf";
  fs::copy_file(records.front(), released_copy);
  {
    const CKeloStorage released = CKeloStorage::OpenFile(released_copy.c_str(), smfSingleWriter);
    ASSERT_TRUE(CKeloStoreRecord::IsKindOf(released));
    const fs::path signer_pem = outside.SignerPem(released);
    ASSERT_FALSE(signer_pem.empty()) << "the record holds no signature";
    const auto chain = outside.VerifyChain(issuer, company_pem, signer_pem);
    EXPECT_EQ(chain.status, 0) << chain.output;
    EXPECT_TRUE(outside.SignatureVerifies(released, signer_pem));
    ASSERT_TRUE(kelo::security::fixtures::ChangeADataByte(released));
    EXPECT_FALSE(outside.SignatureVerifies(released, signer_pem));
  }
  std::vector<fs::path> signed_pdfs = FilesEndingIn(profile_.root(), ".pdf");
  std::erase_if(signed_pdfs, [&](const fs::path& pdf) {
    return std::find(pdfs_before.begin(), pdfs_before.end(), pdf) != pdfs_before.end();
  });
  ASSERT_EQ(signed_pdfs.size(), 1u) << "no signed PDF";
  const std::string report = outside.PdfSignatureReport(signed_pdfs.front(), issuer);
  EXPECT_NE(report.find("Signature is Valid."), std::string::npos) << report;
  EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
  EXPECT_NE(report.find("Morel Claire"), std::string::npos) << report;
  const fs::path changed = outside.ChangedPdf(signed_pdfs.front(), "Morel");
  ASSERT_FALSE(changed.empty());
  EXPECT_NE(outside.PdfSignatureReport(changed, issuer).find("Signature is Invalid."), std::string::npos);

  // The device's next cycle: its record window opens, and the release
  // offered when the cycle ends is put off.
  kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CPropertySheet> next_release(
      [&](kelo::dialogs::CPropertySheet& wizard) { wizard.EndDialog(kelo::dialogs::IDCANCEL); });
  fs::copy_file(fs::path(KELO_SOURCE_DIR) / "devices/quorvane_demo/demo/demo_cycle_1.txt", profile_.root() / "c.txt");
  fs::rename(profile_.root() / "c.txt", folder / "cycle-2.txt");
  ASSERT_TRUE(WaitUntil([&] { return !frame_->GetDocuments().GetDocuments().empty(); }, 60000)) << "no next record";
  page = frame_->GetDocuments().GetDocuments().front();
  window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return !window->GetDocument().IsRecording(); }, 60000)) << "the cycle does not end";
  EXPECT_TRUE(WaitUntil([&] { return next_release.Answered(); }, 10000));
  std::vector<fs::path> next_records = RecordFiles(profile_.base() / "Records");
  std::erase(next_records, records.front());
  ASSERT_EQ(next_records.size(), 1u);
  data = window->GetProcessDataView();
  view.Release();
  ASSERT_EQ(data->GetControl()->QueryInterface(IGuiPropertyView2::kIid, reinterpret_cast<void**>(&view)), S_OK);

  // A change: closing the record's window asks, and Cancel keeps it; so
  // does Exit, whose Yes saves and ends the program.
  ASSERT_TRUE(TypeIntoRow(data->GetControlWindow(), view, CKeloStoreProcessData::GetClassId(), kPropChargeNumber, "8"));
  kelo::ui::testing::PressKey(WXK_RETURN);
  dialogs_.boxes.clear();
  dialogs_.box_answers = {kelo::app::IDCANCEL};
  EXPECT_FALSE(CFrameDocuments::MayClose(page));
  EXPECT_EQ(dialogs_.boxes.size(), 1u) << "closing the window asks nothing";
  dialogs_.boxes.clear();
  dialogs_.box_answers = {kelo::app::IDCANCEL};
  wxWeakRef<CMainFrame> alive(frame_);
  frame_->SendCommand(kelo::app::ID_APP_EXIT);
  // The close waits until the command's handler has returned, then asks.
  EXPECT_TRUE(WaitUntil([&] { return !alive || !dialogs_.boxes.empty(); })) << "Exit asks nothing";
  Settle();
  ASSERT_TRUE(alive) << "Exit threw the change away";
  EXPECT_EQ(dialogs_.boxes.size(), 1u) << "Exit asks nothing";
  dialogs_.box_answers = {kelo::app::IDYES};
  frame_->SendCommand(kelo::app::ID_APP_EXIT);
  EXPECT_TRUE(WaitUntil([&] { return !alive; }));
  frame_ = nullptr;
  fs::copy_file(next_records.front(), copy, fs::copy_options::overwrite_existing);
  EXPECT_EQ(ChargeNumber(CKeloStorage::OpenFile(copy.c_str(), smfMultiReader)), "8");
}

// The demonstration device filed in the device database and connected as
// the add-device wizard leaves it, reading cycles from the folder.
void ConnectDemoDevice(kelo::app::CKeloApp& app, CMainFrame& frame, const fs::path& folder) {
  CComPtr<IEngineDatabase> database = app.GetEngineDatabase();
  ASSERT_TRUE(database);
  CComPtr<IDispatch> root;
  ASSERT_TRUE(SUCCEEDED(database->GetDatabase(&root)) && root);
  const CKeloStorage list = CKeloStorage(root.Get()).GetStorage(kelo::dialogs::device_ids::kDeviceList);
  ASSERT_TRUE(list.IsValid());
  CKeloStorage device = list.CreateStorage("Demo");
  ASSERT_TRUE(device.SetClass(kelo::dialogs::device_ids::kDevice));
  CStringArray parameters;
  const std::string module = kelo::com::GuidToString(CLSID_ComDeviceQuorvaneDemo);
  for (const char* text : {module.c_str(), "{D7F25DF5-6E3E-46D5-B3B8-912DF13AA5EA}", kelo::devices::kClsidFile})
    parameters.Add(text);
  ASSERT_TRUE(kelo::app::CEngineDevices().Construct(parameters, device));
  const CKeloStorage information = device.GetStorage(kelo::dialogs::device_ids::kInformation);
  ASSERT_TRUE(information.GetProperty(CKeloStoreDeviceInformation::DEVICE_NAME)
                  .SetValueString("Demo Generic 1", false, true));
  ASSERT_TRUE(information.CreateProperty(CKeloStoreDeviceInformation::ACTIVATED).SetValueULong(1, false, true));
  const CKeloStorage file =
      device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassFileParameters);
  ASSERT_TRUE(file.CreateProperty(kPropMainPath).SetValueString(folder.c_str(), false, true));
  list.NotifyClients(1, device.GetDispatch());
  ASSERT_TRUE(kelo::app::CEngineDevices().CreateAndConnect(device));
  frame.PostCommand(ID_CMD_REFRESH_DEVICE_TREE_VIEW);
}

// The demonstration cycle as the device writes it, begun today at the time
// given ("08:15:00").
std::string DemoCycleOfToday(const std::string& start) {
  std::ifstream in(KELO_SOURCE_DIR "/devices/quorvane_demo/demo/demo_cycle_1.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const COleDateTime now = COleDateTime::GetCurrentTime();
  char today[16];
  std::snprintf(today, sizeof today, "%02d.%02d.%04d", now.GetDay(), now.GetMonth(), now.GetYear());
  const std::string filed = "12.03.2026;08:15:00";
  const std::size_t at = text.find(filed);
  if (at != std::string::npos) text.replace(at, filed.size(), std::string(today) + ";" + start);
  return text;
}

// The height of the navigator's title: its rows of the title's colour at
// the right edge, beyond the arrow.
int NavigatorCellHeight(wxWindow* navigator) {
  const wxImage image = kelo::ui::CaptureWindow(navigator);
  if (!image.IsOk()) return 0;
  const int x = image.GetWidth() - 1;
  int height = 0;
  while (height < image.GetHeight() && image.GetRed(x, height) == 0xC2 && image.GetGreen(x, height) == 0xDA &&
         image.GetBlue(x, height) == 0xFC)
    ++height;
  return height;
}

// The navigator beside the calendar: the control's window at its left edge
// narrower than half the control.
wxWindow* FindNavigator(wxWindow* window, int control_width) {
  for (wxWindow* child : window->GetChildren()) {
    const wxRect r = child->GetRect();
    if (r.x == 0 && r.width > 0 && r.width < control_width / 2 && child->GetChildren().empty()) return child;
    if (wxWindow* found = FindNavigator(child, control_width)) return found;
  }
  return nullptr;
}

// A press on one point of the window, the pointer dragged to another and let go.
void Drag(wxWindow* window, wxPoint from, wxPoint to) {
  wxUIActionSimulator input;
  input.MouseMove(window->ClientToScreen(from));
  Settle();
  input.MouseDown();
  Settle();
  for (int step = 1; step <= 4; ++step) {
    input.MouseMove(window->ClientToScreen(from + (to - from) * step / 4));
    Settle();
  }
  input.MouseUp();
  Settle();
}

// A fresh profile's demonstration device files two cycles of today; the
// calendar shows both, as recordings, in the day view and in the month grid
// a drag over the navigator's weeks picks.
TEST_F(MainFrameTest, TheDemonstrationDevicesCyclesShowInTheCalendarsDayAndMonthViews) {
  kelo::app::CProfileSettings::SetEnableCalendar(true);
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  const fs::path folder = profile_.root() / "demo input";
  fs::create_directories(folder);
  ASSERT_NO_FATAL_FAILURE(ConnectDemoDevice(*app_, *frame_, folder));
  CComPtr<IEngineDataStock> stock = app_->GetEngineDataStock();
  ASSERT_TRUE(stock);
  const double today = std::floor(static_cast<DATE>(COleDateTime::GetCurrentTime()));
  // Early in the day, so that both show in the day column as it opens.
  const char* starts[] = {"00:40:00", "03:10:00"};
  for (std::size_t n = 0; n < std::size(starts); ++n) {
    // The release offered at the cycle's end is put off.
    kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CPropertySheet> release(
        [&](kelo::dialogs::CPropertySheet& wizard) { wizard.EndDialog(kelo::dialogs::IDCANCEL); });
    const fs::path written = profile_.root() / "c.txt";
    std::ofstream(written, std::ios::binary) << DemoCycleOfToday(starts[n]);
    fs::rename(written, folder / ("cycle-" + std::to_string(n) + ".txt"));
    ASSERT_TRUE(WaitUntil([&] { return CalendarKinds(stock.Get(), today).size() == n + 1; }, 90000))
        << "cycle " << n << " is not in the calendar's table";
    EXPECT_TRUE(WaitUntil([&] { return release.Answered(); }, 10000));
  }
  EXPECT_EQ(CalendarKinds(stock.Get(), today), (std::vector<ULONG>{1, 1}));
  Post(ID_CMD_OPEN_CALENDAR);
  CComPtr<IGuiCalendarView> control = OpenCalendarControl(frame_);
  ASSERT_TRUE(control);
  control.Release();
  Settle();
  // Today's day column: both cycles in the recording's blue. The month grid
  // draws its items translucent over their cell, whose look depends on the
  // date (today's cell, a first row that begins in the month before), so
  // both views count the blue with room for that.
  const unsigned long kRecordingBlue = 0xFF0000;
  const int kBlueTolerance = 100;
  const int day_pixels = kelo::ui::testing::CountScreenPixels(frame_, kRecordingBlue, kBlueTolerance);
  EXPECT_GT(day_pixels, 1000);
  EXPECT_TRUE(Screenshot(frame_, "demo-calendar-day"));

  wxWindow* control_window = nullptr;
  for (CChildFrame* page : frame_->GetDocuments().GetDocuments())
    if (kelo::views::CDocument* document = page->GetDocument())
      if (auto* view = document->FindView<kelo::views::CViewCalendar>())
        control_window = view->GetControl().GetWindow();
  ASSERT_NE(control_window, nullptr);
  wxWindow* navigator = FindNavigator(control_window, control_window->GetClientSize().GetWidth());
  ASSERT_NE(navigator, nullptr);
  const int cell_height = NavigatorCellHeight(navigator);
  ASSERT_GT(cell_height, 5);
  // Below the title and the days' names, six rows of weeks: from the first
  // week's first day to the fifth week's last.
  const int cell_width = navigator->GetClientSize().GetWidth() / 7;
  Drag(navigator, wxPoint(cell_width / 2, cell_height * 5 / 2), wxPoint(cell_width * 13 / 2, cell_height * 13 / 2));
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "demo-calendar-month"));
  // The month grid: today's two entries, each a bar in its day's cell.
  const int month_pixels = kelo::ui::testing::CountScreenPixels(frame_, kRecordingBlue, kBlueTolerance);
  EXPECT_GT(month_pixels, 100);
  EXPECT_LT(month_pixels, day_pixels) << "still the day view";
}

// File > Print of an open record as a user goes: the menu's key on the
// main window, the file as destination in the print dialog, OK, the
// file's name. The printed file arrives, also when the record's tab is
// closed while the dialog is open; exiting then ends the dialog first,
// prints nothing and the window goes.
TEST_F(MainFrameTest, FilePrintPrintsTheRecordIntoAFileAlsoWhenItsTabClosesAndExitEndsTheDialogFirst) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  const fs::path path = profile_.root() / "printed.vsf";
  ASSERT_NO_FATAL_FAILURE(WriteDeviceRecord(path, CKeloStoreDeviceInformation::STATE_CONNECTED));
  struct Case {
    const char* name;
    bool close_tab;
    bool exit;
  };
  for (const Case& c : {Case{"open", false, false}, Case{"tab closed", true, false}, Case{"exit", false, true}}) {
    SCOPED_TRACE(c.name);
    CChildFrame* page = frame_->GetDocuments().OpenDocumentFile(path.c_str());
    ASSERT_NE(page, nullptr);
    auto* window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));
    const fs::path target = profile_.root() / (std::string(c.name) + ".pdf");
    kelo::app::testing::CFileDialogAnswer file([&](wxFileDialog&) { return wxString(target.string()); });
    wxWeakRef<CMainFrame> alive(frame_);
    kelo::ui::testing::modal::CModalAnswer<kelo::app::CKeloPrintDialog> answer([&](kelo::app::CKeloPrintDialog& dialog) {
      if (c.exit) {
        frame_->PostCommand(kelo::app::ID_APP_EXIT);
        EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }));
        return;
      }
      if (c.close_tab) {
        frame_->GetDocuments().CloseDocument(page);
        Settle();
        EXPECT_TRUE(frame_->GetDocuments().GetDocuments().empty());
      }
      EXPECT_TRUE(kelo::app::testing::ChooseDestination(dialog, std::string()));
      EXPECT_TRUE(kelo::ui::testing::modal::Press(&dialog, wxID_OK));
    });
    window->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() && wxGetTopLevelParent(wxWindow::FindFocus()) == frame_; }));
    wxUIActionSimulator().Char('P', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return answer.Answered(); }));
    if (c.exit) {
      EXPECT_TRUE(WaitUntil([&] { return !alive; }));
      frame_ = nullptr;
      EXPECT_FALSE(fs::exists(target));
      break;
    }
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(target); }));
    const std::string text = kelo::app::testing::PrintedText(target);
    EXPECT_NE(text.find("Washer 2"), std::string::npos) << text;
    if (!c.close_tab) frame_->GetDocuments().CloseDocument(page);
    Settle();
  }
}

// The printing system's texts and the desktop's own file printer.
constexpr UINT kStrPrinterMissing = 4515;
constexpr UINT kStrNoPrinter = 4516;
constexpr char kFilePrinter[] = "Print to File";

// Printing a record file by its name, as the desktop's print action does:
// the file is opened for the job alone and closed again, an open one stays
// open; a file that gives no record is told, and so is a printer that is
// not there.
TEST_F(MainFrameTest, ARecordFilePrintsByItsNameAndWhatCannotPrintIsTold) {
  RegisterTestViews();
  Start();
  ASSERT_TRUE(WaitStarted());
  const fs::path path = profile_.root() / "cycle.vsf";
  ASSERT_NO_FATAL_FAILURE(WriteDeviceRecord(path, CKeloStoreDeviceInformation::STATE_CONNECTED));
  const fs::path other = profile_.root() / "notes.vsf";
  std::ofstream(other) << "no record";
  auto told = [](UINT id, const std::string& name) {
    std::string text = kelo::text::Utf16ToUtf8(kelo::app::CResourceLibrary::GetInstance().GetString(id).value_or(u""));
    if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, name);
    return std::vector<std::string>{text};
  };

  for (const fs::path& unprintable : {other, profile_.root() / "gone.vsf", profile_.root()}) {
    SCOPED_TRACE(unprintable.string());
    dialogs_.boxes.clear();
    EXPECT_FALSE(frame_->PrintRecordFile(unprintable.c_str(), ""));
    EXPECT_EQ(dialogs_.boxes, told(kStrCannotPrintRecord, unprintable.string()));
    EXPECT_TRUE(frame_->GetDocuments().GetDocuments().empty());
  }

  // The desktop's file printer writes where its settings say: by default
  // "output.pdf" in the current folder, here the profile's.
  struct InFolder {
    explicit InFolder(const fs::path& folder) : before(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before); }
    const fs::path before;
  } in_profile(profile_.root());
  const fs::path printed = profile_.root() / "output.pdf";
  dialogs_.boxes.clear();
  EXPECT_TRUE(frame_->PrintRecordFile(path.c_str(), kFilePrinter));
  EXPECT_TRUE(frame_->GetDocuments().GetDocuments().empty());
  ASSERT_TRUE(WaitUntil([&] { return kelo::app::testing::PrintedText(printed).find("Washer 2") != std::string::npos; }));
  EXPECT_TRUE(dialogs_.boxes.empty());

  // The printing system answers later, through the user's message.
  kelo::app::CPrinterList printers;
  ASSERT_TRUE(WaitUntil([&] { return printers.IsComplete(); }));
  struct Case {
    const char* printer;
    std::vector<std::string> told;
  };
  std::vector<Case> cases = {{"Basement", told(kStrPrinterMissing, "Basement")}};
  if (!printers.HasRealPrinter()) cases.push_back({"", told(kStrNoPrinter, "")});
  CChildFrame* page = frame_->GetDocuments().OpenDocumentFile(path.c_str());
  ASSERT_NE(page, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    dialogs_.boxes.clear();
    EXPECT_TRUE(frame_->PrintRecordFile(path.c_str(), c.printer));
    ASSERT_TRUE(WaitUntil([&] { return !dialogs_.boxes.empty(); }));
    EXPECT_EQ(dialogs_.boxes, c.told);
    EXPECT_EQ(frame_->GetDocuments().GetDocuments(), std::vector<CChildFrame*>{page});
  }
}

TEST(MainFrameHelpers, LongUserNamesAreCut) {
  EXPECT_EQ(ShortUserName(std::string(20, 'a')), std::string(20, 'a'));
  EXPECT_EQ(ShortUserName(std::string(21, 'a')), std::string(17, 'a') + "...");
  // Letters of two bytes count once and are never cut in two.
  std::string twenty, seventeen;
  for (int letter = 0; letter < 20; ++letter) (letter < 17 ? seventeen : twenty) += "\u0141";
  twenty = seventeen + twenty;
  EXPECT_EQ(ShortUserName(twenty), twenty);
  EXPECT_EQ(ShortUserName(twenty + "\u03A9"), seventeen + "...");
}

// The user's pane is as wide as the name it shows: a long name whole, a
// short one in a narrow pane.
TEST(MainFrameHelpers, TheUsersPaneTakesTheWidthOfItsText) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "pane", wxDefaultPosition, wxSize(900, 200));
  wxStatusBar* bar = frame->CreateStatusBar(3);
  const int widths[] = {-1, 150, 40};
  bar->SetStatusWidths(3, widths);
  frame->Show();
  for (const char* text : {"Praxis \u0141ukasz \u03A9mega Zahn\u00E4rzte", "Eva"}) {
    SCOPED_TRACE(text);
    const wxString shown = wxString::FromUTF8(text);
    ShowInPane(*bar, 1, shown);
    kelo::ui::testing::Settle();
    wxRect pane;
    ASSERT_TRUE(bar->GetFieldRect(1, pane));
    EXPECT_GE(pane.width, bar->GetTextExtent(shown).x + 10);
    EXPECT_LT(pane.width, bar->GetTextExtent(shown).x + 40);
    EXPECT_EQ(bar->GetStatusText(1), shown);
  }
  frame->Destroy();
}

}  // namespace
// A fresh profile's first start: the assistant runs after the start, opens
// the company wizard (its certificate under the installation's issuer) and
// then the users wizard. After a restart the company with its certificate
// and the user are there, no wizard of the first start comes again, and the
// assistant, with nothing to review and nothing found, closes by itself
// before the main window takes input: nobody is asked to log in.
TEST_F(MainFrameTest, TheAssistantMakesAFreshProfilesFirstAdministratorWhoStaysAfterARestart) {
  Start();
  DesktopForms forms(*app_);
  forms.desktop.SetParent(frame_);
  app_->SetDialogProvider(&forms);
  TypedPasswordForms passwords({});
  AnswerTheFirstStart(passwords);
  const bool started = WaitStarted();
  EXPECT_EQ(forms.assistant_modes, (std::vector<int>{kelo::app::kAssistantModeAfterStart}));
  app_->SetDialogProvider(&dialogs_);
  CloseFrame();
  forms.desktop.SetParent(nullptr);
  ASSERT_TRUE(started);
  if (HasFatalFailure()) return;

  app_.reset();
  using kelo::ui::testing::modal::CModalAnswer;
  CModalAnswer<kelo::dialogs::CWizardCompany> company_again(
      [](kelo::dialogs::CWizardCompany&) { ADD_FAILURE() << "the company wizard came again"; });
  CModalAnswer<kelo::dialogs::CWizardUsers> users_again(
      [](kelo::dialogs::CWizardUsers&) { ADD_FAILURE() << "the users wizard came again"; });
  CModalAnswer<kelo::dialogs::CPropertySheetSettings> review(
      [](kelo::dialogs::CPropertySheetSettings& sheet) { ADD_FAILURE() << "a list was reviewed: " << sheet.GetTitle(); });
  CModalAnswer<kelo::dialogs::CDialogLogin> login(
      [](kelo::dialogs::CDialogLogin&) { ADD_FAILURE() << "a log-in was asked for"; });
  // Only watched: nothing here clicks it.
  std::string assistant_said;
  bool frame_took_input_meanwhile = true;
  CModalAnswer<kelo::dialogs::assistant::CDialogFitter> assistant([&](kelo::dialogs::assistant::CDialogFitter& dialog) {
    frame_took_input_meanwhile = frame_->IsStarted();
    EXPECT_TRUE(Screenshot(&dialog, "second-start-assistant"));
    const bool closed = WaitUntil(
        [&] {
          assistant_said = dialog.GetViewText(kelo::dialogs::assistant::kIdDetailView).GetString();
          return !dialog.IsModal();
        },
        120000);
    EXPECT_TRUE(closed) << "the assistant stayed open";
    EXPECT_EQ(dialog.GetReturnCode(), kelo::dialogs::IDOK);
  });
  Start();
  DesktopForms again(*app_);
  again.desktop.SetParent(frame_);
  app_->SetDialogProvider(&again);
  const bool started_again = WaitStarted();
  EXPECT_TRUE(WaitUntil([&] { return assistant.Answered() && !again.assistant_modes.empty(); }, 120000));
  Settle();
  EXPECT_EQ(again.assistant_modes, (std::vector<int>{kelo::app::kAssistantModeAfterStart}));
  EXPECT_TRUE(again.last_run.shown);
  EXPECT_FALSE(frame_took_input_meanwhile);
  EXPECT_EQ(kelo::ui::testing::modal::FindShown<kelo::dialogs::assistant::CDialogFitter>(), nullptr)
      << "the assistant said:\n" << assistant_said;
  kelo::frame::CFitterFacts facts(*app_);
  EXPECT_TRUE(facts.CompanyHasCertificate());
  EXPECT_TRUE(facts.HasUser());
  EXPECT_FALSE(company_again.Answered());
  EXPECT_FALSE(users_again.Answered());
  EXPECT_FALSE(review.Answered()) << "the assistant said:\n" << assistant_said;
  EXPECT_FALSE(login.Answered());
  app_->SetDialogProvider(&dialogs_);
  CloseFrame();
  again.desktop.SetParent(nullptr);
  EXPECT_TRUE(started_again);
}

// Without an assistant that runs, a fresh profile's start opens neither the
// company nor the users wizard: the assistant is the only way to them.
TEST_F(MainFrameTest, AFreshProfileStartsWithoutAnyFirstStartWizardOfItsOwn) {
  kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CWizardCompany> company(
      [](kelo::dialogs::CWizardCompany&) {});
  kelo::ui::testing::modal::CModalAnswer<kelo::dialogs::CWizardUsers> users([](kelo::dialogs::CWizardUsers&) {});
  Start();
  ASSERT_TRUE(WaitStarted());
  Settle();
  EXPECT_EQ(dialogs_.assistant_modes, (std::vector<int>{kelo::app::kAssistantModeAfterStart}));
  EXPECT_FALSE(company.Answered());
  EXPECT_FALSE(users.Answered());
}

// With maintenance due the assistant runs its maintenance pass before the
// main window has started, without a modal loop, the main window taking no
// input meanwhile, and closes by itself; the engines' maintenance ran.
TEST_F(MainFrameTest, MaintenanceDueRunsTheAssistantsMaintenanceBeforeTheMainWindowStarts) {
  // A profile that ran before, whose database and user file are there.
  Start({"-NoCheckup"});
  ASSERT_TRUE(WaitStarted());
  CloseFrame();
  app_.reset();

  FitterWatch watch(frame_);
  Start({"-Maintenance", "-NoCheckup"});
  DesktopForms forms(*app_);
  forms.desktop.SetParent(frame_);
  app_->SetDialogProvider(&forms);
  const bool started = WaitStarted();
  Settle();
  EXPECT_EQ(forms.assistant_modes, (std::vector<int>{kelo::app::kAssistantModeBeforeStart}));
  EXPECT_TRUE(watch.seen);
  EXPECT_FALSE(watch.frame_started_meanwhile);
  EXPECT_FALSE(watch.frame_enabled_meanwhile);
  EXPECT_FALSE(watch.frame_focused_by_click);
  EXPECT_TRUE(frame_->IsEnabled());
  EXPECT_EQ(watch.mode, kelo::dialogs::assistant::kFitterModeMaintenance);
  EXPECT_TRUE(forms.last_run.shown);
  EXPECT_NE(forms.last_run.state & kelo::app::kAssistantPreStartDone, 0u) << "its passes did not finish";
  EXPECT_EQ(kelo::ui::testing::modal::FindShown<kelo::dialogs::assistant::CDialogFitter>(), nullptr);
  // The devices, the user and the security engine said in the assistant's
  // detail view, which the log file keeps, that they maintained their data,
  // each in the language the engines speak, between the maintenance's own
  // lines.
  const std::string logged = ReadLogFolder(profile_.base() / "Log");
  const std::string stamp = "\\[[^\\]]+\\]\t";
  const std::regex maintained(stamp + "The maintenance begins\\.\r\n[\\s\\S]*" + stamp +
                              "(Maintaining the device settings|Maintenance des param\xC3\xA8tres de l'appareil|"
                              "Die Ger\xC3\xA4teeinstellungen werden gewartet)\\.\\.\\.\r\n" + stamp +
                              "(Maintaining the user data|Maintenance des donn\xC3\xA9" "es utilisateur|"
                              "Die Benutzerdaten werden gewartet)\\.\\.\\.\r\n" +
                              stamp + "(Maintaining the certificates|Maintenance des certificats|"
                              "Die Zertifikate werden gewartet)\\.\\.\\.\r\n" +
                              stamp + "The maintenance has ended\\.\r\n");
  EXPECT_TRUE(std::regex_search(logged, maintained)) << logged;
  app_->SetDialogProvider(&dialogs_);
  CloseFrame();
  forms.desktop.SetParent(nullptr);
  EXPECT_TRUE(started);
}

}  // namespace kelo::frame
