// The documents of a granted release against golden files (exact bytes,
// each also read by xmllint and by the assignment program's reader of
// release results), the label job with its bar codes, and the label
// decision.
#include "programs/releasedialog/release/release_documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/xml_reader.h"
#include "programs/releasedialog/release/release_checks.h"
#include "kits/companion/testing/test_files.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::release {
namespace {

using controller::CKeloData;

std::string Golden(const std::string& name) {
  return testing::ReadWholeFile(std::filesystem::path(RELEASE_GOLDEN) / name);
}

// xmllint's complaint, empty when the document is well formed.
std::string XmlLintComplaint(const std::string& document) {
  // The folder is local to the call, so each document gets its own file and the path must not be
  // used after the return.
  kelo::sys::testing::TempFolder folder("release_documents");
  const auto file = folder.path() / "document.xml";
  // The stream is a temporary, closed at the end of this statement, so the whole document is on
  // disk before xmllint opens it.
  std::ofstream(file, std::ios::binary) << document;
  // xmllint writes its complaints to standard error; without the redirect they would not be part
  // of the captured output.
  const auto linted = kelo::sys::testing::RunCommand("xmllint --noout " + kelo::sys::testing::Quoted(file) + " 2>&1");
  // The status is appended so that a failure without any output, such as a killed xmllint, still
  // gives a non-empty text and fails the test.
  return linted.status == 0 ? std::string() : linted.output + " (status " + std::to_string(linted.status) + ")";
}

// An item that asks for one label of its own, so a test that wants none switches auto_label,
// label_count or top_level off afterwards. `stored` is the process count before this release; the
// result document shows it one higher.
ReleaseItem Item(long id, long parent, std::string name, std::string serial, long durability, long stored,
                 long is_template, long counter, bool top) {
  ReleaseItem item;
  item.instrument_id = id;
  item.have_parent = parent;
  // Name and serial each fill two fields: the copy has to come before the move, which leaves the
  // parameter unspecified.
  item.text = name;
  item.name = std::move(name);
  item.serial = serial;
  item.serial_column = std::move(serial);
  item.durability = durability;
  item.active_process = stored;
  item.is_template = is_template;
  item.counter_id = counter;
  item.auto_label = 1;
  item.label_count = 1;
  item.top_level = top;
  return item;
}

// A tray, a clamp inside it (parent 5, not top level) and a template bowl without a serial. The
// tray and the bowl qualify for a label, which is why the label job tests count two for three
// items.
ReleaseData LoadOfThree() {
  ReleaseData data;
  data.proc_id = "4711";
  data.data_file = "/srv/kelo/Records/{6B1D}/Vsf/2026-12-31/Cycle 0815.vsf";
  data.dev_kelo_id = "W1";
  data.device_name = "Washer 1";
  data.manufacturer = "M-77";
  data.device_cycle = "815";
  data.process_start = "2026-12-31 08:00:00";
  data.process_end = "2026-12-31 09:10:00";
  data.batch = "C-815";
  data.program = "134 Instruments";
  data.evaluation = 1;
  data.product_release = 1;
  data.user = "Anna";
  data.device_class = 1;
  data.released_at = "2026-12-31 09:30:05";
  data.load_lists = true;
  data.items = {Item(5, 0, "Sieve tray", "ST-5", 180, 12, 0, 1, true), Item(6, 5, "Clamp", "CL-6", 180, 0, 0, 1, false),
                Item(9, 0, "Bowl", "", 30, 99, 1, 2, true)};
  return data;
}

// Nearly every text here carries a character that XML reserves: angle brackets, ampersands and
// both kinds of quotes. A builder that leaves one unescaped fails the golden comparison, and the
// record path adds backslashes.
ReleaseData NotReleased() {
  ReleaseData data;
  data.proc_id = "<12>";
  data.data_file = "C:\\Kelo\\Records\\{6B1D}\\Vsf\\A.vsf";
  data.dev_kelo_id = "W'2";
  data.batch = "C&1";
  data.evaluation = 1;
  data.product_release = kReleaseNo;
  data.user = "O'Brien & \"Co\" <QA>";
  data.process_start = "'08:00'";
  data.process_end = "09:00 & later";
  data.program = "P<1>";
  data.device_cycle = "\"7\"";
  data.device_class = 2;
  data.released_at = "2026-12-31 10:00:00";
  data.load_lists = true;
  data.items = {Item(3, 0, "O'Brien <Clamp> & \"Co\"", "S'3", 7, 1, 0, 1, true)};
  return data;
}

// Class 3 shows its load only where instruments are released with it.
ReleaseData PickedUpLoad() {
  // Starts from the released load of class 1 and replaces what differs; user, evaluation, release
  // and device name stay as they were.
  ReleaseData data = LoadOfThree();
  data.proc_id = "4712";
  data.data_file = "/srv/kelo/Records/{6B1D}/Vsf/b.vsf";
  data.dev_kelo_id = "W3";
  data.batch = "C-816";
  data.process_start = "10:00";
  data.process_end = "11:00";
  data.program = "Low temperature";
  data.device_cycle = "816";
  data.device_class = 3;
  data.marked_load_id = 11;
  data.released_at = "2026-12-31 11:05:00";
  // Keeps the tray alone, matching the instrument count of 1 in GoldenCases.
  data.items.resize(1);
  return data;
}

// The instrument count is written out instead of taken from the data, so an item lost from a
// fixture is noticed too.
struct GoldenCase {
  const char* file;
  ReleaseData data;
  std::size_t instruments;
};

std::vector<GoldenCase> GoldenCases() {
  return {{"load_of_three.xml", LoadOfThree(), 3},
          {"not_released.xml", NotReleased(), 1},
          {"picked_up_load.xml", PickedUpLoad(), 1}};
}

// Gives null when the entry holds something other than a nested list. The pointer is borrowed from
// the list, so the list, here owned by the reader, must outlive it; the index must be below
// Count().
const CKeloData* Nested(const CKeloData& list, std::size_t index) {
  const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&list.At(index)->value);
  return nested ? nested->get() : nullptr;
}

