// The XML orders of each command sent to the running program over its
// socket, on a fresh profile where nobody is logged in or verified: what
// needs rights is refused before anything is read or changed, a password
// that does not verify fails, an unknown command answers an empty
// Response, and every answer is of the answers' schema.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "programs/kelo/tests/program_fixture.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::ui::testing::WaitUntil;

using namespace kelo::main::testing::orders;

// The program on a profile of the test's own, started through a shell so
// that the test only watches its socket.
class XmlOrdersOfTheProgram : public ::testing::Test {
 protected:
  // The order counts: the folders, then the registry copy, then the test views registered into
  // that copy, and the program last, so that it starts on a finished registry. A failed ASSERT
  // ends SetUp early, but TearDown still runs.
  void SetUp() override {
    for (const char* sub : {"home", "config", "data", "runtime", "registry"}) fs::create_directories(root() / sub);
    // The runtime folder must belong to its owner alone; replace drops the group and other bits
    // that create_directories may have left.
    fs::permissions(root() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    fs::copy(fs::path(KELO_BUILD_REGISTRY_DIR) / "machine.reg", root() / "registry/machine.reg");
    ASSERT_EQ(Shell(Bin("kelo_regsvr") + " " + Bin("dialogs_test_views.so")).status, 0);
    // The shell puts the program in the background and prints its process id. The program's own
    // output goes to kelo.log, so that the shell's output holds just the number that atoi reads.
    const auto started = Shell("cd " + Quoted(root()) + " && { " + Bin("kelo") + " -lang:eng >kelo.log 2>&1 & echo $!; }");
    pid_ = std::atoi(started.output.c_str());
    ASSERT_GT(pid_, 0) << started.output;
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Socket()); }, 60000)) << Read(root() / "kelo.log");
  }
  void TearDown() override {
    // pid_ is still -1 when SetUp stopped before the start, and 0 when no number was printed. kill
    // would take 0 as the test's own process group and -1 as every process it may signal, so
    // neither may reach it.
    if (pid_ <= 0) return;
    // It ends on SIGTERM and takes its socket with it.
    ::kill(pid_, SIGTERM);
    // An EXPECT, not an ASSERT, so that the SIGKILL below still follows when the socket stays.
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(Socket()); })) << Read(root() / "kelo.log");
    if (fs::exists(Socket())) ::kill(pid_, SIGKILL);
  }

  fs::path root() const { return folder_.path(); }
  std::string Socket() const { return (root() / "runtime/kelo/automation").string(); }
  fs::path Records() const { return root() / "data/Quorvane/Kelo/Records"; }
  static std::string Bin(const char* name) { return Quoted(fs::path(KELO_BIN_DIR) / name); }
  // A file that cannot be opened gives an empty text, which lets the failure messages use it
  // without a check.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The variables are exported, not put before one command, so that they also hold after a "cd ...
  // &&" and for a program left in the background. Registration, program and client thus see the
  // same profile.
  kelo::sys::testing::CommandResult Shell(const std::string& command) const {
    const std::string environment = "export HOME=" + Quoted(root() / "home") + " XDG_CONFIG_HOME=" +
                                    Quoted(root() / "config") + " XDG_DATA_HOME=" + Quoted(root() / "data") +
                                    " XDG_RUNTIME_DIR=" + Quoted(root() / "runtime") +
                                    " KELO_REGISTRY_DIR=" + Quoted(root() / "registry") + "; ";
    return RunCommand(environment + command);
  }
  // The client's line for each answer, in the order of the orders.
  std::string Ask(const std::vector<std::string>& orders, const fs::path& answers) {
    std::string command = Bin("automation_client") + " " + Quoted(Socket()) + " ask " + Quoted(answers);
    for (const std::string& order : orders) command += " " + Quoted(order);
    const auto asked = Shell(command);
    // A failing client is reported with its output, and the output is still returned for the
    // caller's own comparison.
    EXPECT_EQ(asked.status, 0) << asked.output;
    return asked.output;
  }

  kelo::sys::testing::TempFolder folder_{"kelo_xml_orders"};
  pid_t pid_ = -1;
};

