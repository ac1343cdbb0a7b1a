/*
 * Runs the ERP jobs against a real MariaDB server that the whole suite shares. The first tests
 * call the job functions on a session of their own, later ones go through the worker's thread, and
 * the link tests drive the full chain with a local SQLite database and a hand-pumped loop. Results
 * are checked on both sides: in the returned data or local tables, and in the ERP's tables through
 * Read. Rows stay in the server from one test to the next, so ids must not clash and some tests
 * depend on running in the order written.
 */
#include "kits/companion/erp/erp_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kits/companion/data/schema.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/erp/erp_link.h"
#include "kits/companion/erp/erp_release.h"
#include "kits/companion/erp/erp_worker.h"
#include "kits/companion/erp/testing/erp_schema.h"
#include "kits/companion/odbc/testing/maria_server.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/threads.h"

namespace kelo::controller::erp {

using kelo::corelib::MakeManaged;

namespace {

using odbc::OdbcParameter;

constexpr int kTimeoutSeconds = 3;

// Lines come from the worker's thread; the test reads them once the job it
// waited for has ended.
struct Lines {
  // The sink keeps a pointer to this object, so a Lines must be declared before the session or
  // worker that logs to it and so outlive it.
  std::vector<std::pair<std::string, ErpFault>> lines;
  ErpLog sink() {
    return [this](const std::string& line, ErpFault fault) { lines.emplace_back(line, fault); };
  }
  std::size_t faults() const {
    std::size_t count = 0;
    for (const auto& line : lines) count += line.second != ErpFault::kNone ? 1 : 0;
    return count;
  }
};

// Builds a device in the shape the device jobs take. The defaults, ERP id 0 and no inventory
// number, make a device the ERP does not know yet; an update passes both.
std::shared_ptr<const CKeloData> Device(std::int32_t id, std::string name, std::int32_t deleted,
                                        std::int32_t erp_id = 0, std::string inventory = std::string()) {
  auto device = std::make_shared<CKeloData>();
  device->Append("Container", std::string());
  device->Append("DevID", id);
  device->Append("DevName", std::move(name));
  device->Append("DevSerial", "SN-" + std::to_string(id));
  device->Append("DevType", std::string("Autoclave"));
  device->Append("DevClass", std::string("B"));
  device->Append("DevVendor", std::string("Vendor"));
  device->Append("fkRovuGertID", erp_id);
  device->Append("fkRovuGertInvNr", std::move(inventory));
  device->Append("DevDeleted", deleted);
  return device;
}

class ErpJobsTest : public ::testing::Test {
 protected:
  // A failure here is only kept, as server_->problem() or problem_, and SetUp then fails each test
  // with its text. The early return leaves the server object in place, because SetUp asks it for
  // the problem.
  static void SetUpTestSuite() {
    server_ = std::make_unique<odbc::testing::MariaServer>();
    if (!server_->problem().empty()) return;
    server_->AddDataSource(testing::kDataSource, "za");
    const auto made = server_->RunAsRoot(testing::kErpSchema);
    if (made.status != 0) problem_ = made.output;
  }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    ASSERT_EQ(server_->problem(), "");
    ASSERT_EQ(problem_, "");
  }

  static ErpAccount Account(const std::string& password = odbc::testing::kPassword) {
    return {testing::kDataSource, odbc::testing::kUser, password};
  }
  // One value of the ERP's tables as its own client prints it.
  static std::string Read(const std::string& query) {
    // The markers set the value apart from whatever else the client prints, and the last pair is
    // taken. A value holding "<" itself would be cut short, so the release document is compared
    // inside SQL or as HEX instead. The query is a scalar subquery and must give at most one row.
    const auto read = server_->RunAsRoot("SELECT CONCAT('<', (" + query + "), '>');");
    const std::size_t begin = read.output.rfind('<');
    const std::size_t end = read.output.rfind('>');
    if (read.status != 0 || begin == std::string::npos || end < begin) return "failed: " + read.output;
    return read.output.substr(begin + 1, end - begin - 1);
  }

