// The release dialog's database work on fixtures written by the sqlite3
// shell: the device, the offered instruments, the packed load and scans.
#include "programs/releasedialog/app/release_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/companion/codes/code128.h"
#include "programs/releasedialog/testing/sqlite_fixture.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::release {
namespace {

// Doubled quotes are SQL's way to store one, so the device is W'1 and the tray's scan id T'3; a
// lookup that pasted them into its SQL text would break. Instrument 1 contains 2 and 6.
constexpr char kTables[] =
    "CREATE TABLE tblDevices (DevID INTEGER, DevKeloID TEXT, fkDevClass INTEGER, DevLabelPrint INTEGER, "
    "DevDeleted INTEGER);"
    "CREATE TABLE tblLoad (LoadID INTEGER, LoadAssignedDevice INTEGER, fkLoadProcID INTEGER, "
    "LoadAssignedProcess INTEGER, LoadXMLFile TEXT);"
    "CREATE TABLE tblSystemSettings (SysSetName TEXT, SysSetValue TEXT);"
    "CREATE TABLE tblInstruments (InstrID INTEGER, InstrName TEXT, InstrScanID TEXT, InstrIsTemplate INTEGER, "
    "InstrIsDeleted INTEGER, fkInstrExtStatID INTEGER);"
    "CREATE TABLE tblInstrContains (fkInstrParent INTEGER, fkInstrChild INTEGER);"
    "INSERT INTO tblDevices VALUES (7, 'W''1', 2, 0, 0), (8, 'W2', 3, 1, 1), (9, 'W3', 1, 0, 0);"
    "INSERT INTO tblInstruments VALUES (1, 'Set', 'S1', 0, 0, 0), (2, 'Clamp', 'C2', 0, 0, 0), "
    "(3, 'Tray', 'T''3', 1, 0, 0), (4, 'Gone', 'G4', 0, 1, 0), (5, 'Away', 'A5', 0, 0, 2), (6, 'Hook', 'H6', 1, 0, 0);"
    "INSERT INTO tblInstrContains VALUES (1, 2), (1, 6);";

class ReleaseLoadTest : public ::testing::Test {
 protected:
  // Needs database_ closed and the file gone when called again in one test, because CREATE TABLE
  // fails on tables that exist. A failed ASSERT leaves only this method, not the test that called
  // it.
  void Make(const std::string& rows) {
    ASSERT_EQ(testing::MakeDatabase(file_, std::string(kTables) + rows), "");
    ASSERT_TRUE(database_.Open(file_.string()));
  }
  // Looks at the file through a process of its own, so it sees what was really committed and not
  // the state of database_. The SQL stands between double quotes in the command and must hold none
  // itself.
  std::string Shell(const std::string& sql) {
    return kelo::sys::testing::RunCommand("sqlite3 -batch " + kelo::sys::testing::Quoted(file_) + " \"" + sql + "\"")
        .output;
  }

