// The ERP link in the running controller, against a MariaDB of the test's
// own: the ERP's raw requests over the socket, the release report of a
// stored release, and a loop that answers while an ERP call hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "programs/kelocontroller/assign/testing/release_fixture.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/wire/client_check.h"
#include "programs/kelocontroller/core/controller.h"
#include "programs/kelocontroller/core/controller_server.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/service/server_settings.h"
#include "programs/kelocontroller/core/testing/controller_scripts.h"
#include "programs/kelocontroller/core/testing/fixture_set.h"
#include "kits/companion/testing/loop_runner.h"
#include "kits/companion/data/schema.h"
#include "kits/companion/erp/testing/erp_schema.h"
#include "kits/companion/odbc/odbc_connection.h"
#include "kits/companion/odbc/testing/maria_server.h"
#include "engines/internet/testing/service_process.h"
#include "engines/internet/testing/test_certificate.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using testing::ControllerTestingScript;
using testing::PythonPeer;

// "ROVU_OK" in UTF-16 little-endian with its zero, as the ERP reads it.
constexpr char kRovuOk[] = "52004f00560055005f004f004b000000";
// The client key: 32 bytes 0xaa.
const std::string kKeyHex(2 * kClientKeyLength, 'a');

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa". Matching is by bare substring, so callers that count a number in a log line
// include the text on both sides of it.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// One MariaDB server serves the whole suite, while each test gets its own data folder, set and
// controller. Rows in the ERP's tables therefore outlive a test, which is why the tests use
// different charges, insert with IGNORE and empty the table they later list whole.
class ErpControllerTest : public ::testing::Test {
 protected:
  // Nothing is asserted here. A server that did not start keeps its own problem text and a failed
  // schema goes into problem_; SetUp turns either into a failure of each test instead of letting
  // it run against a half-made database.
  static void SetUpTestSuite() {
    maria_ = std::make_unique<odbc::testing::MariaServer>();
    if (!maria_->problem().empty()) return;
    maria_->AddDataSource(erp::testing::kDataSource, "za");
    const auto made = maria_->RunAsRoot(erp::testing::kErpSchema);
    if (made.status != 0) problem_ = made.output;
  }
  static void TearDownTestSuite() { maria_.reset(); }