  static inline std::unique_ptr<odbc::testing::MariaServer> server_;
  static inline std::string problem_;
};

// The id lists are exact, so za.inst may hold just these two rows: this test has to run before the
// link test adds 70 and 71.
TEST_F(ErpJobsTest, InstrumentsComeWholeAndOnlyThoseNotTakenYet) {
  ASSERT_EQ(server_->RunAsRoot("INSERT INTO za.inst VALUES (17, 3, 'Schere nach Müller', 0, 2, '', 'H', 'L', 'I', NULL),"
                               " (30, 4, 'O''Brien set', 1, 3, 'S-30', 'H', 'L', 'I', NOW());")
                .status,
            0);
  Lines log;
  ErpSession session(kTimeoutSeconds, log.sink());
  ASSERT_TRUE(session.Open(Account()));
  // The highest id limits RovuSyncInst alone: above 20 there is only 30, while RovuSyncInstUpdate
  // returns both rows even with 40, and INSTID::17 returns 17 with 20. An unknown command is no
  // failure; it gives a fetch without datasets.
  const struct {
    const char* command;
    std::int64_t highest;
    std::vector<std::int32_t> ids;
  } cases[] = {{"RovuSyncInst", 0, {17, 30}},     {"RovuSyncInst", 20, {30}},        {"RovuSyncInstUpdate", 40, {17, 30}},
               {"INSTID::17", 20, {17}},          {"rovusyncinst", 30, {}},          {"RovuSomethingElse", 0, {}}};
  for (const auto& c : cases) {
    const std::optional<InstrumentFetch> fetch = FetchInstruments(session, c.command, c.highest, 7);
    ASSERT_TRUE(fetch.has_value()) << c.command;
    // The key carries the command and the request number on to the store, which picks its kind of
    // write from the command in front of the colon.
    EXPECT_EQ(fetch->key, std::string(c.command) + ":RovuCMD#7");
    std::vector<std::int32_t> ids;
    for (std::size_t index = 0; index < fetch->datasets.Count(); ++index) {
      const auto& dataset = std::get<std::shared_ptr<const CKeloData>>(fetch->datasets.At(index)->value);
      ids.push_back(KeloElement{std::string(), dataset->GetValue("@INSTID")}.AsInteger());
    }
    EXPECT_EQ(ids, c.ids) << c.command << " above " << c.highest;
  }
  const auto both = FetchInstruments(session, "RovuSyncInstUpdate", 0, 8);
  const auto& first = std::get<std::shared_ptr<const CKeloData>>(both->datasets.At(0)->value);
  const auto& second = std::get<std::shared_ptr<const CKeloData>>(both->datasets.At(1)->value);
  EXPECT_EQ(first->GetValue("@TEILNAME"), "Schere nach Müller");
  EXPECT_EQ(first->GetValue("@INSTSCHROTT"), "0");
  EXPECT_EQ(second->GetValue("@TEILNAME"), "O'Brien set");
  EXPECT_EQ(second->GetValue("@INSTSCHROTT"), "1");
  EXPECT_EQ(second->GetValue("@BESTID"), "4");
  EXPECT_EQ(log.faults(), 0u);
}

TEST_F(ErpJobsTest, NewDevicesGetTheirErpIdsAndKnownOnesAreUpdated) {
  Lines log;
  ErpSession session(kTimeoutSeconds, log.sink());
  ASSERT_TRUE(session.Open(Account()));
  // 98 letters, then "ü" as the 99th character and more that must go.
  const std::string long_name = std::string(98, 'a') + "ü" + std::string(51, 'b');
  CKeloData devices;
  devices.Append("Container", Device(3, "Müller's Autoklav", 0));
  devices.Append("Container", Device(4, long_name, 1));
  // The counter holds the last number used. From 10, device 3 takes KELO-11 and device 4 takes
  // KELO-12, and 12 comes back for the next run to go on from.
  const DeviceCreation created = CreateDevices(session, devices, 10);
  ASSERT_TRUE(created.completed);
  EXPECT_EQ(created.device_counter, 12);
  ASSERT_EQ(created.created.Count(), 2u);
  const auto& made = std::get<std::shared_ptr<const CKeloData>>(created.created.At(1)->value);
  EXPECT_EQ(made->GetValue("DevID"), "4");
  EXPECT_EQ(made->GetValue("fkRovuGertInvNr"), "KELO-12");
  // The ERP chooses this id when the row is made. It comes back beside the DevID, which is how the
  // local device row is found when the id is stored.
  const std::string erp_id = made->GetValue("fkRovuGertID");
  EXPECT_EQ(Read("SELECT GERTID FROM za.gert WHERE KELOID = 4"), erp_id);
  EXPECT_EQ(Read("SELECT NAME FROM za.gert WHERE KELOID = 3"), "Müller's Autoklav");
  // 99 characters are 100 bytes here, since "ü" takes two in UTF-8. The cut therefore counts
  // characters; one at 99 bytes would leave half of the "ü".
  EXPECT_EQ(Read("SELECT CHAR_LENGTH(NAME) FROM za.gert WHERE KELOID = 4"), "99");
  EXPECT_EQ(Read("SELECT RIGHT(NAME, 2) FROM za.gert WHERE KELOID = 4"), "aü");
  // The deleted mark becomes the ERP's STATUS: DevDeleted 1 is written as 512 and DevDeleted 0 as
  // 1.
  EXPECT_EQ(Read("SELECT STATUS FROM za.gert WHERE KELOID = 4"), "512");
  EXPECT_EQ(Read("SELECT STATUS FROM za.gert WHERE KELOID = 3"), "1");

  CKeloData known;
  // The same device again, now with its ERP id and no longer deleted. The update must change the
  // existing row, so STATUS goes from 512 back to 1 and the inventory number stays.
  known.Append("Container", Device(4, "Renamed ü", 0, std::stoi(erp_id), "KELO-12"));
  EXPECT_TRUE(UpdateDevices(session, known));
  EXPECT_EQ(Read("SELECT CONCAT(NAME, '/', STATUS, '/', INVNR) FROM za.gert WHERE GERTID = " + erp_id),
            "Renamed ü/1/KELO-12");
  EXPECT_EQ(log.faults(), 0u);
}

// A taken number moves the counter on by 99 before the usual step of one, so the numbers tried lie
// 100 apart. From 40 the first try is 41, which is taken, and the next is 141.
TEST_F(ErpJobsTest, ATakenInventoryNumberIsSkippedByNinetyNineABoundedNumberOfTimes) {
  ASSERT_EQ(server_->RunAsRoot("INSERT INTO za.gert (INVNR) VALUES ('KELO-41');").status, 0);
  Lines log;
  ErpSession session(kTimeoutSeconds, log.sink());
  ASSERT_TRUE(session.Open(Account()));
  CKeloData devices;
  devices.Append("Container", Device(20, "Washer", 0));
  const DeviceCreation skipped = CreateDevices(session, devices, 40);
  ASSERT_TRUE(skipped.completed);
  EXPECT_EQ(skipped.device_counter, 141);
  EXPECT_EQ(Read("SELECT INVNR FROM za.gert WHERE KELOID = 20"), "KELO-141");

  // From 200 the five tries are 201, 301, 401, 501 and 601. With all of them taken the job gives
  // up, leaves no row for the device and logs one fault that names the last number.
  ASSERT_EQ(server_->RunAsRoot("INSERT INTO za.gert (INVNR) VALUES ('KELO-201'), ('KELO-301'), ('KELO-401'),"
                               " ('KELO-501'), ('KELO-601');")
                .status,
            0);
  // The log and the device list are used again. Without clearing them, lines of the first run
  // could enter the fault count and device 20 would be sent a second time.
  log.lines.clear();
  devices.Clear();
  devices.Append("Container", Device(21, "Dryer", 0));
  const DeviceCreation stopped = CreateDevices(session, devices, 200);
  EXPECT_FALSE(stopped.completed);
  EXPECT_EQ(stopped.created.Count(), 0u);
  EXPECT_EQ(Read("SELECT COUNT(*) FROM za.gert WHERE KELOID = 21"), "0");
  ASSERT_EQ(log.faults(), 1u);
  EXPECT_EQ(log.lines.back().first,
            "GertInvNr KELO-601 still exists after 5 tries: device synchronisation stopped; free the ERP's KELO- "
            "inventory numbers");
}

TEST_F(ErpJobsTest, ChargesAndTheReleaseReportReachTheErp) {
  ASSERT_EQ(server_->RunAsRoot("INSERT INTO za.chrs VALUES (5, '12'), (6, NULL);").status, 0);
  Lines log;
  ErpSession session(kTimeoutSeconds, log.sink());
  ASSERT_TRUE(session.Open(Account()));
  // The charge's instrument is stored as text and returned as a number. A NULL instrument and a
  // charge without a row both give 0, so 0 means "no instrument" and is still a completed call.
  EXPECT_EQ(ChargeInstrument(session, 5), std::optional<std::int64_t>(12));
  EXPECT_EQ(ChargeInstrument(session, 6), std::optional<std::int64_t>(0));
  EXPECT_EQ(ChargeInstrument(session, 77), std::optional<std::int64_t>(0));

  const std::string document = "<ReleaseData><MedProd id='301' value='1' expires='5'>\n</MedProd>\n</ReleaseData>";
  // The values go by position, not by name, so their order is the contract with the ERP. Two
  // neighbours of one kind, such as the start and end times, could be swapped without an error.
  std::vector<OdbcParameter> parameters = {
      OdbcParameter::Integer(std::nullopt), OdbcParameter::Integer(7),          OdbcParameter::Integer(77),
      OdbcParameter::Text("doc.pdf", 300),  OdbcParameter::Text("K-7", 100),    OdbcParameter::Integer(1),
      OdbcParameter::Integer(0),            OdbcParameter::Text("Müller", 100), OdbcParameter::Text("20140305 10:20:30", 40),
      OdbcParameter::Text("20140305 11:00:00", 40), OdbcParameter::Text("", 40), OdbcParameter::Integer(9),
      OdbcParameter::Text("20140305 09:00:00", 40), OdbcParameter::Text(document, 65536)};
  EXPECT_TRUE(WriteReleaseData(session, std::move(parameters)));
  // There is no WHERE, so this holds only while za.process has a single row. The release report
  // test below adds another and selects its row by KELOID.
  EXPECT_EQ(Read("SELECT CONCAT(PROCID, '/', GERTID, '/', USR, '/', START) FROM za.process"),
            "7/77/Müller/20140305 10:20:30");
  // The comparison runs in the server, so quotes are doubled for SQL and "\\n" reaches it as the
  // escape for a line break. The answer 1 means equal.
  EXPECT_EQ(Read("SELECT RELEASEDATA = '" + std::string("<ReleaseData><MedProd id=''301'' value=''1'' expires=''5''>\\n"
                                                        "</MedProd>\\n</ReleaseData>") + "' FROM za.process"),
            "1");
  EXPECT_EQ(log.lines.back().first, "Writing release data to Rovu DB");
}

// 1045 is the server's code for access denied. A refused login gives a single line of the
// connection kind, and the password that was tried must not appear in it.
TEST_F(ErpJobsTest, AWrongPasswordIsOneConnectionLine) {
  Lines log;
  ErpSession session(kTimeoutSeconds, log.sink());
  EXPECT_FALSE(session.Open(Account("wrong")));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].second, ErpFault::kConnection);
  EXPECT_EQ(log.lines[0].first.find("Database Exception -> Error Code:1045 Error Message: "), 0u) << log.lines[0].first;
  EXPECT_EQ(log.lines[0].first.find("wrong"), std::string::npos);
}

