// The program itself, started as a process on a fresh profile of the
// test's own under the test's virtual display: it starts, boots its
// engines, hands a later start's file to the running one, which opens a
// release response file in its release import wizard, registers its
// server, and ends cleanly on the exit command and on SIGTERM.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "programs/kelo/tests/program_fixture.h"
#include "platform/corelib/system/instance_checker.h"
#include "frame/app/kelo_app.h"
#include "frame/app_windows/testing/print_test_support.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_file.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreFile;
using kelo::store::CKeloStoreRecord;

namespace kelo::main {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::WaitUntil;
using testing::KeloAutomation;
using testing::KeloProgram;
using testing::ReadAll;
using testing::ReadTree;

// The program's top-level windows on the display, as the display knows
// them, not as the toolkit of this test does.
class ProgramWindows {
 public:
  ProgramWindows() : display_(XOpenDisplay(nullptr)) {}
  ~ProgramWindows() {
    if (display_) XCloseDisplay(display_);
  }
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  // The window's place and size on the screen.
  wxRect Rect(Window window) const {
    XWindowAttributes attributes{};
    Window child = 0;
    int x = 0, y = 0;
    if (!display_ || !window || !XGetWindowAttributes(display_, window, &attributes) ||
        !XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
      return wxRect();
    return wxRect(x, y, attributes.width, attributes.height);
  }
  // The shown window of the process with the title; 0 when there is none.
  Window Find(pid_t pid, const std::string& title) const {
    if (!display_) return 0;
    Window root = DefaultRootWindow(display_), parent = 0, found = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i)
      if (IsShown(children[i]) && PidOf(children[i]) == pid && TitleOf(children[i]) == title) found = children[i];
    if (children) XFree(children);
    return found;
  }
 private:
  bool IsShown(Window window) const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
  }
  long PidOf(Window window) const {
    const std::string bytes = Property(window, "_NET_WM_PID", XA_CARDINAL);
    return bytes.size() >= sizeof(long) ? *reinterpret_cast<const long*>(bytes.data()) : -1;
  }
  std::string TitleOf(Window window) const {
    return Property(window, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
  }
  std::string Property(Window window, const char* name, Atom type) const {
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display_, name, False);
    if (XGetWindowProperty(display_, window, property, 0, 1024, False, type, &actual, &format, &items, &after,
                           &data) != Success || !data)
      return {};
    // 32-bit items come as longs.
    const std::size_t size = format == 32 ? items * sizeof(long) : items * format / 8;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    XFree(data);
    return bytes;
  }

  Display* display_;
};

TEST_F(KeloProgram, AFreshProfileStartsAndEndsOnTheExitCommandAndOnSigterm) {
  for (const bool by_signal : {false, true}) {
    const pid_t kelo = Spawn({bin("kelo"), "-lang:eng"}, "kelo.log");
    ASSERT_GT(kelo, 0);
    ASSERT_TRUE(WaitStarted()) << Log();
    EXPECT_TRUE(fs::exists(DataFolder() / "Kelo.vdb"));
    if (by_signal)
      kill(kelo, SIGTERM);
    else
      PostExit();
    EXPECT_EQ(WaitExit(kelo), 0) << Log();
    EXPECT_TRUE(NoProcessLeft());
    EXPECT_EQ(Log().find("failed:"), std::string::npos) << Log();
    EXPECT_FALSE(fs::exists(ChannelPath()));
  }
}

// A crash of the running program leaves its report in the log folder, and
// the program still ends by the signal.
TEST_F(KeloProgram, ACrashWritesItsReportIntoTheLogFolder) {
  const pid_t kelo = Spawn({bin("kelo"), "-lang:eng", "-NoStartup"}, "kelo.log");
  ASSERT_GT(kelo, 0);
  ASSERT_TRUE(WaitPublished()) << Log();
  kill(kelo, SIGSEGV);
  EXPECT_EQ(WaitExit(kelo), 128 + SIGSEGV) << Log();
  std::vector<fs::path> reports;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(DataFolder() / "Log", error))
    if (entry.path().filename().string().rfind("Crash-", 0) == 0) reports.push_back(entry.path());
  ASSERT_EQ(reports.size(), 1u) << Log();
  const std::string report = ReadAll(reports[0]);
  EXPECT_EQ(report.rfind("Kelo", 0), 0u) << report;
  EXPECT_NE(report.find("Signal: 11 (SIGSEGV)"), std::string::npos) << report;
  EXPECT_NE(report.find("Process: " + std::to_string(kelo) + "\n"), std::string::npos) << report;
}