  void SetUp() override {
    ASSERT_EQ(maria_->problem(), "");
    ASSERT_EQ(problem_, "");
    {
      // The inner block ends this handle's life before FixtureSet opens the same file further
      // down. All four schemas go into the one set.db.
      kelo::sqlite::Database set;
      ASSERT_TRUE(set.OpenKeyed((data_ / "set.db").string(), "").ok());
      for (const char* file : {"ProcData.db", "MastData.db", "SysData.db", "PatData.db"})
        ASSERT_TRUE(data::ApplySchema(set, file).ok()) << file;
    }
    testing::WriteLoopbackSettings(data_.path());
    // Opened for appending, so the settings just written by WriteLoopbackSettings stay. The stream
    // is a temporary and is flushed and closed at the end of the statement, before the controller
    // reads the file. The literal puts two backslashes after "E:" into the file, yet the report is
    // expected to carry one, as E:/Archive once its separators are replaced.
    std::ofstream(data_ / "conf" / "server.ini", std::ios::app)
        << "[ROVU]\r\nENABLED=1\r\n[RECORDFOLDER]\r\nUNC=E:\\\\Archive\r\n";
    // A semicolon ends a value in an ODBC connection string, so the password passes through
    // OdbcValue rather than being pasted in as it is.
    const std::string account = std::string("DSN=") + erp::testing::kDataSource + ";Uid=" + odbc::testing::kUser +
                                ";Pwd=" + odbc::OdbcValue(odbc::testing::kPassword) + ";";
    const std::filesystem::path side_file = data_ / "conf" / "RovuConnParam";
    std::ofstream(side_file, std::ios::binary)
        << kelo::text::Utf16ToUtf8(ScrambleText(kelo::text::Utf8ToUtf16(account), DefaultKey()));
    // permissions() replaces the mode by default, so the group's and others' bits are dropped and
    // only the owner can read or write the account.
    std::filesystem::permissions(side_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The options below take a bare pointer to this object, so it has to exist before the
    // controller is built and must outlive it.
    set_ = std::make_unique<testing::FixtureSet>(data_ / "set.db");
    ControllerOptions options;
    options.data_path = data_.path();
    options.database = set_.get();
    options.client_key = Bytes(kClientKeyLength, 0xaa);
    options.job_folder = data_ / "jobs";
    controller_ = std::make_unique<CController>(options, ui_);
    controller_->Start();
    // With the link off, no ERP work would happen and the tests would only run into their waits'
    // time limits; this stops them at the cause.
    ASSERT_NE(controller_->settings().rovu_active, 0);
  }
  // The controller goes first because it was given a bare pointer to the set. Swapping the two
  // lines would leave it holding a dangling pointer while it shuts down.
  void TearDown() override {
    controller_.reset();
    set_.reset();
  }

  // The controller answers on the loop that this thread pumps, so the peer has to be waited for
  // inside RunUntil; a plain wait for the process would leave its requests unanswered. The checks
  // are EXPECT because ASSERT cannot be used in a function that returns a value.
  std::map<std::string, std::string> RunScenario(const std::string& scenario) {
    const std::string result = (data_ / ("result_" + scenario)).string();
    PythonPeer peer({ControllerTestingScript("client_peer.py"), result, scenario,
                     std::to_string(controller_->server().tcp_port()), "0", kKeyHex});
    EXPECT_TRUE(loop_.RunUntil([&] { return peer.Ended(); }, std::chrono::seconds(120))) << scenario;
    EXPECT_EQ(peer.ExitCode(), 0) << scenario;
    return testing::ReadPeerResults(result);
  }

  // The controller's own set, as its loop sees it.
  std::string Rows(const std::string& sql) const {
    // Each column is followed by a comma and the row's last comma then becomes a semicolon, so a
    // row of 7 and "x" reads "7,x;". No rows give an empty text, and so does a statement that
    // cannot be prepared.
    std::optional<kelo::sqlite::Statement> read = set_->connection()->Prepare(sql);
    std::string text;
    while (read && read->Step() == kelo::sqlite::Statement::StepResult::kRow) {
      for (int column = 0; column < read->ColumnCount(); ++column) text += read->ColumnText(column) + ",";
      text.back() = ';';
    }
    return text;
  }
  // A failing ASSERT leaves only this helper; the calling test goes on after the failure is
  // recorded.
  void Run(const std::string& sql) const { ASSERT_TRUE(set_->connection()->Run(sql).ok()) << sql; }

  // One value of the ERP's tables as its own client prints it.
  static std::string Erp(const std::string& query) {
    // The query becomes a scalar subquery: it must give one column, no row reads as "NULL", and
    // more than one row is an SQL error. The markers are searched from the end, so an echo of the
    // statement ahead of the value is passed over. An error comes back as "failed: " and the
    // client's output, which matches no expected value and explains itself in the failure message.
    const auto read = maria_->RunAsRoot("SELECT CONCAT('[[[', IFNULL((" + query + "), 'NULL'), ']]]');");
    const std::size_t begin = read.output.rfind("[[[");
    const std::size_t end = read.output.rfind("]]]");
    if (read.status != 0 || begin == std::string::npos || end < begin) return "failed: " + read.output;
    return read.output.substr(begin + 3, end - begin - 3);
  }
  static void ErpRun(const std::string& sql) { ASSERT_EQ(maria_->RunAsRoot(sql).status, 0) << sql; }

  std::string Log() const { return testing::ReadFile(controller_->log_path().string()); }

  // Process 12 of device DEV-A (the ERP's 77) with set 10 holding 20, and
  // its release job under the charge queued.
  void StoreRelease(const std::string& charge) {
    // Instrument 10 contains 20, so the report nests 302 inside 301 with their durabilities 30 and
    // 0. Instrument 50 has neither an ERP id nor a durability, and the report is expected to show
    // both as 0. The process starts with the charge 'none', so a stored release can be told by the
    // new value.
    Run("INSERT INTO tblUser(UserID, UserName, UserFirstName) VALUES (1, 'Müller', 'Anna');"
        "INSERT INTO tblDevices(DevID, DevKeloID, DevDeleted, fkRovuGertID) VALUES (3, 'DEV-A', 0, 77);"
        "INSERT INTO tblInstruments(InstrID, fkRovuInstID, InstrDurability, InstrHasChildren) VALUES (10, 301, 30, 1),"
        " (20, 302, 0, 0), (50, NULL, NULL, 0);"
        "INSERT INTO tblInstrContains(fkInstrParent, fkInstrChild) VALUES (10, 20);"
        "INSERT INTO tblProcess(ProcID, ProcKeloID) VALUES (12, 'none');");
    // This only queues the job. The set's rows and the ERP's report appear while the caller goes
    // on pumping the loop.
    controller_->QueueRequest(kStoreReleaseJob,
                              kelo::text::Utf8ToUtf16(assign::testing::ReleaseJobText({{"ProcKeloID", charge}})));
  }
  // The report's values but its document as the ERP holds them.
  static std::string ReportQuery(const std::string& charge) {
    // CONCAT_WS leaves out NULL arguments, which would shift the later values, so P1, expected to
    // be NULL, is spelled out as 'null'. The four backslashes reach SQL as two, which it reads as
    // a single one, and the path can be compared with forward slashes.
    return "SELECT CONCAT_WS('|', IFNULL(P1, 'null'), PROCID, GERTID, REPLACE(DOC, '\\\\', '/'), KELOID, OUTCOME, "
           "CLEARING, USR, START, END, EMPTY, CYCLE, CREATED) FROM za.process WHERE KELOID = '" + charge + "'";
  }

  static inline std::unique_ptr<odbc::testing::MariaServer> maria_;
  static inline std::string problem_;
  testing::LoopRunner loop_;
  kelo::sys::testing::TempFolder data_{"controller_erp_link"};
  std::unique_ptr<testing::FixtureSet> set_;
  testing::QuietUi ui_;
  std::unique_ptr<CController> controller_;
};

TEST_F(ErpControllerTest, ErpRequestsAreAnsweredClosedAndActedOnOnlyAfterTheClientCheck) {
  // The table of asked notices is emptied because the test later lists it whole, without DISTINCT,
  // so a notice asked twice would show up twice. The charge rows tie notice 8000 to instrument 90,
  // 17 to 91, 8002 to 92, 8009 to 93 and 8003 to 94.
  ErpRun("DELETE FROM za.asked; INSERT IGNORE INTO za.inst VALUES (17, 3, 'Schere nach Müller', 0, 2, '', 'H', 'L',"
         " 'I', NULL), (18, 3, 'Klemme', 0, 2, '', 'H', 'L', 'I', NULL);"
         " INSERT IGNORE INTO za.chrs VALUES (8000, '90'), (17, '91'), (8002, '92'), (8009, '93'), (8003, '94');");
  // All five start in state 4, so state 1 later shows which notices were acted on. Instrument 93
  // has to keep its 4.
  Run("INSERT INTO tblInstruments(InstrID, fkInstrStatID) VALUES (90, 4), (91, 4), (92, 4), (93, 4), (94, 4)");
  const std::map<std::string, std::string> out = RunScenario("erp_requests");
  // "DENIED", framed, and no charge asked for.
  EXPECT_EQ(out.at("unchecked"), "440045004e004900450044000000");
  EXPECT_EQ(out.at("unchecked_closed"), "True");
  for (const char* name : {"charge", "both", "neither", "long"}) {
    EXPECT_EQ(out.at(name), kRovuOk) << name;
    EXPECT_EQ(out.at(std::string(name) + "_closed"), "True") << name;
  }
  // Unlike the four connections above, which are closed after their reply, this one stays open and
  // still obtains a version.
  EXPECT_EQ(out.at("silent_closed"), "False");
  EXPECT_NE(out.at("silent_version"), "");

  // The replies came before the ERP work was necessarily done, so the loop is pumped on until all
  // the expected rows are there. The checks that 93 and 18 were left alone follow this wait, since
  // before it they could hold merely because nothing had run yet.
  ASSERT_TRUE(loop_.RunUntil([&] {
    return Rows("SELECT InstrID FROM tblInstruments WHERE fkInstrStatID = 1 ORDER BY InstrID") == "90;91;92;94;" &&
           Rows("SELECT COUNT(*) FROM tblInstruments WHERE fkRovuInstID = 17") == "1;";
  })) << Log();
  // Each notice asked once; the unchecked one and the one past the zero never.
  EXPECT_EQ(Erp("SELECT GROUP_CONCAT(CHRSID ORDER BY CHRSID) FROM za.asked"), "17,8000,8002,8003");
  EXPECT_EQ(Rows("SELECT InstrName FROM tblInstruments WHERE fkRovuInstID = 17"), "Schere nach Müller;");
  EXPECT_EQ(Rows("SELECT fkInstrStatID FROM tblInstruments WHERE InstrID = 93"), "4;");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblInstruments WHERE fkRovuInstID = 18"), "0;");
  const std::string log = Log();
  // The words ahead of the number keep a longer one out: "111 bytes received." contains "11 bytes
  // received." but not "Rovu Request: 11".
  EXPECT_EQ(Count(log, "Rovu Request: 11 bytes received."), 2u);
  EXPECT_EQ(Count(log, "Rovu Request: 12 bytes received."), 1u);
  EXPECT_EQ(Count(log, "Refused request 234"), 1u);
  // The long request's text is what one read took, at most 8192 bytes.
  const std::regex received("Rovu Request: (\\d+) bytes received\\.");
  // The iterator refers to the text and the expression rather than owning them, so both are named
  // variables here; a temporary from Log() would be gone after the first step. The counts above
  // prove at least three matching lines, so the loop cannot pass by finding none.
  for (auto line = std::sregex_iterator(log.begin(), log.end(), received); line != std::sregex_iterator(); ++line)
    EXPECT_LE(std::stoul((*line)[1]), 8192u);
}

// The bar-code digits of an instrument in process 12.
std::string Digits(std::uint32_t instrument) {
  Code128 code;
  code.MakePair('C', 12, instrument);
  // The digits are copied into a string of their own because the code object ends with this
  // function.
  return std::string(code.digit_text());
}

TEST_F(ErpControllerTest, AStoredReleaseIsReportedWithItsSterileProducts) {
  StoreRelease("B204718");
  const std::string query = ReportQuery("B204718");
  // rfind from position 0 tests for a prefix: P1 null, process 12, device 77. A missing row reads
  // "NULL" and two rows for the charge give an error text, so the wait ends only with exactly one
  // report.
  ASSERT_TRUE(loop_.RunUntil([&] { return Erp(query).rfind("null|12|77|", 0) == 0; })) << Erp(query) << "\n" << Log();
  // The two bars before 815 enclose an empty EMPTY column; a NULL there would have vanished
  // together with its bar. The blanks round the user's names belong to the expected value.
  EXPECT_EQ(Erp(query), "null|12|77|E:/Archive/Records/Dev1/x.pdf|B204718|1|1|  Müller,  Anna |20260130 08:00:00|"
                        "20260130 09:10:11||815|20260130 08:00:00.000");
  // The set holds both of its instruments; the template is one of its own.
  EXPECT_EQ(Erp("SELECT REPLACE(RELEASEDATA, '\\n', '|') FROM za.process WHERE KELOID = 'B204718'"),
            "<ReleaseData><MedProd id='301' value='" + Digits(10) + "' expires='30'>|<MedProd id='302' value='" +
                Digits(20) + "' expires='0' />|</MedProd><MedProd id='0' value='" + Digits(50) +
                "' expires='0' />|</ReleaseData>");
  EXPECT_EQ(Rows("SELECT ProcStart, fkProcPersID FROM tblProcess WHERE ProcID = 12"), "2026-01-30 08:00:00,1;");
  // The mask joins the bits 0x80000000, 0x40000000 and 0x00000008, and all three must be clear.
  // The test of the hanging call expects the first of them to be set.
  EXPECT_EQ(controller_->status() & 0xC0000008u, 0u) << Log();
}

TEST_F(ErpControllerTest, AHangingErpCallLeavesTheLoopAnsweringAndTheStoreWritingAndEndsAtItsTimeOut) {
  const std::string result = (data_ / "result_erp_slow").string();
  // The peer is started directly and not through RunScenario, which would return only after it
  // ended; here the release has to be stored while the peer's slow request is still under way.
  PythonPeer peer({ControllerTestingScript("client_peer.py"), result, "erp_slow",
                   std::to_string(controller_->server().tcp_port()), "0", kKeyHex});
  // The log line shows that the slow request has reached the controller. Storing the release
  // before it could put the report ahead of the hanging call, and nothing would be left to wait
  // behind it.
  ASSERT_TRUE(loop_.RunUntil([&] { return Count(Log(), "INSTID::999") == 1; })) << Log();
  StoreRelease("C-SLOW");
  ASSERT_TRUE(loop_.RunUntil([&] { return peer.Ended(); }));
  EXPECT_EQ(peer.ExitCode(), 0);
  const std::map<std::string, std::string> out = testing::ReadPeerResults(result);
  EXPECT_EQ(out.at("slow"), kRovuOk);
  EXPECT_EQ(out.at("version"), "1.6.60");
  EXPECT_LT(std::stod(out.at("slowest")), 1.0);
  // Stored while the ERP still sleeps; its report waits behind the call.
  EXPECT_EQ(Rows("SELECT ProcKeloID FROM tblProcess WHERE ProcID = 12"), "C-SLOW;");
  // Both conditions are needed: the exception shows that the hanging call was given up, the row
  // that the report queued behind it still went out afterwards.
  ASSERT_TRUE(loop_.RunUntil([&] {
    return Count(Log(), "Database Exception") > 0 && Erp(ReportQuery("C-SLOW")).rfind("null|12|77|", 0) == 0;
  }))
      << Erp(ReportQuery("C-SLOW")) << "\n" << Log();
  // Exactly one exception means that the late report added none of its own, and the status bit
  // stays set although that report succeeded.
  EXPECT_EQ(Count(Log(), "Database Exception"), 1u) << Log();
  EXPECT_NE(controller_->status() & 0x80000000u, 0u);
}

namespace fs = std::filesystem;

constexpr char kPdfBytes[] = "%PDF-1.7\n\0\x01\xff signed";
// The length is given because the bytes contain a zero: built from the pointer alone, the string
// would stop after the 9 bytes of the first line. All 19 are wanted, and sizeof counts the closing
// zero, hence the minus one.
const std::string kPdf(kPdfBytes, sizeof kPdfBytes - 1);
constexpr char kPortalPassword[] = "portal-pw-never-logged";
constexpr char kApiKey[] = "4711000011112222";

void WriteSideFile(const fs::path& file, const std::string& text, std::u16string_view key) {
  std::ofstream(file, std::ios::binary) << kelo::text::Utf16ToUtf8(ScrambleText(kelo::text::Utf8ToUtf16(text), key));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

// A controller in web-portal mode whose web service is the HTTPS stand-in
// on loopback, with a test CA.
class PortalDownloadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    service_folder_ = std::make_unique<kelo::sys::testing::TempFolder>("kelo_portal_service");
    const fs::path dir = service_folder_->path();
    // A proxy named in one of these variables could draw the loopback requests away from the test
    // service. They are removed for the whole test process.
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      ::unsetenv(name);
    for (const char* id : {"12", "13"}) std::ofstream(dir / id, std::ios::binary) << kPdf;
    ready_ = internet_test::MakeTestCertificate(dir, "good", "IP:127.0.0.1") &&
             service_.Start(dir / "requests.log", {internet_test::CertificatePem(dir, "good", "cert"),
                                                   internet_test::CertificatePem(dir, "good", "key")});
  }
  static void TearDownTestSuite() {
    // The service logs into the folder, so it is stopped before the folder is removed.
    service_.Stop();
    service_folder_.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(ready_);
    testing::WriteLoopbackSettings(data_.path());
    fs::create_directories(gdt_);
    std::ofstream(data_ / "conf" / "server.ini", std::ios::app)
        << "[GDT]\r\nPATH=" << gdt_.string() << "\r\n[WS_INFO]\r\nWS_SYS_USER=portal-user\r\nWS_HOST=127.0.0.1\r\n"
        << "WS_PORT=" << service_.port() << "\r\nWS_CA_FILE="
        << internet_test::CertificatePem(service_folder_->path(), "good", "cert") << "\r\n";
    WriteSideFile(data_ / "conf" / "MyKeloCred", kPortalPassword, CredentialKey());
    WriteSideFile(data_ / "conf" / "MyKeloApiKey", kApiKey, CredentialKey());
    ControllerOptions options;
    options.data_path = data_.path();
    options.web_portal_mode = true;
    options.job_folder = data_ / "jobs";
    controller_ = std::make_unique<CController>(options, ui_);
    controller_->Start();
  }