// The jobs go through the worker, as the controller runs them: the job's
// fetch, or none, once the worker ran it.
std::optional<InstrumentFetch> RunFetch(CErpWorker& worker, const ErpAccount& account, const std::string& command) {
    // The promise is shared by this function and the job on the worker's thread. Waiting for it
    // also orders the threads: what the job logged before set_value can be read here after get().
    auto done = std::make_shared<std::promise<std::optional<InstrumentFetch>>>();
    std::future<std::optional<InstrumentFetch>> result = done->get_future();
  const bool queued = worker.Push([done, account, command](ErpSession& session) {
    // Each job opens the session first, which lets a job after a lost connection connect again. An
    // empty result stands for a failed Open as well as for a failed fetch.
    done->set_value(session.Open(account) ? FetchInstruments(session, command, 0, 1) : std::nullopt);
  });
  EXPECT_TRUE(queued);
  EXPECT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  return result.get();
}

// 12 holds 40, 40 holds 41, and 41 holds 40 again. The list asks for 12, 40, 12 and 50, yet each
// appears once: 40 and 41 side by side inside the element of 12, then 50 by itself. The NULL id
// and durability of 50 are written as 0.
TEST_F(ErpJobsTest, TheReleaseReportCarriesEachInstrumentOnceWithItsContents) {
  kelo::sys::testing::TempFolder folder("kelo_erp_release");
  kelo::sqlite::Database database;
  ASSERT_TRUE(database.OpenKeyed((folder / "set.db").string(), "").ok());
  ASSERT_TRUE(data::ApplySchema(database, "MastData.db").ok());
  ASSERT_TRUE(database
                  .Run("INSERT INTO tblInstruments(InstrID, fkRovuInstID, InstrDurability, InstrHasChildren) VALUES"
                       " (12, 301, 5, 1), (40, 302, 0, 1), (41, 303, 2, 0), (50, NULL, NULL, 0);"
                       "INSERT INTO tblInstrContains(fkInstrParent, fkInstrChild) VALUES (12, 40), (40, 41), (41, 40);")
                  .ok());
  // The expected digits come from the Code128 class itself, so this checks which pair is encoded,
  // 7 and the instrument, and not the encoder.
  auto digits = [](std::uint32_t instrument) {
    Code128 code;
    code.MakePair('C', 7, instrument);
    return std::string(code.digit_text());
  };
  Lines log;
  const std::string document = ReleaseDocument(&database, 7, {12, 40, 12, 50}, log.sink());
  EXPECT_EQ(document, "<ReleaseData><MedProd id='301' value='" + digits(12) + "' expires='5'>\n<MedProd id='302' value='" +
                          digits(40) + "' expires='0' />\n<MedProd id='303' value='" + digits(41) +
                          "' expires='2' />\n</MedProd><MedProd id='0' value='" + digits(50) +
                          "' expires='0' />\n</ReleaseData>");
  // Without a database the document is an empty ReleaseData element, and no fault is logged.
  EXPECT_EQ(ReleaseDocument(nullptr, 7, {12}, log.sink()), "<ReleaseData></ReleaseData>");
  EXPECT_EQ(log.faults(), 0u);

  ReleaseReport report;
  report.process_id = "7";
  report.erp_device_id = 77;
  // The PDF is stored with the path the share gives it: the part from "Records" on is kept and put
  // behind the record folder, so D:\Data\Records\Dev1\x.pdf becomes
  // \\nas\share\Records\Dev1\x.pdf.
  report.record_folder = "\\\\nas\\share";
  report.pdf_file = "D:\\Data\\Records\\Dev1\\x.pdf";
  report.kelo_id = "K-99";
  report.outcome = "1";
  report.clearing = "1";
  report.user = "Müller";
  // The times lose their dashes on the way to the ERP: 2014-03-05 10:20:30 arrives as 20140305
  // 10:20:30. A fraction, as in the creation time below, is kept.
  report.start = "2014-03-05 10:20:30";
  report.end = "2014-03-05 11:00:00";
  report.cycle_id = "815";
  report.created = "2014-03-05 09:00:00.000";
  report.document = document;
  ErpSession session(kTimeoutSeconds, log.sink());
  ASSERT_TRUE(session.Open(Account()));
  ASSERT_TRUE(WriteReleaseData(session, ReleaseReportParameters(report)));
  // The client prints a backslash escaped.
  EXPECT_EQ(Read("SELECT CONCAT_WS('|', IFNULL(P1, 'null'), PROCID, GERTID, REPLACE(DOC, '\\\\', '/'), USR, START,"
                 " END, CYCLE, CREATED) FROM za.process WHERE KELOID = 'K-99'"),
            "null|7|77|//nas/share/Records/Dev1/x.pdf|Müller|20140305 10:20:30|20140305 11:00:00|815|"
            "20140305 09:00:00.000");
  std::string hex;
  // Spells the document as the server's HEX does, two capital digits a byte: "<" is 0x3C and gives
  // "3C". The char must be unsigned, or a byte above 0x7F could shift to a negative index.
  for (const unsigned char c : document) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0x0F];
  }
  EXPECT_EQ(Read("SELECT HEX(RELEASEDATA) FROM za.process WHERE KELOID = 'K-99'"), hex);
}