// Without -lang the program speaks the language of the user's locale; its
// messages carry the language's dates and reach the log file in UTF-8.
TEST_F(KeloProgram, TheLocaleChoosesTheLanguageOfTheMessagesAndTheLogIsWrittenInUtf8) {
  // The real message view, which keeps the log.
  ASSERT_EQ(Run({bin("kelo_regsvr"), bin("view_message.so")}), 0);
  struct Case {
    const char* locale;
    const char* line;
  };
  const Case cases[] = {
      {"de_DE.UTF-8",
       "^\\[\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\]\tDie Ger\xC3\xA4tedatenbank ist ge\xC3\xB6" "ffnet\\.\r$"},
      {"en_US.UTF-8", "^\\[\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\]\tThe device database is open\\.\r$"},
  };
  for (const Case& c : cases) {
    locale_ = c.locale;
    std::error_code ignored;
    fs::remove_all(DataFolder() / "Log", ignored);
    const pid_t kelo = Spawn({bin("kelo")}, "kelo.log");
    ASSERT_GT(kelo, 0);
    const std::regex line(c.line);
    auto logged = [&] {
      std::istringstream lines(ReadTree(DataFolder() / "Log"));
      for (std::string text; std::getline(lines, text);)
        if (std::regex_search(text, line)) return true;
      return false;
    };
    EXPECT_TRUE(WaitUntil(logged)) << c.locale << "\n" << ReadTree(DataFolder() / "Log");
    PostExit();
    EXPECT_EQ(WaitExit(kelo), 0) << Log();
  }
}

TEST_F(KeloProgram, ALaterStartHandsItsFileToTheRunningOneWhichOpensIt) {
  const fs::path record = root() / "files" / "Cycle 0001.vsf";
  {
    // A record file, as a device would have written it: only a record opens.
    CKeloStoreFile file;
    ASSERT_TRUE(file.Open(record.c_str(), smfSingleWriter, true));
    ASSERT_TRUE(file.GetStorage().SetClass(kelo::record_format::SectionClass(kelo::record_format::Section::Record)));
    ASSERT_TRUE(file.GetStorage().Commit());
  }
  const pid_t first = Spawn({bin("kelo"), "-lang:eng", "-NoStartup"}, "kelo.log");
  ASSERT_TRUE(WaitPublished()) << Log();
  EXPECT_EQ(Run({bin("kelo"), record.string()}), 0) << Log("run.log");
  // The running program put the file it opened into the recent files.
  EXPECT_TRUE(WaitUntil([&] { return ReadAll(root() / "registry/user.reg").find(record.string()) != std::string::npos; }))
      << Log();
  // The start-up command had run before the handed-over line: with
  // NoStartup no engine made its files.
  EXPECT_FALSE(fs::exists(DataFolder() / "Kelo.vdb"));
  kill(first, SIGTERM);
  EXPECT_EQ(WaitExit(first), 0) << Log();
}