  std::string Log() const { return testing::ReadFile(controller_->log_path().string()); }

  static inline std::unique_ptr<kelo::sys::testing::TempFolder> service_folder_;
  static inline internet_test::ServiceProcess service_;
  static inline bool ready_ = false;
  testing::LoopRunner loop_;
  kelo::sys::testing::TempFolder data_{"controller_portal"};
  // Built from data_, so it must stay declared after it. The controller is declared last and is
  // thus destroyed first, while its folder and its UI still exist.
  const fs::path gdt_ = data_ / "gdt";
  testing::QuietUi ui_;
  std::unique_ptr<CController> controller_;
};

TEST_F(PortalDownloadTest, APortalExportFetchesEachChargesDocumentOnceBesideItsGdtFile) {
  // The first case names document 12 twice and expects it stored once; the second mixes a document
  // that fails with one that must still be stored. The literals are split after \x1D because a hex
  // escape takes every hex digit that follows, and "\x1D12" would be read as one number.
  const struct {
    const char* entries;
    std::vector<std::string> stored;
    const char* outcome;
    const char* failure;
  } cases[] = {
      {"12#Programm 1\x1D" "12#Sieb\x1D" "13#Schale", {"12", "13"}, "MyKelo document files successfully stored to GDT path:",
       ""},
      // The stand-in answers an unknown document with a text, no PDF.
      {"14#Programm 2\x1D" "13#Schale", {"13"}, "Error storing MyKelo document files to GDT path: 1",
       "Web service 3, id 14: the answer is no PDF document"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    // An emptied folder keeps the first case's 13 from being taken for the second's.
    fs::remove_all(gdt_);
    fs::create_directories(gdt_);
    controller_->QueueRequest(kExportDocuments, kelo::text::Utf8ToUtf16(std::string(c.entries) +
                                                                        "\x02" "Anna\x02M\xC3\xBCller\x02" "7.3.1961"
                                                                        "\x02" "A123\x02" "4711\x02" "2016-05-04 09:08:07"));
    // The log grows over both cases, so a count of one works only because each case ends with a
    // different message.
    ASSERT_TRUE(loop_.RunUntil([&] { return Count(Log(), c.outcome) == 1; })) << Log();
    if (*c.failure != '\0') EXPECT_EQ(Count(Log(), c.failure), 1u);
    std::vector<std::string> pdfs;
    std::size_t gdt_files = 0;
    for (const auto& entry : fs::directory_iterator(gdt_)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".gdt") {
        ++gdt_files;
        continue;
      }
      // "KELO-<stem>_<charge>.pdf", the document whole.
      const std::size_t under = name.rfind('_');
      ASSERT_EQ(name.rfind("KELO-", 0), 0u) << name;
      ASSERT_NE(under, std::string::npos) << name;
      // The charge lies between the last underscore and the ending, and the 5 stands for that
      // underscore and ".pdf". For "KELO-x_12.pdf" the size is 13 and the underscore is at 6,
      // which leaves 13 - 6 - 5 = 2 characters, "12".
      pdfs.push_back(name.substr(under + 1, name.size() - under - 5));
      EXPECT_EQ(testing::ReadFile(entry.path().string()), kPdf) << name;
    }
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(pdfs.begin(), pdfs.end());
    EXPECT_EQ(pdfs, c.stored);
    EXPECT_EQ(gdt_files, 1u);
  }
  const std::string requests = testing::ReadFile((service_folder_->path() / "requests.log").string());
  EXPECT_NE(requests.find("/webservice/download/pdf/12?timezone=Europe%2FBerlin&app=voridezizideda&app_version=1.0.4"
                          "&api_key=4711000011112222"),
            std::string::npos)
      << requests;
  EXPECT_EQ(Count(requests, "/webservice/download/pdf/12?"), 1u);
  // Once for each case: what the first job fetched is not reused by the second. The question mark
  // in the pattern ends the id.
  EXPECT_EQ(Count(requests, "/webservice/download/pdf/13?"), 2u);
  EXPECT_EQ(Count(Log(), kPortalPassword), 0u);
  EXPECT_EQ(Count(Log(), kApiKey), 0u);
}

}  // namespace
}  // namespace kelo::controller