// The loop of the controller as the link sees it: posted calls run when the
// test pumps, request 224 goes straight back to the link.
class LinkLoop {
 public:
  // Both schemas go into one database file. If a step fails, opened_ stays false and the database
  // hook hands out null.
  LinkLoop() : folder_("kelo_erp_link") {
    opened_ = database_.OpenKeyed((folder_ / "set.db").string(), "").ok() &&
              data::ApplySchema(database_, "MastData.db").ok() && data::ApplySchema(database_, "SysData.db").ok();
  }
  ErpLinkHooks Hooks() {
    ErpLinkHooks hooks;
    // Calls may be posted from the worker's thread while the test pumps, so the queue is changed
    // under the lock only.
    hooks.post = [this](std::function<void()> call) {
      kelo::MutexLock held(lock_);
      posted_.push_back(std::move(call));
    };
    hooks.log = [this](const std::string& line, ErpFault fault) { lines_.emplace_back(line, fault); };
    // Needs link_, which can be set only after the link was built from these hooks. A test must
    // therefore set it before it starts a job.
    hooks.queue_instrument_update = [this](const std::string& key) { results_.push_back(link_->UpdateInstruments(key)); };
    hooks.database = [this]() -> const kelo::sqlite::Database* { return opened_ ? &database_ : nullptr; };
    return hooks;
  }
  // Runs posted calls until the condition holds; false after 30 s.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The queue is swapped out under the lock and run without it, so a call may post another one
      // without meeting the held lock or changing the vector being walked. New calls wait for the
      // next round.
      std::vector<std::function<void()>> calls;
      {
        kelo::MutexLock held(lock_);
        calls.swap(posted_);
      }
      for (auto& call : calls) call();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // Gives rows as text, values split by "," and each row ended by ";", the last comma being
  // replaced. Two rows of two columns read "1,a;2,b;". No rows, or a statement that cannot be
  // prepared, give an empty text.
  std::string Rows(const std::string& sql) const {
    std::optional<kelo::sqlite::Statement> read = database_.Prepare(sql);
    std::string text;
    while (read && read->Step() == kelo::sqlite::Statement::StepResult::kRow) {
      for (int column = 0; column < read->ColumnCount(); ++column) text += read->ColumnText(column) + ",";
      text.back() = ';';
    }
    return text;
  }