// The reader test below parses the golden files, not the builder's output. This byte comparison
// ties the two together, so a change of format needs new golden files as well.
TEST(ReleaseResultTest, DocumentsAreTheGoldenBytesAndWellFormed) {
  for (const GoldenCase& golden : GoldenCases()) {
    const std::string document = BuildReleaseResult(golden.data);
    EXPECT_EQ(document, Golden(golden.file)) << golden.file;
    EXPECT_EQ(XmlLintComplaint(document), "") << golden.file;
  }
}

// The assignment program reads every value back as it was meant, with the
// nine attributes of each instrument.
TEST(ReleaseResultTest, TheAssignmentReaderTakesEveryValueBack) {
  for (const GoldenCase& golden : GoldenCases()) {
    controller::CXmlReader reader(text::Utf8ToUtf16(Golden(golden.file)), controller::JobReadMode::kReleaseResult);
    ASSERT_TRUE(reader.Parse()) << golden.file;
    const CKeloData* process = nullptr;
    // Looks the process up by name, so its position among the result's entries does not matter.
    for (std::size_t i = 0; i < reader.result().Count(); ++i)
      if (reader.result().At(i)->name == "ProcData") process = Nested(reader.result(), i);
    ASSERT_NE(process, nullptr) << golden.file;
    const ReleaseData& data = golden.data;
    EXPECT_EQ(process->GetValue("ProcID"), data.proc_id);
    EXPECT_EQ(process->GetValue("User"), data.user);
    EXPECT_EQ(process->GetValue("DevKeloID"), data.dev_kelo_id);
    EXPECT_EQ(process->GetValue("ProcStart"), data.process_start);
    EXPECT_EQ(process->GetValue("ProcDeviceCycleID"), data.device_cycle);
    EXPECT_EQ(process->GetValue("LoadID"), std::to_string(data.marked_load_id));
    // Stops here on a wrong count, since the loop below indexes both the reader's instruments and
    // the data's items with the same number.
    ASSERT_EQ(reader.instruments().Count(), golden.instruments) << golden.file;
    for (std::size_t i = 0; i < golden.instruments; ++i) {
      const CKeloData* instrument = Nested(reader.instruments(), i);
      ASSERT_NE(instrument, nullptr);
      const ReleaseItem& item = data.items[i];
      // The process count is the one value that is not read back as stored: the tray's 12 is
      // expected as 13 and the bowl's 99 as 100, this release included.
      const std::vector<std::pair<const char*, std::string>> expected = {
          {"InstrID", std::to_string(item.instrument_id)},   {"fkInstrParent", std::to_string(item.have_parent)},
          {"InstrName", item.name},                          {"InstrSerial", item.serial},
          {"InstrDurability", std::to_string(item.durability)},
          {"InstrActProc", std::to_string(item.active_process + 1)},
          {"IsTemplate", std::to_string(item.is_template)},  {"CounterID", std::to_string(item.counter_id)},
          {"TopLevel", item.top_level ? "1" : "0"}};
      for (const auto& [name, value] : expected) EXPECT_EQ(instrument->GetValue(name), value) << golden.file << name;
    }
  }
}