TEST_F(XmlOrdersOfTheProgram, EachCommandAnswersWhatTheCallersRightsAllow) {
  // The test creates no file at this path, so the refusals expected below do not rest on a record
  // being there.
  const std::string record = (Records() / "washer" / "Vsf" / "r1.vsf").string();
  const std::string wrong = "User=\"Nobody\" Password=\"wrong\"";
  // A property to write, nested as record, device, user fields: Tray with the value A1.
  const std::string fields =
      Storage(kRecord, record, Storage(kDevice, "", Storage(kUserFields, "", "<KeloProperty Name=\"Tray\" Value=\"A1\"/>")));
  // An order beside the line the client must print for it. The line repeats the order's Id, so the
  // Ids differ from row to row and a mismatch shows which order it belongs to. The refused rows
  // share one number, the two Verify rows another, and the unknown command has "-" in that place.
  const struct {
    std::string order;
    const char* line;
  } rows[] = {
      {Order("Id=\"get-devices\" Type=\"Content\"", Storage(kDevices)), "answer get-devices:2147942405:0\n"},
      {Order("Id=\"get-record\" Type=\"Overview\" " + wrong, Storage(kRecord, record)), "answer get-record:2147942405:0\n"},
      {Order("Id=\"get-search\"", Storage(kRecordSearch)), "answer get-search:2147942405:0\n"},
      {Order("Id=\"get-company\" Command=\"Get\" " + wrong, Storage(kCompany)), "answer get-company:2147942405:0\n"},
      {Order("Id=\"get-users\" Type=\"Childs\"", Storage(kUsers)), "answer get-users:2147942405:0\n"},
      {Order("Id=\"get-mirror\" Type=\"Content\"", Storage(kRegistryMirror)), "answer get-mirror:2147942405:0\n"},
      {Order("Id=\"set\" Command=\"Set\" " + wrong, fields), "answer set:2147942405:0\n"},
      {Order("Id=\"verify\" Command=\"Verify\" " + wrong), "answer verify:2147500037:0\n"},
      {Order("Id=\"verify-nobody\" Command=\"Verify\""), "answer verify-nobody:2147500037:0\n"},
      {Order("Id=\"clearing\" Command=\"Clearing\" User=\"Nobody\"", Storage(kRecord, record)),
       "answer clearing:2147942405:0\n"},
      {Order("Id=\"gui\" Command=\"Gui\"", Storage(kRecord, record)), "answer gui:2147942405:0\n"},
      {Order("Id=\"gui-outside\" Command=\"Gui\" Action=\"Close\"", Storage(kRecord, "/etc/passwd")),
       "answer gui-outside:2147942405:0\n"},
      {Order("Id=\"dance\" Command=\"Dance\"", Storage(kDevices)), "answer dance:-:0\n"},
  };
  std::vector<std::string> orders;
  std::string expected;
  for (const auto& row : rows) {
    orders.push_back(row.order);
    expected += row.line;
  }
  const fs::path answers = root() / "answers";
  fs::create_directories(answers);
  // One comparison of the whole output: a missing, additional or swapped answer fails as well as a
  // wrong number.
  EXPECT_EQ(Ask(orders, answers), expected);
  // The answer files count from 1 in the order of the orders: rows[0] is checked in answer1.xml
  // and the last of the 13 rows in answer13.xml.
  for (std::size_t n = 1; n <= std::size(rows); ++n) {
    const fs::path answer = answers / ("answer" + std::to_string(n) + ".xml");
    // xmllint needs nothing of the profile and runs without Shell's environment. An answer file
    // that was not written makes it fail too.
    const auto checked = RunCommand("xmllint --noout --relaxng " KELO_ANSWER_SCHEMA " " + Quoted(answer));
    EXPECT_EQ(checked.status, 0) << checked.output << Read(answer);
  }
}

}  // namespace
}  // namespace kelo::main