  // Declared before the database and so destroyed after it: the database is closed before its
  // folder goes.
  kelo::sys::testing::TempFolder folder_;
  kelo::sqlite::Database database_;
  bool opened_ = false;
  ErpLink* link_ = nullptr;
  kelo::Mutex lock_;
  std::vector<std::function<void()>> posted_ KELO_GUARDED_BY(lock_);
  std::vector<std::pair<std::string, ErpFault>> lines_;
  std::vector<int> results_;
};

TEST_F(ErpJobsTest, TheLinkRunsTheChainFromNewInstrumentsToNewDevices) {
  ASSERT_EQ(server_->RunAsRoot("INSERT INTO za.inst VALUES (70, 1, 'Pinzette', 0, 1, 'P-70', 'H', 'L', 'I', NULL),"
                               " (71, 1, 'Klemme', 0, 1, '', 'H', 'L', 'I', NULL);")
                .status,
            0);
  LinkLoop loop;
  ASSERT_TRUE(loop.opened_);
  ASSERT_TRUE(loop.database_.Execute("INSERT INTO tblDevices(DevID, DevName, DevDeleted, fkRovuGertID) VALUES"
                                     " (8, 'Neuer Sterilisator', 0, 0);"));
  // The hooks point into the loop, so the link is declared after it and destroyed first.
  ErpLink link(loop.Hooks(), kTimeoutSeconds);
  loop.link_ = &link;
  // 60 is the highest instrument id already taken and 1000 the device counter. The older ERP rows
  // 17 and 30 are thus left out, 70 and 71 are fetched, and the new device gets KELO-1001.
  // OdbcValue braces the password where needed, so that no character in it ends the value early.
  link.Configure(true, std::string("DSN=") + testing::kDataSource + ";Uid=" + odbc::testing::kUser +
                           ";Pwd=" + odbc::OdbcValue(odbc::testing::kPassword), 60, 1000);
  ASSERT_TRUE(link.Start());
  link.RunJob("RovuSyncInst", false);
  // The device's ERP id is awaited because it comes at the end of the chain. The condition is
  // checked only between rounds, so the call that stored the id has finished before the checks
  // below.
  ASSERT_TRUE(loop.PumpUntil([&] { return loop.Rows("SELECT fkRovuGertID FROM tblDevices WHERE DevID = 8") != "0;"; }));
  EXPECT_EQ(loop.Rows("SELECT fkRovuInstID, InstrName, InstrHasSerial FROM tblInstruments ORDER BY fkRovuInstID"),
            "70,Pinzette,1;71,Klemme,0;");
  EXPECT_EQ(loop.Rows("SELECT fkRovuGertInvNr FROM tblDevices WHERE DevID = 8"), "KELO-1001;");
  EXPECT_EQ(loop.Rows("SELECT MaxID FROM tblRovuInstMaxID"), "71;");
  EXPECT_EQ(loop.Rows("SELECT MaxID FROM tblRovuGertMaxID"), "1001;");
  EXPECT_EQ(loop.Rows("SELECT COUNT(*) FROM tblUpdateExch"), "2;");
  EXPECT_EQ(loop.results_, (std::vector<int>{0, 0}));
  EXPECT_EQ(Read("SELECT NAME FROM za.gert WHERE KELOID = 8"), "Neuer Sterilisator");
  for (const auto& line : loop.lines_) EXPECT_EQ(line.second, ErpFault::kNone) << line.first;
}