TEST(ReleaseResultTest, PdfPathKeepsTheRecordPathsCase) {
  // The folder named Vsf nearest the file changes, even with a date folder in between, while an
  // earlier Vsf, vsfiles or a file stem vsf stays. The extension keeps its case, so VSF becomes
  // PDF. A file named just .vsf has no extension to change, and a path with neither part comes
  // back as it was.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/srv/Kelo/Records/{AB}/Vsf/2026-12-31/Cycle A.vsf", "/srv/Kelo/Records/{AB}/Pdf/2026-12-31/Cycle A.pdf"},
      {"X:\\Rec\\Vsf\\A.VSF", "X:\\Rec\\Pdf\\A.PDF"},
      {"/data/vsfiles/Vsf/vsf.vsf", "/data/vsfiles/Pdf/vsf.pdf"},
      {"/data/Vsf/x/Vsf/a.vsf", "/data/Vsf/x/Pdf/a.pdf"},
      {"/data/records/a.vsf.txt", "/data/records/a.vsf.txt"},
      {"/data/Vsf/.vsf", "/data/Pdf/.vsf"},
      {"", ""}};
  for (const auto& [record, pdf] : cases) EXPECT_EQ(ProcPdfFile(record), pdf) << record;
}

TEST(ReleaseResultTest, ActionStateFollowsClassAndRelease) {
  struct Case {
    long device_class;
    int release;
    int state;
  };
  // A release value of 2 gives state 1 whatever the class, as classes 1 and 3 show. Otherwise
  // classes 1, 2 and 6 give 3, and classes 3 and 4 give 2.
  for (const Case& c : std::vector<Case>{{1, 1, 3}, {2, 1, 3}, {6, 1, 3}, {3, 1, 2}, {4, 0, 2}, {1, 2, 1}, {3, 2, 1}})
    EXPECT_EQ(ActionState(c.device_class, c.release), c.state) << c.device_class << "/" << c.release;
}

TEST(LabelJobTest, GoldenJobWithACodeOfEachKind) {
  ReleaseData data = LoadOfThree();
  data.items[0].label_count = 2;
  ReleaseItem unlabelled = Item(12, 0, "Retractor", "R-12", 90, 3, 0, 3, true);
  unlabelled.auto_label = 0;
  data.items.push_back(unlabelled);
  const LabelJob job = BuildLabelJob(data);
  // Counts labelled instruments, not copies: the tray asks for two labels and still adds one. The
  // clamp is left out as content and the retractor because its auto label is off.
  EXPECT_EQ(job.label_count, 2u);
  EXPECT_EQ(job.text, Golden("label_job.xml"));
  // xmllint accepts line feeds, so the job being a single line needs a check of its own.
  EXPECT_EQ(job.text.find('\n'), std::string::npos);
  EXPECT_EQ(XmlLintComplaint(job.text), "");

  struct Read {
    std::string code;
    controller::ScanContent content;
    std::uint32_t first, second, third;
  };
  std::vector<Read> reads;
  // The tag is nine characters long, and the digits run from there to the next opening bracket.
  for (std::size_t at = job.text.find("<BarCode>"); at != std::string::npos; at = job.text.find("<BarCode>", at + 1)) {
    const std::size_t start = at + 9;
    reads.push_back({job.text.substr(start, job.text.find('<', start) - start), {}, 0, 0, 0});
  }
  ASSERT_EQ(reads.size(), 2u);
  for (Read& read : reads) {
    // A new parser for each code, so that no number of the code before can pass for one of this.
    controller::Code128 code;
    read.content = code.ParseScan(read.code);
    read.first = code.number1();
    read.second = code.number2();
    read.third = code.number3();
  }
  // The tray is no template and its code holds a pair, process 4711 and instrument 5. The template
  // bowl gets a triple, with its counter 2 as the third number.
  EXPECT_EQ(reads[0].code.substr(0, 2), "35");
  EXPECT_EQ(reads[0].content, controller::ScanContent::kPair);
  EXPECT_EQ(reads[0].first, 4711u);
  EXPECT_EQ(reads[0].second, 5u);
  EXPECT_EQ(reads[1].code.substr(0, 2), "52");
  EXPECT_EQ(reads[1].content, controller::ScanContent::kTriple);
  EXPECT_EQ(reads[1].first, 4711u);
  EXPECT_EQ(reads[1].second, 9u);
  EXPECT_EQ(reads[1].third, 2u);
}

