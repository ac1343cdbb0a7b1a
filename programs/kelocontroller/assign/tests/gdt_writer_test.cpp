/*
 * Checks what WriteGdtFile puts into the GDT folder: the record's bytes, its name, copies of the
 * documents, and what is refused. Every test starts from the same valid export built in SetUp,
 * changes the few members it is about, and then looks at both the returned outcome and the
 * folder's real contents. Check turns a record into readable lines, while one test also reads the
 * raw bytes. Tests that export repeatedly into a clean state recreate the folder in between,
 * because a taken record name moves the next record to another number.
 */
#include "programs/kelocontroller/assign/gdt_writer.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "programs/kelocontroller/assign/testing/gdt_check.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::assign {
namespace {

namespace fs = std::filesystem;

// Gives the five digits of field 8100, for example 812 as 00812. The min keeps the unsigned
// subtraction from wrapping when the number has more than five digits.
std::string Padded(std::uintmax_t size) {
  std::string digits = std::to_string(size);
  return std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
}

class GdtWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "gdt");
    fs::create_directories(folder_ / "records");
    // Six bytes, a size the link test uses to recognise the copy.
    std::ofstream(folder_ / "records" / "a.pdf") << "%PDF-a";
    std::ofstream(folder_ / "records" / "b.pdf") << "%PDF-b";
    gdt_.folder = (folder_ / "gdt").string();
    // The folder is handed over with backslashes, yet the tests look for the files under the
    // ordinary path, so the writer has to accept both forms.
    std::replace(gdt_.folder.begin(), gdt_.folder.end(), '/', '\\');
    gdt_.file_time = "20160504090807";
    gdt_.stamp = "1462352887";
    gdt_.patient = {"Jürgen", "Müller", "07.03.1961", "A123", "4711", "2016-05-04 09:08:07"};
    // The two entry forms: one names its charge directly, the other has a further # part behind
    // the path. They come out as charges B204718 and 12.
    gdt_.documents = {"FMT_KELO\x03" "B204718#" + (folder_ / "records" / "a.pdf").string(),
                      "FMT_ORLAN\x03" "12:34$5#" + (folder_ / "records" / "b.pdf").string() + "#12"};
    gdt_.materials = {"Tupfer"};
  }

  std::string Check(const fs::path& file) {
    return testing::CheckedGdtFields(file);
  }

  // Sorted because a directory is listed in no fixed order. A hyphen sorts before G, so copies
  // (KELO-) come ahead of records (KELOGDT).
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "gdt")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  sys::testing::TempFolder folder_{"gdt_writer"};
  GdtExport gdt_;
  // Collects the lines of all exports in a test and is not cleared between them.
  std::string log_;
  AssignLog log = [this](const std::string& line) { log_ += line; };
};

