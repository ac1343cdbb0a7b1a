/*
 * Runs RunIntake on command strings in the job form and the direct form and checks the mode, job
 * text, log and errors it returns. Peer processes play the far side: StartPeer brings one up on a
 * given service before the command that needs it, and StopPeers takes them away to show the
 * unreachable case. The intake then goes to FillJobTable, which puts its job into an in-memory
 * SQLite table that the tests query directly. The last two tests need no peer: one classifies
 * reply texts, the other reads the remote release switch from a registry folder of its own.
 */
#include "programs/kelolabel/core/job_intake.h"

#include <stdlib.h>

#include <wx/init.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kits/companion/jobs/testing/label_fixture.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "kits/companion/exchange/testing/peer_process.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::label {
namespace {

// A label whose text holds an answer word is still a job.
constexpr char kJob[] =
    "<?xml version='1.0' encoding='UTF-8'?><OrlanData><LabelJob><Label><User>NO_LOAD O'Brien</User>"
    "</Label></LabelJob></OrlanData>";
// Each field ends with \x1E. The tests append the charge as the fifth field, so kDirect +
// "ABC\x1E" is a command with charge ABC.
const std::string kDirect = std::string("DE\x1E" "Vacuklav\x1E" "S1\x1E" "x\x1E");

// The static object initialises wxWidgets on the first call and keeps it up until the process
// ends; later calls only report the same result again.
bool InitialiseToolkit() {
  static wxInitializer toolkit;
  return toolkit.IsOk();
}

class JobIntakeTest : public ::testing::Test {
 protected:
  // Both steps have to succeed before a peer starts or an intake runs; a fatal failure here makes
  // GoogleTest skip the test body.
  void SetUp() override {
    ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1), 0);
    ASSERT_TRUE(InitialiseToolkit());
  }
  void StopPeers() { peers_.clear(); }
  // Returns void because ASSERT_TRUE leaves the function without a value. The peer stays in peers_
  // and so lives until StopPeers or the end of the test.
  void StartPeer(const std::string& mode, const std::string& service, const std::string& job = kJob) {
    peers_.push_back(std::make_unique<testing::PeerProcess>(EXCHANGE_PEER, mode, service, job));
    ASSERT_TRUE(peers_.back()->listening()) << mode;
  }

  sys::testing::TempFolder folder_{"label_intake"};
  // Declared after folder_, so the peers are destroyed before the folder object.
  std::vector<std::unique_ptr<testing::PeerProcess>> peers_;
};

TEST_F(JobIntakeTest, JobFormFetchesFromTheNamedServer) {
  StartPeer("label", "4243");
  StartPeer("label", "4277");
  struct Case {
    const char* command;
    LabelMode mode;
    bool fetched;
  };
  // The second command gives language EN, mode kStockOut and the server localhost:4277. Nothing is
  // started on 4999, so that case stands for a server that does not answer.
  const Case cases[] = {
      {"DE:OrlanPackData", LabelMode::kPack, true},
      {"EN:OrlanStockOutData:localhost:4277", LabelMode::kStockOut, true},
      {"DE:OrlanData:none:none:Jobs", LabelMode::kDirect, false},
      {"DE:OrlanData::4277", LabelMode::kDirect, false},
      {"DE:OrlanData:localhost:4999", LabelMode::kDirect, false},
  };
  for (const Case& c : cases) {
    const Intake intake = RunIntake(c.command, {});
    EXPECT_EQ(intake.mode, c.mode) << c.command;
    EXPECT_EQ(intake.job, c.fetched ? text::Utf8ToUtf16(kJob) : u"") << c.command;
    // A fetch that fails is a log line and not an error: the intake falls back to kDirect with an
    // empty job, and the program can still go on.
    EXPECT_EQ(intake.log.empty(), c.fetched) << c.command;
    EXPECT_TRUE(intake.errors.empty()) << c.command;
    EXPECT_EQ(intake.language, std::string(c.command).substr(0, 2));
  }
  // The host that cannot be reached locally is named in the log.
  const Intake foreign = RunIntake("DE:OrlanData::4277", {});
  // Asserted first because the next line indexes the log. The text expected there calls 4277 the
  // host: with nothing between the two colons, the number is not taken as a port.
  ASSERT_EQ(foreign.log.size(), 1u);
  EXPECT_NE(foreign.log[0].find("host 4277"), std::string::npos) << foreign.log[0];
}

