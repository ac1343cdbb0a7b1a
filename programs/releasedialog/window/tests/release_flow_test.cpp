// The release road through the window, with its peers in processes of
// their own: the main program's XML host played by the release window's
// scripted host, the starter by the controller's job server, and the label program
// by a stand-in that fetches its job as the label program does, or by the
// label program itself printing on a scheduler of the test's own.
// Databases are written and read back by the sqlite3 shell.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/propgrid/propgrid.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kits/companion/codes/code128.h"
#include "kits/companion/data/database_key.h"
#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/label/label_settings.h"
#include "kits/companion/label/testing/printed_pages.h"
#include "kits/companion/label/testing/private_cups.h"
#include "programs/releasedialog/app/release_job.h"
#include "kits/companion/label/testing/printer_setting.h"
#include "programs/releasedialog/testing/decoded_label.h"
#include "programs/releasedialog/testing/release_host.h"
#include "programs/releasedialog/testing/sqlite_fixture.h"
#include "kits/companion/testing/test_files.h"
#include "programs/releasedialog/window/password_dialogs.h"
#include "programs/releasedialog/window/release_dialog.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/secrets_left.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"

// Runs a release from the click on OK to the end of the window and checks what each side received.
// The fixture prepares databases, registry and label folder; a test then starts the peers it needs
// and calls Open, which points the window at them. The host refuses until GrantAt's box is
// reached, so the password box's count decides which attempt succeeds. What was sent is read back
// from the peers' output files, the log and the databases, and the end of the window is seen by
// window_ turning null.
extern char** environ;

namespace kelo::release {
namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::WaitUntil;

// Unusual enough to be searched for: the tests look for this text in the logs and written files
// and expect not to find it.
constexpr char kSecret[] = "Zq7-geheim";
// The class of the record the host names when it grants a release.
constexpr char kRecordClass[] = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";
constexpr char kUserClass[] = "{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}";

// Property 4 is the first name and property 5 the last. An apostrophe as in O'Neil can stand as it
// is, because the attribute is enclosed in double quotes.
std::string User(const std::string& id, const std::string& first, const std::string& last) {
  return std::string("<KeloStorage Class=\"") + kUserClass + "\" Name=\"" + id + "\"><KeloProperty Id=\"4\" Value=\"" +
         first + "\"/><KeloProperty Id=\"5\" Value=\"" + last + "\"/></KeloStorage>";
}

// The boxes of the window answered, the password box among them: each
// password from the queue, then none; `on_asked` runs before each answer.
class FlowDialogs : public kelo::ui::testing::CAnsweringDialogs {
 public:
  // The count is raised before on_asked runs, so the first box is number 1. The hook runs before
  // the password is returned, which lets a test change the host's reply in time for the request
  // that follows.
  std::optional<std::string> AskPassword(const PasswordRequest& request) override {
    ++asked;
    prompts.push_back(request.prompt);
    if (on_asked) on_asked(asked);
    // An empty queue acts as a cancelled box, which ends the asking after a refused password.
    if (passwords.empty()) return std::nullopt;
    std::string next = passwords.front();
    passwords.pop_front();
    return next;
  }

