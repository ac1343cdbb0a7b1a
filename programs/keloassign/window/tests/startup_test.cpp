/*
 * Tests what the client does from its start to its first window: the program folder, the language
 * of the texts, the patient file and its hand-over through the registry. Most tests start the
 * client inside the test process through the fixture and read the recorded boxes and the patient
 * grid. The last two run the built program as a process of its own, to check the single instance
 * and the access rights of the files it makes. Tests that start several clients destroy each
 * window before the next start.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/window/testing/client_fixture.h"
#include "programs/keloassign/window/window_ids.h"
#include "platform/corelib/system/instance_checker.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::assign::testing {

using kelo::corelib::CInstanceChecker;

namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

const char kGdtFirstLine[] = "01380006302\r\n";

// A GDT file whose last line holds "[PATIENT]", the mark of the other format. Only the first line,
// with its 6302, may decide the kind, so this file must still be read as GDT.
std::string GdtFile() {
  return std::string(kGdtFirstLine) + "0173000123-45\r\n0173101Muster\r\n0173102Erika\r\n01131031970\r\n"
         "0123110[PATIENT]\r\n";
}

TEST_F(ClientTest, ABasePathNamingAMissingFolderGivesTwoBoxesAndNoWindow) {
  SetText(HKEY_LOCAL_MACHINE, "BaseAppPath", (folder_ / "gone").string());
  // Calls StartClient directly, because the fixture's Start expects a window.
  const ClientStarted started = StartClient({{}, wxLANGUAGE_ENGLISH, false});
  EXPECT_FALSE(started.frame);
  ASSERT_EQ(dialogs_.texts.size(), 2u);
  // The reason comes first, the general refusal second.
  EXPECT_EQ(dialogs_.texts[0], "ERROR: Application path does not exist, can't load configuration");
  EXPECT_EQ(dialogs_.texts[1], kCantStartText);
}

TEST_F(ClientTest, TheCatalogFollowsTheSystemLanguage) {
  // Swiss German gets the German catalog, and French, which is neither German nor English, falls
  // back to English.
  const struct {
    int language;
    const char* page;
    const char* code;
  } cases[] = {{wxLANGUAGE_GERMAN, "Sterilgut", "DE"},
               {wxLANGUAGE_GERMAN_SWISS, "Sterilgut", "DE"},
               {wxLANGUAGE_ENGLISH, "Sterile goods", "EN"},
               {wxLANGUAGE_FRENCH, "Sterile goods", "EN"}};
  for (const auto& c : cases) {
    CClientFrame& frame = Start({}, c.language);
    auto* notebook = static_cast<wxNotebook*>(frame.FindWindow(ids::kNotebook));
    EXPECT_EQ(notebook->GetPageText(0).utf8_string(), c.page) << c.language;
    EXPECT_EQ(started_.language.code, c.code) << c.language;
    if (c.language == wxLANGUAGE_GERMAN_SWISS) {
      EXPECT_TRUE(Screenshot(&frame, "keloassign_main_german"));
    }
    // The window goes first, then the language it was started with, so the next case begins
    // without the catalog of this one.
    started_.frame.reset();
    started_.language = {};
    Settle();
  }
  EXPECT_TRUE(dialogs_.texts.empty());
}

// The labels, buttons, page and menu titles and list headings a window
// shows.
void CollectTexts(wxWindow* window, std::set<std::string>& texts) {
  // The titles of notebook pages and list columns are not child windows, so the walk over the
  // children would miss them.
  if (auto* notebook = dynamic_cast<wxNotebook*>(window))
    for (std::size_t page = 0; page < notebook->GetPageCount(); ++page) texts.insert(notebook->GetPageText(page).utf8_string());
  if (auto* list = dynamic_cast<wxListCtrl*>(window)) {
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      wxListItem heading;
      // The mask tells GetColumn which part to fill in; without it the heading's text would not be
      // asked for.
      heading.SetMask(wxLIST_MASK_TEXT);
      list->GetColumn(column, heading);
      texts.insert(heading.GetText().utf8_string());
    }
  }
  if (dynamic_cast<wxStaticText*>(window) || dynamic_cast<wxButton*>(window)) texts.insert(window->GetLabel().utf8_string());
  // Pages that are not selected are children too, so the texts of all pages are gathered without
  // turning to them.
  for (wxWindow* child : window->GetChildren()) CollectTexts(child, texts);
}

// Adds the menus and the frame's title, which the walk over child windows does not reach. The menu
// labels come without mnemonics and shortcuts, and the empty text of separators is erased at the
// end.
std::set<std::string> ShownTexts(wxFrame& frame) {
  std::set<std::string> texts;
  CollectTexts(&frame, texts);
  wxMenuBar* bar = frame.GetMenuBar();
  for (std::size_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
    texts.insert(bar->GetMenuLabelText(menu).utf8_string());
    for (const wxMenuItem* item : bar->GetMenu(menu)->GetMenuItems()) texts.insert(item->GetItemLabelText().utf8_string());
  }
  texts.insert(frame.GetTitle().utf8_string());
  texts.erase("");
  return texts;
}

TEST_F(ClientTest, EveryTextTheGermanWindowShowsIsTranslated) {
  // The English texts serve as the reference: a text that shows up in both windows counts as
  // untranslated unless it is listed as alike. "Patient" therefore passes, while "Sterile goods"
  // in the German window would be reported.
  const std::set<std::string> english = ShownTexts(Start({}, wxLANGUAGE_ENGLISH));
  started_.frame.reset();
  Settle();
  const std::set<std::string> german = ShownTexts(Start({}, wxLANGUAGE_GERMAN));
  // Words both languages spell alike.
  const std::set<std::string> alike = {"?", "Material", "OK", "Details", "Barcode", "Information", "Internet:", "Patient"};
  std::vector<std::string> untranslated;
  for (const std::string& text : german)
    if (english.count(text) != 0 && alike.count(text) == 0) untranslated.push_back(text);
  EXPECT_TRUE(untranslated.empty()) << ::testing::PrintToString(untranslated);
  // A lower bound, so that a window with hardly any texts can't pass for a translated one.
  EXPECT_GE(german.size(), 30u);
  started_.frame.reset();
  started_.language = {};
}

TEST_F(ClientTest, TheWindowOpensOnTheFirstPageWithTheFocusInTheScanField) {
  CClientFrame& frame = Start();
  EXPECT_EQ(frame.page(), kSterileGoods);
  EXPECT_TRUE(WaitUntil([&frame] { return wxWindow::FindFocus() == frame.FindWindow(ids::kScanField); }, 5000));
  auto* notebook = static_cast<wxNotebook*>(frame.FindWindow(ids::kNotebook));
  // The order must follow the notebook's pages, since the index picks both the page and the
  // picture's name.
  const char* names[] = {"sterile_goods", "material", "patient_view", "usage_verification", "devalue_product"};
  for (std::size_t page = 0; page < std::size(names); ++page) {
    notebook->SetSelection(page);
    Settle();
    EXPECT_TRUE(Screenshot(&frame, std::string("keloassign_page_") + names[page]));
  }
  for (const int id : ids::kSendOk) EXPECT_FALSE(frame.FindWindow(id)->IsEnabled()) << id;
}

TEST_F(ClientTest, AGdtFileIsToldByItsFirstLineAndConsumedAtClose) {
  const std::filesystem::path gdt = Write("patient.gdt", GdtFile());
  // The capture has to exist before the start and last past the close, where the awaited line is
  // logged.
  ScopedClientLogCapture log;
  CClientFrame& frame = Start({gdt.string()});
  auto* grid = static_cast<wxPropertyGrid*>(frame.FindWindow(ids::kPatientGrid));
  EXPECT_EQ(grid->GetPropertyByLabel("Last name")->GetValueAsString().utf8_string(), "Muster");
  EXPECT_TRUE(dialogs_.texts.empty());
  frame.Close(true);
  started_.frame.reset();
  Settle();
  // Closing the window consumes the file even though nothing was sent.
  EXPECT_FALSE(std::filesystem::exists(gdt));
  EXPECT_TRUE(log.Holds("deleted with nothing sent"));
}

TEST_F(ClientTest, AnUnreadablePatientFileGivesTheMessageAndNoPatient) {
  // 70000 characters after a valid first line: the kind would be recognised, so it is the size
  // that gets the file refused.
  const std::filesystem::path large = Write("large.gdt", std::string(kGdtFirstLine) + std::string(70000, 'x'));
  const std::filesystem::path folder = folder_ / "a_folder";
  std::filesystem::create_directories(folder);
  // Another account may plant a link in the practice software's folder.
  const std::filesystem::path link = folder_ / "link.gdt";
  // The target is a good patient file, so the refusal can only be due to the link.
  std::filesystem::create_symlink(Write("target.gdt", GdtFile()), link);
  // Two files are refused with a message that names them. A folder and a missing file are no files
  // at all: the argument is dropped and the start stays silent.
  const struct {
    std::filesystem::path path;
    std::vector<std::string> messages;
  } cases[] = {{large, {"Error: Can't open VDDS data file: " + large.string()}},
               {link, {"Error: Can't open VDDS data file: " + link.string()}},
               {folder, {}},
               {folder / "none.gdt", {}}};
  for (const auto& c : cases) {
    dialogs_.texts.clear();
    CClientFrame& frame = Start({c.path.string()});
    auto* grid = static_cast<wxPropertyGrid*>(frame.FindWindow(ids::kPatientGrid));
    // The grid shows this label while no patient is loaded.
    EXPECT_NE(grid->GetPropertyByLabel("--------"), nullptr) << c.path;
    EXPECT_EQ(dialogs_.texts, c.messages) << c.path;
    started_.frame.reset();
    Settle();
  }
  // A file that could not be loaded stays on the disk.
  EXPECT_TRUE(std::filesystem::exists(large));
}

TEST_F(ClientTest, TwoArgumentsUseTheRegistryHandOffAndResetIt) {
  const std::filesystem::path gdt = Write("handed.gdt", GdtFile());
  const struct {
    const char* what;
    std::string patient_data;
    bool patient;
  } cases[] = {{"empty", "", false}, {"a file", gdt.string(), true}};
  for (const auto& c : cases) {
    SetText(HKEY_CURRENT_USER, "Update", "1");
    SetText(HKEY_CURRENT_USER, "PatData", c.patient_data);
    // Two arguments are not exactly one, so neither is taken as a path and the registry values
    // decide.
    CClientFrame& frame = Start({"one", "two"});
    auto* grid = static_cast<wxPropertyGrid*>(frame.FindWindow(ids::kPatientGrid));
    EXPECT_EQ(grid->GetPropertyByLabel("--------") == nullptr, c.patient) << c.what;
    // Both values are reset in the empty case too, so the next start does not pick up the same
    // patient again.
    EXPECT_EQ(GetText(HKEY_CURRENT_USER, "Update"), "0") << c.what;
    EXPECT_EQ(GetText(HKEY_CURRENT_USER, "PatData"), "") << c.what;
    started_.frame.reset();
    Settle();
  }
}

// The program as a user starts it, without arguments.
pid_t StartProgram() {
  const pid_t program = fork();
  if (program == 0) {
    const std::string path = std::string(KELO_BIN_DIR) + "/keloassign";
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit ends the child without running the exit handlers it
    // inherited from the test process.
    _exit(127);
  }
  return program;
}

// Whether the program ends within the bound; one that does not is killed.
bool EndsWithin(pid_t program, int bound_ms) {
  int status = 0;
  // WNOHANG lets the wait poll without blocking. The exit status is not looked at: any end within
  // the bound counts.
  const bool ended = WaitUntil([&] { return waitpid(program, &status, WNOHANG) == program; }, bound_ms);
  if (!ended) {
    kill(program, SIGKILL);
    // Collects the killed process, so no zombie is left behind in either case.
    waitpid(program, &status, 0);
  }
  return ended;
}

class CActivations : public CInstanceChecker::Receiver {
 public:
  void OnActivate(LPCSTR) override { ++count; }
  void OnQuit(int) override {}
  // Atomic, so the count can be raised from another thread than the one that reads it.
  std::atomic<int> count{0};
};

// The test process plays the first instance by publishing itself under the program's name. The
// real program, started second, must then activate it once and end by itself.
TEST(ClientProgramTest, ASecondStartBringsTheFirstToTheFrontAndEnds) {
  CActivations first;
  CInstanceChecker instance("keloassign");
  ASSERT_TRUE(instance.PublishInstance(0x4B415331, &first));
  const pid_t second = StartProgram();
  EXPECT_TRUE(EndsWithin(second, 15000));
  EXPECT_EQ(first.count.load(), 1);
  // Withdrawn while the receiver, a local of this test, still exists.
  CInstanceChecker::WithdrawInstance();
}

// The program's first start as a user starts it, under an open file mode
// mask, leaves nothing of its settings, log and data to other accounts.
TEST_F(ClientTest, AFirstStartUnderAnOpenMaskLeavesNothingToOthers) {
  // What the test made for the program is its own, and closed.
  ASSERT_EQ(sys::testing::RunCommand("chmod -R go-rwx " + sys::testing::Quoted(folder_.path().string())).status, 0);
  pid_t program = -1;
  {
    // The child inherits the mask at the fork. The block then restores it, so files the test makes
    // later are not affected. Under 022 new files are readable by others unless the program itself
    // narrows the rights.
    sys::testing::ScopedMask open(022);
    // execl passes the environment on, so the program uses the registry and settings folders the
    // fixture set.
    program = StartProgram();
  }
  ASSERT_GT(program, 0);
  CInstanceChecker instance("keloassign");
  // Waiting for the instance first separates a program that never came up from one that shows no
  // box.
  EXPECT_TRUE(WaitUntil([&] { return instance.IsInstanceRunning(); }, 30000));
  // Without a controller the start says so in a box: by then it has made
  // what a first start makes.
  const std::string box = "xdotool search --onlyvisible --pid " + std::to_string(program) + " --name 'Connection error'";
  EXPECT_TRUE(WaitUntil([&] { return sys::testing::RunCommand(box).status == 0; }, 30000));
  kill(program, SIGTERM);
  // The program has to be gone before the folder is examined, so that what it writes while ending
  // is covered too.
  EXPECT_TRUE(EndsWithin(program, 30000));
  // An empty result means that nothing in the folder is open to other accounts.
  EXPECT_EQ(sys::testing::OpenToOthers(folder_.path()), "");
}

}  // namespace
}  // namespace kelo::assign::testing