  // The order of these members matters: file_ is built from folder_, and destruction runs
  // backwards, so database_ is closed before its folder object goes.
  kelo::sys::testing::TempFolder folder_{"release_load"};
  std::filesystem::path file_ = folder_.path() / "ProcData.db";
  kelo::sqlite::Database database_;
};

TEST_F(ReleaseLoadTest, DeviceDataAndWhoPacks) {
  Make("INSERT INTO tblSystemSettings VALUES ('ICON_SET', '2');");
  DeviceData device;
  kelo::sqlite::Outcome failure;
  ASSERT_TRUE(ReadDeviceData(database_, "W'1", device, failure)) << failure.message;
  EXPECT_EQ(device.device_class, 2);
  EXPECT_EQ(device.label_flag, 0);
  // A deleted device is none.
  ASSERT_TRUE(ReadDeviceData(database_, "W2", device, failure));
  // The object still held class 2 and flag 0 from W'1, so 0 and 1 show that a lookup without a
  // usable row replaces both values and yet returns true.
  EXPECT_EQ(device.device_class, 0);
  EXPECT_EQ(device.label_flag, 1);
  EXPECT_EQ(ReadIconSet(database_), 2);
  // Classes 1, 2 and 6 have lists even with flag 0, while class 3 needs the flag. Class 0 has none
  // even with flag 1, which is the pair just read for the deleted W2.
  for (const long device_class : {1, 2, 6}) EXPECT_TRUE(HasLoadLists(device_class, 0)) << device_class;
  EXPECT_FALSE(HasLoadLists(3, 0));
  EXPECT_TRUE(HasLoadLists(3, 1));
  EXPECT_FALSE(HasLoadLists(0, 1));
}

TEST_F(ReleaseLoadTest, OfferedAreFreeInstrumentsAndTemplates) {
  Make("");
  // Of the six instruments three drop out: 2 is contained in another, 4 is deleted and 5 has
  // external status 2. Hook, Set and Tray remain, in that order.
  std::vector<long> ids;
  kelo::sqlite::Outcome failure;
  ASSERT_TRUE(OfferedInstruments(database_, ids, failure)) << failure.message;
  // By name; the clamp sits in the set, the hook too but is a template.
  EXPECT_EQ(ids, (std::vector<long>{6, 1, 3}));
  // Without an ICON_SET row the icon set is 1.
  EXPECT_EQ(ReadIconSet(database_), 1);
}

// Only entries with parent 0 and a plain number as id are expected back: 2 sits inside 1, and the
// third id has text after its digit, which leaves 1 and 3.
constexpr char kLoad[] =
    "<OrlanData><ReleaseJob><InstData><Instrument InstrID='1' fkInstrParent='0'/>"
    "<Instrument InstrID='2' fkInstrParent='1'/><Instrument InstrID='1; DROP TABLE tblLoad' fkInstrParent='0'/>"
    "<Instrument InstrID='3' fkInstrParent='0'/></InstData></ReleaseJob></OrlanData>";

TEST_F(ReleaseLoadTest, PackedLoadIsReadBeforeItIsMarked) {
  struct Case {
    const char* name;
    std::string document;
    long load_id;
    bool marked;
    std::vector<long> instruments;
  };
  // What follows the closing root tag does not spoil a document. An empty one and one cut short
  // both leave the load unmarked, but only the one cut short is reported as unreadable.
  const std::vector<Case> cases{
      {"readable", kLoad, 11, true, {1, 3}},
      {"text after the end", std::string(kLoad) + "\r\n\x01garbage<", 11, true, {1, 3}},
      {"empty", "", 11, false, {}},
      {"no end", "<OrlanData><ReleaseJob><InstData><Instrument InstrID='1' fkInstrParent='0'/>", 11, false, {}},
  };
  for (const Case& entry : cases) {
    // Each case gets a database of its own; the old one is closed before its file is removed and
    // made again.
    database_.Close();
    std::filesystem::remove(file_);
    std::string document = entry.document;
    // Doubles each quote for the SQL text. The step of 2 passes both the inserted quote and the
    // one found; with 1 the search would meet the same quote again and never end.
    for (std::size_t at = document.find('\''); at != std::string::npos; at = document.find('\'', at + 2))
      document.insert(at, "'");
    // Device 9 is W3. Both loads carry the same document, so load 12 would be just as fit for
    // marking and shows whether the work stops at the first.
    Make("INSERT INTO tblLoad VALUES (11, 9, 0, 0, '" + document + "'), (12, 9, 0, 0, '" + document + "');");
    std::vector<LoadStepFailure> failures;
    const PackedLoad load = TakePackedLoad(database_, "W3", failures);
    EXPECT_TRUE(failures.empty()) << entry.name;
    EXPECT_EQ(load.load_id, entry.load_id) << entry.name;
    EXPECT_EQ(load.marked, entry.marked) << entry.name;
    EXPECT_EQ(load.instruments, entry.instruments) << entry.name;
    EXPECT_EQ(load.unreadable, std::string(entry.name) == "no end") << entry.name;
    // Only the first of the device's loads is ever touched.
    EXPECT_EQ(Shell("SELECT LoadID, LoadAssignedProcess FROM tblLoad ORDER BY LoadID;"),
              entry.marked ? "11|-1\n12|0\n" : "11|0\n12|0\n")
        << entry.name;
  }
}

TEST_F(ReleaseLoadTest, ScansAreLabelsOrScanIds) {
  Make("");
  kelo::sqlite::Outcome failure;
  const std::optional<ScannedInstrument> tray = FindScannedInstrument(database_, "T'3", failure);
  ASSERT_TRUE(tray.has_value()) << failure.message;
  EXPECT_EQ(tray->id, 3);
  EXPECT_TRUE(tray->is_template);
  // Pasted into the SQL text this scan would match every row; as a plain value it matches none.
  // Finding nothing is no failure, so the outcome stays ok.
  EXPECT_FALSE(FindScannedInstrument(database_, "nothing' OR '1'='1", failure).has_value());
  EXPECT_TRUE(failure.ok());

  controller::Code128 code;
  struct Case {
    std::string digits;
    long id;
    bool by_quantity;
  };
  // One encoder makes all four labels, so the digits of each are copied to a string before the
  // next is made.
  code.MakePair('C', 4, 17);
  const std::string container(code.digit_text());
  code.MakePair('I', 9, 23);
  const std::string instrument(code.digit_text());
  code.MakeTriple(4, 31, 5);
  const std::string template_label(code.digit_text());
  code.MakePair('U', 1, 77);
  const std::string user(code.digit_text());
  // The id is the second number given to the encoder: 17 of (4, 17), 31 of (4, 31, 5). Labels of
  // kind 'C' and 'I' stand for one thing, the triple and 'U' go by quantity.
  for (const Case& entry : {Case{container, 17, false}, Case{instrument, 23, false}, Case{template_label, 31, true},
                            Case{user, 77, true}}) {
    const std::optional<ScannedLabel> label = ParseScannedLabel(entry.digits);
    ASSERT_TRUE(label.has_value()) << entry.digits;
    EXPECT_EQ(label->id, entry.id) << entry.digits;
    EXPECT_EQ(label->by_quantity, entry.by_quantity) << entry.digits;
  }
  // The scan id that the database lookup above resolves to the tray is not a label, so the two
  // ways of reading a scan do not overlap here.
  EXPECT_FALSE(ParseScannedLabel("T'3").has_value());
}

}  // namespace
}  // namespace kelo::release
