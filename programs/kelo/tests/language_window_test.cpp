// The language the user reads, as the program chooses it from the locale:
// the real main window over the build's plug-ins on a fresh profile, its
// language chosen and put to use by the program's own start-up functions
// under LANG, a demonstration device added, its first record arriving and
// the record list opened. Every text the user reads in the window's lists,
// captions and menus, and every caption and sensor name the record stores,
// is in the locale's language; none is left in the modules' French.
// Screenshots go into the build tree.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/wrappers/engine_devices.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/documents/doc_record.h"
#include "frame/documents/window_record.h"
#include "frame/dialogs/window_device.h"
#include "frame/dialogs/window_message.h"
#include "programs/kelo/window/command_ids.h"
#include "programs/kelo/window/main_frame.h"
#include "programs/kelo/cmd_line_parser.h"
#include "programs/kelo/resource_choice.h"
#include "platform/com/guid_text.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/locale.h"
#include "platform/sys/testing/run_command.h"
#include "platform/text/code_page.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "store/kelo_store_device_information.h"

using kelo::store::CKeloStoreDeviceInformation;

using kelo::database::IEngineDatabase;

namespace kelo::main {

using kelo::devices::CLSID_ComDeviceQuorvaneDemo;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

constexpr const char* kDemoGeneric = "{D7F25DF5-6E3E-46D5-B3B8-912DF13AA5EA}";
constexpr ULONG kMainPath = 6;

// What the user reads in one language.
struct Language {
  const char* name;    // of the case and the screenshots
  const char* locale;        // LANG
  const char* command_line;  // the program's arguments
  const char* code;          // the bundle chosen
  const char* filed_in;      // the bundle of the start that filed the device
  std::vector<std::string> menus;
  std::vector<std::string> device_columns;  // among the device list's headers
  std::string ready;                        // the device's state once connected
  std::vector<std::string> list_columns;    // among the record list's headers
  std::vector<std::string> record_captions;  // among the record's stored captions
  std::string sensor;                       // the first sensor's stored name
  std::string date;                         // a message's time stamp, as a pattern
  std::vector<std::string> pdf_texts;       // among the texts of the record's PDF
};

// The case's name, for the test's listing.
void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

// The modules' built-in words that no English or German window may show.
const char* const kFrench[] = {"Nom de l'appareil", "Statut", "Lieu", "Entreprise", "Activ\xC3\xA9",
                               "D\xC3\xA9" "but", "Dur\xC3\xA9" "e", "Capteur", "Temp\xC3\xA9rature",
                               "Connect\xC3\xA9", "Inconnu", "Param\xC3\xA8tres", "Num\xC3\xA9ro", "Oui\n",
                               "Compteur", "Validation", "Lib\xC3\xA9r\xC3\xA9"};

std::string Utf8(const wxString& text) { return text.utf8_string(); }
std::string Utf8(const CString& ansi) { return kelo::text::AnsiToUtf8(ansi.str()); }

// The list controls below a window, in the order of the window tree.
void FindLists(wxWindow* window, std::vector<wxListCtrl*>& lists) {
  if (auto* list = dynamic_cast<wxListCtrl*>(window)) lists.push_back(list);
  for (wxWindow* child : window->GetChildren()) FindLists(child, lists);
}

wxListCtrl* FirstList(wxWindow* window) {
  std::vector<wxListCtrl*> lists;
  if (window) FindLists(window, lists);
  return lists.empty() ? nullptr : lists.front();
}

std::vector<std::string> Headers(wxListCtrl* list) {
  std::vector<std::string> headers;
  for (int column = 0; list && column < list->GetColumnCount(); ++column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    if (list->GetColumn(column, item)) headers.push_back(Utf8(item.GetText()));
  }
  return headers;
}

std::vector<std::string> Cells(wxListCtrl* list) {
  std::vector<std::string> cells;
  for (long row = 0; list && row < list->GetItemCount(); ++row)
    for (int column = 0; column < std::max(1, list->GetColumnCount()); ++column)
      cells.push_back(Utf8(list->GetItemText(row, column)));
  return cells;
}

// The labels of the controls below a window and the texts of its lists.
void WindowTexts(wxWindow* window, std::vector<std::string>& texts) {
  if (auto* list = dynamic_cast<wxListCtrl*>(window)) {
    for (const std::string& text : Headers(list)) texts.push_back(text);
    for (const std::string& text : Cells(list)) texts.push_back(text);
  } else if (auto* control = dynamic_cast<wxControl*>(window)) {
    texts.push_back(Utf8(control->GetLabelText()));
  }
  for (wxWindow* child : window->GetChildren()) WindowTexts(child, texts);
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Every caption the record stores, and the names of its sensors, read as
// the record sheet reads them.
void StoredCaptions(const CKeloStorage& storage, std::vector<std::string>& captions) {
  for (ULONG id : storage.GetAllPropertyIds()) {
    CKeloProperty property = storage.GetProperty(id, sofNoCreate);
    if (!property.IsValid()) continue;
    if (const std::string name = Utf8(property.GetName()); !name.empty()) captions.push_back(name);
    if (property.GetValue().vt == VT_BSTR) captions.push_back(Utf8(property.Build()));
  }
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    StoredCaptions(child, captions);
}

class LanguageWindow : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", GetParam().locale, 1);
  }
  void TearDown() override {
    CloseFrame();
    app_.reset();
    kelo::app::CResourceLibrary::GetInstance().Unload();
    UseLanguage(std::string());
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (std::size_t i = 0; i < saved_.size(); ++i)
      saved_[i] ? setenv(names[i], saved_[i]->c_str(), 1) : unsetenv(names[i]);
  }