  // Counts cancelled boxes too: one queued password that is refused gives 2.
  int asked = 0;
  std::vector<std::string> prompts;
  std::function<void(int asked)> on_asked;
};

constexpr char kProcTables[] =
    "CREATE TABLE tblDevices (DevID INTEGER, DevKeloID TEXT, fkDevClass INTEGER, DevLabelPrint INTEGER, "
    "DevDeleted INTEGER);"
    "CREATE TABLE tblLoad (LoadID INTEGER, LoadAssignedDevice INTEGER, fkLoadProcID INTEGER, "
    "LoadAssignedProcess INTEGER, LoadXMLFile TEXT);"
    "INSERT INTO tblDevices VALUES (7, 'W1', 2, 1, 0);";
// Kept apart from the other tables so that a test can leave it out and make the journal entry
// fail.
constexpr char kJournal[] =
    "CREATE TABLE tblUpdateExch (UpdTableName TEXT, UpdItemID INTEGER, UpdAction TEXT, UpdSource TEXT, "
    "UpdTarget TEXT);";
// A set holding a clamp, scissors at their maximum count, a hook.
constexpr char kMastRows[] =
    "ALTER TABLE tblInstruments ADD COLUMN InstrDurability INTEGER;"
    "ALTER TABLE tblInstruments ADD COLUMN InstrActProc INTEGER;"
    "ALTER TABLE tblInstruments ADD COLUMN InstrMaxProc INTEGER;"
    "ALTER TABLE tblInstruments ADD COLUMN InstrAutoLabel INTEGER;"
    "ALTER TABLE tblInstruments ADD COLUMN InstrLabelCount INTEGER;"
    "INSERT INTO tblInstruments VALUES (1,'Set','S-1',2,3,1,0,1,0,0,0,1,180,7,0,0,1),"
    "(2,'Clamp','',0,0,0,1,0,0,0,0,0,180,3,0,1,1), (3,'Scissors','SC-3',1,1,0,0,0,0,0,0,0,90,12,12,1,1),"
    "(5,'Hook','H-5',1,2,0,0,0,0,0,0,0,30,4,0,1,2);"
    "INSERT INTO tblInstrContains VALUES (1,2);";

// The quotes are doubled for the SQL string the document is put into. {3, 5} gives two Instrument
// elements without a parent, and an empty list gives an empty InstData.
std::string PackedLoad(const std::vector<int>& ids) {
  std::string document = "<OrlanData><ReleaseJob><InstData>";
  for (const int id : ids) document += "<Instrument InstrID=''" + std::to_string(id) + "'' fkInstrParent=''0''/>";
  return document + "</InstData></ReleaseJob></OrlanData>";
}

using testing::ReadWholeFile;

// Holds the window, its host and the spawned peers of one test. StartHost has to come before Open,
// which reads the host's socket, and GrantAt has to be called before the click that leads to the
// password box.
class ReleaseFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("KELO_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder_.path() / "state").c_str(), 1);
    ::setenv("KELO_LABEL_STAND_IN_OUT", Stood().c_str(), 1);
    fs::create_directories(folder_.path() / "registry");
    fs::create_directories(folder_.path() / "data" / "data");
    fs::create_directories(folder_.path() / "labels");
    // Writes to the registry, so the variable that moves the registry into the test's folder has
    // to be set by now.
    LogRequestTexts();
    fs::create_symlink(std::string(KELO_BIN_DIR) + "/release_label_stand_in", folder_.path() / "labels" / "kelolabel");
    ui::SetDialogProvider(&dialogs_);
  }
  void TearDown() override {
    // The window may have closed itself during the test, in which case the weak reference is null.
    if (window_) window_->Destroy();
    kelo::ui::testing::Settle();
    ui::SetDialogProvider(nullptr);
    // The peers do not end by themselves when the test does. Each is killed and then waited for,
    // so that no ended process is left unreaped.
    for (const pid_t peer : peers_) {
      kill(peer, SIGKILL);
      waitpid(peer, nullptr, 0);
    }
  }
  // The link's long log, which holds every request's text, password masked.
  static void LogRequestTexts() {
    HKEY logging = nullptr;
    // Opens the key or creates it if the fresh registry does not have it yet.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kDcomLoggingKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &logging,
                              nullptr),
              static_cast<LONG>(ERROR_SUCCESS));
    const DWORD level = 2;
    RegSetValueExA(logging, "LoggingEnabled", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&level), sizeof level);
    RegCloseKey(logging);
  }
  fs::path Data(const char* name) const { return folder_.path() / "data" / "data" / name; }
  fs::path Stood() const { return folder_.path() / "stand_in.out"; }
  fs::path Queued() const { return folder_.path() / "starter.out"; }
  // Without the journal the table tblUpdateExch does not exist. Additional instruments are
  // inserted after the standard rows, so their values have to fit the widened table.
  void MakeDatabases(const std::string& loads, bool journal = true, const std::string& more_instruments = "") {
    ASSERT_EQ(testing::MakeReleaseDatabases(folder_.path() / "data" / "data",
                                            std::string(kProcTables) + (journal ? kJournal : "") + loads,
                                            std::string(testing::kInstrumentTables) + kMastRows + more_instruments),
              "");
  }
  // A second process reads the file, so the answer is what has been written and not what the
  // window holds in memory. The statement itself must not contain a double quote.
  std::string Shell(const std::string& sql) {
    return kelo::sys::testing::RunCommand("sqlite3 -batch " + kelo::sys::testing::Quoted(Data("ProcData.db")) +
                                          " \"" + sql + "\"")
        .output;
  }
  void Spawn(std::vector<std::string> arguments) {
    // The pointers lead into the strings of the parameter, which is a copy and lives until the
    // call has returned. The list ends with a null pointer, as posix_spawn demands, and argv[0]
    // has to be a full path because no search path is used.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t peer = -1;
    ASSERT_EQ(posix_spawn(&peer, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // Remembered for TearDown, which ends the process.
    peers_.push_back(peer);
  }
  // The host's users have arrived, and with them the window has moved to
  // where it stays.
  void WaitForUsers() {
    // Two is the number of users StartHost sets up. A test without the host would wait here until
    // the time runs out.
    ASSERT_TRUE(WaitUntil([&] { return window_->user_list()->GetCount() == 2; }, 30000));
    kelo::ui::testing::Settle();
  }
  // The host knows two users and refuses every release until GrantAt's
  // password box has been answered.
  void StartHost() {
    host_ = std::make_unique<testing::ReleaseHost>(folder_.path() / "xmlhost");
    // The list carries only the ids, and the names follow in one reply per user. Nothing is set
    // for the release request, which is what makes the host refuse it.
    host_->SetReply("07D2", "", std::string("<KeloStorage Class=\"") + kUserClass + "\" Name=\"U1\"/><KeloStorage Class=\"" +
                                    kUserClass + "\" Name=\"U2\"/>");
    host_->SetReply("0BBA", "U1", User("U1", "Anna", "O'Neil"));
    host_->SetReply("0BBA", "U2", User("U2", "Ben", "Kurz"));
    ASSERT_TRUE(host_->Start());
  }
  // The host does not look at the password: it grants from the given box onwards. With GrantAt(2)
  // and two queued passwords the first is refused and the second accepted.
  void GrantAt(int asked) {
    dialogs_.on_asked = [this, asked](int now) {
      if (now == asked)
        host_->SetReply("1770", "", std::string("<KeloStorage Class=\"") + kRecordClass + "\" Name=\"R/1.vsf\"/>");
    };
  }
  void StartStarter() {
    Spawn({std::string(KELO_BIN_DIR) + "/release_starter_peer", starter_service_, Queued().string()});
    // The socket's file shows that the starter is listening, so the window's result cannot arrive
    // too early.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(controller::JobSocketPath(starter_service_)); }, 30000));
  }
  void Open(const std::string& label_folder = {}) {
    ReleaseContext context;
    context.settings.data_path = (folder_.path() / "data").string();
    context.settings.label_folder = label_folder.empty() ? (folder_.path() / "labels").string() : label_folder;
    context.endpoint.service = starter_service_;
    // These job entries come back in the checks: the process number in the bar codes and the
    // result, the names and numbers in the process label.
    context.job.Append("ProcID", std::string("4711"));
    context.job.Append("ProcDatafile", std::string("R/1.vsf"));
    context.job.Append("D4", std::string("Washer 1"));
    context.job.Append("D10", std::string("M-77"));
    context.job.Append("D12", std::string("815"));
    context.job.Append("8", std::string("C-815"));
    context.job.Append("DevKeloID", std::string("W1"));
    context.job.Append("9", std::string("134 Universal"));
    controller::data::DatabaseSecrets secrets{"4711", "abcdefgh", "qwerty"};
    context.database = OpenReleaseDatabases(context.settings.data_path, secrets);
    ASSERT_TRUE(context.database);
    kelo::sqlite::Outcome failure;
    ASSERT_TRUE(ReadDeviceData(*context.database, "W1", context.device, failure)) << failure.message;
    // Without a host the path leads to nothing, so the window works with no link.
    context.link_options.socket_path = host_ ? host_->socket() : (folder_.path() / "no_host").string();
    window_ = new CReleaseDialog(std::move(context));
    window_->Show();
    kelo::ui::testing::Settle();
  }
  // Passed and released, by the user of the combo box.
  void Choose() {
    // Sets both assessments to entry 1 directly in the grid; clicking through them is covered by
    // the window's own tests.
    for (const char* name : {"9:Prozessbeurteilung", "9:Produktfreigabe"})
      window_->grid()->ChangePropertyValue(name, wxVariant(1L));
    window_->user_list()->SetValue("O'Neil, Anna");
    // The values were set by code and not by a user, so the check is run by hand to bring the OK
    // button up to date.
    window_->CheckMandatoryFields();
    ASSERT_TRUE(window_->ok_button()->IsEnabled());
  }
  // Opened on the real label program's folder and released at the first
  // password: the label program the window then waits for.
  void ReleaseToTheLabelProgram(pid_t& label) {
    Open(KELO_BIN_DIR);
    WaitForUsers();
    Choose();
    dialogs_.passwords = {kSecret};
    // Has to be in place before the click, since the box may open while the click is still being
    // handled.
    GrantAt(1);
    ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->ok_button()));
    // The window is tested first because it could have gone meanwhile; a positive number is the id
    // of the started process.
    ASSERT_TRUE(WaitUntil([&] { return window_ && window_->label_program() > 0; }, 30000));
    label = window_->label_program();
  }
  // Searches all boxes shown so far for a part of their text, so the order and number of the boxes
  // do not matter.
  bool Told(const std::string& text) const {
    for (const std::string& told : dialogs_.texts)
      if (told.find(text) != std::string::npos) return true;
    return false;
  }
  // The state folder holds the logs, because SetUp points XDG_STATE_HOME there.
  std::string Logs() const { return testing::TextBelow(folder_.path() / "state"); }

  kelo::sys::testing::TempFolder folder_{"release_flow"};
  // Derived from the process id so that test processes running side by side use different
  // services. The result lies between 20000 and 39999: process 45678 gets 25678.
  std::string starter_service_ = std::to_string(20000 + ::getpid() % 20000);
  FlowDialogs dialogs_;
  // Null until StartHost is called; Open takes that as a window without a host.
  std::unique_ptr<testing::ReleaseHost> host_;
  // Turns null by itself when the window is destroyed, which is how the tests notice its end. A
  // plain pointer would dangle.
  wxWeakRef<CReleaseDialog> window_;
  std::vector<pid_t> peers_;
};

