/*
 * Imports label jobs from XML into a SQLite table and reads the label catalogue, comparing the
 * stored rows and the messages with what the fixture files should give. OpenTable has to come
 * first, with the mode later passed to ImportLabelJob, because each mode has its own columns. The
 * import reports in three ways: read says whether the document was accepted, errors holds refused
 * rows, and log holds defaults taken and labels skipped.
 */
#include "programs/kelolabel/core/label_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kits/companion/data/managed_db.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::label {
namespace {

// A file that cannot be opened gives an empty string.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Fixture(const std::string& name) { return FileText(std::string(LABEL_FIXTURES) + "/" + name); }

// Holds one in-memory database per test, which vanishes with the fixture object.
class LabelTableTest : public ::testing::Test {
 protected:
  void OpenTable(LabelMode mode) {
    database_ = std::make_unique<controller::data::ManagedDB>(":memory:", "", false, [](int, const std::string&) {});
    ASSERT_EQ(database_->Open(""), 0);
    ASSERT_EQ(CreateLabelTable(*database_, mode), "");
  }
  // Every row as "id|value|value...", NULL as "-".
  std::vector<std::string> Rows() const {
    // Selects all columns, so the same code serves the table of each mode; the first column is the
    // LabelID.
    std::vector<std::string> rows;
    auto statement = database_->Prepare("SELECT * FROM OrlanData ORDER BY LabelID");
    while (statement && statement->Step() == sqlite::Statement::StepResult::kRow) {
      std::string row;
      for (int i = 0; i < statement->ColumnCount(); ++i)
        row += (i == 0 ? "" : "|") + statement->ColumnText(i);
      rows.push_back(row);
    }
    return rows;
  }

  std::unique_ptr<controller::data::ManagedDB> database_;
};

// Four labels give three rows. Label 2 has "lange" as its days and nothing as its count, so 180
// and 1 are stored and both are logged. Label 4 has no usable value and is skipped. None of this
// counts as an error.
TEST_F(LabelTableTest, ReleaseJobRowsAreStoredAsGiven) {
  OpenTable(LabelMode::kRelease);
  const LabelImport import = ImportLabelJob(Fixture("release_labels.xml"), LabelMode::kRelease, *database_);
  EXPECT_TRUE(import.read);
  EXPECT_TRUE(import.errors.empty());
  EXPECT_EQ(import.rows, 3u);
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "1|Vacuklav 31|SN-4711|134 C|O'Brien|2026-12-27|90|2|C00001234567|B204718|Set \\\\Kiefer\\ 3",
                        "2|Vacuklav 31|SN-4711|134 C|Anna|2026-12-27|180|1|C00001234568|B204718|Schere",
                        "3|Vacuklav 31|SN-4711|134 C|Anna|2026-12-27|180|1|C00001234569|B204718|Pinzette",
                    }));
  EXPECT_EQ(import.log, (std::vector<std::string>{"label 2: ExpDays \"lange\" is no number, 180 taken",
                                                  "label 2: Count \"\" is no number, 1 taken",
                                                  "label 4 has no value of its mode: skipped"}));
}

// One label has five values for six columns and is refused, yet read stays true and the labels
// after it are still stored. The refused label uses up no id: "Sieb 4" gets LabelID 3. Row 2 has
// 180 in the user column because values are matched by position, not by element name.
TEST_F(LabelTableTest, ValuesMeetColumnsByPositionAndARefusedRowLeavesTheOthers) {
  OpenTable(LabelMode::kPack);
  const LabelImport import = ImportLabelJob(Fixture("pack_labels.xml"), LabelMode::kPack, *database_);
  EXPECT_TRUE(import.read);
  EXPECT_EQ(import.rows, 3u);
  ASSERT_EQ(import.errors.size(), 1u);
  EXPECT_EQ(import.errors[0], "Can't process label data: 1:5 values for 6 columns");
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "1|Anna|180|1|2026-12-27|I00000000042|Sieb 1",
                        // Written in another order: the texts land in the wrong columns.
                        "2|180|180|1|2026-12-27|I00000000043|Sieb 2",
                        "3|Ben|30|3|2026-12-28|I00000000044|Sieb 4",
                    }));
}