  // The program's start-up, up to the frame's: the bundles its command
  // line and locale choose, and their language put to use.
  void ChooseLanguage() {
    const std::string root = kelo::app::CResourceLibrary::InstalledResourcesRoot();
    const ResourceChoice choice =
        ChooseResources(CCmdLineParser(GetParam().command_line, false), "/opt/bin/kelo", root, MessagesLocale());
    ASSERT_EQ(choice.language, GetParam().code);
    std::string missing;
    ASSERT_TRUE(LoadResources(choice, root, &missing)) << missing;
    UseLanguage(choice.language);
  }

  void Start() {
    app_ = std::make_unique<kelo::app::CKeloApp>();
    app_->ParseCommandLine({});
    app_->SetRegistryKeys();
    ASSERT_TRUE(app_->CreateEngineHost());
    app_->SetDialogProvider(&dialogs_);
    frame_ = new kelo::frame::CMainFrame(*app_);
    ASSERT_TRUE(frame_->Create("Kelo"));
    app_->SetCommandBus(frame_);
    frame_->Show();
    frame_->PostCommand(kelo::frame::ID_CMD_STARTUP);
    ASSERT_TRUE(WaitUntil([&] { return frame_->IsStarted() && frame_->GetMenuBar() != nullptr; }));
  }
  void CloseFrame() {
    if (!frame_) return;
    wxWeakRef<kelo::frame::CMainFrame> alive(frame_);
    frame_->Close();
    EXPECT_TRUE(WaitUntil([&] { return !alive; }));
    frame_ = nullptr;
    if (app_) app_->SetCommandBus(nullptr);
  }

