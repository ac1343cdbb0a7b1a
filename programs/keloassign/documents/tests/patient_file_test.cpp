#include "programs/keloassign/documents/patient_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kelo::assign {
namespace {

// One GDT line: 3-digit length (line end included), field id, content.
std::string GdtLine(const std::string& field, const std::string& content) {
  char length[4];
  std::snprintf(length, sizeof length, "%03zu", 3 + field.size() + content.size() + 2);
  return length + field + content + "\r\n";
}

std::string GdtRecord(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string bytes = GdtLine("8000", "6302");
  for (const auto& [field, content] : fields) bytes += GdtLine(field, content);
  return bytes;
}

std::vector<std::string> Lines(const std::string& pvs, const std::string& prxnr, const std::string& patid,
                               const std::string& last, const std::string& first, const std::string& birthday,
                               const std::string& sex, const std::string& doctor, const std::string& street,
                               const std::string& zip, const std::string& city, const std::string& insurance,
                               const std::string& insurance_number, const std::string& policy) {
  return {"PVS=" + pvs,
          "PRXNR=" + prxnr,
          "PATID=" + patid,
          "LASTNAME=" + last,
          "FIRSTNAME=" + first,
          "BIRTHDAY=" + birthday,
          "SEX=" + sex,
          "DOCTOR=" + doctor,
          "STREET=" + street,
          "ZIP=" + zip,
          "CITY=" + city,
          "INSURANCE=" + insurance,
          "INSURANCENUMBER=" + insurance_number,
          "POLICYNUMBER=" + policy};
}

TEST(PatientFileTest, GdtFieldsBecomeTheFourteenLines) {
  const std::string full = GdtRecord({{"9206", "3"},
                                      {"0102", "Praxis Soft"},
                                      {"3000", "12-34"},
                                      {"3101", "M\xFCller"},
                                      {"3102", "Anna"},
                                      {"3103", "24121970"},
                                      {"3105", "P123"},
                                      {"3106", "12345 Berlin Mitte"},
                                      {"3107", "Hauptstr. 1"},
                                      {"3110", "2"},
                                      {"3101", "Second"}});
  EXPECT_EQ(ReadGdtPatient(full, PatientLanguage::kGerman),
            Lines("Praxis Soft", "34", "12-34", "M\xC3\xBCller", "Anna", "24-12-1970", "W", "NA", "Hauptstr. 1",
                  "12345", "Berlin Mitte", "NA", "NA", "P123"));
  // No 0102 and no 3106; a value that holds a key's name gives no other key.
  const std::string sparse = GdtRecord(
      {{"3000", "12345678"}, {"3101", "LASTNAME=ZIPPEL"}, {"3110", "3"}, {"9206", "2"}, {"3102", "J\x81rgen"}});
  EXPECT_EQ(
      ReadGdtPatient(sparse, PatientLanguage::kOther),
      Lines("", "12", "12345678", "LASTNAME=ZIPPEL", "J\xC3\xBCrgen", "", "n.a.", "NA", "", "", "", "NA", "NA", ""));
}

TEST(PatientFileTest, GdtPracticeNumberAndSexCases) {
  const struct {
    const char* patient_id;
    const char* practice;
  } ids[] = {{"12-34", "34"}, {"1-2-3", "2-3"}, {"12345678", "12"}, {"1234", ""}, {"", ""}};
  for (const auto& c : ids)
    EXPECT_EQ(ReadGdtPatient(GdtRecord({{"3000", c.patient_id}}), PatientLanguage::kGerman)[1],
              std::string("PRXNR=") + c.practice)
        << c.patient_id;
  const struct {
    const char* sex;
    PatientLanguage language;
    const char* line;
  } sexes[] = {{"1", PatientLanguage::kOther, "SEX=M"},
               {"2", PatientLanguage::kGerman, "SEX=W"},
               {"2", PatientLanguage::kOther, "SEX=F"},
               {"3", PatientLanguage::kGerman, "SEX=n.a."}};
  for (const auto& c : sexes) EXPECT_EQ(ReadGdtPatient(GdtRecord({{"3110", c.sex}}), c.language)[6], c.line) << c.sex;
  // Short and cut lines are skipped or read to their end.
  EXPECT_EQ(ReadGdtPatient("01\r\n0093103241", PatientLanguage::kOther)[5], "BIRTHDAY=24-1-");
}

class VddsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("keloassign_vdds_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = folder_ / "patient.ini";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  std::filesystem::path path_;
};

TEST_F(VddsFileTest, ReadsByExactKeyAndAnswersReadyKeepingTheRest) {
  const std::string original =
      "; from the practice\r\n"
      "[PATIENT]\r\n"
      "PVS=Dent\r\n"
      "PATID=77\r\n"
      "XLASTNAME=Wrong\r\n"
      "LASTNAME=B\xE4r\r\n"
      "BIRTHDAY=19701224\r\n"
      "SEX=W\r\n"
      "ZIP = 12345 \r\n"
      "[OTHER]\r\n"
      "DOCTOR=Elsewhere\r\n";
  std::ofstream(path_, std::ios::binary) << original;
  const PatientFileRead read = ReadVddsPatientFile(path_, PatientLanguage::kOther);
  EXPECT_TRUE(read.read);
  EXPECT_EQ(read.message, "");
  EXPECT_EQ(read.lines, Lines("Dent", "", "77", "B\xC3\xA4r", "", "24-12-1970", "F", "", "", "12345", "", "", "", ""));
  // The answer joins the end of [PATIENT]; every other byte stays.
  std::string answered = original;
  answered.insert(original.find("[OTHER]"), "ERRORLEVEL=0\r\nREADY=1\r\n");
  EXPECT_EQ(FileBytes(), answered);
  // Only the file remains: every rewrite went through a renamed temporary.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(VddsFileTest, ThePatientIsTheOneOfTheBytesCheckedNotOfAFileSwappedSince) {
  const std::string checked = "[PATIENT]\r\nLASTNAME=Checked\r\n";
  std::ofstream(path_, std::ios::binary) << "[PATIENT]\r\nLASTNAME=Swapped\r\n" << std::string(70000, ';');
  const PatientFileRead read = ReadVddsPatient(checked, path_, PatientLanguage::kOther);
  EXPECT_TRUE(read.read);
  EXPECT_EQ(read.lines[3], "LASTNAME=Checked");
}

TEST_F(VddsFileTest, MissingFilesGiveEmptyLinesAndAMessage) {
  const PatientFileRead vdds = ReadVddsPatientFile(path_, PatientLanguage::kGerman);
  EXPECT_FALSE(vdds.read);
  EXPECT_EQ(vdds.lines, Lines("", "", "", "", "", "", "", "", "", "", "", "", "", ""));
  EXPECT_FALSE(std::filesystem::exists(path_));
  const PatientFileRead gdt = ReadGdtPatientFile(path_, PatientLanguage::kGerman);
  EXPECT_FALSE(gdt.read);
  EXPECT_EQ(gdt.message, kGdtOpenFailed + path_.string());
  EXPECT_EQ(gdt.lines, Lines("", "", "", "", "", "", "", "NA", "", "", "", "NA", "NA", ""));
}

// The practice software's folder may be open to other accounts: what they
// plant at the patient file's name must neither hold the client nor be read
// or written through.
TEST_F(VddsFileTest, APipeAHugeFileOrALinkIsNoPatientFile) {
  const std::filesystem::path target = folder_ / "target.ini";
  const std::string kept = "[PATIENT]\r\nLASTNAME=Target\r\n";
  std::ofstream(target, std::ios::binary) << kept;
  const std::filesystem::path pipe = folder_ / "pipe.gdt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::filesystem::path huge = folder_ / "huge.gdt";
  std::ofstream(huge, std::ios::binary) << GdtRecord({{"3101", "Huge"}});
  std::filesystem::resize_file(huge, std::uintmax_t{4} << 30);
  const std::filesystem::path link = folder_ / "link.ini";
  std::filesystem::create_symlink(target, link);
  for (const std::filesystem::path& planted : {pipe, huge, link}) {
    EXPECT_FALSE(ReadPatientFileBytes(planted)) << planted;
    EXPECT_FALSE(ReadGdtPatientFile(planted, PatientLanguage::kGerman).read) << planted;
    const PatientFileRead vdds = ReadVddsPatientFile(planted, PatientLanguage::kGerman);
    EXPECT_FALSE(vdds.read) << planted;
    EXPECT_EQ(vdds.message, "Error: Can't open VDDS data file: " + planted.string());
  }
  // The answer to bytes read before the link was planted is not written
  // through it either.
  const PatientFileRead answered = ReadVddsPatient(kept, link, PatientLanguage::kGerman);
  EXPECT_EQ(answered.message, "Error: Can't answer VDDS data file: " + link.string());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), kept);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 4);
}

// The answer keeps the mode the practice software gave its file, whatever
// the client's umask.
TEST_F(VddsFileTest, TheAnswerKeepsTheFilesMode) {
  std::ofstream(path_, std::ios::binary) << "[PATIENT]\r\nLASTNAME=Mode\r\n";
  std::filesystem::permissions(path_, std::filesystem::perms(0664));
  const mode_t umask_before = ::umask(077);
  const PatientFileRead read = ReadVddsPatientFile(path_, PatientLanguage::kGerman);
  ::umask(umask_before);
  EXPECT_EQ(read.message, "");
  EXPECT_EQ(std::filesystem::status(path_).permissions(), std::filesystem::perms(0664));
  EXPECT_NE(FileBytes().find("ERRORLEVEL=0\r\nREADY=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::assign