TEST_F(ErpJobsTest, TheLinkResetsANotifiedChargeAndTellsWhatIsMissing) {
  ASSERT_EQ(server_->RunAsRoot("INSERT INTO za.chrs VALUES (8, '90');").status, 0);
  LinkLoop loop;
  ASSERT_TRUE(loop.database_.Run("INSERT INTO tblInstruments(InstrID, fkInstrStatID) VALUES (90, 4), (91, 4), (92, 4),"
                                 " (93, 4); INSERT INTO tblInstrContains(fkInstrParent, fkInstrChild) VALUES (90, 91),"
                                 " (90, 92), (90, 93);")
                  .ok());
  ErpLink link(loop.Hooks(), kTimeoutSeconds);
  loop.link_ = &link;
  // With no account the job is refused at once. The three lines are there without Start and
  // without pumping, and the same link can be configured again afterwards.
  link.Configure(true, "", 0, 0);
  link.RunJob("RovuSyncInst", false);
  ASSERT_EQ(loop.lines_.size(), 3u);
  EXPECT_EQ(loop.lines_[1].first, "or Rovu connection not enabled!");
  link.Configure(true, std::string("DSN=") + testing::kDataSource + ";Uid=" + odbc::testing::kUser +
                           ";Pwd=" + odbc::OdbcValue(odbc::testing::kPassword) + ";", 0, 0);
  ASSERT_TRUE(link.Start());
  // Charge 8 leads to instrument 90 in the ERP. Locally 90 and the three instruments it holds go
  // from status 4 to 1, with a single row in tblUpdateExch for all four.
  link.OnChargeNotice("CHRSID:8");
  ASSERT_TRUE(loop.PumpUntil([&] { return loop.Rows("SELECT COUNT(*) FROM tblUpdateExch") == "1;"; }));
  EXPECT_EQ(loop.Rows("SELECT InstrID, fkInstrStatID FROM tblInstruments ORDER BY InstrID"), "90,1;91,1;92,1;93,1;");
  // Cleared so that the wait below can end only on a line of the second notice. The ERP has no
  // charge 404, and the lookup's 0 ends in the error line.
  loop.lines_.clear();
  link.OnChargeNotice("CHRSID:404");
  ASSERT_TRUE(loop.PumpUntil([&] { return !loop.lines_.empty() && loop.lines_.back().first.rfind("Error:", 0) == 0; }));
  EXPECT_EQ(loop.lines_.back().first, "Error: invalid batch number in patient assignment");
}