  // The demonstration device filed in the device database and connected,
  // as the add-device wizard files it, reading the folder given. The start
  // that filed it may have spoken another language than this one.
  void AddDemoDevice(const fs::path& folder) {
    UseLanguage(GetParam().filed_in);
    ASSERT_NO_FATAL_FAILURE(FileDemoDevice(folder));
    UseLanguage(GetParam().code);
    ASSERT_TRUE(kelo::app::CEngineDevices().CreateAndConnect(device_));
    frame_->PostCommand(kelo::frame::ID_CMD_REFRESH_DEVICE_TREE_VIEW);
  }
  void FileDemoDevice(const fs::path& folder) {
    CComPtr<IEngineDatabase> database = app_->GetEngineDatabase();
    ASSERT_TRUE(database);
    CComPtr<IDispatch> root;
    ASSERT_TRUE(SUCCEEDED(database->GetDatabase(&root)) && root);
    const CKeloStorage list = CKeloStorage(root.Get()).GetStorage(kelo::dialogs::device_ids::kDeviceList);
    ASSERT_TRUE(list.IsValid());
    device_ = list.CreateStorage("Demo");
    CKeloStorage& device = device_;
    ASSERT_TRUE(device.SetClass(kelo::dialogs::device_ids::kDevice));
    CStringArray parameters;
    const std::string module = kelo::com::GuidToString(CLSID_ComDeviceQuorvaneDemo);
    for (const char* text : {module.c_str(), kDemoGeneric, kelo::devices::kClsidFile}) parameters.Add(text);
    ASSERT_TRUE(kelo::app::CEngineDevices().Construct(parameters, device));
    const CKeloStorage information = device.GetStorage(kelo::dialogs::device_ids::kInformation);
    ASSERT_TRUE(information.GetProperty(CKeloStoreDeviceInformation::DEVICE_NAME)
                    .SetValueString("Demo Generic 1", false, true));
    ASSERT_TRUE(information.CreateProperty(CKeloStoreDeviceInformation::ACTIVATED).SetValueULong(1, false, true));
    const CKeloStorage file =
        device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassFileParameters);
    ASSERT_TRUE(file.CreateProperty(kMainPath).SetValueString(folder.c_str(), false, true));
    list.NotifyClients(1, device.GetDispatch());
  }

  // The program started in the case's language, the demonstration device
  // added, reading the folder "incoming", and the device list showing it
  // ready.
  void StartWithDemoDevice(wxListCtrl** devices) {
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage());
    ASSERT_NO_FATAL_FAILURE(Start());
    const fs::path folder = profile_.root() / "incoming";
    fs::create_directories(folder);
    ASSERT_NO_FATAL_FAILURE(AddDemoDevice(folder));
    *devices = FirstList(frame_->GetDeviceWindow());
    ASSERT_NE(*devices, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Contains(Cells(*devices), GetParam().ready); }))
        << testing::PrintToString(Cells(*devices));
  }

  // The window of the device's first record, once the cycle has ended.
  kelo::documents::CWindowRecord* WaitForRecord() {
    kelo::documents::CWindowRecord* found = nullptr;
    WaitUntil(
        [&] {
          for (kelo::frame::CChildFrame* page : frame_->GetDocuments().GetDocuments())
            if (auto* window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent()))
              if (!window->GetDocument().IsRecording() && window->GetDocument().GetStorage().IsValid())
                found = window;
          return found != nullptr;
        },
        60000);
    return found;
  }

  std::vector<std::string> MenuTitles() const {
    std::vector<std::string> titles;
    wxMenuBar* bar = frame_->GetMenuBar();
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
      titles.push_back(Utf8(wxMenuItem::GetLabelText(bar->GetMenuLabel(i))));
    return titles;
  }

  // Every text the window's menus, lists, controls and panes show now.
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts = MenuTitles();
    WindowTexts(frame_, texts);
    wxAuiPaneInfoArray& panes = frame_->GetDockManager().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) texts.push_back(Utf8(panes.Item(i).caption));
    return texts;
  }

  std::vector<std::optional<std::string>> saved_;
  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::testing::FakeDialogs dialogs_;
  std::unique_ptr<kelo::app::CKeloApp> app_;
  kelo::frame::CMainFrame* frame_ = nullptr;
  CKeloStorage device_;
};

