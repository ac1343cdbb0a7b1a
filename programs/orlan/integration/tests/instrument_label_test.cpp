/*
 * Follows an instrument label from its bar code to the start of the label program. The first two
 * tests work on Code128 alone: the digits and check pair it makes, the scan that reads them back,
 * and the clearing after a refused letter. The others use a fixture with a temporary SQLite
 * database, a shell script in the label program's place and a JobServer that never listens, since
 * they read the job text straight from it. What reached the program is read from the file the
 * script writes.
 */
#include "programs/orlan/integration/instrument_label.h"

#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/job_document.h"
#include "kits/companion/jobs/testing/xmllint.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

// posix_spawn takes the environment as an argument, and POSIX leaves declaring this variable to
// the program.
extern char** environ;

namespace kelo::orlan {
namespace {

using controller::Code128;
using controller::ScanContent;

// The 20 digits are ten pairs: for id 4711 they are 41, six times 00, 47 and 11, then the check
// pair. Crc7 runs over the nine numbers, not over the digit characters.
TEST(InstrumentBarCodeTest, AnInstrumentLabelCarriesKindIZeroItsIdAndTheCheckPair) {
  Code128 code;
  EXPECT_EQ(code.MakePair('I', 0, 4711), InstrumentBarCode(4711));
  const std::string digits(code.digit_text());
  ASSERT_EQ(digits.size(), 20u);
  EXPECT_EQ(digits.substr(0, 18), "410000000000004711");
  std::array<std::uint8_t, 9> pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = static_cast<std::uint8_t>(std::stoi(digits.substr(2 * i, 2)));
  EXPECT_EQ(std::stoi(digits.substr(18)), Code128::Crc7(pairs));
  // Start, ten values (the check pair one of them), check glyph, stop.
  EXPECT_EQ(code.glyph_count(), 13u);
  // The smallest nine-digit id gives an empty text, not a shortened number that would name another
  // instrument.
  EXPECT_EQ(InstrumentBarCode(100000000), "");

  Code128 scan;
  EXPECT_EQ(scan.ParseScan(digits), ScanContent::kPair);
  EXPECT_EQ(scan.kind_letter(), 'I');
  EXPECT_EQ(scan.number2(), 4711u);
  // Only the last check digit changes, and 9 wraps to 0 so that it stays a digit. The refusal
  // therefore comes from the check pair and not from a foreign character, and the number scanned
  // before must not remain readable.
  std::string altered = digits;
  altered[19] = altered[19] == '9' ? '0' : static_cast<char>(altered[19] + 1);
  EXPECT_EQ(scan.ParseScan(altered), ScanContent::kInvalid);
  EXPECT_EQ(scan.digit_text(), "");
}

TEST(InstrumentBarCodeTest, ALetterOutsideTheKindsGivesNothingAndClears) {
  for (const char letter : {'X', 'i', 'B', ' ', '\0'}) {
    Code128 code;
    // A good code is made first, so the empty values below prove that the refused call cleared it
    // and are not just the initial state.
    ASSERT_NE(code.MakePair('C', 1, 2), "");
    EXPECT_EQ(code.MakePair(letter, 1, 2), "") << letter;
    EXPECT_EQ(code.digit_text(), "") << letter;
    EXPECT_EQ(code.kind_letter(), '\0') << letter;
    EXPECT_FALSE(code.is_valid()) << letter;
  }
}

// Members are destroyed in reverse order, so the database is closed before its folder is removed.
class InstrumentLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database_.OpenKeyed((folder_.path() / "MastData.db").string(), "").ok());
    ASSERT_TRUE(database_.Execute(
        "CREATE TABLE tblInstruments (InstrID INTEGER, InstrName TEXT, InstrTKZ TEXT, InstrSerial TEXT);"));
    // The three texts hold every character XML text has to escape, and the sequence that would end
    // a CDATA section. The doubled quote is SQL for a single one. There is no row 8, which a case
    // below relies on.
    ASSERT_TRUE(
        database_.Execute("INSERT INTO tblInstruments VALUES (7, 'Schere <gebogen> & \"spitz\"', 'T''7', 'S]]>7');"));
    // The label program's stand-in: writes its arguments, one a line.
    const auto program = folder_.path() / kLabelProgram;
    // The temporary stream closes at the end of this statement; a script still open for writing
    // could not be executed. Each start overwrites the argument file, so it shows the last start
    // only.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do echo \"$a\"; done > \"$0.args\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }

  // Starts the program and waits for it, so its arguments are on disk.
  static bool StartAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers refer into the strings of `words`, so they are collected only once that vector
    // is complete. The null pointer ends the argument list.
    std::vector<char*> raw;
    for (std::string& word : words) raw.push_back(word.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, raw.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::string Arguments() const {
    std::ifstream in((folder_.path() / kLabelProgram).string() + ".args");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  sys::testing::TempFolder folder_{"orlan_label"};
  kelo::sqlite::Database database_;
  JobServer server_{{}, {}};
  std::vector<std::string> logged_;
  JobLog log_ = [this](int, const std::string& text) { logged_.push_back(text); };
};

TEST_F(InstrumentLabelTest, NotificationPrintsTheLabelOfAnInstrumentWithEveryValueEscaped) {
  const std::string bar_code = InstrumentScanText(7);
  const std::string head = "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><LabelJob>";
  struct Case {
    int id;
    const char* table;
    std::string job;
  };
  // Another table or an id without a row still gives a valid job and a started program, only
  // without a Label element. VAN has no column in the fixture table and comes out empty.
  const Case cases[] = {
      {7, "tblInstruments",
       head + "<Label><BezHrst>Schere &lt;gebogen&gt; &amp; &quot;spitz&quot;</BezHrst><TKZ>T&apos;7</TKZ><VAN></VAN>"
              "<Serial>S]]&gt;7</Serial><BarCode>" + controller::EscapeXmlText(bar_code) +
              "</BarCode></Label></LabelJob></OrlanData>"},
      {7, "tblInstrFiles", head + "</LabelJob></OrlanData>"},
      {8, "tblInstruments", head + "</LabelJob></OrlanData>"},
  };
  const std::string folder = folder_.path().string();
  for (const Case& c : cases) {
    ASSERT_TRUE(PrintInstrumentLabel(&server_, &database_, c.id, c.table, folder, StartAndWait, log_)) << c.table;
    const std::string job = text::Utf16ToUtf8(server_.job_text());
    EXPECT_EQ(job, c.job) << c.table;
    EXPECT_TRUE(controller::testing::PassesXmllint(job));
    // A label job must not open the way for a release result.
    EXPECT_FALSE(server_.release_outstanding());
    // The first line is the script's own path, the second its single argument, which ends in the
    // name of the server's socket file.
    EXPECT_EQ(Arguments(), (folder_.path() / kLabelProgram).string() + "\nDE:OrlanStockOutData:localhost:4277\n");
  }
  // A missing server is answered with false and without a log entry.
  EXPECT_FALSE(PrintInstrumentLabel(nullptr, &database_, 7, "tblInstruments", folder, StartAndWait, log_));
  EXPECT_TRUE(logged_.empty());
}

TEST_F(InstrumentLabelTest, TheReleaseDialogIsStartedForAJobHandedOut) {
  std::vector<std::string> started;
  // Records the program and its arguments instead of starting anything, so no release dialog has
  // to be installed.
  const ProgramStart record = [&started](const std::string& program, const std::vector<std::string>& arguments) {
    started.push_back(program);
    started.insert(started.end(), arguments.begin(), arguments.end());
    return true;
  };
  ASSERT_TRUE(StartReleaseDialog(server_, u"<OrlanData><ReleaseJob/></OrlanData>", "/opt/kelo", "DE:OrlanData", record));
  EXPECT_TRUE(server_.release_outstanding());
  EXPECT_EQ(started, (std::vector<std::string>{"/opt/kelo/releasedialog", "DE:OrlanData:localhost:4277"}));
  EXPECT_EQ(LabelProgramArgument(kPackItem), "DE:OrlanPackData:localhost:4277");
}

}  // namespace
}  // namespace kelo::orlan