// A release response file handed to the running program opens its release
// import wizard there, which the user leaves with Cancel, clicked in the
// wizard's bottom-right corner at most twice (a click while the import step
// is under way may only end the step). Then the program still ends on the
// exit command.
TEST_F(KeloProgram, AResponseFileHandedToTheRunningProgramOpensTheReleaseImportWizard) {
  const fs::path response = root() / "files" / "Answer 0001.csl";
  std::ofstream(response) << "not a release";
  const pid_t first = Spawn({bin("kelo"), "-lang:eng", "-NoStartup"}, "kelo.log");
  ASSERT_TRUE(WaitPublished()) << Log();
  const ProgramWindows windows;
  EXPECT_EQ(windows.Find(first, "Import releases"), 0u);
  const pid_t later = Spawn({bin("kelo"), response.string()}, "run.log");
  ASSERT_GT(later, 0);
  EXPECT_TRUE(WaitUntil([&] { return windows.Find(first, "Import releases") != 0; })) << Log();
  EXPECT_EQ(WaitExit(later), 0) << Log("run.log");
  const wxRect shown = windows.Rect(windows.Find(first, "Import releases"));
  ASSERT_FALSE(shown.IsEmpty());
  auto open = [&] { return windows.Find(first, "Import releases") != 0; };
  wxUIActionSimulator user;
  for (int click = 0; click < 2 && open(); ++click) {
    ASSERT_TRUE(user.MouseMove(shown.GetRight() - 45, shown.GetBottom() - 20));
    ASSERT_TRUE(user.MouseClick());
    WaitUntil([&] { return !open(); }, 3000);
  }
  EXPECT_FALSE(open()) << "Cancel did not close the wizard";
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0);
  PostExit();
  EXPECT_EQ(WaitExit(first), 0) << Log();
}

// A record file whose device information holds the texts.
// A new record file with its device section and that device's information.
struct NewRecordFile {
  CKeloStorage file;
  CKeloStorage device;
  CKeloStorage information;
};
void CreateRecordFile(const fs::path& path, NewRecordFile& record) {
  fs::create_directories(path.parent_path());
  record.file = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
  ASSERT_TRUE(record.file.SetClass(CKeloStoreRecord::GetClassId()));
  record.device = record.file.CreateStorage(CKeloStoreDevice::GetStorageName());
  ASSERT_TRUE(record.device.SetClass(CKeloStoreDevice::GetClassId()));
  CManagedObjectPtr<CKeloStoreDeviceInformation> information =
      CKeloStoreDevice(record.device).GetDeviceInformation(true, false);
  ASSERT_TRUE(information);
  record.information = information->GetStorage();
}

void WriteDeviceRecord(const fs::path& path, const std::vector<std::pair<ULONG, const char*>>& texts) {
  NewRecordFile record;
  ASSERT_NO_FATAL_FAILURE(CreateRecordFile(path, record));
  for (const auto& [id, text] : texts) ASSERT_TRUE(record.information.CreateProperty(id).SetValueString(text, false, true));
  ASSERT_TRUE(record.file.Commit());
}

// The desktop's print action starts the program with the file and the
// printer; the record prints there without a dialog (the desktop's own
// file printer writes "output.pdf" into the current folder) and the
// program goes on running.
TEST_F(KeloProgram, ThePrintToSwitchPrintsTheRecordOnTheNamedPrinter) {
  const fs::path record = root() / "files" / "Cycle 0002.vsf";
  ASSERT_NO_FATAL_FAILURE(WriteDeviceRecord(record, {{CKeloStoreDeviceInformation::DEVICE_NAME, "Washer 7"}}));
  const fs::path printed = root() / "files" / "output.pdf";
  const pid_t kelo = Spawn({bin("kelo"), "-lang:eng", "-NoStartup", "-pt", record.string(), "Print to File"},
                           "kelo.log", root() / "files");
  ASSERT_GT(kelo, 0);
  EXPECT_TRUE(WaitUntil([&] { return kelo::app::testing::PrintedText(printed).find("Washer 7") != std::string::npos; }))
      << Log();
  EXPECT_EQ(waitpid(kelo, nullptr, WNOHANG), 0);
  kill(kelo, SIGTERM);
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
}

