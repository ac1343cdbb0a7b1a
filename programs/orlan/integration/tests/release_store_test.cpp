/*
 * Runs ReleaseResultStore against a real database server and compares the tables afterwards with
 * expected client output. The fixture starts one server for the suite, and SetUp resets the
 * tables, takes a baseline dump, connects and builds a store with a fixed clock and a recording
 * log. Tests build a result document from ReleaseFields, pass it to Store and then look at the
 * rows and the log. The tests that loop over cases call SetUp again for each case, so one case's
 * rows do not reach the next.
 */
#include "programs/orlan/integration/release_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/orlan/integration/testing/orlandb_server.h"
#include "platform/text/code_page.h"

namespace kelo::orlan {
namespace {

namespace odbc = controller::odbc;

// 2026-01-01 12:00 UTC: the same day in every zone the tests run in.
constexpr std::time_t kToday = 1767268800;

// The defaults make a complete, storable result, so a case names just the field it changes. The
// default user carries stray blanks on purpose: the person must be found in spite of them.
struct ReleaseFields {
  std::string is_update = "0";
  std::string user = " Meier,  Anna ";
  std::string device = "DEV-A";
  std::string proc_start = "03.04.2025 10:11:12";
  std::string program = "Prog 134";
  std::string load = "5";
  std::string created = "2025-04-03 10:30:00";
  std::string instruments =
      "<Instrument InstrID='7' fkInstrParent='0' InstrDurability='0' InstrActProc='12'/>"
      "<Instrument InstrID='8' fkInstrParent='7' InstrDurability='2' InstrActProc='12'/>";
};

// The values are pasted in without escaping, so a field must be valid XML text as it stands;
// instruments is markup and may be empty.
std::u16string ReleaseResult(const ReleaseFields& f) {
  return text::Utf8ToUtf16(
      "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><ReleaseJob><ProcData>"
      "<ProcID>12</ProcID><ProcCreatedTS>" + f.created + "</ProcCreatedTS><User>" + f.user + "</User>"
      "<DevKeloID>" + f.device + "</DevKeloID><LoadID>" + f.load + "</LoadID><ActionState>4</ActionState>"
      "<IsUpdate>" + f.is_update + "</IsUpdate><ProcPDFFile>p.pdf</ProcPDFFile><ProcKeloID>K-1</ProcKeloID>"
      "<ProcOutcome>1</ProcOutcome><ProcClearing>1</ProcClearing><ProcStart>" + f.proc_start + "</ProcStart>"
      "<ProcEnd>03.04.2025 11:00:00</ProcEnd><ProcProgram>" + f.program + "</ProcProgram>"
      "<ProcDeviceCycleID>77</ProcDeviceCycleID></ProcData><InstData>" + f.instruments +
      "</InstData></ReleaseJob></OrlanData>");
}

// What the client of the server shows of the tables a result writes.
constexpr char kDump[] =
    "USE orlandb;"
    "SELECT LoadID, LoadAssignedDevice, fkLoadProcID, LEFT(LoadXMLFile, 110), LoadCreatedTS, fkLoadCreationPersID"
    " FROM tblLoad ORDER BY LoadID;"
    "SELECT fkLoadID, fkInstrID, LoadInstrParent, fkLoadInstrCreationPersID FROM tblLoadInstrument ORDER BY LoadInstrID;"
    "SELECT InstrID, fkInstrStatID, InstrExpiryDate, InstrActProc FROM tblInstruments ORDER BY InstrID;"
    "SELECT ProcKeloID, fkProcClearing, ProcStart, ProcEnd, ProcProgram, fkProcLoadID, fkProcPersID FROM tblProcess;"
    "SELECT UpdTableName, UpdItemID, UpdAction, UpdSource, UpdTarget FROM tblUpdateExch ORDER BY UpdID;";

class ReleaseStoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { database_ = std::make_unique<testing::OrlanDbServer>(); }
  static void TearDownTestSuite() { database_.reset(); }

