/*
 * Checks how the queued text of a GDT export is taken apart and how it becomes a file. One test
 * feeds ReadGdtExportText directly. The other builds a database for each table row, hands
 * ExportDocuments the same kind of text in UTF-16, and compares status bits, log and file with the
 * row. The file is read back through CheckedGdtFields, so expected lines are written as field
 * number, space and content. The rows share one output folder, which the loop empties before each
 * export so that a file left by one row can't satisfy the next.
 */
#include "programs/kelocontroller/assign/gdt_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "programs/kelocontroller/assign/testing/gdt_check.h"
#include "programs/kelocontroller/assign/testing/release_fixture.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller::assign {
namespace {

namespace fs = std::filesystem;
using kelo::sqlite::testing::CipherShell;

// Ends up in the names the export makes: with 001 appended it gives KELOGDT1462352887001.gdt.
constexpr char kStamp[] = "1462352887";
// The literal is split after \x02 wherever a hex digit follows, since a hex escape swallows all
// hex digits after it. The block brings its own leading separator, so it can be appended straight
// to the charges.
constexpr char kPatient[] = "\x02J\xC3\xBCrgen\x02M\xC3\xBCller\x02" "7.3.1961\x02" "A123\x02" "4711\x02"
                            "2016-05-04 09:08:07";

TEST(GdtExportTextTest, ChargesPatientAndMaterialsAreTakenApart) {
  // A colon parts the entries, \x03 parts an entry's kind from its id, and \x14 opens the
  // materials.
  const GdtExportText read = ReadGdtExportText(std::string("FMT_ORLAN\x03" "12:FMT_KELO\x03" "C1") + kPatient +
                                               "\x14" "3:4:");
  EXPECT_EQ(read.charge_part, "FMT_ORLAN\x03" "12:FMT_KELO\x03" "C1");
  EXPECT_EQ(read.patient.first_name, "J\xC3\xBCrgen");
  EXPECT_EQ(read.patient.last_name, "M\xC3\xBCller");
  // Read by its separators: the month stays March.
  EXPECT_EQ(read.patient.birth_date, "07.03.1961");
  EXPECT_EQ(read.patient.insurance_number, "A123");
  EXPECT_EQ(read.patient.patient_number, "4711");
  EXPECT_EQ(read.patient.treatment, "2016-05-04 09:08:07");
  EXPECT_EQ(read.material_part, "3:4:");

  // With nothing before the first \x02 and no \x14, both outer parts come back empty, and so does
  // a birthday that was left out.
  const GdtExportText bare = ReadGdtExportText("\x02" "Eva\x02Muster\x02\x02\x02\x02");
  EXPECT_EQ(bare.charge_part, "");
  EXPECT_EQ(bare.patient.last_name, "Muster");
  EXPECT_EQ(bare.patient.birth_date, "");
  EXPECT_EQ(bare.material_part, "");

  // Charges and materials never overlap, whatever the order of the marks.
  const std::pair<std::string, std::pair<std::string, std::string>> parts[] = {
      {"FMT_KELO\x03K1\x14" "3:", {"FMT_KELO\x03K1", "3:"}},
      {"a\x14" "b\x02" "E\x02M\x14" "5:", {"a\x14" "b", "5:"}},
  };
  // Without a patient block the \x14 itself ends the charges. In the second text the first \x14
  // stands before the patient block and stays with the charges; the one behind the block opens the
  // materials.
  for (const auto& [text, expected] : parts) {
    const GdtExportText parted = ReadGdtExportText(text);
    EXPECT_EQ(std::make_pair(parted.charge_part, parted.material_part), expected) << text;
  }
}

struct ExportCase {
  const char* name;
  std::string charges;
  std::string materials;
  bool portal = false;
  bool path_set = true;
  // False hands the export a null database.
  bool set_open = true;
  // Run on the fixture before the export.
  std::string sql;
  // Compared for equality, so a bit too many fails the row as well.
  std::uint32_t bits = 0;
  // Lines the checker reads from the file; none: no file is written.
  std::vector<std::string> fields;
  // Searched for inside the whole log; an empty text is found in any log.
  std::string logged;
};

class GdtExportTest : public ::testing::Test {
 protected:
  fs::path records() const { return folder_ / "records"; }
  fs::path gdt() const { return folder_ / "gdt"; }

  // The row's own sql comes last because it may drop a table that the statements before it still
  // fill. The fixture has to hold a process 12 already: an UPDATE that matches no row would
  // succeed and leave its path unset.
  void MakeSet(const fs::path& file, const std::string& sql) {
    std::string reason;
    ASSERT_TRUE(testing::MakeReleaseFixture(file, reason)) << reason;
    const auto made = CipherShell(file, "",
                                  "UPDATE tblProcess SET ProcPDFFile = '" + (records() / "b.pdf").string() +
                                      "' WHERE ProcID = 12;"
                                      "INSERT INTO tblProcess(ProcID,ProcKeloID,ProcPDFFile) VALUES(13,'C1','" +
                                      (records() / "c.pdf").string() +
                                      "');"
                                      "INSERT INTO tblMaterialManufacturer(ManufacturerID,ManufacturerName)"
                                      " VALUES(1,'Hartmann');"
                                      "INSERT INTO tblMaterial(MatID,MatDescription,fkManufacturerID)"
                                      " VALUES(3,'Tupfer',1),(4,'Watte',1);" +
                                      sql);
    ASSERT_EQ(made.status, 0) << made.output;
  }

