/*
 * Checks how a patient assignment request is parsed, stored, logged and answered, from the text
 * lines of the request down to the table rows. Small builders make the request text, and the
 * fixture gives each test its own database file with the shared release rows plus a set of
 * instruments. The assignment runs on the fixture's open database, while the expected rows are
 * read through the sqlcipher shell, which sees committed data only. Log and audit entries gather
 * in the fixture across calls until a test clears them.
 */
#include "programs/kelocontroller/assign/assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "programs/kelocontroller/assign/testing/release_fixture.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller::assign {
namespace {

using kelo::sqlite::testing::CipherShell;
using Lines = std::vector<std::pair<std::string, std::string>>;

// Instrument 34 holds 36 and the template 37; load 5 of process 12 holds
// 34 and 36 under counter 5.
constexpr char kAssignmentRows[] =
    "INSERT INTO tblInstruments(InstrID,InstrName,fkInstrStatID,InstrIsTemplate) VALUES(34,'Sieb 34',2,0),"
    "(35,'Pinzette',2,0),(36,'Kind',2,0),(37,'Vorlage',2,1);"
    "INSERT INTO tblInstrContains VALUES(34,36),(34,37);"
    "INSERT INTO tblProcess(ProcID,ProcKeloID) VALUES(13,'C1');"
    "INSERT INTO tblLoadInstrument(fkLoadID,fkInstrID,LoadInstrParent,CounterID) VALUES(5,34,0,5),(5,36,34,5),"
    "(5,35,0,6);"
    "INSERT INTO tblMaterial(MatID,MatDescription) VALUES(3,'Tupfer'),(4,'Watte');";

std::string Charges(const std::string& charges) {
  return "<OrlanData><ChargenJob>" + charges + "</ChargenJob></OrlanData>";
}

// The part names counter 5, while load 5 holds instrument 35 under counter 6. The tests use this
// difference to show that the part's row in the load is not marked used.
constexpr char kSet34[] =
    "<Charge format='FMT_ORLAN' proc='12' id='34' counterid='5' templ='0'><Part id='35' counterid='5'/></Charge>";

// Each character is one material ID: "34" asks for materials 3 and 4, not for 34.
std::string Materials(const std::string& ids) {
  std::string document = "<OrlanData><MatCheckJob option='1'>";
  for (const char id : ids) document += std::string("<Material format='X'><MatID>") + id + "</MatID></Material>";
  return document + "</MatCheckJob></OrlanData>";
}

// Keys bring their own "=", and every value is ended by a line feed. A value that holds a line
// feed itself runs on over the next line without a key.
std::u16string Request(const Lines& lines) {
  std::string text;
  for (const auto& [key, value] : lines) text += key + value + "\n";
  return text::Utf8ToUtf16(text);
}

// A complete patient whose lines `more` replaces in place when the key is the same, and extends at
// the end otherwise. The order of the default lines therefore stays the same in every test.
Lines Patient(Lines more) {
  Lines lines = {{"AppMode=", "1"},         {"PVS=", "Praxis"},        {"PRXNR=", "77"},
                 {"PATID=", "4711"},        {"LASTNAME=", "Muster"},   {"FIRSTNAME=", "Eva"},
                 {"BIRTHDAY=", "1.2.1970"}, {"DOCTOR=", "Dr. Zahn"},   {"POLICYNUMBER=", "P9"},
                 {"Timestamp=", "2026-01-30 10:00:00"}};
  for (auto& line : more) {
    auto same = std::find_if(lines.begin(), lines.end(), [&line](const auto& l) { return l.first == line.first; });
    if (same != lines.end()) {
      same->second = line.second;
    } else {
      lines.push_back(line);
    }
  }
  return lines;
}

class AssignmentTest : public ::testing::Test {
 protected:
  // The rows need the fixture's tables and load 5, so the fixture comes first. The shell has
  // finished writing before the database under test is opened.
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(testing::MakeReleaseFixture(file(), reason)) << reason;
    ASSERT_EQ(CipherShell(file(), "", kAssignmentRows).status, 0);
    ASSERT_TRUE(database_.OpenKeyed(file().string(), "").ok());
  }

  std::filesystem::path file() const { return folder_ / "assign.db"; }