  // The baseline is taken right after the reset, before a store exists, so a later Dump equal to
  // it means that nothing was left behind. The log lines are not cleared here and add up over
  // repeated calls.
  void SetUp() override {
    ASSERT_EQ(database_->problem(), "");
    ASSERT_TRUE(database_->Reset());
    baseline_ = Dump();
    connection_ = database_->Connect();
    ASSERT_NE(connection_, nullptr);
    store_ = std::make_unique<ReleaseResultStore>(*connection_, [this](int level, const std::string& text) {
      // A line is kept as level, blank and text, such as "1001 Fehler beim Lesen der
      // Chargendaten". The hook runs inside the store's own call, which lets a test act in the
      // middle of Store.
      logged_.push_back(std::to_string(level) + " " + text);
      if (on_log_) on_log_(text);
    });
    // Expiry dates are counted from this clock, so the expected rows do not depend on the day of
    // the run.
    store_->set_clock(kToday);
  }

  static std::string Dump() {
    const auto dumped = database_->server().Admin(kDump);
    // A failed dump returns its error text, so a comparison with expected rows fails and shows the
    // cause.
    return dumped.status == 0 ? dumped.output : "dump failed: " + dumped.output;
  }

  bool Logged(const std::string& text) const {
    for (const std::string& line : logged_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Static because the suite-wide set-up and tear-down have no fixture object to keep it in.
  static inline std::unique_ptr<testing::OrlanDbServer> database_;
  std::string baseline_;
  // Declared before store_, which works on it, so the store is destroyed first.
  std::unique_ptr<odbc::OdbcConnection> connection_;
  std::unique_ptr<ReleaseResultStore> store_;
  std::vector<std::string> logged_;
  std::function<void(const std::string&)> on_log_;
};

// The stored document is expected to go straight from ReleaseJob to InstData, although the result
// sent has ProcData in between.
constexpr char kHead[] = "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><ReleaseJob><InstData>";

TEST_F(ReleaseStoreTest, EachKindOfLoadStoresItsRowsAndChangeNotices) {
  const std::string load_columns = "LoadID\tLoadAssignedDevice\tfkLoadProcID\tLEFT(LoadXMLFile, 110)\tLoadCreatedTS\t"
                                   "fkLoadCreationPersID\n";
  // The loads present after a reset. Load 5 belongs to process 12, the one the result names, and
  // load 6 to process 0.
  const std::string old_loads = "5\t1\t12\t<old/>\t2025-01-01 08:00:00\t1\n6\t1\t0\tNULL\t2025-01-01 08:00:00\t1\n";
  // Cut to 110 characters as Dump reads only that many: kHead takes 88, which leaves 22 of the
  // first instrument's tag.
  const std::string stored_document = (std::string(kHead) + "<Instrument InstrID='7' fkInstrParent='0'").substr(0, 110);
  // Durability is added in days to the clock's date and the day runs to its last second: 0 gives
  // 2026-01-01 23:59:59 and 2 gives 2026-01-03 23:59:59.
  const std::string instruments = "InstrID\tfkInstrStatID\tInstrExpiryDate\tInstrActProc\n"
                                  "7\t4\t2026-01-01 23:59:59\t12\n8\t4\t2026-01-03 23:59:59\t12\n";
  const std::string process = "ProcKeloID\tfkProcClearing\tProcStart\tProcEnd\tProcProgram\tfkProcLoadID\tfkProcPersID\n";
  const std::string exchange = "UpdTableName\tUpdItemID\tUpdAction\tUpdSource\tUpdTarget\n";
  // One notice stands for the whole set of instruments, with item 0 in place of a row's number.
  const std::string instrument_notices =
      "tblLoadInstrument\t0\tINSERT\tIPCSERVER\tORLAN\ntblInstruments\t0\tUPDATE\tIPCSERVER\tORLAN\n";
  struct Case {
    const char* name;
    std::string is_update;
    std::string loads;
    std::string load_instruments;
    std::string load_in_process;
    std::string notices;
  };
  // IsUpdate picks the path. With 0 a new load 7 is added beside 5 and 6. With 1 load 5 is
  // rewritten, its instrument rows are replaced and load 6 is gone. With 2 the loads stay as they
  // are and the instruments are appended to load 5, so instrument 7 is listed there twice.
  const Case cases[] = {
      {"new load", "0", old_loads + "7\t1\t12\t" + stored_document + "\t2025-04-03 10:30:00\t1\n",
       "5\t7\t0\t1\n7\t7\t0\t1\n7\t8\t7\t1\n", "7", "tblLoad\t7\tINSERT\tIPCSERVER\tORLAN\n" + instrument_notices},
      {"changed load", "1", "5\t1\t12\t" + stored_document + "\t2025-01-01 08:00:00\t1\n", "5\t7\t0\t1\n5\t8\t7\t1\n",
       "5", "tblLoad\t5\tUPDATE\tIPCSERVER\tORLAN\ntblLoad\t0\tDELETE\tIPCSERVER\tORLAN\n" + instrument_notices},
      {"no load", "2", old_loads, "5\t7\t0\t1\n5\t7\t0\t1\n5\t8\t7\t1\n", "5", instrument_notices},
  };
  for (const Case& c : cases) {
    // Repeats the reset the framework did before the test, so that every case starts from loads 5
    // and 6.
    SetUp();
    ReleaseFields fields;
    fields.is_update = c.is_update;
    EXPECT_TRUE(store_->Store(ReleaseResult(fields))) << c.name;
    // Comparing the complete dump also catches rows that should not be there, such as an extra
    // notice.
    EXPECT_EQ(Dump(), load_columns + c.loads + "fkLoadID\tfkInstrID\tLoadInstrParent\tfkLoadInstrCreationPersID\n" +
                          c.load_instruments + instruments + process +
                          "K-1\t1\t2025-04-03 10:11:12\t2025-04-03 11:00:00\tProg 134\t" + c.load_in_process + "\t1\n" +
                          exchange + c.notices)
        << c.name;
    // The log shows the user as sent, blanks included, while the rows above hold the number of the
    // person found.
    EXPECT_TRUE(Logged("203 Charge K-1 freigegeben.@ Meier,  Anna ")) << c.name;
  }
}

// The one row each case is about.
TEST_F(ReleaseStoreTest, ValuesThatAreEasyToGetWrong) {
  struct Case {
    const char* name;
    ReleaseFields fields;
    std::string query;
    std::string row;
  };
  // Two expectations need working out. The creation stamp case joins one load, two load
  // instruments and one process without a condition between them, so 1 x 2 x 1 = 2 rows match only
  // if all three stamps are NULL. The quote case compares hex because backslashes are hard to
  // compare in client output: each 5C is one backslash, so three must arrive.
  const Case cases[] = {
      {"no instruments", {.instruments = ""}, "SELECT COUNT(*) FROM tblLoadInstrument WHERE fkLoadID = 7;"
                                         "SELECT COUNT(*) FROM tblUpdateExch WHERE UpdItemID = 0;", "0\n2\n"},
      {"user without comma", {.user = "Müller"}, "SELECT fkProcPersID FROM tblProcess;", "2\n"},
      {"empty start", {.proc_start = ""}, "SELECT ProcStart FROM tblProcess;", "1970-11-30 00:00:00\n"},
      {"deleted device", {.device = "DEV-GONE"}, "SELECT LoadAssignedDevice FROM tblLoad WHERE LoadID = 7;", "0\n"},
      {"quote and backslash", {.program = "O'Neil \\' \\\\ ;"}, "SELECT HEX(ProcProgram) FROM tblProcess;",
       "4F274E65696C205C27205C5C203B\n"},
      {"empty creation stamp", {.created = ""},
       "SELECT COUNT(*) FROM tblLoad, tblLoadInstrument, tblProcess WHERE LoadID = 7 AND fkLoadID = 7"
       " AND LoadCreatedTS IS NULL AND LoadInstrCreatedTS IS NULL AND ProcCreatedTS IS NULL;", "2\n"},
      {"malformed creation stamp", {.created = "2025-02-30 10:30:00"},
       "SELECT COUNT(*) FROM tblProcess WHERE ProcCreatedTS IS NULL;", "1\n"},
      {"unknown user", {.user = "Nobody, Known"}, "SELECT fkProcPersID, fkLoadCreationPersID FROM tblProcess, tblLoad WHERE LoadID = 7;",
       "0\t0\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_TRUE(store_->Store(ReleaseResult(c.fields))) << c.name;
    const auto row = database_->server().Admin("USE orlandb;" + c.query);
    std::string values;
    std::size_t line_start = 0;
    // Every header line of the client's answer dropped.
    for (std::size_t i = 0; line_start < row.output.size(); ++i) {
      // Each statement answers with a header and one row, so lines with an odd index are the
      // values. "COUNT(*)", "0", "COUNT(*)", "2" becomes "0" and "2"; a query that returned two
      // rows would break this count.
      const std::size_t line_end = row.output.find('\n', line_start);
      if (i % 2 == 1) values += row.output.substr(line_start, line_end - line_start + 1);
      line_start = line_end == std::string::npos ? row.output.size() : line_end + 1;
    }
    EXPECT_EQ(values, c.row) << c.name;
  }
  // The log has gathered lines over all the cases, so those of the unknown user and the malformed
  // stamp can be looked up after the loop.
  EXPECT_TRUE(Logged("1001 Error: Releasing users ID not found"));
  EXPECT_TRUE(Logged("1001 ProcCreatedTS \"2025-02-30 10:30:00\" is no date: stored empty"));
  // A durability that is no number gives the end of the clock's own day, as 0 does.
  EXPECT_EQ(ExpiryDateText("abc", kToday), "2026-01-01 23:59:59");
}

TEST_F(ReleaseStoreTest, ARefusedResultLeavesNoRow) {
  // In the first case instrument 7 is well formed and only "8x" is not, which shows that one bad
  // instrument refuses the whole result. The second leaves the parent out, and the last two do not
  // parse as a release result.
  const struct {
    std::u16string result;
    const char* logged;
  } cases[] = {
      {ReleaseResult({.instruments = "<Instrument InstrID='7' fkInstrParent='0'/><Instrument InstrID='8x' fkInstrParent='7'/>"}), "are no integers"},
      {ReleaseResult({.instruments = "<Instrument InstrID='7'/>"}), "are no integers"},
      {u"<OrlanData><ReleaseJob><ProcData>", "1001 Fehler beim Lesen der Chargendaten"},
      {u"<OrlanData><LabelJob/></OrlanData>", "1001 Fehler beim Lesen der Chargendaten"},
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_FALSE(store_->Store(c.result)) << c.logged;
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    // Compares every dumped table with its state before Store, not just the table where the
    // refusal arose.
    EXPECT_EQ(Dump(), baseline_) << c.logged;
  }
}

// Last: the server ends mid-result and comes back.
TEST_F(ReleaseStoreTest, ZzAServerGoneMidResultLeavesNoRowOfIt) {
  // Stops the server from within the log call, at the moment Store reports that it is saving.
  // Nothing is captured, since database_ is static.
  on_log_ = [](const std::string& text) {
    if (text.find("Speichere Freigabedaten") != std::string::npos) database_->server().Stop();
  };
  EXPECT_FALSE(store_->Store(ReleaseResult({})));
  EXPECT_TRUE(Logged("1001 Database Exception -> Error Code:"));
  // Dump needs a running server, so it must be back and answering before the tables can be
  // compared with the baseline.
  database_->server().Start();
  ASSERT_TRUE(database_->server().Ping());
  EXPECT_EQ(Dump(), baseline_);
}

}  // namespace
}  // namespace kelo::orlan