// The charge decides what becomes of a direct command. B204718 brings a release job, ABC stays
// direct and switches to the Code 39 font, and an empty charge is an error. With no controller
// running, even B204718 stays direct, with a different error.
TEST_F(JobIntakeTest, RemoteReleaseAsksTheControllerForTheCharge) {
  struct Case {
    std::string command;
    bool controller;
    LabelMode mode;
    bool code39;
    const char* error;
  };
  const Case cases[] = {
      {kDirect + "B204718\x1E", true, LabelMode::kRelease, false, ""},
      {kDirect + "ABC\x1E", true, LabelMode::kDirect, true, ""},
      {kDirect + "\x1E", true, LabelMode::kDirect, false, "Error getting label data"},
      {kDirect + "B204718\x1E", false, LabelMode::kDirect, false, "Error getting instruments data for label print"},
  };
  for (const Case& c : cases) {
    if (c.controller && peers_.empty()) StartPeer("controller", "4242");
    // Once the peers are stopped in the last case, none runs for the check after the loop either,
    // so a controller that was asked there would show up as an error.
    if (!c.controller) StopPeers();
    const Intake intake = RunIntake(c.command, {.expiry_days = 180, .remote_release = true});
    EXPECT_EQ(intake.mode, c.mode) << c.command;
    EXPECT_EQ(intake.code39_font, c.code39) << c.command;
    EXPECT_EQ(intake.errors.empty() ? "" : intake.errors[0], std::string(c.error)) << c.command;
    // The first label line joins the second and third fields of the command, whatever the
    // controller answered.
    EXPECT_EQ(intake.direct.lines.at(0), "Vacuklav, S1");
    EXPECT_EQ(intake.job, c.mode == LabelMode::kRelease ? text::Utf8ToUtf16(kJob) : u"") << c.command;
  }
  // Without remote release the controller is not asked.
  EXPECT_TRUE(RunIntake(kDirect + "\x1E", {}).errors.empty());
}

// Rows of the job table as "User|MedProdName".
std::vector<std::string> UsersAndProducts(const sqlite::Database& database) {
  std::vector<std::string> rows;
  // Ordered by LabelID, so the result can be compared with the rows in the order they were
  // inserted.
  auto query = database.Prepare("SELECT User, MedProdName FROM OrlanData ORDER BY LabelID");
  // A query that cannot be prepared, as when the table does not exist, gives an empty list; the
  // direct cases count on that.
  while (query && query->Step() == sqlite::Statement::StepResult::kRow)
    rows.push_back(query->ColumnText(0) + "|" + query->ColumnText(1));
  return rows;
}

// The peer answers from a database file built with the fixture SQL, so the job passes through the
// whole path from controller to job table. With reprint 1 the rows carry O'Neill, the user in the
// command; with 0 they carry O'Brien, whom the command does not name. The apostrophes and quotes
// in the values must arrive unchanged.
TEST_F(JobIntakeTest, RemoteReleaseTakesTheControllersJobOfAFixtureLoad) {
  const std::string fixture = (folder_ / "labels.db").string();
  ASSERT_EQ(sqlite::testing::CipherShell(fixture, "", controller::testing::LabelFixtureSql()).status, 0);
  StartPeer("fixture", "4242", fixture);
  struct Case {
    std::string charge;
    std::string reprint;
    LabelMode mode;
    bool code39;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"B204718", "1", LabelMode::kRelease, false,
       {"O'Neill|Sieb 10% _a_", "O'Neill|Schere \"gebogen\"", "O'Neill|Pinzette"}},
      {"B204718", "0", LabelMode::kRelease, false,
       {"O'Brien|Sieb 10% _a_", "O'Brien|Schere \"gebogen\"", "O'Brien|Pinzette"}},
      {"2047183", "1", LabelMode::kDirect, true, {}},
      {"N204718", "1", LabelMode::kDirect, true, {}},
  };
  for (const Case& c : cases) {
    // The literals are split after \x1E because a hex escape takes in every hex digit that
    // follows: "\x1E260304" would be read as one escape.
    const std::string command = kDirect + c.charge + "\x1E" "260304\x1E" "O'Neill\x1E" "134 C\x1E" + c.reprint + "\x1E";
    // Not const, since FillJobTable may set the mode back to kDirect.
    Intake intake = RunIntake(command, {.expiry_days = 180, .remote_release = true});
    EXPECT_EQ(intake.mode, c.mode) << c.charge;
    EXPECT_EQ(intake.code39_font, c.code39) << c.charge;
    sqlite::Database database;
    ASSERT_TRUE(database.Open(":memory:"));
    const JobTableFill fill = FillJobTable(intake, database);
    EXPECT_TRUE(fill.errors.empty()) << c.charge << ": " << (fill.errors.empty() ? "" : fill.errors[0]);
    EXPECT_FALSE(fill.end_program);
    EXPECT_EQ(fill.rows, c.rows.size()) << c.charge;
    // No table at all for a direct label.
    EXPECT_EQ(database.Prepare("SELECT 1 FROM OrlanData").has_value(), c.mode != LabelMode::kDirect) << c.charge;
    EXPECT_EQ(UsersAndProducts(database), c.rows) << c.charge;
  }
}