TEST_F(GdtWriterTest, RecordHoldsTheFixedLinesPatientDocumentsAndMaterials) {
  const GdtOutcome outcome = WriteGdtFile(gdt_, log);
  ASSERT_TRUE(outcome.file) << log_;
  EXPECT_EQ(outcome.status_bits, 0u);
  EXPECT_EQ(*outcome.file, folder_ / "gdt" / "KELOGDT20160504090807.gdt");
  EXPECT_EQ(Files(), std::vector<std::string>{"KELOGDT20160504090807.gdt"});
  const std::string a = (folder_ / "records" / "a.pdf").string();
  const std::string b = (folder_ / "records" / "b.pdf").string();
  // The treatment time is split into 6200 (04052016) and 6201 (090807), and 6226 is 3 for two
  // documents and one material. Field 8100 must equal the size of the file on disk, itself
  // included.
  EXPECT_EQ(Check(*outcome.file),
            "8000 6310\n8100 " + Padded(fs::file_size(*outcome.file)) +
                "\n8316 KELOASSIGN-GDT-D-10\n9206 3\n9218 02.10\n3000 4711\n3101 Müller\n3102 Jürgen\n3103 07031961\n"
                "3105 A123\n8402 SEA01\n6200 04052016\n6201 090807\n6227 Zugeordnetes Sterilgut\n6226 3\n"
                "6228 Sterilgutcharge B204718\n6302 B204718\n6303 PDF/A\n"
                "6304 Signiertes Hygienedokument, ChargenNr: B204718\n6305 " + a + "\n"
                "6228 Sterilgutcharge 12\n6302 12\n6303 PDF/A\n6304 Signiertes Hygienedokument, ChargenNr: 12\n"
                "6305 " + b + "\n6228 Material: Tupfer\n");
  std::ifstream in(*outcome.file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The raw bytes show what Check's lines leave out. The first three digits count the whole line:
  // 3 for themselves, 4 for the field, the content and 2 for the line break. Field 8000 with 6310
  // gives 13, and the last name gives 15 because its umlaut is the single byte 0xFC.
  for (const std::string line : {"01380006310\r\n", "0288316KELOASSIGN-GDT-D-10\r\n", "01092063\r\n",
                                 "014921802.10\r\n", "0148402SEA01\r\n", "0316227Zugeordnetes Sterilgut\r\n",
                                 "0146303PDF/A\r\n", "017310307031961\r\n", "017620004052016\r\n",
                                 "0156201090807\r\n", "0153101M\xFCller\r\n"}) {
    EXPECT_NE(bytes.find(line), std::string::npos) << line;
  }
}

// The practice software may not have consumed the first file yet.
TEST_F(GdtWriterTest, ASecondExportWithinTheSameSecondTakesTheNextNumber) {
  gdt_.file_time = "1462352887001";
  const GdtOutcome first = WriteGdtFile(gdt_, log);
  // A different name tells the two records apart, so an overwritten first file would show.
  gdt_.patient.last_name = "Schmidt";
  const GdtOutcome second = WriteGdtFile(gdt_, log);
  ASSERT_TRUE(first.file && second.file) << log_;
  EXPECT_EQ(Files(), (std::vector<std::string>{"KELOGDT1462352887001.gdt", "KELOGDT1462352887002.gdt"}));
  EXPECT_NE(Check(*first.file).find("3101 Müller\n"), std::string::npos);
  EXPECT_NE(Check(*second.file).find("3101 Schmidt\n"), std::string::npos);
}

TEST_F(GdtWriterTest, CopiesGoBesideTheFileAndAMissingSourceWritesNothing) {
  gdt_.copy_documents = true;
  const GdtOutcome copied = WriteGdtFile(gdt_, log);
  ASSERT_TRUE(copied.file) << log_;
  // A copy is named from the stamp and the source's file name, and 6305 then holds that bare name
  // instead of the source path.
  EXPECT_EQ(Files(), (std::vector<std::string>{"KELO-1462352887_a.pdf", "KELO-1462352887_b.pdf",
                                               "KELOGDT20160504090807.gdt"}));
  const std::string checked = Check(*copied.file);
  EXPECT_NE(checked.find("6305 KELO-1462352887_a.pdf\n"), std::string::npos) << checked;
  EXPECT_NE(checked.find("6305 KELO-1462352887_b.pdf\n"), std::string::npos) << checked;

  fs::remove_all(folder_ / "gdt");
  fs::create_directories(folder_ / "gdt");
  fs::remove(folder_ / "records" / "b.pdf");
  const GdtOutcome missing = WriteGdtFile(gdt_, log);
  EXPECT_FALSE(missing.file);
  EXPECT_EQ(missing.status_bits, kStatusGdtFailed);
  EXPECT_NE(log_.find("Error: Can't copy the hygiene process documents to the GDT directory: "), std::string::npos);
  // Documents are copied in order and before the record is written: a.pdf was already copied when
  // b.pdf turned out to be missing. That copy stays, but there is no record pointing to it.
  EXPECT_EQ(Files(), std::vector<std::string>{"KELO-1462352887_a.pdf"});
}

// The GDT folder is often a share others may write: a link planted at any
// name the export writes, or at the temporary name it used to take, must
// neither be written through nor have its target's mode changed, whatever
// the process's umask.
TEST_F(GdtWriterTest, PlantedLinksLeaveTheirTargetsUntouched) {
  gdt_.copy_documents = true;
  const fs::path target = folder_ / "target";
  std::ofstream(target) << "kept";
  // Owner-only, so a mode change made through a link would be visible below.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path gdt = folder_ / "gdt";
  for (const std::string name : {"KELOGDT20160504090807.gdt.part", "KELOGDT20160504090807.gdt",
                                 "KELO-1462352887_a.pdf.part", "KELO-1462352887_a.pdf"}) {
    fs::create_symlink(target, gdt / name);
  }
  // This mask would strip all group and other rights from a newly created file, so the shared mode
  // expected below can't come from creation alone. The mask belongs to the whole process and is
  // put back before the first ASSERT, which could leave the test early.
  const mode_t umask_before = ::umask(077);
  const GdtOutcome outcome = WriteGdtFile(gdt_, log);
  ::umask(umask_before);
  ASSERT_TRUE(outcome.file) << log_;

  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "kept");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // The taken name is left to its link; the record takes the next number.
  EXPECT_EQ(*outcome.file, gdt / "KELOGDT20160504090808.gdt");
  EXPECT_TRUE(fs::is_symlink(gdt / "KELOGDT20160504090807.gdt"));
  // A copy replaces what stood at its name, the link itself and not its target.
  EXPECT_FALSE(fs::is_symlink(gdt / "KELO-1462352887_a.pdf"));
  // Six bytes are the document's own content; the link's target holds four.
  EXPECT_EQ(fs::file_size(gdt / "KELO-1462352887_a.pdf"), 6u);
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
  EXPECT_EQ(fs::status(*outcome.file).permissions(), shared);
  EXPECT_EQ(fs::status(gdt / "KELO-1462352887_b.pdf").permissions(), shared);
  // The planted .part links may remain, but a regular file with such a name would be a temporary
  // file left behind.
  for (const auto& entry : fs::directory_iterator(gdt)) {
    EXPECT_FALSE(entry.path().filename().string().find(".part") != std::string::npos && !fs::is_symlink(entry))
        << entry.path();
  }
}