TEST_P(LanguageWindow, TheWholeWindowAndTheRecordSpeakTheLocalesLanguage) {
  const Language& language = GetParam();
  wxListCtrl* devices = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithDemoDevice(&devices));
  EXPECT_EQ(MenuTitles(), language.menus);
  const fs::path folder = profile_.root() / "incoming";
  for (const std::string& column : language.device_columns)
    EXPECT_TRUE(Contains(Headers(devices), column)) << column << " in " << testing::PrintToString(Headers(devices));
  EXPECT_TRUE(Screenshot(frame_, std::string("language-") + language.name + "-devices"));

  // The device writes its first cycle; its record opens in a window, and
  // the release is asked for once the cycle has ended.
  std::vector<std::string> release_texts;
  kelo::ui::testing::modal::CModalAnswer<wxDialog> release([&](wxDialog& dialog) {
    WaitUntil([&] { return dialog.IsShownOnScreen(); });
    Settle();
    release_texts.push_back(Utf8(dialog.GetTitle()));
    WindowTexts(&dialog, release_texts);
  });
  fs::copy_file(fs::path(KELO_SOURCE_DIR) / "devices/quorvane_demo/demo/demo_cycle_1.txt", profile_.root() / "c.txt");
  fs::rename(profile_.root() / "c.txt", folder / "cycle.txt");
  kelo::documents::CWindowRecord* record = WaitForRecord();
  ASSERT_NE(record, nullptr) << "no record arrived";
  Settle();
  EXPECT_TRUE(Screenshot(frame_, std::string("language-") + language.name + "-record"));
  std::vector<std::string> captions;
  StoredCaptions(record->GetDocument().GetStorage(), captions);
  for (const std::string& caption : language.record_captions)
    EXPECT_TRUE(Contains(captions, caption)) << caption << " in " << testing::PrintToString(captions);
  EXPECT_TRUE(Contains(captions, language.sensor)) << testing::PrintToString(captions);

  // Its PDF, as the record window writes it into the device's PDF folder,
  // speaks the language and gives its dates in the language's forms.
  ASSERT_TRUE(record->SavePdf(false));
  std::vector<fs::path> pdfs;
  for (const auto& entry : fs::recursive_directory_iterator(profile_.root()))
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 1u);
  const auto pdf = kelo::sys::testing::RunCommand("pdftotext -enc UTF-8 " + kelo::sys::testing::Quoted(pdfs[0]) + " -");
  ASSERT_EQ(pdf.status, 0) << pdf.output;
  for (const std::string& text : language.pdf_texts)
    EXPECT_NE(pdf.output.find(text), std::string::npos) << text << " in\n" << pdf.output;

  // Closed, the record shows in the record list under captions of the
  // language, once F5 has refreshed it.
  for (kelo::frame::CChildFrame* page : frame_->GetDocuments().GetDocuments())
    if (page->GetContent() == record) frame_->GetDocuments().CloseDocument(page);
  Settle();
  frame_->PostCommand(kelo::frame::ID_CMD_OPEN_RECORDS);
  wxListCtrl* records = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (kelo::frame::CChildFrame* page : frame_->GetDocuments().GetDocuments())
      if (dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent()) == nullptr) records = FirstList(page);
    return records != nullptr;
  }));
  wxKeyEvent refresh(wxEVT_CHAR_HOOK);
  refresh.m_keyCode = WXK_F5;
  refresh.SetEventObject(records);
  records->GetEventHandler()->ProcessEvent(refresh);
  EXPECT_TRUE(WaitUntil([&] { return records->GetItemCount() > 0; }));
  ASSERT_NE(records, nullptr);
  Settle();
  for (const std::string& column : language.list_columns)
    EXPECT_TRUE(Contains(Headers(records), column)) << column << " in " << testing::PrintToString(Headers(records));
  EXPECT_TRUE(Screenshot(frame_, std::string("language-") + language.name + "-list"));

  // The messages carry time stamps in the language's forms.
  wxListCtrl* messages = FirstList(frame_->GetMessageWindow());
  ASSERT_NE(messages, nullptr);
  ASSERT_GT(messages->GetItemCount(), 0);
  EXPECT_TRUE(std::regex_search(Utf8(messages->GetItemText(0, 0)), std::regex(language.date)))
      << Utf8(messages->GetItemText(0, 0));

  EXPECT_TRUE(release.Answered()) << "no release was asked for";
  std::vector<std::string> shown = ShownTexts();
  shown.insert(shown.end(), captions.begin(), captions.end());
  shown.insert(shown.end(), release_texts.begin(), release_texts.end());
  shown.push_back(pdf.output);
  for (const std::string& text : shown)
    for (const char* french : kFrench)
      EXPECT_EQ(text.find(french), std::string::npos) << "\"" << text << "\" still says " << french;
  CloseFrame();
}

