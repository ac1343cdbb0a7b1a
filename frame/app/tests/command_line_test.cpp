// The main program's command lines: its switches and keys, the carrying
// out of documents, and the hand-over of a second start's command line to
// the running program between two real processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/testing/wait_for.h"
#include "frame/app/kelo_app.h"
#include "platform/corelib/system/process_launcher.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"

namespace kelo::app {
namespace {

namespace fs = std::filesystem;
using testing::FakeCommandBus;
using testing::TemporaryProfile;
using kelo::sys::testing::WaitFor;

using Info = CCommandLineInfoExt;

// The defaults are what a command line with no arguments yields, so a row of the table names just
// the fields its arguments change. The table uses designated initializers, which must follow the
// order of these members.
struct SwitchCase {
  std::vector<std::string> arguments;
  int server_command = Info::kNoServerCommand;
  DWORD flags = 0;
  int care_taker = Info::kCareTakerDefault;  // as GetCareTaker answers it
  const char* company = "";
  const char* product = "";
  const char* version = "";
  const char* file_hashes = "";
  CCommandLineInfo::ShellCommand shell = CCommandLineInfo::FileNew;
  const char* file = "";
};

const SwitchCase kSwitchCases[] = {
    {.arguments = {}},
    {.arguments = {"-RegServer"}, .server_command = Info::kServerRegister},
    {.arguments = {"-regserver"}, .server_command = Info::kServerRegister},
    {.arguments = {"-unregserver"}, .server_command = Info::kServerUnregister, .shell = CCommandLineInfo::AppUnregister},
    // The last switch decides whether a registration runs.
    {.arguments = {"-RegServer", "-NoStartup"}, .flags = kCmdLineNoStartup},
    {.arguments = {"-NoStartup", "-RegServer"}, .server_command = Info::kServerRegister, .flags = kCmdLineNoStartup},
    {.arguments = {"-RegServer", "-dde"}},
    // Flag switches without regard to case.
    {.arguments = {"-maintenance", "-NOCHECKUP", "-CreateDeviceList", "-ResetTransfers"},
     .flags = kCmdLineMaintenance | kCmdLineNoCheckup | kCmdLineCreateDeviceList | kCmdLineResetTransfers},
    {.arguments = {"-NoCheckup", "-NoStartup"}, .flags = kCmdLineNoCheckup | kCmdLineNoStartup},
    // Keys: blanks after the colon are trimmed; an empty value or one that
    // is no whole number leaves the level unset.
    {.arguments = {"-CARETAKER:  2"}, .care_taker = 2},
    {.arguments = {"-CARETAKER:0"}, .care_taker = 0},
    {.arguments = {"-caretaker:"}},
    {.arguments = {"-CARETAKER:many"}},
    {.arguments = {"-CARETAKER:2x"}},
    {.arguments = {"-CareTaker"}},
    // Company, product and the hashes file keep their case; the version is upper-cased.
    {.arguments = {"-company:Acme Dental", "-PRODUCT:Steri Line"}, .company = "Acme Dental", .product = "Steri Line"},
    {.arguments = {"-Company:A/B"}, .company = "A/B"},
    {.arguments = {"-productversion: 1.2.3a", "-filehashes:  /tmp/H.vsf"}, .version = "1.2.3A",
     .file_hashes = "/tmp/H.vsf"},
    {.arguments = {"-Unknown", "-COMPANYX:1", "-x"}},
    // Only "-" marks a switch: an absolute path is a file, whatever it looks like.
    {.arguments = {"/var/kelo/r.vsf"}, .shell = CCommandLineInfo::FileOpen, .file = "/var/kelo/r.vsf"},
    {.arguments = {"/home/x/file.vsf"}, .shell = CCommandLineInfo::FileOpen, .file = "/home/x/file.vsf"},
    {.arguments = {"/RegServer"}, .shell = CCommandLineInfo::FileOpen, .file = "/RegServer"},
    {.arguments = {"-p", "/var/kelo/r.vsf"}, .shell = CCommandLineInfo::FilePrint, .file = "/var/kelo/r.vsf"},
    {.arguments = {"-Embedding"}},
};

TEST(CommandLine, SwitchesAndKeys) {
  // A fresh application for each row keeps the flags and keys of one row from showing up in the
  // next.
  for (const SwitchCase& c : kSwitchCases) {
    // The arguments are joined with blanks just for the trace; the parser gets them as separate
    // strings, so one with a blank inside, such as a product name, stays whole.
    std::string line;
    for (const std::string& argument : c.arguments) line += argument + " ";
    SCOPED_TRACE(line);
    CKeloApp app;
    app.ParseCommandLine(c.arguments);
    const CCommandLineInfoExt* info = app.GetCommandLineInfo();
    // This must stop the test, because the checks below read through the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->server_command(), c.server_command);
    // The flags are compared as a whole, so a stray bit set by some other switch fails the row as
    // well as a missing one.
    EXPECT_EQ(info->flags(), c.flags);
    // Rows without flags pass a mask of 0 here and still expect true. The answer therefore has to
    // mean that no bit of the mask is missing; a plain test for a nonzero overlap would fail those
    // rows.
    EXPECT_TRUE(app.HasCmdLineFlag(c.flags));
    EXPECT_EQ(app.GetCareTaker(), c.care_taker);
    EXPECT_STREQ(info->company_key(), c.company);
    EXPECT_STREQ(info->product_key(), c.product);
    EXPECT_STREQ(info->product_version(), c.version);
    EXPECT_STREQ(app.GetFileHashes(), c.file_hashes);
    EXPECT_EQ(info->shell_command(), c.shell);
    EXPECT_STREQ(info->file_name(), c.file);
  }
}

// Both objects are parsed directly, without an application around them, since nothing but the
// parser's own answers is checked.
TEST(CommandLine, ServersShowNoSplashAndPrintToTakesPrinterDriverAndPort) {
  CCommandLineInfoExt embedded;
  embedded.ParseArguments({"-Embedding"});
  EXPECT_TRUE(embedded.run_embedded());
  EXPECT_FALSE(embedded.show_splash());
  EXPECT_TRUE(embedded.RunsAsServer());

  CCommandLineInfoExt print_to;
  // After -pt the bare arguments count by position: file, printer, driver, port. A change to their
  // order would send the printer's name into another field.
  print_to.ParseArguments({"-pt", "c.vsf", "Printer", "Driver", "Port"});
  EXPECT_TRUE(print_to.show_splash());
  EXPECT_EQ(print_to.shell_command(), CCommandLineInfo::FilePrintTo);
  EXPECT_STREQ(print_to.file_name(), "c.vsf");
  EXPECT_STREQ(print_to.printer_name(), "Printer");
  EXPECT_STREQ(print_to.driver_name(), "Driver");
  EXPECT_STREQ(print_to.port_name(), "Port");
}

TEST(CommandLine, ProductVersionAndFlagsOfTheApplication) {
  CKeloApp app;
  EXPECT_FALSE(app.HasCmdLineFlag(kCmdLineMaintenance));  // no command line yet
  app.ParseCommandLine({"-productversion:1.2.3a", "-Maintenance", "-NoCheckup"});
  // Starts as false, so the true expected below can only have been written by the call.
  bool given = false;
  EXPECT_STREQ(app.GetProductVersion(&given), "1.2.3A");
  EXPECT_TRUE(given);
  // Removing a flag clears that flag alone: of the two given on the line, -NoCheckup has to
  // survive.
  app.DelCmdLineFlag(kCmdLineMaintenance);
  EXPECT_FALSE(app.HasCmdLineFlag(kCmdLineMaintenance));
  EXPECT_TRUE(app.HasCmdLineFlag(kCmdLineNoCheckup));
}

TEST(CommandLine, RegistryKeysFollowTheKeys) {
  // Declared before the applications, so it is destroyed after them.
  TemporaryProfile profile;
  CKeloApp app;
  app.ParseCommandLine({"-company:Acme", "-product:Lab"});
  // The keys are parsed first and turned into the registry path by this separate call. Either key
  // may be missing, and its part of the path then falls back to a default: with -PRODUCT alone the
  // company part is the default one, and with no keys both parts are.
  app.SetRegistryKeys();
  EXPECT_STREQ(app.GetRegistryPath(), "Software\\Acme\\Lab");
  CKeloApp renamed_product;
  renamed_product.ParseCommandLine({"-PRODUCT:Steri"});
  renamed_product.SetRegistryKeys();
  EXPECT_STREQ(renamed_product.GetRegistryPath(), "Software\\Quorvane\\Steri");
  CKeloApp plain;
  plain.ParseCommandLine({});
  plain.SetRegistryKeys();
  EXPECT_STREQ(plain.GetRegistryPath(), "Software\\Quorvane\\Kelo");
}

// An application that records the documents it is asked to open or print.
class DocumentApp : public CKeloApp {
 public:
  // Answers success without opening anything, so the test sees what was asked for and in what
  // order.
  bool OpenDocumentFile(LPCSTR path) override {
    done.push_back(std::string("open ") + path);
    return true;
  }
  bool PrintDocumentFile(LPCSTR path, LPCSTR printer, LPCSTR, LPCSTR) override {
    // The printer is added only if its name is not empty. It is dereferenced unchecked, so a
    // caller has to pass an empty string, not null, for no printer.
    done.push_back(std::string("print ") + path + (*printer ? std::string(" to ") + printer : std::string()));
    return true;
  }
  std::vector<std::string> done;
};

// Lines arrive through OnCopyData, wait there, and are carried out later by HandleCommandLines.
// Four are accepted here, but only two lead to a document.
TEST(CommandLine, HandedOverLinesCarryOutDocumentsOnly) {
  DocumentApp app;
  FakeCommandBus bus;
  app.SetCommandBus(&bus);
  app.ParseCommandLine({});
  // Empty arguments are dropped from the own text.
  app.ParseCommandLine({"-NoCheckup", "", "/data/a.vsf", ""});
  // The text has one argument to a line, the same form OnCopyData takes below. With a newline as
  // the separator a path containing blanks stays one argument. The text is that of the latest
  // parse.
  EXPECT_STREQ(app.ConvertCommandLine(), "-NoCheckup\n/data/a.vsf");
  // A message with another identifier is refused and must not post a command, which the count of
  // four below confirms.
  EXPECT_FALSE(app.OnCopyData(0x12345678, "/data/x.vsf"));
  // Accepting a line queues it and posts one command; no document is opened yet at this point.
  EXPECT_TRUE(app.OnCopyData(kCopyDataCommandLine, "-Maintenance\n/data/b.vsf"));
  EXPECT_TRUE(app.OnCopyData(kCopyDataCommandLine, "-pt\n/data/c.vsf\nLaser"));
  EXPECT_TRUE(app.OnCopyData(kCopyDataCommandLine, "-Unregister"));
  EXPECT_TRUE(app.OnCopyData(kCopyDataCommandLine, "-Embedding\n/data/d.vsf"));
  // One post for each accepted line, including the two that turn out to have no document to carry
  // out.
  EXPECT_EQ(bus.Posted(), (std::vector<UINT>(4, ID_CMD_HANDLE_COMMAND_LINE)));
  // While lines are waiting, the oldest of them is the answer, not the one that came last.
  EXPECT_STREQ(app.GetCommandLineA(), "-Maintenance\n/data/b.vsf");
  EXPECT_TRUE(app.HandleCommandLines());
  // The -Embedding line names a file and still opens nothing, and -Unregister has no effect here.
  // The other two are carried out in the order they arrived.
  EXPECT_EQ(app.done, (std::vector<std::string>{"open /data/b.vsf", "print /data/c.vsf to Laser"}));
  // The switch came with a handed-over line, so it must not end up among the application's own
  // flags.
  EXPECT_FALSE(app.HasCmdLineFlag(kCmdLineMaintenance));
  // With the queue emptied there is no waiting line left to report.
  EXPECT_STREQ(app.GetCommandLineA(), "");
}

TEST(CommandLine, TheOwnLineOpensItsFileAndAsksForTheDeviceList) {
  DocumentApp app;
  FakeCommandBus bus;
  app.SetCommandBus(&bus);
  app.ParseCommandLine({"-CreateDeviceList", "/data/a.vsf"});
  EXPECT_TRUE(app.HandleCommandLine());
  EXPECT_EQ(app.done, (std::vector<std::string>{"open /data/a.vsf"}));
  // The device list is not made on the spot but asked for by a posted command, whereas the file is
  // opened directly.
  EXPECT_EQ(bus.Posted(), (std::vector<UINT>{ID_CMD_CREATE_DEVICE_LIST}));
}

// A release response file, known by its extension in any case, goes to
// the release import wizard through the window layer; any other file is no
// document the core opens.
TEST(CommandLine, AReleaseResponseFileOpensTheReleaseImportWizard) {
  // The resource library is a single instance shared by the tests of this program, so it is
  // unloaded again at the end.
  ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
  struct Case {
    const char* path;
    bool opened;
  };
  // The extension is taken from the last part of the path. A name without a dot, a name that is
  // nothing but the dot and the letters, and a dot in the folder's name all count as having no
  // such extension.
  const Case cases[] = {{"/data/answer.csl", true},  {"/data/ANSWER.Csl", true}, {"/data/a.vsf", false},
                        {"/data/csl", false},        {"/data/.csl", false},      {"/data.csl/answer", false},
                        {"/data/answer.cs", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CKeloApp app;
    FakeCommandBus bus;
    testing::FakeDialogs dialogs;
    app.SetCommandBus(&bus);
    app.SetDialogProvider(&dialogs);
    app.ParseCommandLine({c.path});
    // Handling the line succeeds even when the file is one that does not open; only
    // OpenDocumentFile tells the two apart.
    EXPECT_TRUE(app.HandleCommandLine());
    EXPECT_EQ(app.OpenDocumentFile(c.path), c.opened);
    // An accepted path is passed on twice, once by HandleCommandLine and once by the direct call,
    // hence two entries; a refused one leaves the list empty.
    EXPECT_EQ(dialogs.clearing_imports,
              c.opened ? std::vector<std::string>(2, c.path) : std::vector<std::string>{});
  }
  CKeloApp alone;
  EXPECT_FALSE(alone.OpenDocumentFile("/data/answer.csl")) << "no window layer, no wizard";
  CResourceLibrary::GetInstance().Unload();
}

// The hand-over between two processes of the peer program, which plays the
// running program: it writes what it opens and its own flags to a log.
class HandOver : public ::testing::Test {
 protected:
  // The log is read anew at each call, because other processes write to it while the test waits. A
  // log that does not exist yet gives no lines.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Compares whole lines, so a line that is only half written does not match and a later poll
  // finds it.
  bool Logged(const std::string& line) const {
    for (const auto& l : Log())
      if (l == line) return true;
    return false;
  }
  // Waits for the peer to finish and gives its exit code, unlike StartCompanion, which returns
  // while the program is still running.
  static int Run(const std::vector<std::string>& arguments) {
    return corelib::CProcessLauncher::Run(Peer(), arguments);
  }
  static std::string Peer() { return (fs::path(KELO_BIN_DIR) / "frame_app_handover_peer").string(); }

  TemporaryProfile profile_;
  // Built from profile_, so it has to stay declared after it.
  fs::path log_ = profile_.root() / "peer.log";
};

TEST_F(HandOver, ASecondStartsFileReachesTheFirstItsSwitchesDoNot) {
  const pid_t first = corelib::CProcessLauncher::GetInstance().StartCompanion(Peer(), {log_.string(), "-NoCheckup"});
  ASSERT_GT(first, 0);
  // The second start may only come once the first has logged this; earlier there might be no
  // running program to hand a line to.
  ASSERT_TRUE(WaitFor([&] { return Logged("published"); }));
  // The blank in the name shows that the path crosses between the processes as one argument.
  const fs::path record = profile_.root() / "record one.vsf";
  // The second process hands its line over and ends with 0, while the first goes on running.
  EXPECT_EQ(Run({log_.string(), "-Maintenance", record.string()}), 0);
  ASSERT_TRUE(WaitFor([&] { return Logged("open " + record.string()); }));
  EXPECT_TRUE(Logged("handed over"));
  // The running program keeps its own switches.
  EXPECT_TRUE(Logged("flags 2"));
  // The figure 2 stands for -NoCheckup alone; 3 would mean that the second start's -Maintenance
  // had been added to it.
  EXPECT_FALSE(Logged("flags 3"));
  EXPECT_EQ(Run({log_.string(), "-quit"}), 0);
  int status = 0;
  // WNOHANG lets the wait poll: waitpid gives 0 while the program runs and its process id once it
  // has ended. That call also reaps the child and fills in the status read below.
  ASSERT_TRUE(WaitFor([&] { return waitpid(first, &status, WNOHANG) == first; }));
  // The program has to have left by a normal exit with code 0; an end by a signal fails here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace kelo::app