// The nine classes of the automation server's type library: version
// independent ProgID and class id, as its clients know them.
struct ServerClassId {
  const char* prog_id;
  const char* clsid;
};
constexpr ServerClassId kServerClassIds[] = {
    {"Quorvane.Kelo.Pramix.Server", "{A6BE6575-6B04-4F84-A433-8A5CF337121F}"},
    {"Quorvane.Kelo.Pramix.Record", "{8B818D48-FBEE-4F23-ADC5-A7D3B6477004}"},
    {"Quorvane.Kelo.Pramix.Records", "{174D26A2-2856-4AB3-B8C1-F461714B6157}"},
    {"Quorvane.Kelo.Pramix.User", "{84243168-76E2-4CDF-9419-3F2D980B41E1}"},
    {"Quorvane.Kelo.Pramix.Users", "{EF33AC1E-1167-43F8-A316-97416C489901}"},
    {"Quorvane.Kelo.Pramix.Company", "{E13D11E9-DDEA-44AC-9282-6C2B7D71B689}"},
    {"Quorvane.Kelo.Pramix.Device", "{1CCE930A-7772-480C-A6ED-E867B1798168}"},
    {"Quorvane.Kelo.ScriptHost", "{F70287A1-D582-40FE-A313-16F4DC4F2377}"},
    {"Quorvane.Kelo.Pramix.XmlHost", "{B91515D0-EEE1-4A2C-B7EC-C6B94B5A2258}"},
};

bool NamesServerKey(const std::string& line) {
  for (const ServerClassId& server : kServerClassIds) {
    const std::string prog_id = std::string("\"") + server.prog_id;
    if (line.find(prog_id + "\"") != std::string::npos || line.find(prog_id + ".1\"") != std::string::npos ||
        line.find(server.clsid) != std::string::npos)
      return true;
  }
  return line.find("{FC626591-A8FA-4B2D-AEEA-CEBF84BFAB1B}") != std::string::npos ||
         line.find("\"kelo.exe\"") != std::string::npos;
}

// The lines of the registry files that name the server's keys, the
// program's path replaced by a mark.
std::string ServerRegistrations(const fs::path& registry, const std::string& program) {
  std::string lines;
  for (const std::string& text : {ReadTree(registry)}) {
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
      if (line.rfind("key ", 0) == 0) inside = NamesServerKey(line);
      if (!inside) continue;
      for (std::size_t at; (at = line.find(program)) != std::string::npos;) line.replace(at, program.size(), "<kelo>");
      lines += line + "\n";
    }
  }
  return lines;
}

TEST_F(KeloProgram, RegServerWritesTheServersRegistrationAndUnregServerRemovesIt) {
  const fs::path registry = root() / "registry";
  ASSERT_EQ(ServerRegistrations(registry, bin("kelo")), "");
  ASSERT_EQ(Run({bin("kelo"), "-RegServer"}), 0) << Log("run.log");
  const std::string golden = ReadAll(fs::path(KELO_SOURCE_DIR) / "programs/kelo/tests/golden/server_registration.txt");
  EXPECT_EQ(ServerRegistrations(registry, bin("kelo")), golden);
  EXPECT_FALSE(fs::exists(ChannelPath()));
  ASSERT_EQ(Run({bin("kelo"), "-UnregServer"}), 0) << Log("run.log");
  EXPECT_EQ(ServerRegistrations(registry, bin("kelo")), "");
}

// An installer registers the server without a display, into a registry
// that holds nothing yet; each class's ProgID then names its class id.
TEST_F(KeloProgram, RegServerRunsWithoutADisplayIntoAnEmptyRegistry) {
  const fs::path registry = root() / "empty-registry";
  const std::vector<std::string> without_display = {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                                    "KELO_REGISTRY_DIR=" + registry.string()};
  std::vector<std::string> command = without_display;
  command.push_back(bin("kelo"));
  command.push_back("-RegServer");
  ASSERT_EQ(Run(command), 0) << Log("run.log");
  const std::string tree = ReadTree(registry);
  for (const ServerClassId& server : kServerClassIds) {
    SCOPED_TRACE(server.prog_id);
    for (const std::string prog_id : {std::string(server.prog_id), std::string(server.prog_id) + ".1"}) {
      const std::string key = "key \"Software\" \"Classes\" \"" + prog_id + "\" \"CLSID\"\nvalue \"\" sz \"";
      EXPECT_NE(tree.find(key + server.clsid + "\"\n"), std::string::npos) << tree;
    }
  }
  command = without_display;
  command.push_back(bin("kelo"));
  command.push_back("-UnregServer");
  ASSERT_EQ(Run(command), 0) << Log("run.log");
  EXPECT_EQ(ServerRegistrations(registry, bin("kelo")), "");
}

