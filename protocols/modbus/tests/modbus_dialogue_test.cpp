// The text command link one Process call at a time under a frozen clock
// that starts half a second before the 32-bit tick wraps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

#include "platform/contracts/protocol_interfaces.h"
#include "platform/text/code_page.h"
#include "protocols/modbus/protocol_state_modbus.h"
#include "protocols/modbus/refusal_texts.h"
#include "protocols/testing/dialogue.h"

using kelo::modbus::CProtocolStateModBus;
using kelo::modbus::RefusalText;

// Gives this test program the French table, so that RefusalText finds its texts here.
KELO_STRING_TABLE(kelo::modbus::kRefusalTexts);

namespace {

using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::RunDialogue;
using kelo::protocol_testing::StateDriver;
using kelo::protocol_testing::Step;

// Tick 4294966795. StateDriver and Script must both start here, or the up-time expected in the
// records would not match the clock the state runs at.
constexpr ULONGLONG kStart = 0xFFFFFFFFull - 500;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The command lines as they stand on the line.
const std::map<std::string, std::string> kChecksums = {
    {"SETRMC", "03C1"}, {"ID", "0280"},   {"STCNG", "0372"},  {"STATUS", "03D7"}, {"TEMP", "0329"}, {"DLEV", "031E"},
    {"TLIM", "0329"},   {"WLVL", "0338"}, {"GETERR", "03BC"}, {"ENDO", "0319"},   {"CONT", "0327"}};
// The checksums are written out, not computed by Checksum below, so the commands are checked
// against fixed values. A word missing from the map makes at() throw instead of yielding a line
// without checksum.
Bytes Command(const std::string& word) { return Text("~" + word + "|}|" + kChecksums.at(word) + "|\r\n"); }

// Sums the bytes as signed values and keeps the low 16 bits as four upper-case digits: "~ID|}|"
// adds up to 640, which gives "0280". A byte 0x80 counts as -128, so alone it would give "FF80".
std::string Checksum(const std::string& text) {
  int sum = 0;
  for (char c : text) sum += static_cast<signed char>(c);
  char hex[5];
  std::snprintf(hex, sizeof hex, "%04X", sum & 0xFFFF);
  return hex;
}

// An answer line with the checksum over what it says.
Bytes Answer(const std::string& status, const std::string& items) {
  // The sum runs from "~" up to and including the separator in front of the checksum; the
  // separator and CR LF after it are not covered.
  std::string line = "~" + status + "|" + items + "|";
  return Text(line + Checksum(line) + "|\r\n");
}
Bytes Ack(const std::string& items) { return Answer("ACK", items); }

// What the state answers to a hint, as text (empty: it answers nothing).
std::u16string DeviceMessage(StateDriver& driver, LONG hint) {
  // An out value the state leaves untouched stays VT_EMPTY and reads as an empty text, the same as
  // a null string.
  CComVariant hint_value(hint), in, out;
  driver.State()->OnControl(&hint_value, &in, &out);
  return out.vt == VT_BSTR && out.bstrVal != nullptr ? std::u16string(out.bstrVal) : std::u16string();
}

class TempFolder {
 public:
  // Process id and test name keep tests that run side by side apart, and whatever an earlier run
  // left is removed first. Two objects in the same test share one path, so making or destroying
  // either empties the folder for both.
  TempFolder() : path_(fs::temp_directory_path() / ("modbus_test_" + std::to_string(::getpid()) + "_" + Name())) {
    fs::remove_all(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  // Needs a running test. A fixture's member may use it, as gtest sets the current test before it
  // builds the fixture.
  static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  fs::path path_;
};

// Binary, so CR LF is compared byte for byte. A file that cannot be opened reads as empty.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds steps with the clock they run at, so the records carry their up-time.
class Script {
 public:
  // One step: the clock moves on by advance, the device's bytes come in, and exactly sent and the
  // record must come out. Without a word no record is expected. The stamp is the time after the
  // advance in units of 10 ms: 50 ms after kStart it is 4294966845 / 10, written "UPTIME
  // 429496684}".
  Script& Then(ULONGLONG advance, Bytes device, Bytes sent, const std::string& word = "", const std::string& items = "") {
    now_ += advance;
    Bytes record;
    if (!word.empty()) record = Text(word + "|" + items + "UPTIME " + std::to_string(now_ / 10) + "}\r\n");
    steps_.push_back({advance, std::move(device), std::move(sent), std::move(record)});
    return *this;
  }
  const std::vector<Step>& Steps() const { return steps_; }

 private:
  ULONGLONG now_ = kStart;
  std::vector<Step> steps_;
};

class ModBusDialogue : public ::testing::Test {
 protected:
  // The order of the members matters: the log needs the folder's path, and the driver the state.
  // Destruction runs the other way round, so the folder is deleted last.
  TempFolder folder_;
  CManagedObjectPtr<CProtocolStateModBus> state_ =
      new CProtocolStateModBus(std::make_unique<kelo::modbus::CTrafficLog>(folder_.Path().string()));
  StateDriver driver_{state_.Get(), kStart};
};

// Walks one whole cycle. A pause of 1000 ms is still quiet at 1000 and over at 1001; likewise 300
// and 301 while the cycle runs. STCNG answers yield no record, and STATUS yields one only while a
// cycle runs or as it ends: the first "ACTY IDLE}" is dropped, the one after "ACTY RUN}" is passed
// on.
TEST_F(ModBusDialogue, IdleCycleRunningCycleFinished) {
  Script s;
  s.Then(0, {}, Command("ID"))
      .Then(50, Ack("NAME E9}"), Command("STCNG"), "ID", "NAME E9}")
      // Idle: nothing changed, asked again a second later (the pause crosses the tick wrap).
      .Then(50, Ack("}"), {})
      .Then(1000, {}, {})
      .Then(1, {}, Command("STCNG"))
      .Then(50, Ack("CHG 1}"), Command("STATUS"))
      .Then(50, Ack("ACTY IDLE}"), {})
      .Then(1001, {}, Command("STATUS"))
      .Then(50, Ack("ACTY RUN}PRG 3}"), Command("TEMP"), "STATUS", "ACTY RUN}PRG 3}")
      // Running: TEMP and STCNG alternate, 300 ms apart while nothing changes.
      .Then(50, Ack("T 121.5}"), Command("STCNG"), "TEMP", "T 121.5}")
      .Then(50, Ack("}"), {})
      .Then(301, {}, Command("TEMP"))
      .Then(50, Ack("T 134.0}"), Command("STCNG"), "TEMP", "T 134.0}")
      .Then(50, Ack("CHG 2}"), Command("STATUS"))
      .Then(50, Ack("ACTY RUN}"), Command("TEMP"), "STATUS", "ACTY RUN}")
      .Then(50, Ack("T 90.0}"), Command("STCNG"), "TEMP", "T 90.0}")
      .Then(50, Ack("CHG 3}"), Command("STATUS"))
      // Finished: the end of cycle data, then back to ID.
      .Then(50, Ack("ACTY IDLE}"), {}, "STATUS", "ACTY IDLE}")
      .Then(301, {}, Command("DLEV"))
      .Then(50, Ack("D 1}"), Command("TLIM"), "DLEV", "D 1}")
      .Then(50, Ack("L 2}"), Command("WLVL"), "TLIM", "L 2}")
      .Then(50, Ack("W 3}"), Command("GETERR"), "WLVL", "W 3}")
      .Then(50, Ack("E 0}"), Command("ENDO"), "GETERR", "E 0}")
      .Then(50, Ack("ENDO 1}"), Command("ID"), "ENDO", "ENDO 1}");
  RunDialogue(driver_, s.Steps());
}

// An "ACK" line counts as refused even when other items come before the error item, as in "ACTY
// RUN}LOGER 1}", or when that item has no value, as in "DECER}". The refused line yields no
// record, and SETRMC goes out in the same call, without a pause.
TEST_F(ModBusDialogue, NackAndErrorItemsRestartWithSetrmcWhoseAnswerCountsAsId) {
  struct Case {
    const char* name;
    Bytes answer;
  } cases[] = {{"NACK", Answer("NACK", "E 1}")},
               {"LOGER", Ack("ACTY RUN}LOGER 1}")},
               {"DECER", Ack("DECER}")},
               {"TRANSER", Ack("TRANSER 4}")},
               {"SYNTX", Ack("SYNTX BAD}")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    CManagedObjectPtr<CProtocolStateModBus> state =
        new CProtocolStateModBus(std::make_unique<kelo::modbus::CTrafficLog>(folder.Path().string()));
    StateDriver driver(state.Get(), kStart);
    Script s;
    s.Then(0, {}, Command("ID"))
        .Then(0, Ack("NAME X}"), Command("STCNG"), "ID", "NAME X}")
        .Then(0, c.answer, Command("SETRMC"))
        .Then(0, Ack("OK}"), Command("STCNG"), "ID", "OK}");
    RunDialogue(driver, s.Steps());
  }
}

// What a run of answers leaves in the device message: the kind of the last
// error once three in a row were errors, nothing after an answer without.
TEST_F(ModBusDialogue, ARunOfErrorAnswersSaysWhyInTheDeviceMessage) {
  const std::u16string log_in = kelo::text::Utf8ToUtf16(RefusalText("LOGER")),
                       syntax = kelo::text::Utf8ToUtf16(RefusalText("SYNTX")),
                       nack = kelo::text::Utf8ToUtf16(RefusalText("NACK"));
  // With empty texts, the cases below that expect a message would also pass when the state says
  // nothing.
  ASSERT_FALSE(log_in.empty());
  EXPECT_EQ(nack, u"L'appareil signale des erreurs de transmission (NACK), rien n'est enregistr\u00e9 : "
                  u"v\u00e9rifier le c\u00e2ble et les param\u00e8tres de la liaison s\u00e9rie");
  Bytes bad_sum = Ack("LOGER}");
  // The fourth byte from the end is the last checksum digit, in front of "|", CR and LF. Flipping
  // its lowest bit turns 043B into 043C, still hexadecimal but not the sum.
  bad_sum[bad_sum.size() - 4] ^= 1;
  const Bytes loger = Ack("ACTY RUN}LOGER 1}"), good = Ack("NAME X}");
  // The count after each answer explains the results: "and breaks the run" goes 1, 2, 0, 1, 2 and
  // never reaches three; the NOCONT case goes 1, 2, 0, 1; the garbled case goes 1, 1, 1, 2, 3, so
  // its message stands.
  struct Case {
    const char* name;
    std::vector<Bytes> answers;
    std::u16string message;
  } cases[] = {
      {"two may be the line's noise", {loger, loger}, u""},
      {"a log-in refused", {loger, loger, loger}, log_in},
      {"the last error names the kind", {Answer("NACK", "E 1}"), Ack("DECER}"), Ack("SYNTX BAD}")}, syntax},
      {"NACK is a transmission error", {Ack("TRANSER 4}"), Answer("NACK", "E 3}"), Answer("NACK", "E 2}")}, nack},
      {"a good answer takes it back", {loger, loger, loger, good}, u""},
      {"and breaks the run", {loger, loger, good, loger, loger}, u""},
      {"SYNTX NOCONT is an answer", {loger, loger, Ack("SYNTX NOCONT}"), loger}, u""},
      {"a garbled line says nothing", {loger, bad_sum, Answer("BUSY", "E 1}"), loger, loger}, log_in},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a state of its own, or the errors counted in one would carry over into the
    // next.
    TempFolder folder;
    CManagedObjectPtr<CProtocolStateModBus> state = kelo::corelib::MakeManaged<CProtocolStateModBus>(
        std::make_unique<kelo::modbus::CTrafficLog>(folder.Path().string()));
    StateDriver driver(state.Get(), kStart);
    // The empty read lets the state send its first command, so that the first answer meets a
    // command that waits for one.
    driver.Feed({});
    for (const Bytes& answer : c.answers) driver.Feed(answer);
    EXPECT_EQ(DeviceMessage(driver, kelo::protocols::kProtocolHintDeviceMessage), c.message);
    // Also while a message stands, the hint for the reason gets no text.
    EXPECT_EQ(DeviceMessage(driver, kelo::protocols::kProtocolHintReason), u"");
  }
}

// None of these lines is taken as an answer: no record, no next command, no SETRMC. The state
// waits on, still quiet at 10000 ms, and repeats ID at 10001.
TEST_F(ModBusDialogue, LinesThatChangeNothing) {
  Bytes bad_sum = Ack("NAME X}");
  bad_sum[bad_sum.size() - 4] ^= 1;
  // In "|007C|" the checksum is right, as a lone "|" is 0x7C; the line is dropped because it holds
  // no status and no items. The NOCONT line has a valid item too, yet even that is not passed on.
  struct Case {
    const char* name;
    Bytes line;
  } cases[] = {{"wrong checksum", bad_sum},
               {"checksum not hexadecimal", Text("~ACK|NAME X}|zz|\r\n")},
               {"nothing it covers", Text("|007C|\r\n")},
               {"no separators", Text("hello\r\n")},
               {"unknown status word", Answer("BUSY", "NAME X}")},
               {"SYNTX NOCONT", Ack("SYNTX NOCONT}NAME X}")},
               {"noise with a line end", Text("\x80\xff\x01\r\n")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    CManagedObjectPtr<CProtocolStateModBus> state =
        new CProtocolStateModBus(std::make_unique<kelo::modbus::CTrafficLog>(folder.Path().string()));
    StateDriver driver(state.Get(), kStart);
    Script s;
    s.Then(0, {}, Command("ID")).Then(0, c.line, {}).Then(10000, {}, {}).Then(1, {}, Command("ID"));
    RunDialogue(driver, s.Steps());
    // Still kFirstCommand: the repeat does not move the sequence on.
    EXPECT_EQ(state->GetCommandIndex(), 1);
  }
}

TEST_F(ModBusDialogue, DoubledDelimitersAreReducedBeforeTheChecksum) {
  // The device doubles the separator in front of the checksum and an item end;
  // the checksum covers the reduced text.
  std::string reduced = "~ACK|NAME A}B}|";
  // The line carries 0503, the sum of the reduced text. Summed as sent it would be 05FC, so a
  // check made before the reduction would drop the line and no record would come.
  Bytes line = Text("~ACK|NAME A}}B}||" + Checksum(reduced) + "|\r\n");
  Script s;
  s.Then(0, {}, Command("ID")).Then(0, line, Command("STCNG"), "ID", "NAME A}B}");
  RunDialogue(driver_, s.Steps());
}

TEST_F(ModBusDialogue, LongAnswersAskForContinuationOncePerBlock) {
  // The head has 10 bytes, so 70 of x fill the first block of 80. The block counts from the "~":
  // 79 bytes ask for nothing, the 80th brings CONT, and the 80 of y bring the second at 160. A
  // call without new bytes must not ask again for the same block.
  const std::string head = "~ACK|NAME ", xs(80 - head.size(), 'x'), ys(80, 'y');
  Bytes first = Text(head + xs);
  Script s;
  s.Then(0, {}, Command("ID"))
      .Then(0, Bytes(first.begin(), first.end() - 1), {})
      .Then(0, {first.back()}, Command("CONT"))
      .Then(9000, Text(ys), Command("CONT"))
      .Then(0, {}, {})
      // The continuation restarted the time-out.
      .Then(9000, {}, {})
      .Then(0, Text("}|" + Checksum(head + xs + ys + "}|") + "|\r\n"), Command("STCNG"), "ID", "NAME " + xs + ys + "}");
  RunDialogue(driver_, s.Steps());
}

// The repeated command is STCNG, not ID: a time-out keeps the place in the sequence. Had
// "~ACK|CHG" stayed in the buffer, the next answer would be appended to it and the joined line
// would fail its checksum.
TEST_F(ModBusDialogue, SilenceEmptiesTheBufferAndRepeatsTheCommand) {
  Script s;
  s.Then(0, {}, Command("ID"))
      .Then(0, Ack("NAME X}"), Command("STCNG"), "ID", "NAME X}")
      .Then(0, Text("~ACK|CHG"), {})
      .Then(10000, {}, {})
      .Then(1, {}, Command("STCNG"))
      // The half line is gone: a whole answer now stands alone.
      .Then(0, Ack("CHG 1}"), Command("STATUS"));
  RunDialogue(driver_, s.Steps());
}

// The second line stays in the buffer and is handled by the next call, although that call brings
// no bytes. It then counts as the answer to the STCNG sent in between.
TEST_F(ModBusDialogue, TwoLinesInOneReadAreHandledOnePerCall) {
  Bytes both = Ack("NAME X}");
  Bytes second = Ack("CHG 1}");
  both.insert(both.end(), second.begin(), second.end());
  Script s;
  s.Then(0, {}, Command("ID")).Then(0, both, Command("STCNG"), "ID", "NAME X}").Then(0, {}, Command("STATUS"));
  RunDialogue(driver_, s.Steps());
}

TEST_F(ModBusDialogue, NoiseWithoutLineEndKeepsTheBufferBounded) {
  driver_.Feed({});
  // 30 reads of 4096 bytes make 122880, well over kMaxLine (81920), so the limit has to take
  // effect within the loop.
  for (int i = 0; i < 30; ++i) driver_.Feed(Bytes(4096, 'n'));
  EXPECT_LE(state_->GetReceiveLength(), CProtocolStateModBus::kMaxLine);
}

TEST_F(ModBusDialogue, TrafficIsLoggedInOrder) {
  Bytes answer = Ack("NAME X}");
  driver_.Feed({});
  // Splits the answer after "~ACK|". Both parts must stand in the log without anything between
  // them, and the file is read while the state is still alive, so what was written must have
  // reached it by then.
  driver_.Feed(Bytes(answer.begin(), answer.begin() + 5));
  driver_.Feed(Bytes(answer.begin() + 5, answer.end()));
  std::string expected = "~ID|}|0280|\r\n" + std::string(answer.begin(), answer.end()) + "~STCNG|}|0372|\r\n";
  EXPECT_EQ(FileText(folder_.Path() / "ModBusLogNeu.txt"), expected);
}

TEST(ModBusTrafficLog, RotatesAtItsMaximumSize) {
  TempFolder folder;
  kelo::modbus::CTrafficLog log(folder.Path().string(), 100);
  // Three writes of 30 fit into 100 bytes, a fourth would make 120. So d, g and j each start a new
  // file, and the full one replaces the .sav: at the end that holds g to i, while a to f are gone.
  for (int i = 0; i < 10; ++i) log.Write(std::string(30, static_cast<char>('a' + i)));
  // Each file stays within the maximum; the newest writes are kept.
  EXPECT_EQ(FileText(folder.Path() / "ModBusLogNeu.txt"), std::string(30, 'j'));
  EXPECT_EQ(FileText(folder.Path() / "ModBusLogNeu.sav"), std::string(30, 'g') + std::string(30, 'h') + std::string(30, 'i'));
  // A single write longer than the maximum is cut to 100 bytes, so not even that makes the file
  // exceed its limit.
  log.Write(std::string(250, 'z'));
  EXPECT_EQ(FileText(folder.Path() / "ModBusLogNeu.txt"), std::string(100, 'z'));
}

TEST(ModBusTrafficLog, TheDefaultFolderIsTheSystemLogFolder) {
  std::string folder = kelo::modbus::CTrafficLog::DefaultFolder();
  // Only the end is compared, as the part before it depends on the user's environment. The folder
  // comes without a trailing slash.
  EXPECT_TRUE(folder.ends_with("/Quorvane/Kelo/Log")) << folder;
  EXPECT_EQ(folder.find('\\'), std::string::npos);
}

}  // namespace