  // `reply` picks the entry point: AssignPatient, which answers OK or ERR, or ReceivePatientData,
  // whose reply stays empty. Audit entries are kept as "level text", without the user name.
  AssignAnswer Assign(const Lines& lines, bool portal = false, bool reply = true) {
    AssignContext context;
    context.database = &database_;
    context.portal_mode = portal;
    context.log = [this](const std::string& line) { log_ += line; };
    context.audit = [this](int level, const std::string& text, const std::string&) {
      audit_.push_back(std::to_string(level) + " " + text);
    };
    return reply ? AssignPatient(context, Request(lines)) : ReceivePatientData(context, Request(lines));
  }

  // Reads over a connection of its own, so rows of a unit that was not committed do not show up.
  std::string Rows(const std::string& sql) { return CipherShell(file(), "", sql).output; }

  // A snapshot of the tables an assignment may touch, to be compared before and after a refused or
  // failed request.
  std::string AssignmentRows() {
    return Rows(
        "SELECT * FROM tblPatients; SELECT * FROM tblPatVDDS; SELECT * FROM tblPatientProcess;"
        " SELECT * FROM tblPatientMaterial; SELECT * FROM tblMyKeloProcess; SELECT * FROM tblPatientMyKeloProcess;"
        " SELECT InstrID, fkInstrStatID FROM tblInstruments; SELECT * FROM tblLoadInstrument;"
        " SELECT * FROM tblUpdateExch;");
  }

  // Declared ahead of the database: members are destroyed in reverse order, so the database goes
  // before the folder that holds its file.
  sys::testing::TempFolder folder_{"assignment"};
  kelo::sqlite::Database database_;
  std::string log_;
  std::vector<std::string> audit_;
};

// A year that is not usable becomes 7777 while day and month are kept: "1.2.70" gives 7777-02-01.
// Without separators, or with zero day and month, the date falls back to 7777-01-01.
TEST(AssignmentParseTest, BirthdaysAreReadByTheirSeparators) {
  const std::pair<std::string, std::string> cases[] = {
      {"01.02.1970", "1970-02-01"}, {"1.2.1970", "1970-02-01"}, {"01-02-1970", "1970-02-01"},
      {"", "7777-01-01"},           {"1.2.70", "7777-02-01"},   {"00.00.0000", "7777-01-01"},
      {"1970", "7777-01-01"},
  };
  for (const auto& [birthday, date] : cases) EXPECT_EQ(BirthdayDate(birthday), date) << birthday;
}

TEST(AssignmentParseTest, FieldsEntriesAndDocuments) {
  std::string log;
  const auto parse = [&log](const Lines& lines, bool portal = false) {
    return ParseAssignment(text::Utf16ToUtf8(Request(lines)), portal, [&log](const std::string& l) { log += l; });
  };
  const PatientAssignment a =
      parse({{"LASTNAME=", "O'Brien"}, {"Zugewiesene Chargen=", Charges(std::string(kSet34) +
                                                                        "<Charge format='FMT_KELO' proc='b1'/>")},
             {"MAT_ASSIGN=", Materials("34")}, {"Bemerkung=", "eins\nzwei"}});
  EXPECT_EQ(a.app_mode, 1);
  EXPECT_EQ(a.last_name, "O'Brien");
  // The remark runs over two lines and keeps the line feed after the last one, which Request adds.
  EXPECT_EQ(a.remark, "eins\nzwei\n");
  // The literals are split after \x03 because a hex escape takes in all hex digits that follow;
  // "\x03" joined to "12" would be read as one larger number. The set entry reads as process 12,
  // instrument 34, counter 5 and template flag 0, then part 35 with counter 5.
  EXPECT_EQ(a.charges, (std::vector<std::string>{"FMT_ORLAN\x03" "12:34$5#0\x03" "35$5", "FMT_KELO\x03" "b1:none"}));
  EXPECT_EQ(a.materials, (std::vector<std::string>{"3", "4"}));
  EXPECT_TRUE(a.readable);
  EXPECT_EQ(parse({{"AppMode=", "2"}}).app_mode, 2);
  EXPECT_EQ(parse({{"AppMode=", "x"}}).app_mode, 0);
  const PatientAssignment broken = parse({{"MAT_ASSIGN=", "<OrlanData><MatCheckJob/></OrlanData>"}});
  EXPECT_FALSE(broken.readable);
  EXPECT_EQ(broken.status_bits, kStatusMaterialsUnreadable);
  // The log is shared by all parses above, so equality also shows that the earlier ones logged
  // nothing.
  EXPECT_EQ(log, "Error parsing material data\n");
  // The value starts after the first "=", so "a=b" stays whole. "char" finds nothing although it
  // is the beginning of "charge": names must match in full.
  const std::string entry = "charge=C1\x03" "date=d\x03" "loadid=12x\x03" "inst_name=a=b";
  const std::pair<std::string, std::string> fields[] = {
      {"charge", "C1"}, {"loadid", "12x"}, {"inst_name", "a=b"}, {"program", ""}, {"char", ""}};
  for (const auto& [name, value] : fields) EXPECT_EQ(EntryField(entry, name), value) << name;
  // An entry without any \x03 gives no field, even when its text begins with the name.
  EXPECT_EQ(EntryField("charge=C1", "charge"), "");
}