TEST_F(ReleaseFlowTest, AnExhaustedInstrumentHoldsTheReleaseBackAndCancelGivesTheLoadBack) {
  // The scissors have 12 uses of at most 12 and hold the release back. The hook has 4 uses and a
  // maximum of 0, which sets no limit.
  MakeDatabases("INSERT INTO tblLoad VALUES (11, 7, 0, 0, '" + PackedLoad({3, 5}) + "');");
  StartHost();
  Open();
  // Opening the window has already marked the load as taken.
  ASSERT_EQ(Shell("SELECT LoadAssignedProcess FROM tblLoad;"), "-1\n");
  WaitForUsers();
  Choose();
  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->ok_button()));
  ASSERT_TRUE(WaitUntil([&] { return Told("Scissors, Ser. Nr.: SC-3"); }, 10000));
  EXPECT_TRUE(Told("The instruments shown must not be used!"));
  // The check of the instruments comes before the password, so the user is not asked for it in
  // vain.
  EXPECT_EQ(dialogs_.asked, 0);
  // Nothing went to the host: its request log holds no release request.
  EXPECT_EQ(Logs().find("Clearing"), std::string::npos);
  EXPECT_TRUE(kelo::ui::testing::Screenshot(window_, "release_flow_exhausted_load"));

  auto remove = std::make_unique<wxCommandEvent>(wxEVT_PACK_ACTION);
  remove->SetInt(3);
  remove->SetString("DEL");
  // QueueEvent takes ownership of the event, hence the release from the unique pointer. The window
  // handles it like a removal chosen in the menu.
  window_->GetEventHandler()->QueueEvent(remove.release());
  ASSERT_TRUE(WaitUntil([&] { return window_->load_list()->Items().size() == 1; }, 10000));
  // A single password: the first box returns it and is refused, the second finds the queue empty
  // and counts as cancelled.
  dialogs_.passwords = {kSecret};
  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->ok_button()));
  // The host names no record in its answer: refused, and asked again.
  ASSERT_TRUE(WaitUntil([&] { return dialogs_.asked == 2; }, 30000));
  EXPECT_TRUE(Told("Wrong password or insufficient rights!"));
  // Neither the refusal nor the cancelled box ends the window; the user can still correct the load
  // or leave.
  EXPECT_FALSE(window_->released());
  EXPECT_TRUE(window_->IsShown());

  wxWindow* cancel = window_->FindWindow(kCancelId);
  ASSERT_NE(cancel, nullptr);
  ASSERT_TRUE(kelo::ui::testing::ClickOn(cancel));
  ASSERT_TRUE(WaitUntil([&] { return !window_; }, 10000));
  // Cancel sets the mark from -1 back to 0 and records the change in the journal.
  EXPECT_EQ(Shell("SELECT LoadID, LoadAssignedProcess FROM tblLoad;"), "11|0\n");
  EXPECT_EQ(Shell("SELECT * FROM tblUpdateExch;"), "tblLoad|11|UPDATE|RELEASE|ORLAN\n");
  const std::string logs = Logs();
  // The log does hold the request this time, which gives the next line its weight: the request was
  // written down, but without the password.
  EXPECT_NE(logs.find("Clearing"), std::string::npos) << logs;
  EXPECT_EQ(logs.find(kSecret), std::string::npos) << logs;
}