TEST_F(JobIntakeTest, UnreadableJobEndsTheProgram) {
  Intake intake;
  intake.mode = LabelMode::kPack;
  intake.job = u"NO_LOAD";
  sqlite::Database database;
  ASSERT_TRUE(database.Open(":memory:"));
  // The table is created before the text is found to be no job, so OrlanData remains in the
  // database. The second call below depends on that.
  const JobTableFill fill = FillJobTable(intake, database);
  EXPECT_TRUE(fill.end_program);
  EXPECT_EQ(fill.errors, (std::vector<std::string>{"Error getting label data"}));
  // A table that cannot be made leaves the job form's intake direct.
  Intake again = intake;
  // The database already holds OrlanData, so creating it fails and the mode drops from kPack to
  // kDirect.
  const JobTableFill refused = FillJobTable(again, database);
  EXPECT_EQ(again.mode, LabelMode::kDirect);
  ASSERT_EQ(refused.errors.size(), 1u);
  EXPECT_EQ(refused.errors[0], "Can't init label data: 1:table OrlanData already exists");
}

// An answer word counts only if the reply is not a document with the root OrlanData. It may stand
// anywhere in plain text, as in "error: NO_LOAD for B1", but inside a label or after the closing
// root it is ignored. The root name must match in full, so OrlanDataX does not make a job, while
// an empty reply is still classed as kJob.
TEST(RemoteReplyTest, OnlyANonDocumentIsAnAnswer) {
  struct Case {
    const char16_t* reply;
    RemoteAnswer answer;
  };
  const Case cases[] = {
      {u"NO_LOAD", RemoteAnswer::kNoLoad},
      {u"NO_PRINTING_ENABLED", RemoteAnswer::kNoPrinting},
      {u"error: NO_LOAD for B1", RemoteAnswer::kNoLoad},
      {u"<OrlanData><LabelJob><Label><User>NO_LOAD</User></Label></LabelJob></OrlanData>", RemoteAnswer::kJob},
      {u"<?xml version='1.0'?>\n<!-- c --><OrlanData/>NO_PRINTING_ENABLED", RemoteAnswer::kJob},
      {u"<OrlanDataX>NO_LOAD</OrlanDataX>", RemoteAnswer::kNoLoad},
      {u"", RemoteAnswer::kJob},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyRemoteReply(c.reply), c.answer) << text::Utf16ToUtf8(c.reply);
}

TEST(RemoteReleaseSettingTest, ReadsTheMainProgramsValue) {
  sys::testing::TempFolder registry{"label_registry"};
  const char* shared = std::getenv("KELO_REGISTRY_DIR");
  // Copied into a string because the setenv below may invalidate the pointer that getenv returned.
  const std::string shared_registry = shared != nullptr ? shared : "";
  ASSERT_EQ(::setenv("KELO_REGISTRY_DIR", registry.path().c_str(), 1), 0);
  constexpr char kKey[] = "Software\\Quorvane\\Kelo\\PramixLnk";
  // Without the key the setting counts as off.
  EXPECT_FALSE(RemoteReleaseEnabled());
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
  // Writing 0 after 1 shows that the value itself is read, not just its presence, and that it is
  // read anew on each call.
  for (const DWORD value : {DWORD{1}, DWORD{0}}) {
    ASSERT_EQ(RegSetValueExA(key, "RemoteRelease", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
              ERROR_SUCCESS);
    EXPECT_EQ(RemoteReleaseEnabled(), value != 0);
  }
  RegCloseKey(key);
  ::setenv("KELO_REGISTRY_DIR", shared_registry.c_str(), 1);
}

}  // namespace
}  // namespace kelo::label