// The second charge writes the process ID in lower case and still finds B204718, process 12.
TEST_F(AssignmentTest, SetWithChildrenAndContainedInstrumentsIsRecordedAndMarkedUsed) {
  const AssignAnswer answer = Assign(Patient(
      {{"Zugewiesene Chargen=", Charges(std::string(kSet34) + "<Charge format='FMT_KELO' proc='b204718'/>")},
       {"MAT_ASSIGN=", Materials("3")},
       {"Bemerkung=", "Notiz"}}));
  EXPECT_EQ(answer.reply, u"OK");
  EXPECT_EQ(answer.status_bits, 0u);
  EXPECT_FALSE(answer.gdt_export);
  // The remark ends in a line feed, so the single tblPatVDDS row is printed on two lines.
  EXPECT_EQ(Rows("SELECT PatNachname, PatVorname, PatForeignID, PatBirthday, PatPolicyNo, PatPraxisNo, PatPVS,"
                 " PatCreationTS FROM tblPatients; SELECT * FROM tblPatVDDS;"),
            "Muster|Eva|4711|1970-02-01|P9|77|Praxis|2026-01-30 10:00:00\n1|1|Dr. Zahn|Notiz\n|2026-01-30 10:00:00\n");
  // The set and its part get a row each; the charge without instruments gets one with zeros in
  // their place.
  EXPECT_EQ(Rows("SELECT * FROM tblPatientProcess ORDER BY rowid; SELECT * FROM tblPatientMaterial;"),
            "1|12|34|5|1\n1|12|35|5|0\n1|12|0|0|0\n1|3\n");
  // Set 34 and its contained instrument 36 go from state 2 to 1 and are marked used under counter
  // 5. The contained template 37 keeps its state, and so does 35.
  EXPECT_EQ(Rows("SELECT InstrID, fkInstrStatID FROM tblInstruments WHERE InstrID BETWEEN 34 AND 37 ORDER BY InstrID;"
                 " SELECT fkInstrID, CounterID, quote(Used) FROM tblLoadInstrument WHERE fkLoadID = 5"
                 " ORDER BY fkInstrID;"),
            "34|1\n35|2\n36|1\n37|2\n10|0|NULL\n34|5|1\n35|6|NULL\n36|5|1\n");
  // Two instruments changed, but the table is announced once.
  EXPECT_EQ(Rows("SELECT * FROM tblUpdateExch;"), "tblInstruments|0|UPDATE|SERVER|ORLAN\n");
  // The instrument appears under its stored name, the process charge as it was sent.
  EXPECT_EQ(audit_, std::vector<std::string>{"3 Assignment to patient Muster successfull. Sterile goods: Sieb 34,"
                                             "b204718, Material: Tupfer\n"});
}