TEST_F(ReleaseFlowTest, ClosingThroughTheFrameGivesBackOnlyALoadItMarked) {
  // One stored load, with the expected mark, journal rows and error text after the window has been
  // closed. An empty told means that the boxes are not checked.
  struct Case {
    const char* what;
    std::string load;
    bool journal;
    std::string after;
    std::string journal_rows;
    std::string told;
  };
  // A marked load returns to 0 with one journal row. One that could not be read was never marked,
  // so nothing is written. Where the journal table is missing, the load keeps its -1 and the error
  // is told.
  const std::vector<Case> cases = {
      {"marked", PackedLoad({5}), true, "11|0\n", "tblLoad|11|UPDATE|RELEASE|ORLAN\n", ""},
      {"unreadable, never marked", "<OrlanData><ReleaseJob>", true, "11|0\n", "", ""},
      {"journal refused", PackedLoad({5}), false, "11|-1\n", "", "ECA1: 1:no such table: tblUpdateExch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every round needs fresh databases, since the tables and the load of the round before would
    // still be there.
    fs::remove_all(folder_.path() / "data" / "data");
    fs::create_directories(folder_.path() / "data" / "data");
    dialogs_.texts.clear();
    MakeDatabases("INSERT INTO tblLoad VALUES (11, 7, 0, 0, '" + c.load + "');", c.journal);
    Open();
    window_->Close();
    ASSERT_TRUE(WaitUntil([&] { return !window_; }, 10000));
    EXPECT_EQ(Shell("SELECT LoadID, LoadAssignedProcess FROM tblLoad;"), c.after);
    // Without the table the query itself would fail, so there is nothing to compare.
    if (c.journal) {
      EXPECT_EQ(Shell("SELECT * FROM tblUpdateExch;"), c.journal_rows);
    }
    if (!c.told.empty()) {
      EXPECT_TRUE(Told("Database error when clearing load\n" + c.told)) << dialogs_.texts.back();
    }
  }
}

TEST_F(ReleaseFlowTest, AGrantedReleaseReturnsItsResultAndWaitsForTheLabelProgram) {
  // The set brings its clamp along, so the load of two entries holds three instruments.
  MakeDatabases("INSERT INTO tblLoad VALUES (11, 7, 0, 0, '" + PackedLoad({1, 5}) + "');");
  StartHost();
  StartStarter();
  Open();
  WaitForUsers();
  Choose();
  dialogs_.passwords = {"wrong", kSecret};
  // The first password meets the refusal and the second the grant, which shows that a refused user
  // can try again.
  GrantAt(2);
  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->ok_button()));
  ASSERT_TRUE(WaitUntil([&] { return dialogs_.asked == 2; }, 30000));
  EXPECT_TRUE(Told("Wrong password or insufficient rights!"));
  // The starter writes this file, so its presence shows that the result has arrived in the other
  // process.
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(Queued()); }, 30000));
  const std::string queued = ReadWholeFile(Queued());
  EXPECT_EQ(queued.substr(0, 4), "231\n");
  // The counts are one higher than in the database, since this process is added: the set goes from
  // 7 to 8 and the hook from 4 to 5. The clamp names the set as its parent and is not top level,
  // and the apostrophe in the user's name is escaped.
  for (const char* part : {"<ProcID>4711</ProcID>", "<User>O&apos;Neil, Anna</User>", "<IsUpdate>1</IsUpdate>",
                           "<LoadID>11</LoadID>", "<ActionState>3</ActionState>",
                           "<Instrument InstrID='1' fkInstrParent='0' InstrName='Set' InstrSerial='S-1' "
                           "InstrDurability='180' InstrActProc='8' IsTemplate='0' CounterID='1' TopLevel='1' />",
                           "<Instrument InstrID='2' fkInstrParent='1'", "TopLevel='0' />", "InstrActProc='5'"})
    EXPECT_NE(queued.find(part), std::string::npos) << part << "\n" << queued;

  ASSERT_TRUE(WaitUntil([&] { return fs::exists(Stood()); }, 30000));
  const std::string stood = ReadWholeFile(Stood());
  ASSERT_EQ(stood.rfind("arguments 1\nEN:OrlanData:localhost:", 0), 0u) << stood;
  // Ten is the length of "localhost:", so the number starts right behind it; stol stops at the
  // first character that is no digit.
  const long service = std::stol(stood.substr(stood.find("localhost:") + 10));
  EXPECT_GE(service, 4243);
  EXPECT_LE(service, 65535);
  // The set labels nothing of itself; the hook asks for two labels.
  EXPECT_EQ(stood.find("<MedProdName>Set"), std::string::npos) << stood;
  EXPECT_NE(stood.find("<Count>2</Count>"), std::string::npos) << stood;
  // Nine is the length of the opening tag, so the digits run from there to the next angle bracket.
  const std::size_t code = stood.find("<BarCode>") + 9;
  const std::string digits = stood.substr(code, stood.find('<', code) - code);
  // What a scanner reads from the label program's symbol of the code.
  EXPECT_EQ(testing::DecodedLabel(digits, "release_flow_hook_label"), digits);
  controller::Code128 read;
  // A pair holds the process number and the instrument, here 4711 and the hook, 5.
  ASSERT_EQ(read.ParseScan(digits), controller::ScanContent::kPair) << stood;
  EXPECT_EQ(read.number1(), 4711u);
  EXPECT_EQ(read.number2(), 5u);
  ASSERT_TRUE(WaitUntil([&] { return !window_; }, 30000));
  // The main program takes the load over from the result: it stays taken.
  EXPECT_EQ(Shell("SELECT LoadAssignedProcess FROM tblLoad;"), "-1\n");
  EXPECT_EQ(Shell("SELECT COUNT(*) FROM tblUpdateExch;"), "0\n");
  EXPECT_EQ(Logs().find(kSecret), std::string::npos);
  // Nor in the set or the settings; the peers' captures are the test's.
  for (const char* written : {"data", "registry", "state"})
    EXPECT_EQ(kelo::sys::testing::SecretsLeftIn(folder_.path() / written, {kSecret}), "") << written;
}