// A device that a start in another language filed, the program started
// now in the case's language.
class FiledByAnotherStart : public LanguageWindow {};

TEST_P(FiledByAnotherStart, TheDeviceListSpeaksTheLanguageOfTheRunningProgram) {
  const Language& language = GetParam();
  wxListCtrl* devices = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithDemoDevice(&devices));
  Settle();
  const std::vector<std::string> headers = Headers(devices);
  for (const std::string& column : language.device_columns)
    EXPECT_TRUE(Contains(headers, column)) << column << " in " << testing::PrintToString(headers);
  EXPECT_TRUE(Screenshot(frame_, std::string("filed-") + language.name + "-devices"));
  std::vector<std::string> shown;
  WindowTexts(devices, shown);
  for (const std::string& text : shown)
    for (const char* french : kFrench)
      EXPECT_EQ(text.find(french), std::string::npos) << "\"" << text << "\" still says " << french;
  CloseFrame();
}

const Language kEnglish{"English",
                        "en_US.UTF-8",
                        "",
                        "eng",
                        "eng",
                        {"File", "Edit", "View", "Archive", "Extras", "Help"},
                        {"Device name", "Status", "Location"},
                        "Ready",
                        {"Device name", "Start", "End"},
                        {"Device name", "Maker", "Start", "End", "Duration", "Batch number", "Released by", "Sensors"},
                        "Chamber temperature",
                        "^\\[\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\]$",
                        {"Device name", "Chamber temperature", "12/03/2026 08:15:00", "Page 1"}};

const Language kGerman{"German", "de_DE.UTF-8", "", "deu", "deu",
                       {"Datei", "Bearbeiten", "Ansicht", "Archiv", "Extras", "Hilfe"},
                       {"Ger\xC3\xA4tename", "Status", "Standort"},
                       "Bereit",
                       {"Ger\xC3\xA4tename", "Beginn", "Ende"},
                       {"Ger\xC3\xA4tename", "Hersteller", "Beginn", "Ende", "Dauer", "Chargennummer", "Freigegeben von",
                        "Sensoren"},
                       "Kammertemperatur",
                       "^\\[\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\]$",
                       {"Ger\xC3\xA4tename", "Kammertemperatur", "12.03.2026 08:15:00", "Seite 1"}};

// German over a German locale, for a device filed by a start in the bundle
// given.
Language GermanFiledIn(const char* filed_in) {
  Language language = kGerman;
  language.filed_in = filed_in;
  return language;
}

// English chosen on the command line over a French locale, for a device
// filed by a start in the bundle given.
Language EnglishOverFrench(const char* filed_in) {
  Language language = kEnglish;
  language.name = "EnglishOnTheCommandLine";
  language.locale = "fr_FR.UTF-8";
  language.command_line = "-lang:eng";
  language.filed_in = filed_in;
  return language;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageWindow,
    ::testing::Values(kEnglish, kGerman, EnglishOverFrench("eng")),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Languages, FiledByAnotherStart,
    ::testing::Values(EnglishOverFrench("fra"), GermanFiledIn("eng")),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelo::main