// The last name QUORVANE_DEVALUE switches to marking instruments unsterile: it is written, but
// gives no export and no patient lines in the log.
TEST_F(AssignmentTest, DevaluationAndGdtClientsMessagesAndExport) {
  const AssignAnswer devalued =
      Assign({{"LASTNAME=", "QUORVANE_DEVALUE"}, {"Zugewiesene Chargen=", Charges(kSet34)}}, false, false);
  EXPECT_EQ(devalued.reply, u"");
  EXPECT_TRUE(devalued.written);
  EXPECT_FALSE(devalued.gdt_export);
  EXPECT_NE(log_.find("-\nMarking instruments unsterile.\n-"), std::string::npos) << log_;
  EXPECT_NE(log_.find("Instruments successfully marked unsterile ...\n"), std::string::npos);
  EXPECT_EQ(log_.find("PATIENT: "), std::string::npos);
  // The second entry's process has no load: nothing of load 5 is marked
  // for it, though counter 6 of instrument 35 lies there.
  log_.clear();
  const AssignAnswer gdt = Assign(Patient({{"AppMode=", "2"},
                                           {"Zugewiesene Chargen=",
                                            Charges("<Charge format='FMT_ORLAN' proc='12' id='10' counterid='0' templ='0'/>"
                                                    "<Charge format='FMT_ORLAN' proc='13' id='35' counterid='6' templ='0'/>")},
                                           {"MAT_ASSIGN=", Materials("3")}}),
                                  false, false);
  ASSERT_TRUE(gdt.gdt_export);
  // The export names the processes without instruments or counters, and carries the birthday as
  // sent, not the stored date. The material list follows \x14, each ID ended by a colon.
  EXPECT_EQ(text::Utf16ToUtf8(*gdt.gdt_export),
            "FMT_ORLAN\x03" "12:FMT_ORLAN\x03" "13\x02" "Eva\x02Muster\x02" "1.2.1970\x02P9\x02" "4711\x02"
            "2026-01-30 10:00:00\x14" "3:");
  EXPECT_NE(log_.find("PATIENT: Muster, Eva\nBIRTHDAY: 1.2.1970\n"), std::string::npos);
  EXPECT_NE(log_.find("E12: no load of process '13'"), std::string::npos);
  // Counter 0 is a counter like others: instrument 10 is marked used under it.
  EXPECT_EQ(Rows("SELECT fkInstrID, CounterID, quote(Used) FROM tblLoadInstrument WHERE fkLoadID = 5 AND"
                 " fkInstrID IN (10, 35) ORDER BY fkInstrID;"),
            "10|0|1\n35|6|NULL\n");
}

// A Material without a MatID makes the document unreadable. AssignPatient then refuses everything,
// the readable charges included, while ReceivePatientData still stores the set and its part, which
// gives the two process rows.
TEST_F(AssignmentTest, UnreadableDocumentsRefuse236AndNot206) {
  const Lines lines = Patient({{"MAT_ASSIGN=", "<OrlanData><MatCheckJob option='1'><Material/></MatCheckJob></OrlanData>"},
                               {"Zugewiesene Chargen=", Charges(kSet34)}});
  const std::string before = AssignmentRows();
  const AssignAnswer refused = Assign(lines);
  EXPECT_EQ(refused.reply, u"ERR");
  EXPECT_EQ(refused.status_bits, kStatusMaterialsUnreadable);
  EXPECT_EQ(AssignmentRows(), before);
  const AssignAnswer received = Assign(lines, false, false);
  EXPECT_TRUE(received.written);
  EXPECT_EQ(Rows("SELECT count(*) FROM tblPatientProcess;"), "2\n");
}

TEST_F(AssignmentTest, QuotedValuesAreStoredAsSentAndFoundAgain) {
  const Lines lines = {{"LASTNAME=", "O'Brien"},
                       {"FIRSTNAME=", "x'); DROP TABLE tblLoad; --"},
                       {"Timestamp=", "30.01.2026 'x'"},
                       {"Zugewiesene Chargen=",
                        Charges("<Charge format='FMT_ORLAN' proc=\"12' OR '1'='1\" id='34' counterid='5' templ='0'/>")}};
  // The second round must find the patient stored by the first: one tblPatients row, but two
  // tblPatVDDS rows for patient 1.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Assign(lines).reply, u"OK");
  // The three loads are still there, and no instrument is marked used, because the process text is
  // compared as a plain value and matches no process.
  EXPECT_EQ(Rows("SELECT PatID, PatNachname, PatVorname, PatCreationTS FROM tblPatients;"
                 " SELECT fkPatID FROM tblPatVDDS; SELECT count(*) FROM tblLoad;"
                 " SELECT count(*) FROM tblLoadInstrument WHERE Used = 1;"),
            "1|O'Brien|x'); DROP TABLE tblLoad; --|30.01.2026 'x'\n1\n1\n3\n0\n");
}