TEST_F(ReleaseFlowTest, AReleaseWithoutLoadPrintsOneProcessLabelWithoutWaiting) {
  MakeDatabases("");
  StartHost();
  StartStarter();
  Open();
  WaitForUsers();
  Choose();
  dialogs_.passwords = {kSecret};
  // Answers the question whether to go on without a load; the release then proceeds to the
  // password.
  dialogs_.answers = {ui::IDYES};
  GrantAt(1);
  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->ok_button()));
  ASSERT_TRUE(WaitUntil([&] { return dialogs_.asked == 1; }, 30000));
  EXPECT_TRUE(Told("You haven't choosen any loading!"));
  EXPECT_EQ(dialogs_.prompts, std::vector<std::string>{"Please insert password"});
  ASSERT_TRUE(WaitUntil([&] { return !window_; }, 30000));
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(Stood()); }, 30000));
  const std::string stood = ReadWholeFile(Stood());
  ASSERT_EQ(stood.rfind("arguments 1\n", 0), 0u) << stood;
  // Twelve is the length of the first line with its line end, so this is the second line, the
  // argument itself.
  const std::string fields = stood.substr(12, stood.find('\n', 12) - 12);
  EXPECT_EQ(fields.substr(0, fields.find("\x1E", 0)), "EN");
  // Ten separators make eleven fields, empty ones included.
  EXPECT_EQ(std::count(fields.begin(), fields.end(), '\x1E'), 10) << fields;
  // The literals are split after the separator because a hex escape takes in every hex digit that
  // follows: written in one piece, the 8 of "815" or the C of "C-815" would become part of the
  // character.
  EXPECT_NE(fields.find("\x1EWasher 1\x1EM-77\x1E" "815\x1E" "C-815\x1E"), std::string::npos) << fields;
  EXPECT_NE(fields.find("0000\x1EO'Neil, Anna\x1E" "134 Universal\x1E" "0\x1E\x1E"), std::string::npos) << fields;
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(Queued()); }, 30000));
  // The result is sent even without a load, with an empty instrument list.
  EXPECT_NE(ReadWholeFile(Queued()).find("<InstData>\n</InstData>"), std::string::npos);
}