TEST(LabelJobTest, OnlyTopLevelItemsThatLabelThemselves) {
  struct Case {
    const char* what;
    long auto_label, label_count;
    bool top_level;
    std::size_t labels;
  };
  for (const Case& c : std::vector<Case>{{"labelled", 1, 1, true, 2},
                                         {"auto label off", 0, 1, true, 1},
                                         {"no label asked", 1, 0, true, 1},
                                         {"content", 1, 1, false, 1}}) {
    ReleaseData data = LoadOfThree();
    // The tray always gets its label and the hook alone varies, so 2 means both and 1 means the
    // hook was left out.
    data.items = {Item(5, 0, "Sieve tray", "ST-5", 180, 0, 0, 1, true), Item(7, 0, "Hook", "H-7", 180, 0, 0, 1, true)};
    data.items[1].auto_label = c.auto_label;
    data.items[1].label_count = c.label_count;
    data.items[1].top_level = c.top_level;
    EXPECT_EQ(BuildLabelJob(data).label_count, c.labels) << c.what;
  }
  ReleaseData none = LoadOfThree();
  for (ReleaseItem& item : none.items) item.auto_label = 0;
  const LabelJob empty = BuildLabelJob(none);
  EXPECT_EQ(empty.label_count, 0u);
  // Without labels the job is still a complete document with an empty list, so a caller has to go
  // by label_count and not by an empty text.
  EXPECT_EQ(empty.text, "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><LabelJob></LabelJob></OrlanData>");
}

TEST(LabelDecisionTest, OnlyAPassedAndReleasedLoadGetsLabels) {
  struct Case {
    bool lists;
    std::size_t items;
    long label_flag;
    int evaluation, release;
    LabelDecision decision;
  };
  // Evaluation and release must both be 1; 0 and 2 are refused alike. With no items the label flag
  // does not count and the process label is chosen, but with items a flag of 0 means no label at
  // all.
  const std::vector<Case> cases = {
      {true, 2, 1, 1, 1, LabelDecision::kLabelJob},     {true, 0, 1, 1, 1, LabelDecision::kProcessLabel},
      {true, 0, 0, 1, 1, LabelDecision::kProcessLabel}, {true, 2, 0, 1, 1, LabelDecision::kNone},
      {true, 2, 1, 2, 1, LabelDecision::kNone},         {true, 2, 1, 1, 2, LabelDecision::kNone},
      {true, 0, 1, 2, 1, LabelDecision::kNone},         {true, 0, 1, 1, 2, LabelDecision::kNone},
      {true, 2, 1, 0, 1, LabelDecision::kNone},         {true, 2, 1, 1, 0, LabelDecision::kNone},
      {false, 0, 1, 1, 1, LabelDecision::kNone},        {false, 2, 1, 1, 1, LabelDecision::kNone}};
  for (const Case& c : cases)
    EXPECT_EQ(DecideLabels(c.lists, c.items, c.label_flag, c.evaluation, c.release), c.decision)
        << c.lists << " " << c.items << " " << c.label_flag << " " << c.evaluation << " " << c.release;
}

TEST(LabelDecisionTest, ExhaustedInstrumentsHoldTheReleaseBack) {
  ReleaseData data = LoadOfThree();
  data.items[0].max_process = 12;  // reached
  data.items[1].max_process = 5;   // below
  data.items[2].max_process = 0;   // no maximum
  EXPECT_EQ(ExhaustedInstruments(data.items), std::vector<std::string>{"Sieve tray, Ser. Nr.: ST-5"});
  // The clamp lies inside the tray, yet it is reported: contents count as well as top level items.
  data.items[1].active_process = 6;  // past it
  EXPECT_EQ(ExhaustedInstruments(data.items).size(), 2u);
}

TEST(LabelDecisionTest, LabelProgramArgumentsAreOneArgumentEach) {
  EXPECT_EQ(LabelJobArguments("DE", "40317"), std::vector<std::string>{"DE:OrlanData:localhost:40317"});
  ReleaseData data = NotReleased();
  data.device_name = "Washer; rm -rf /";
  data.manufacturer = "M 77";
  // The fields stay plain text in a single argument, with spaces, quotes and markup characters
  // unescaped, and 1E as the separator. The literal is broken after some separators because a hex
  // escape takes in every hex digit that follows, such as the C of C&1.
  EXPECT_EQ(ProcessLabelArguments("EN", data, "2612310000"),
            std::vector<std::string>{"EN\x1EWasher; rm -rf /\x1EM 77\x1E\"7\"\x1E" "C&1\x1E" "2612310000\x1E"
                                     "O'Brien & \"Co\" <QA>\x1EP<1>\x1E" "0\x1E\x1E"});
}

}  // namespace
}  // namespace kelo::release