TEST_F(ErpJobsTest, ZyAProcedureThatNeverReturnsIsCutAtTheTimeOut) {
  Lines log;
  auto worker = MakeManaged<CErpWorker>(kTimeoutSeconds, log.sink());
  ASSERT_TRUE(worker->Start(THREAD_PRIORITY_NORMAL));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(RunFetch(*worker, Account(), "INSTID::999"), std::nullopt);
  // The three seconds of the time-out plus five for connecting and thread start. The next fetch on
  // the same worker shows that the cut ended the job and not the worker.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(kTimeoutSeconds + 5));
  EXPECT_TRUE(RunFetch(*worker, Account(), "INSTID::17").has_value());
  worker->Stop();
  EXPECT_EQ(log.faults(), 1u);
}

// Last: the server is stopped here and started again.
TEST_F(ErpJobsTest, ZzALostServerIsOneLineAndTheNextJobAfterItsRestartConnects) {
  // An instrument to fetch, also when the case runs alone.
  ASSERT_EQ(server_->RunAsRoot("INSERT IGNORE INTO za.inst VALUES (17, 3, 'Schere', 0, 2, '', 'H', 'L', 'I', NULL);")
                .status,
            0);
  Lines log;
  auto worker = MakeManaged<CErpWorker>(kTimeoutSeconds, log.sink());
  ASSERT_TRUE(worker->Start(THREAD_PRIORITY_NORMAL));
  // This fetch leaves the worker with a session that has been connected, so the stop below hits a
  // connection in use and not a first attempt.
  ASSERT_TRUE(RunFetch(*worker, Account(), "RovuSyncInstUpdate").has_value());
  server_->Stop();
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(RunFetch(*worker, Account(), "RovuSyncInstUpdate"), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(kTimeoutSeconds + 5));
  EXPECT_EQ(log.faults(), 1u);
  ASSERT_TRUE(server_->Restart());
  const std::optional<InstrumentFetch> again = RunFetch(*worker, Account(), "RovuSyncInstUpdate");
  ASSERT_TRUE(again.has_value());
  EXPECT_GT(again->datasets.Count(), 0u);
  EXPECT_EQ(log.faults(), 1u);
  // The last line shows that the job after the restart made a new connection by itself, with the
  // same worker; the fault count is still the one from the lost server.
  EXPECT_EQ(log.lines.back().first, "Success: --> Connected to Rovu DB");
  worker->Stop();
}

}  // namespace
}  // namespace kelo::controller::erp