// The whole display, the label program's windows on it too.
bool ScreenShot(const std::string& stem) {
  fs::create_directories(kelo::ui::testing::ScreenshotFolder());
  wxScreenDC screen;
  const wxSize size = screen.GetSize();
  wxBitmap picture(size);
  wxMemoryDC memory(picture);
  memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
  // Takes the bitmap out of the drawing context, which has to let go of it before it is saved.
  memory.SelectObject(wxNullBitmap);
  return picture.SaveFile(wxString::FromUTF8(kelo::ui::testing::ScreenshotFolder() + "/" + stem + ".png"),
                          wxBITMAP_TYPE_PNG);
}

// The visible windows of a process whose title matches `title`, one id a line.
std::string WindowsOf(pid_t program, const std::string& title) {
  // With --all a window has to match both the process and the title, and with --onlyvisible it has
  // to be on the screen. The title is a regular expression between single quotes and must not
  // contain one.
  return kelo::sys::testing::RunCommand("xdotool search --all --onlyvisible --pid " + std::to_string(program) +
                                        " --name '" + title + "' 2>/dev/null")
      .output;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

TEST_F(ReleaseFlowTest, TheRealLabelProgramIsWaitedFor) {
  MakeDatabases("INSERT INTO tblLoad VALUES (11, 7, 0, 0, '" + PackedLoad({5}) + "');");
  StartHost();
  pid_t label = -1;
  // The helper's own ASSERTs end only the helper. This wrapper ends the test as well, which
  // matters because label would still be -1 and is used as a process id below.
  ASSERT_NO_FATAL_FAILURE(ReleaseToTheLabelProgram(label));
  const std::string search = "xdotool search --onlyvisible --pid " + std::to_string(label);
  // The search prints nothing until the program has put a window on the screen.
  ASSERT_TRUE(WaitUntil([&] { return !kelo::sys::testing::RunCommand(search).output.empty(); }, 60000));
  kelo::ui::testing::Settle();
  EXPECT_TRUE(ScreenShot("release_flow_label_program"));
  // The window waits, disabled, while the label program runs.
  ASSERT_TRUE(window_);
  EXPECT_FALSE(window_->IsEnabled());
  // Ends the label program from outside; the release window must notice that and close.
  ASSERT_EQ(kill(label, SIGTERM), 0);
  ASSERT_TRUE(WaitUntil([&] { return !window_; }, 30000));
}

// The whole road a user takes: the granted release serves the load's label
// job, the label program fetches it, shows it and prints it on the test's
// queue when Print is pressed in its window, the printed pages scan as the
// job's codes, and the release window ends once the label program has.
TEST_F(ReleaseFlowTest, TheRealLabelProgramPrintsTheLabelJobOnItsPrinter) {
  label::testing::PrivateCups cups;
  ASSERT_TRUE(cups.running());
  ASSERT_TRUE(cups.AddQueue("Zebra"));
  // The setting has to be stored before the label program starts and reads its printer.
  kelo::label::testing::SetLabelPrinter("Zebra");
  // Beside the hook's two labels of kind C a template tray has one of kind T.
  MakeDatabases("INSERT INTO tblLoad VALUES (11, 7, 0, 0, '" + PackedLoad({5, 6}) + "');", true,
                "INSERT INTO tblInstruments VALUES (6,'Tray','T-6',1,1,0,0,0,1,0,0,0,60,2,0,1,1);");
  StartHost();
  StartStarter();
  pid_t label = -1;
  ASSERT_NO_FATAL_FAILURE(ReleaseToTheLabelProgram(label));
  std::string shown;
  // The assignment inside the condition keeps the window id that ended the wait, since the key
  // press below needs it.
  ASSERT_TRUE(WaitUntil([&] { return !(shown = Trimmed(WindowsOf(label, "^KeloLabel - Washer 1$"))).empty(); }, 60000));
  // A line break would mean two matching windows, and the key could go to the wrong one.
  ASSERT_EQ(shown.find('\n'), std::string::npos) << shown;
  kelo::ui::testing::Settle();
  EXPECT_TRUE(ScreenShot("release_flow_label_job_shown"));
  ASSERT_TRUE(window_);
  EXPECT_FALSE(window_->IsEnabled());
  // Showing the job must not print it; the pages come only after the user's Enter.
  EXPECT_TRUE(cups.Printed("Zebra").empty());

  // Print holds the label window's focus: the user's Enter presses it.
  ASSERT_EQ(kelo::sys::testing::RunCommand("timeout 30 xdotool windowfocus " + shown + " key Return").status, 0);
  ASSERT_TRUE(WaitUntil([&] { return !window_; }, 60000));
  // The window ended only once the label program had: the launcher has reaped it.
  EXPECT_NE(kill(label, 0), 0);
  // The queue can still be working when the label program has ended, so the job is waited for
  // until it is listed as completed.
  ASSERT_TRUE(WaitUntil([&] { return !cups.ToolOutput("lpstat -W completed -o Zebra").empty(); }, 60000));
  const std::vector<std::string> pages = label::testing::PagesAsPbm(cups.Printed("Zebra"), "release_flow_printed_");
  // Two labels for the hook, whose label count is 2, and one for the tray.
  ASSERT_EQ(pages.size(), 3u);

  // The tray's counter is the one the result gave the starter.
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(Queued()); }, 30000));
  const std::string queued = ReadWholeFile(Queued());
  const std::size_t tray = queued.find("InstrID='6'");
  ASSERT_NE(tray, std::string::npos) << queued;
  // Searched from the tray's own element onwards, because the hook has a counter as well.
  const std::size_t counter = queued.find("CounterID='", tray);
  ASSERT_NE(counter, std::string::npos) << queued;
  // Eleven is the length of the searched text, so the number starts right behind it and stoul
  // stops at the closing quote.
  const unsigned long tray_counter = std::stoul(queued.substr(counter + 11));
  int hooks = 0;
  int trays = 0;
  for (const std::string& page : pages) {
    const std::string scanned = Trimmed(label::testing::Scan(page));
    controller::Code128 read;
    // The kind of content tells the labels apart whatever order they were printed in: a pair
    // belongs to the hook, a triple to the tray.
    const controller::ScanContent content = read.ParseScan(scanned);
    SCOPED_TRACE(page + ": " + scanned);
    ASSERT_NE(content, controller::ScanContent::kInvalid);
    EXPECT_EQ(read.number1(), 4711u);
    if (content == controller::ScanContent::kPair) {
      EXPECT_EQ(read.kind_letter(), 'C');
      EXPECT_EQ(read.number2(), 5u);
      ++hooks;
    } else {
      ASSERT_EQ(content, controller::ScanContent::kTriple);
      EXPECT_EQ(read.kind_letter(), 'T');
      EXPECT_EQ(read.number2(), 6u);
      // The printed counter must equal the one in the result, or a scanned tray could not be
      // matched to its release.
      EXPECT_EQ(read.number3(), tray_counter);
      ++trays;
    }
  }
  EXPECT_EQ(hooks, 2);
  EXPECT_EQ(trays, 1);
  // The whole road runs without a single message box.
  EXPECT_TRUE(dialogs_.texts.empty());
}

}  // namespace
}  // namespace kelo::release