TEST_F(LabelTableTest, DocumentsOfAnotherFrameAreRefusedUnwritten) {
  OpenTable(LabelMode::kStockOut);
  // In turn: a wrong root, another element before the job, another element before the label, a job
  // without labels, a document cut off after a complete label, a bare answer word and an empty
  // text.
  const char* documents[] = {
      "<Other><LabelJob><Label><TKZ>1</TKZ></Label></LabelJob></Other>",
      "<OrlanData><ReleaseJob/><LabelJob><Label><TKZ>1</TKZ></Label></LabelJob></OrlanData>",
      "<OrlanData><LabelJob><Info><TKZ>1</TKZ></Info><Label><TKZ>1</TKZ></Label></LabelJob></OrlanData>",
      "<OrlanData><LabelJob/></OrlanData>",
      "<OrlanData><LabelJob><Label><TKZ>1</TKZ></Label>",
      "NO_LOAD",
      "",
  };
  for (const char* document : documents) EXPECT_FALSE(ImportLabelJob(document, LabelMode::kStockOut, *database_).read) << document;
  // The file is a good release job, but direct mode has no job to import.
  EXPECT_FALSE(ImportLabelJob(Fixture("release_labels.xml"), LabelMode::kDirect, *database_).read);
  // Checked after all the attempts, so the complete label in the cut-off document must not have
  // been written either.
  EXPECT_TRUE(Rows().empty());
}

// Each roll becomes one entry with width, "*", height, "#" and the description, in the order of
// the file.
TEST(LabelCatalogueTest, Entries) {
  const LabelCatalogue german = ReadLabelCatalogue(FileText(std::string(LABEL_DATA) + "/order_deu.xml"));
  EXPECT_TRUE(german.read);
  EXPECT_EQ(german.entries, (std::vector<std::string>{"52*25#Art.: 41001, Thermotransfer-Etikett 52 x 25 mm, 1000 Stück",
                                                      "60*30#Art.: 41002, Thermotransfer-Etikett 60 x 30 mm, 1000 Stück",
                                                      "40*20#Art.: 41003, Indikator-Etikett 40 x 20 mm, 2000 Stück"}));
  const LabelCatalogue english = ReadLabelCatalogue(FileText(std::string(LABEL_DATA) + "/order_gbr.xml"));
  EXPECT_TRUE(english.read);
  ASSERT_EQ(english.entries.size(), 3u);
  EXPECT_EQ(english.entries[0], "52*25#Art.: 41001, Thermal transfer label 52 x 25 mm, 1000 pieces");
  // A roll without its number ends the read; a roll without a size is 0 by 0.
  const LabelCatalogue broken = ReadLabelCatalogue(Fixture("catalogue_broken.xml"));
  // The entries read before the stop are kept although read is false.
  EXPECT_FALSE(broken.read);
  EXPECT_EQ(broken.entries, (std::vector<std::string>{"0*0#Art.: 7, Roll A"}));
  // A well-formed label job is still no catalogue.
  EXPECT_FALSE(ReadLabelCatalogue(Fixture("release_labels.xml")).read);
}

TEST(LabelFilesTest, AreWellFormed) {
  // The shell expands the wildcards, and 2>&1 brings the complaints of xmllint into the output
  // shown on failure.
  const std::string command = std::string("xmllint --noout ") + LABEL_FIXTURES + "/*.xml " + LABEL_DATA + "/*.xml 2>&1";
  const auto result = sys::testing::RunCommand(command);
  EXPECT_EQ(result.status, 0) << result.output;
}

}  // namespace
}  // namespace kelo::label