// A finished record file, released or not, with
// or without a release section.
void WriteRecord(const fs::path& path, bool release_section, bool released) {
  NewRecordFile record;
  ASSERT_NO_FATAL_FAILURE(CreateRecordFile(path, record));
  CKeloStorage& file = record.file;
  CKeloStorage& device = record.device;
  record.information.CreateProperty(CKeloStoreDeviceInformation::DEVICE_NAME).SetValueString("Washer 7", false, true);
  // Finished: a state of its own, which an opened record shows.
  record.information.CreateProperty(CKeloStoreDeviceInformation::STATE).SetValueULong(2, false, true);
  if (release_section) {
    CKeloStorage release = device.CreateStorage("Clearing");
    ASSERT_TRUE(release.SetClass("{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}"));
    CComVariant time;
    if (released) time = CComVariant(46000.5, VT_DATE);
    ASSERT_TRUE(release.CreateProperty(7).SetValue(time, false, true));
  }
  ASSERT_TRUE(file.Commit());
}

TEST_F(KeloAutomation, AClientWalksTheRecordsByFilterAndMeetsTheRefusals) {
  WriteRecord(Records() / "a-released.vsf", true, true);
  WriteRecord(Records() / "b-unreleased.vsf", true, false);
  WriteRecord(Records() / "c-no-release.vsf", false, false);
  const fs::path outside = root() / "files" / "outside.vsf";
  WriteRecord(outside, true, false);
  const pid_t kelo = StartServing();
  // Nothing is open at first; every walk opens what it gives; each
  // GetFirst starts over.
  EXPECT_EQ(Client({"walk", "2", "0", "2", "3", "1", "4", "0"}),
            "filter 2:\n"
            "filter 0: a-released.vsf b-unreleased.vsf c-no-release.vsf\n"
            "filter 2: a-released.vsf b-unreleased.vsf c-no-release.vsf\n"
            "filter 3: b-unreleased.vsf\n"
            "filter 1: b-unreleased.vsf\n"
            "filter 4:\n"
            "filter 0: a-released.vsf b-unreleased.vsf c-no-release.vsf\n");
  EXPECT_EQ(Client({"refusals", (Records() / "a-released.vsf").string(), outside.string()}),
            "SetMode 80004005\n"
            "AddCompanyNull 80070057\n"
            "AddUser 80004005\n"
            "GetOutside 80070005\n"
            "ReleasedRecord yes\n"
            "SetChargeReleased 80070005\n"
            "CreateRecords 80040154\n");
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
}

TEST_F(KeloAutomation, APeerOfAnotherUserIsRefused) {
  ::setenv("KELO_AUTOMATION_PEER_UID", std::to_string(::getuid() + 1).c_str(), 1);
  const pid_t kelo = StartServing();
  ::unsetenv("KELO_AUTOMATION_PEER_UID");
  std::vector<std::string> command{bin("automation_client"), Socket(), "hold"};
  EXPECT_EQ(WaitExit(Spawn(command, "client.log")), 3);
  EXPECT_EQ(Log("client.log"), "refused\n");
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
}