TEST_F(GdtWriterTest, NamesOfTheFolderAreBuiltFromDigitsOnly) {
  struct Case {
    bool portal;
    std::string document;
    std::string stem;
    std::string file_time;
    std::string prefix;
    bool written;
  };
  // The first row is the valid one. Each later row spoils a single part of a name: the charge, the
  // stem, the file time, then the prefix.
  const Case cases[] = {
      {true, "4711#Sieb, P", "99", "20160504090807", "KELOGDT", true},
      {true, "../../x#Sieb", "99", "20160504090807", "KELOGDT", false},
      {true, "4711#Sieb", "9/9", "20160504090807", "KELOGDT", false},
      {false, "FMT_KELO\x03" "B1#/etc/passwd", "", "2016/../x", "KELOGDT", false},
      {false, "FMT_KELO\x03" "B1#x.pdf", "", "20160504090807", "../KELOGDT", false},
  };
  // The rows share gdt_, so every member a row depends on is set anew each time.
  for (const Case& c : cases) {
    fs::remove_all(folder_ / "gdt");
    fs::create_directories(folder_ / "gdt");
    gdt_.portal_mode = c.portal;
    gdt_.documents = {c.document};
    gdt_.name_stem = c.stem;
    gdt_.file_time = c.file_time;
    gdt_.prefix = c.prefix;
    const GdtOutcome outcome = WriteGdtFile(gdt_, log);
    EXPECT_EQ(outcome.file.has_value(), c.written) << c.document << " " << c.stem << " " << c.file_time;
    EXPECT_EQ(Files().size(), c.written ? 1u : 0u);
    // This is where the prefix "../KELOGDT" would have put the record, one level above the GDT
    // folder.
    EXPECT_EQ(fs::exists(folder_ / "KELOGDT20160504090807.gdt"), false);
    if (outcome.file) {
      const std::string checked = Check(*outcome.file);
      EXPECT_NE(checked.find("6228 Sterilgutcharge 4711, Sieb, P\n6302 4711\n6303 PDF/A\n"), std::string::npos)
          << checked;
      // The portal name is made of stem and charge. Only the record lies in the folder, so this
      // line names a file the writer itself doesn't create.
      EXPECT_NE(checked.find("6305 KELO-99_4711.pdf\n"), std::string::npos) << checked;
    }
  }
}

// The line's three digits and the record's five state what the practice
// software reads: a longer content is cut to fit, a longer record is none,
// and no line break inside a content ends its line.
TEST_F(GdtWriterTest, LinesAlwaysStateWhatTheyHold) {
  // Three digits allow a line of 999 bytes; less 3 for the length, 4 for the field and 2 for the
  // line break, 990 are left for the content.
  gdt_.patient.last_name = std::string(2000, 'L');
  // Both characters of the break become a space each, hence two spaces in the expected line.
  gdt_.patient.first_name = "Eva\r\nMaria";
  const GdtOutcome cut = WriteGdtFile(gdt_, log);
  ASSERT_TRUE(cut.file) << log_;
  const std::string checked = Check(*cut.file);
  EXPECT_NE(checked.find("\n3101 " + std::string(990, 'L') + "\n"), std::string::npos) << checked;
  EXPECT_NE(checked.find("\n3102 Eva  Maria\n"), std::string::npos) << checked;

  fs::remove_all(folder_ / "gdt");
  fs::create_directories(folder_ / "gdt");
  // Each material line takes 919 bytes: 900, 10 for "Material: " and 9 around the content. None is
  // cut, but 120 of them make 110280 bytes, more than the 99999 that five digits can state.
  gdt_.materials.assign(120, std::string(900, 'M'));
  const GdtOutcome refused = WriteGdtFile(gdt_, log);
  EXPECT_FALSE(refused.file);
  EXPECT_EQ(refused.status_bits, kStatusGdtFailed);
  EXPECT_NE(log_.find("Error: the GDT record is too long: "), std::string::npos) << log_;
  EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace kelo::controller::assign