  sys::testing::TempFolder folder_{"gdt_export"};
};

TEST_F(GdtExportTest, TheQueuedTextBecomesTheGdtFileWhateverTheLookupsFind) {
  const std::string b = (folder_ / "records" / "b.pdf").string();
  // Used by the table only; inside the loop the row variable c hides it.
  const std::string c = (folder_ / "records" / "c.pdf").string();
  // Field 6226 counts documents plus materials: entries 12 and C1 with materials 3 and 4 give 4. A
  // document that isn't found still counts and keeps its lines with an empty charge, while a
  // material that can't be looked up is left out, so the closed set with one of each gives 1.
  const std::vector<ExportCase> cases = {
      {"documents and materials found", "FMT_ORLAN\x03" "12:FMT_KELO\x03" "C1", "\x14" "3:4:", false, true, true, "", 0,
       {"3103 07031961", "6226 4", "6228 Sterilgutcharge B204718", "6302 B204718", "6305 " + b,
        "6228 Sterilgutcharge C1", "6305 " + c, "6228 Material: Tupfer, Hartmann", "6228 Material: Watte, Hartmann"},
       ""},
      {"unknown and quoted ids are not found", "FMT_ORLAN\x03" "99:FMT_KELO\x03" "C1' OR '1'='1:FMT_OTHER\x03x", "",
       false, true, true, "", kStatusStatementFailed,
       {"6226 3", "6228 Sterilgutcharge ", "6304 Signiertes Hygienedokument, ChargenNr: "},
       "Database error1: Unable to get GDT data!\n"},
      {"empty GDT path: lookups run, no file", "FMT_ORLAN\x03" "99", "\x14" "3:", false, false, true, "",
       kStatusStatementFailed | kStatusGdtPathMissing, {},
       "Database error1: Unable to get GDT data!\nError: GDT path not set!\n"},
      {"failing material lookup goes on", "FMT_ORLAN\x03" "12", "\x14" "3:", false, true, true,
       "DROP TABLE tblMaterialManufacturer;", kStatusStatementFailed, {"6226 1", "6302 B204718"}, "EGM1: "},
      {"failing document lookup goes on", "FMT_KELO\x03" "C1", "\x14" "3:", false, true, true,
       "DROP TABLE tblProcess;", kStatusStatementFailed, {"6226 2", "6228 Material: Tupfer, Hartmann"}, "EGD1: "},
      {"closed set keeps the entries", "FMT_ORLAN\x03" "12", "\x14" "3:", false, true, false, "", 0,
       {"6226 1", "6228 Sterilgutcharge ", "6305 "}, ""},
      {"portal entries name the downloads", "123#Programm 1\x1D" "456#Sieb 34", "\x14" "4:", true, true, true, "", 0,
       {"6226 3", "6228 Sterilgutcharge 123, Programm 1", "6305 KELO-1462352887_123.pdf",
        "6228 Sterilgutcharge 456, Sieb 34", "6228 Material: Watte, Hartmann"},
       ""},
      {"portal charge that is no number", "12/../x#a", "", true, true, true, "", kStatusGdtFailed, {},
       "Error: refused the GDT document of charge '12/../x'\n"},
  };
  fs::create_directories(records());
  // Each row gets a database file of its own, since a row may drop tables.
  int number = 0;
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(gdt());
    fs::create_directories(gdt());
    const fs::path file = folder_ / ("set" + std::to_string(number++) + ".db");
    MakeSet(file, c.sql);
    kelo::sqlite::Database database;
    ASSERT_TRUE(database.OpenKeyed(file.string(), "").ok());
    std::string log;
    GdtExportContext context;
    context.database = c.set_open ? &database : nullptr;
    context.portal_mode = c.portal;
    context.gdt_path = c.path_set ? gdt().string() : std::string();
    context.stamp = kStamp;
    context.log = [&log](const std::string& line) { log += line; };
    const GdtExportOutcome outcome = ExportDocuments(context, text::Utf8ToUtf16(c.charges + kPatient + c.materials));
    EXPECT_EQ(outcome.status_bits, c.bits) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    // No expected lines means the export must leave the folder empty, not merely return no file.
    if (c.fields.empty()) {
      EXPECT_FALSE(outcome.file);
      EXPECT_TRUE(fs::is_empty(gdt()));
      continue;
    }
    ASSERT_TRUE(outcome.file) << log;
    EXPECT_EQ(*outcome.file, gdt() / "KELOGDT1462352887001.gdt");
    const std::string fields = testing::CheckedGdtFields(*outcome.file);
    ASSERT_EQ(fields.rfind("8000 6310\n", 0), 0u) << fields;
    // The added line break pins the end of the content, so "6226 3" can't be met by "6226 30".
    for (const std::string& field : c.fields) EXPECT_NE(fields.find(field + "\n"), std::string::npos) << field << "\n" << fields;
    // The portal row that gets this far lists two charges, 123 and 456, and each is one download;
    // its material is none.
    EXPECT_EQ(outcome.downloads.size(), c.portal ? 2u : 0u);
  }
}

}  // namespace
}  // namespace kelo::controller::assign
