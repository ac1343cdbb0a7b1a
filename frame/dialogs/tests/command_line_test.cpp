// The program's switches as a table: each command line with what it leaves
// in the parsed information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dialogs/command_line_info_ext.h"

namespace kelo::dialogs {
namespace {

using Info = CCommandLineInfoExt;

// The defaults are what an empty command line leaves, so a row of the table names just the fields
// its switches change. The other fields are compared too: a switch that also touched, say, the
// company name would fail its row.
struct Expected {
  std::vector<std::string> arguments;
  int server = Info::kServerNone;
  unsigned flags = 0;
  const char* hashes = "";
  const char* version = "";
  int care_taker = Info::kCareTakerDefault;
  const char* company = "";
  const char* product = "";
  CCommandLineInfo::ShellCommand shell = CCommandLineInfo::FileNew;
  const char* file = "";
};

// A new Info is filled on every call, so nothing one command line sets can reach the next one.
Info Parse(const std::vector<std::string>& arguments) {
  Info info;
  ParseCommandLine(arguments, info);
  return info;
}

// The rows also fix how values are read: "/FILEHASHES:  ab12cd" gives "AB12CD", the blanks in
// front dropped and the letters raised, while "/COMPANY:Acme Dental" keeps its case. A care taker
// that is empty or no number leaves the default, but 0 is a value of its own.
TEST(CommandLine, TheSwitchTable) {
  const Expected table[] = {
      {.arguments = {}},
      {.arguments = {"/RegServer"}, .server = Info::kServerRegister},
      {.arguments = {"/regserver"}, .server = Info::kServerRegister},
      {.arguments = {"-REGSERVER"}, .server = Info::kServerRegister},
      {.arguments = {"/UnregServer"}, .server = Info::kServerUnregister, .shell = CCommandLineInfo::AppUnregister},
      {.arguments = {"/Maintenance"}, .flags = Info::kMaintenance},
      {.arguments = {"/NoCheckup", "/NoStartup"}, .flags = Info::kNoCheckup | Info::kNoStartup},
      {.arguments = {"-createdevicelist", "/ResetTransfers"}, .flags = Info::kCreateDeviceList | Info::kResetTransfers},
      {.arguments = {"/FILEHASHES:  ab12cd"}, .hashes = "AB12CD"},
      {.arguments = {"/ProductVersion: 4.2.1b"}, .version = "4.2.1B"},
      {.arguments = {"/CARETAKER:1"}, .care_taker = 1},
      {.arguments = {"/CARETAKER: 0"}, .care_taker = 0},
      {.arguments = {"/CARETAKER:"}, .care_taker = Info::kCareTakerDefault},
      {.arguments = {"/CARETAKER:many"}, .care_taker = Info::kCareTakerDefault},
      {.arguments = {"/COMPANY:Acme Dental", "/product:Steri Line"}, .company = "Acme Dental", .product = "Steri Line"},
      {.arguments = {"/Company:A/B"}, .company = "A/B"},
      // The switch dde is the program's to ignore, not the toolkit's.
      {.arguments = {"/dde"}},
      {.arguments = {"/Unknown", "-x"}},
      // The server command of an earlier switch does not survive a later one.
      {.arguments = {"/RegServer", "/Maintenance"}, .flags = Info::kMaintenance},
      {.arguments = {"/home/me/records/a.vsf"}, .shell = CCommandLineInfo::FileOpen, .file = "/home/me/records/a.vsf"},
      {.arguments = {"/p", "b.vsf"}, .shell = CCommandLineInfo::FilePrint, .file = "b.vsf"},
      {.arguments = {"-Embedding"}},
  };
  for (const Expected& expected : table) {
    // The joined line is just for the failure message. The parser gets the arguments as a vector,
    // so the blank in "/COMPANY:Acme Dental" does not split it.
    std::string line;
    for (const std::string& argument : expected.arguments) line += argument + " ";
    SCOPED_TRACE(line);
    const Info info = Parse(expected.arguments);
    EXPECT_EQ(info.GetServerCommand(), expected.server);
    EXPECT_EQ(info.GetFlags(), expected.flags);
    EXPECT_STREQ(info.GetFileHashes(), expected.hashes);
    EXPECT_STREQ(info.GetProductVersion(), expected.version);
    EXPECT_EQ(info.GetCareTaker(), expected.care_taker);
    EXPECT_STREQ(info.GetCompany(), expected.company);
    EXPECT_STREQ(info.GetProduct(), expected.product);
    // Of the two server switches, /UnregServer also changes the shell command, to AppUnregister;
    // after /RegServer it is still FileNew.
    EXPECT_EQ(info.shell_command_, expected.shell);
    EXPECT_STREQ(info.file_name_, expected.file);
  }
}

TEST(CommandLine, FlagsAreTestedAndClearedAndTheRegistryKeyFollowsCompanyAndProduct) {
  Info info = Parse({"/ResetTransfers", "/NoCheckup", "-Embedding"});
  EXPECT_TRUE(info.run_embedded_);
  EXPECT_FALSE(info.show_splash_);
  EXPECT_TRUE(info.HasFlag(Info::kResetTransfers));
  // Clearing takes away the one bit: kNoCheckup, set by the same command line, must still be there
  // two lines further down.
  info.ClearFlag(Info::kResetTransfers);
  EXPECT_FALSE(info.HasFlag(Info::kResetTransfers));
  EXPECT_TRUE(info.HasFlag(Info::kNoCheckup));
  EXPECT_STREQ(info.GetRegistryKey("Quorvane", "Kelo"), "Software\\Quorvane\\Kelo");

  // The two names passed in are the defaults for the key. Each part is replaced on its own: both
  // switches give "Acme Dental\\Steri", the product alone gives "Quorvane\\Steri".
  const Info renamed = Parse({"/COMPANY:Acme Dental", "/PRODUCT:Steri"});
  EXPECT_STREQ(renamed.GetRegistryKey("Quorvane", "Kelo"), "Software\\Acme Dental\\Steri");
  // The unnamed Info lives until the end of this full expression, so the key can be compared here
  // even if it points into that object.
  EXPECT_STREQ(Parse({"/PRODUCT:Steri"}).GetRegistryKey("Quorvane", "Kelo"), "Software\\Quorvane\\Steri");
}

TEST(CommandLine, PrintToTakesPrinterDriverAndPort) {
  // After /pt the free arguments are taken by position: file, printer, driver, port. With /p, in
  // the table above, one file name is all that follows.
  const Info info = Parse({"/pt", "c.vsf", "Printer", "Driver", "Port"});
  EXPECT_EQ(info.shell_command_, CCommandLineInfo::FilePrintTo);
  EXPECT_STREQ(info.file_name_, "c.vsf");
  EXPECT_STREQ(info.printer_name_, "Printer");
  EXPECT_STREQ(info.driver_name_, "Driver");
  EXPECT_STREQ(info.port_name_, "Port");
}

}  // namespace
}  // namespace kelo::dialogs