// Opening a record file shows its state, which every collection of every
// client hears with the record; a client that never answers is cut off
// after the bound and the others hear the event all the same.
TEST_F(KeloAutomation, EveryCollectionOfEveryClientHearsARecordsEventWithTheRecord) {
  WriteRecord(Records() / "a-released.vsf", true, true);
  const pid_t kelo = StartServing();
  const pid_t hung = Spawn({bin("automation_client"), Socket(), "hang"}, "hung.log");
  const pid_t first = Spawn({bin("automation_client"), Socket(), "listen", "2", "2"}, "first.log");
  const pid_t second = Spawn({bin("automation_client"), Socket(), "listen", "1", "1"}, "second.log");
  for (const char* log : {"hung.log", "first.log", "second.log"})
    ASSERT_TRUE(WaitUntil([&] { return Log(log).find("listening") != std::string::npos; })) << log;
  EXPECT_EQ(Client({"walk", "0"}), "filter 0: a-released.vsf\n");
  EXPECT_EQ(WaitExit(first), 0) << Log("first.log");
  EXPECT_EQ(WaitExit(second), 0) << Log("second.log");
  EXPECT_EQ(Log("first.log"), "listening\nevent 1 5 a-released.vsf\nevent 2 5 a-released.vsf\n");
  EXPECT_EQ(Log("second.log"), "listening\nevent 1 5 a-released.vsf\n");
  // The hung client's connection was ended: it is told so by its socket.
  kill(hung, SIGKILL);
  WaitExit(hung);
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
}

// Started for its clients, the program ends once they hold nothing, also
// when the last one is killed outright: its objects went with its
// connection.
TEST_F(KeloAutomation, StartedForItsClientsTheProgramEndsWhenAKilledClientsObjectsAreGone) {
  const pid_t kelo = StartServing({"-Automation"});
  const pid_t client = Spawn({bin("automation_client"), Socket(), "hold"}, "client.log");
  ASSERT_TRUE(WaitUntil([&] { return Log("client.log").find("held") != std::string::npos; })) << Log("client.log");
  EXPECT_EQ(waitpid(kelo, nullptr, WNOHANG), 0);
  kill(client, SIGKILL);
  EXPECT_EQ(WaitExit(client), 128 + SIGKILL);
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
  EXPECT_FALSE(fs::exists(Socket()));
}

TEST_F(KeloAutomation, AClientHoldingObjectsHearsTheEndOfTheSessionWithARecordOfNoStorage) {
  const pid_t kelo = StartServing();
  const pid_t client = Spawn({bin("automation_client"), Socket(), "listen", "1", "1"}, "client.log");
  ASSERT_TRUE(WaitUntil([&] { return Log("client.log").find("listening") != std::string::npos; }));
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
  EXPECT_EQ(WaitExit(client), 0) << Log("client.log");
  EXPECT_EQ(Log("client.log"), "listening\nevent 1 10 \n");
}

// A client's PDF request ends with the event that the PDF is there, where
// the record says it lies.
TEST_F(KeloAutomation, APdfRequestEndsWithThePdfWrittenAndItsEvent) {
  const fs::path record = Records() / "pdf.vsf";
  WriteRecord(record, true, false);
  const pid_t kelo = StartServing();
  const std::string answers = Client({"pdf", record.string()});
  EXPECT_NE(answers.find("Request 00000000\noutcome 2\n"), std::string::npos) << answers << Log();
  const std::size_t at = answers.find("pdf ");
  ASSERT_NE(at, std::string::npos);
  const fs::path pdf = answers.substr(at + 4, answers.find('\n', at) - at - 4);
  EXPECT_EQ(pdf.filename(), "pdf.pdf");
  EXPECT_TRUE(fs::exists(pdf)) << pdf;
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
}

// Every file of the folder is an answer of the answers' schema.
void ExpectAnswersOfTheSchema(const fs::path& folder, std::size_t count) {
  std::size_t checked = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto result = kelo::sys::testing::RunCommand("xmllint --noout --relaxng " KELO_ANSWER_SCHEMA " " +
                                                       kelo::sys::testing::Quoted(entry.path()));
    EXPECT_EQ(result.status, 0) << result.output << ReadAll(entry.path());
    ++checked;
  }
  EXPECT_EQ(checked, count);
}