TEST_F(AssignmentTest, PortalEntriesWriteChargeAndLinkRows) {
  // Program and instrument name stand in double quotes, as their values contain apostrophes.
  const auto portal = [](const std::string& charge, const std::string& load) {
    return "<Charge nr='" + charge + "' date='2026-01-30' type='t' loadid='" + load +
           "' program=\"134 'C'\" device='D' device_serial='S' inst_id='7' inst_name=\"Sieb 'A'\" inst_content='c'/>";
  };
  const AssignAnswer answer = Assign(
      Patient({{"AppMode=", "2"}, {"Zugewiesene Chargen=", "<MyKeloData><ChargenJob>" + portal("C1", "") +
                                                               portal("C1", "12x") + "</ChargenJob></MyKeloData>"}}),
      true);
  EXPECT_EQ(answer.reply, u"OK");
  // A load ID is stored as the number at its start: empty gives 0 and "12x" gives 12. The same
  // charge sent twice gives two rows, both linked to patient 1, and nothing goes to
  // tblPatientProcess.
  EXPECT_EQ(Rows("SELECT * FROM tblMyKeloProcess; SELECT * FROM tblPatientMyKeloProcess;"
                 " SELECT count(*) FROM tblPatientProcess;"),
            "1|C1|0|7|Sieb 'A'|c|134 'C'|D|S|2026-01-30\n2|C1|12|7|Sieb 'A'|c|134 'C'|D|S|2026-01-30\n1|1\n1|2\n0\n");
  ASSERT_TRUE(answer.gdt_export);
  // The 27 characters reach just past the first name. Program and instrument name each appear
  // once, since the second entry repeats them.
  EXPECT_EQ(text::Utf16ToUtf8(answer.gdt_export->substr(0, 27)), "C1#134 'C'\x1D" "C1#Sieb 'A'\x02" "Eva\x02");
  // Unlike the table, the audit text keeps the load ID as sent, "12x".
  EXPECT_EQ(audit_.back(), "3 Assignment to patient Muster successfull. Sterile goods: C1::Sieb 'A',C1:12x:Sieb 'A'\n");
}

// Each trigger refuses a later item, charge BAD after C1 and material 4 after 3, so rows already
// written in the same unit have to disappear again. RAISE(ABORT) reports SQLite's constraint code
// 19 with the trigger's text, hence "19:refused".
TEST_F(AssignmentTest, FailingEntryLeavesNothingOfTheAssignment) {
  ASSERT_EQ(CipherShell(file(), "",
                        "CREATE TRIGGER refuse BEFORE INSERT ON tblMyKeloProcess WHEN NEW.ProcMyKeloID = 'BAD'"
                        " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                        "CREATE TRIGGER refuse2 BEFORE INSERT ON tblPatientMaterial WHEN NEW.fkMatID = 4"
                        " BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                .status,
            0);
  const std::string before = AssignmentRows();
  const auto portal = [](const std::string& charge) {
    return "<Charge nr='" + charge + "' date='d' type='t' loadid='1' program='p' device='D' device_serial='S'"
           " inst_id='7' inst_name='n' inst_content='c'/>";
  };
  struct Case {
    Lines lines;
    bool portal;
    std::string line;
  };
  // The last case needs no trigger: an empty last name fails by itself and sets the same status
  // bit.
  const Case cases[] = {
      {Patient({{"Zugewiesene Chargen=", "<MyKeloData><ChargenJob>" + portal("C1") + portal("BAD") +
                                             "</ChargenJob></MyKeloData>"}}),
       true, "MyS-E1: 19:refused\n"},
      {Patient({{"Zugewiesene Chargen=", Charges(kSet34)}, {"MAT_ASSIGN=", Materials("34")}}), false,
       "E11: 19:refused\n"},
      {{{"LASTNAME=", ""}}, false, "Database error: Error when writing assignment data for patient: \n"},
  };
  for (const Case& c : cases) {
    log_.clear();
    audit_.clear();
    const AssignAnswer answer = Assign(c.lines, c.portal);
    EXPECT_EQ(answer.reply, u"ERR");
    EXPECT_EQ(answer.status_bits, kStatusStatementFailed);
    EXPECT_NE(log_.find(c.line), std::string::npos) << log_;
    // A failure leaves a single audit entry of level 1, where a success writes level 3.
    EXPECT_EQ(audit_.size(), 1u);
    EXPECT_EQ(audit_[0].substr(0, 2), "1 ");
    EXPECT_EQ(AssignmentRows(), before) << c.line;
    // BEGIN IMMEDIATE asks for the write lock from a second connection. It would print an error if
    // the failed assignment had left its transaction open. The rollback keeps the tables unchanged
    // for the next case.
    EXPECT_EQ(Rows("BEGIN IMMEDIATE; INSERT INTO tblUpdateExch(UpdTableName) VALUES('x'); ROLLBACK;"), "");
  }
}

}  // namespace
}  // namespace kelo::controller::assign