// Two XML hosts of one client: each hears the answers to its own orders,
// in the order it sent them (one of them checked by the security engine);
// an order that is no text is refused at once and never answered.
TEST_F(KeloAutomation, TwoXmlHostsHearTheirOwnAnswersInOrderAndAnOrderThatIsNoTextIsRefused) {
  const pid_t kelo = StartServing();
  const fs::path answers = root() / "answers";
  fs::create_directories(answers);
  EXPECT_EQ(Client({"orders", answers.string()}),
            "Request 00000000\nRequest 00000000\nRequest 00000000\nRequest 00000000\n"
            "NotText 80004005\nBytes 80004005\nGetState 00000000 0\n"
            "first a1\n"
            "second b1 2147500037\n"
            "first a2 &quot;&lt;&amp; a3\n"
            "first\n");
  ExpectAnswersOfTheSchema(answers, 4);
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
}

// An XML host hears a record's change of state with the record and its
// device, and the end of the session without a storage; a host whose
// client never answers is cut off after the bound and holds up nobody.
TEST_F(KeloAutomation, AnXmlHostHearsTheRecordsEventsAndTheEndOfTheSession) {
  WriteRecord(Records() / "a-released.vsf", true, true);
  const pid_t kelo = StartServing();
  const fs::path notes = root() / "notes";
  fs::create_directories(notes);
  const pid_t hung = Spawn({bin("automation_client"), Socket(), "hang-xml"}, "hung.log");
  ASSERT_TRUE(WaitUntil([&] { return Log("hung.log").find("listening") != std::string::npos; }));
  const pid_t listener = Spawn({bin("automation_client"), Socket(), "notes", notes.string(), "2"}, "notes.log");
  ASSERT_TRUE(WaitUntil([&] { return Log("notes.log").find("listening") != std::string::npos; }));
  EXPECT_EQ(Client({"walk", "0"}), "filter 0: a-released.vsf\n");
  kill(hung, SIGKILL);
  WaitExit(hung);
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
  EXPECT_EQ(WaitExit(listener), 0) << Log("notes.log");
  EXPECT_EQ(Log("notes.log"), "listening\nnote RecordStateChanged Device\nnote EndSession\n");
  ExpectAnswersOfTheSchema(notes, 2);
}

// A device names itself by its name, maker, type, device id and circuit,
// blank pieces left out and never a doubled or leading "-".
TEST_F(KeloAutomation, ADeviceOfARecordIdentifiesItselfByItsNonBlankPieces) {
  const struct {
    const char* file;
    std::vector<std::pair<ULONG, const char*>> pieces;
  } rows[] = {
      {"named.vsf", {{4, "Washer"}, {5, ""}, {6, " WD 9 "}, {10, ""}, {14, "C2"}}},
      {"blank.vsf", {{4, "  "}, {5, " "}, {6, ""}, {10, " "}, {14, ""}}},
      {"maker.vsf", {{5, "Maker"}, {10, "77"}}},
  };
  std::vector<std::string> command{"identify"};
  for (const auto& row : rows) {
    const fs::path path = Records() / row.file;
    ASSERT_NO_FATAL_FAILURE(WriteDeviceRecord(path, row.pieces));
    command.push_back(path.string());
  }
  const pid_t kelo = StartServing();
  EXPECT_EQ(Client(command),
            "named.vsf 00000000 [Washer-WD 9-C2]\n"
            "blank.vsf 00000000 []\n"
            "maker.vsf 00000000 [Maker-77]\n");
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
}

// A client that finds no server starts the program its class is registered
// with, which ends once the client let go of its last object.
TEST_F(KeloAutomation, AClientFindingNoServerStartsTheRegisteredProgramWhichEndsAfterTheLastHandle) {
  ASSERT_EQ(Run({bin("kelo"), "-RegServer"}), 0) << Log("run.log");
  ASSERT_FALSE(fs::exists(Socket()));
  const std::string answers = Client({"start"});
  const std::size_t served = answers.find("started served\n");
  EXPECT_NE(served, std::string::npos) << answers;
  EXPECT_NE(answers.find("ended 0\n", served), std::string::npos) << answers;
  EXPECT_FALSE(fs::exists(Socket()));
}

}  // namespace
}  // namespace kelo::main
