/*
 * Tests check sums, result records, dump lines and time marks singly, then runs whole dialogues on
 * a manual clock. A dialogue is a table of Exchange steps; RunDialogue advances the clock, passes
 * the step's input to OnData and compares output and result byte by byte. The clock and the
 * state's unread input carry over from step to step, so a changed advance shifts the meaning of
 * the steps after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "protocols/ng/crc16.h"
#include "protocols/ng/protocol_state_ng.h"
#include "platform/sys/clock.h"

using kelo::protocols::CBuffer;
using kelo::protocols::CCrc16;
using kelo::protocols::CCrc16ModBus;
using kelo::protocols::CDumpNg;
using kelo::protocols::COutputNg;
using kelo::protocols::COutputNgDummy;
using kelo::protocols::CProtocolState;
using kelo::protocols::CProtocolStateNg;
using kelo::protocols::CProtocolStateNgExt;
using kelo::protocols::CResultNg;
using kelo::protocols::CResultPollBinary;
using kelo::protocols::CResultPollText;
using kelo::protocols::CTelegramNg;
using kelo::protocols::CTelegramPollBinary;
using kelo::protocols::CTimeControlNg;
using kelo::protocols::kDumpInput;
using kelo::protocols::kDumpOutput;
using kelo::protocols::kReasonAnswered;
using kelo::protocols::kReasonError;
using kelo::protocols::kReasonStart;
using kelo::protocols::kReasonTimeout;
using kelo::protocols::kResultKeyAnswer;
using kelo::protocols::kResultKeyAnswerKind;
using kelo::protocols::kResultKeyRequest;
using kelo::protocols::kResultKeyRequestKind;
using kelo::protocols::kTelegramComplete;
using kelo::protocols::kTelegramError;
using kelo::protocols::kTelegramIncomplete;

namespace {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

// A variant without bytes and a failed access both give an empty string, so an expected empty
// result cannot tell them apart.
std::string BytesOf(const VARIANT& v) {
  std::string s;
  ULONG n = CComSafeArrayExt::GetByteCount(v);
  void* data = nullptr;
  if (n == 0 || FAILED(SafeArrayAccessData(v.parray, &data))) return s;
  s.assign(static_cast<const char*>(data), n);
  SafeArrayUnaccessData(v.parray);
  return s;
}

template <class Crc>
WORD CrcOf(const std::string& s) {
  Crc crc;
  crc.UpdateBlock(s.data(), static_cast<ULONG>(s.size()), true);
  return crc.GetValue();
}

// A variant of 0 marks a row that is checked for Modbus alone. The second input needs its explicit
// length 6, as the string would otherwise end at the first zero byte.
TEST(Crc16, CheckValuesOfBothVariants) {
  struct Case {
    std::string input;
    WORD modbus, variant;
  } cases[] = {
      {"abc", 0x5749, 0xACE4},
      {std::string("\x01\x03\x00\x00\x00\x01", 6), 0x0A84, 0},
      {"", 0xFFFF, 0xFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrcOf<CCrc16ModBus>(c.input), c.modbus) << c.input;
    if (c.variant != 0) {
      EXPECT_EQ(CrcOf<CCrc16>(c.input), c.variant) << c.input;
    }
  }
  // Running over blocks equals one block; the base operations reach the
  // Modbus update; a null pointer only resets.
  CCrc16ModBus modbus;
  CCrc16& crc = modbus;
  crc.UpdateBlock("a", 1, true);
  crc.UpdateBlock("bc", 2, false);
  EXPECT_EQ(crc.GetValue(), 0x5749);
  crc.UpdateBlock(nullptr, 5, false);
  EXPECT_EQ(crc.GetValue(), 0x5749);
  crc.UpdateBlock(nullptr, 5, true);
  EXPECT_EQ(crc.GetValue(), 0xFFFF);
}

TEST(ResultPollBinary, RecordsFramedOnceEach) {
  // The clock's value has four different bytes, so their order shows in the long head: 0x05040302
  // appears as 02 03 04 05, then four zero bytes up to the 64-bit width.
  kelo::sys::ManualClock clock(0x05040302ULL, 0);
  kelo::sys::ScopedClockOverride over(clock);
  const std::string answer = "\x01\x02\x03\x04\x05";
  for (BYTE format : {0, 1}) {
    CManagedObjectPtr<CResultPollBinary> result = new CResultPollBinary(format);
    EXPECT_FALSE(result->IsValid());
    result->GetData()->SetByte(kResultKeyAnswerKind, 1);
    result->GetData()->SetBytes(kResultKeyAnswer, answer.data(), 5);
    CComVariant out;
    ASSERT_TRUE(result->GetResult(&out));
    // Both heads start with 0xFEED, low byte first, and count themselves in the length: 6 + 5 =
    // 0x0B for format 0 and 14 + 5 = 0x13 for format 1. The kind and format bytes follow.
    std::string head = format == 0 ? std::string("\xED\xFE\x0B\x00\x01\x00", 6)
                                   : std::string("\xED\xFE\x13\x00\x01\x01\x02\x03\x04\x05\x00\x00\x00\x00", 14);
    EXPECT_EQ(BytesOf(out), head + answer);
    // Delivered once: the payload is gone, the kind stays.
    EXPECT_FALSE(result->IsValid());
    CComVariant again;
    EXPECT_FALSE(result->GetResult(&again));
  }
  CManagedObjectPtr<CResultPollBinary> both = new CResultPollBinary(0);
  both->GetData()->SetByte(kResultKeyAnswerKind, 1);
  both->GetData()->SetByte(kResultKeyRequestKind, 2);
  both->GetData()->SetBytes(kResultKeyAnswer, "AB", 2);
  both->GetData()->SetBytes(kResultKeyRequest, "Q", 1);
  CComVariant out;
  ASSERT_TRUE(both->GetResult(&out));
  // The request record comes before the answer record although the answer was set first: 6 + 1 = 7
  // bytes, then 6 + 2 = 8, 15 in all. The literal is split before AB because the escape \x00 would
  // take A and B as further hex digits.
  EXPECT_EQ(BytesOf(out), std::string("\xED\xFE\x07\x00\x02\x00Q\xED\xFE\x08\x00\x01\x00" "AB", 15));
  // An empty payload is never delivered.
  CManagedObjectPtr<CResultPollBinary> empty = new CResultPollBinary(0);
  empty->GetData()->SetBytes(kResultKeyAnswer, nullptr, 0);
  // IsValid is true here for a key without bytes, so it does not promise that GetResult delivers.
  EXPECT_TRUE(empty->IsValid());
  EXPECT_FALSE(empty->GetResult(&out));
}

TEST(ResultPollText, RequestLineThenAnswer) {
  CManagedObjectPtr<CResultPollText> result = new CResultPollText;
  result->GetData()->SetText(kResultKeyAnswerKind, "42 C");
  CComVariant out;
  ASSERT_TRUE(result->GetResult(&out));
  EXPECT_EQ(BytesOf(out), "42 C");
  EXPECT_FALSE(result->IsValid());
  CComVariant request;
  CComSafeArrayExt::FromBytes(&request, "<GET>", 5);
  // In text results the request goes under the kind key as a byte array; it is put before the
  // answer with a line feed between. Both are gone after one delivery.
  result->GetData()->SetVariant(kResultKeyRequestKind, request);
  result->GetData()->SetText(kResultKeyAnswerKind, "ok");
  ASSERT_TRUE(result->GetResult(&out));
  EXPECT_EQ(BytesOf(out), "<GET>\nok");
  EXPECT_FALSE(result->GetResult(&out));
}

class CapturingDump : public CDumpNg {
 public:
  using CDumpNg::CDumpNg;
  CString GetTimeText() const override { return "T"; }
  void Write(const BYTE* data, ULONG length, DWORD kind) override { lines.push_back(std::string(FormatLine(data, length, kind))); }
  std::vector<std::string> lines;
};

TEST(DumpNg, BytesAsHexOrCharacters) {
  const BYTE bytes[] = {0x41, 0x0D};
  // Flag 1 shows bytes as characters, with a dot for 0x0D, and flag 0 as hex pairs. The third
  // dump's mask admits outputs alone, so the input must not reach Write.
  CapturingDump chars(CDumpNg::Flags{1}), hex(CDumpNg::Flags{0}), outputsOnly(CDumpNg::Mask{kDumpOutput});
  chars.Trace(bytes, 2, kDumpInput);
  hex.Trace(bytes, 2, kDumpInput);
  outputsOnly.Trace(bytes, 2, kDumpInput);
  EXPECT_EQ(chars.lines, std::vector<std::string>{"CDumpNg - T - Input:   A.\n"});
  EXPECT_EQ(hex.lines, std::vector<std::string>{"CDumpNg - T - Input:   41 0d\n"});
  EXPECT_TRUE(outputsOnly.lines.empty());
}

// The mark is set at 1000. At 1400 the difference equals the limit and is not over; at 1401 it is,
// yet a period of 500 is still running.
TEST(TimeControlNg, StrictlyAfterTheMark) {
  kelo::sys::ManualClock clock(1000, 0);
  kelo::sys::ScopedClockOverride over(clock);
  CManagedObjectPtr<CTimeControlNg> control = new CTimeControlNg;
  EXPECT_TRUE(control->IsElapsed(1, 400));  // never marked
  control->Mark(1);
  clock.Advance(400);
  EXPECT_FALSE(control->IsElapsed(1, 400));
  EXPECT_EQ(control->GetElapsed(1), 400u);
  EXPECT_EQ(control->GetElapsed(2), 0u);
  clock.Advance(1);
  EXPECT_TRUE(control->IsElapsed(1, 400));
  control->SetPeriod(1, 500);
  EXPECT_FALSE(control->IsPeriodOver(1));
  EXPECT_FALSE(control->IsElapsed(1, ~0ULL));
}

// A family of fixed-length answers: reason 1 gives the other telegram,
// reason 0, 2 and 3 repeat, a telegram answering "none" on 1 stays.
class CFixedTelegram : public CTelegramPollBinary {
 public:
  // answerLength must be at least 1, since GetState reads the first byte once the length is
  // reached.
  CFixedTelegram(std::string request, ULONG answerLength) : m_requestText(std::move(request)), length_(answerLength) {}
  CString GetName() const override { return CString(m_requestText.c_str()); }
  int GetState(CBuffer& input) const override {
    if (input.GetLength() < length_) return kTelegramIncomplete;
    return input.GetData()[0] == 'X' ? kTelegramError : kTelegramComplete;
  }
  bool Evaluate(CBuffer& input, CResultNg* result) override {
    result->GetData()->SetByte(kResultKeyAnswerKind, 1);
    result->GetData()->SetBytes(kResultKeyAnswer, input.GetData(), length_);
    // Removes this answer alone; bytes after it stay in the buffer, which the listening dialogue
    // below relies on.
    input.Consume(length_);
    return true;
  }
  COutputNg* GetRequest() override {
    COutputNg* request = CTelegramPollBinary::GetRequest();
    request->SetBytes(m_requestText.data(), static_cast<ULONG>(m_requestText.size()));
    return request;
  }

 private:
  std::string m_requestText;
  ULONG length_;
};

class CTwoStep : public CProtocolStateNgExt {
 public:
  CTwoStep() : a(new CFixedTelegram("A", 2)), b(new CFixedTelegram("B", 2)) {}
  CManagedObjectPtr<CTelegramNg> NextTelegram(int reason) override {
    reasons.push_back(reason);
    if (reason == kReasonAnswered) return GetTelegram() == a.Get() ? b.Get() : a.Get();
    // At the start GetTelegram gives null, so the dialogue opens with a; from then on only an
    // answer switches telegrams.
    return GetTelegram() ? GetTelegram() : a.Get();
  }
  CManagedObjectPtr<CResultNg> CreateResult() override { return new CResultPollBinary(0); }
  CManagedObjectPtr<CTelegramNg> a, b;
  std::vector<int> reasons;
};

struct Exchange {
  ULONGLONG advance;
  std::string input, output, result;
};

void RunDialogue(CProtocolState* state, const std::vector<Exchange>& steps, kelo::sys::ManualClock& clock) {
  int n = 0;
  for (const Exchange& s : steps) {
    SCOPED_TRACE(n++);
    clock.Advance(s.advance);
    CComVariant in, out, result;
    if (!s.input.empty()) CComSafeArrayExt::FromBytes(&in, s.input.data(), static_cast<ULONG>(s.input.size()));
    state->OnData(&in, &out, &result);
    EXPECT_EQ(BytesOf(out), s.output);
    EXPECT_EQ(BytesOf(result), s.result);
  }
}

// Builds the expected record of kind 1 and format 0. The length takes one byte here and its high
// byte is fixed at zero, so the payload may have at most 249 bytes: 249 + 6 = 255. For "a1" the
// length is 8.
std::string Answer(const std::string& payload) {
  std::string r("\xED\xFE", 2);
  r += static_cast<char>(payload.size() + 6);
  r += std::string("\x00\x01\x00", 3);
  return r + payload;
}

// Pacing is counted from the last request: A goes out at 10000, its answer is complete at 10200,
// and B leaves at 10401, since 10400 is exactly 400 ms and not more. B is sent again at 15402,
// 5001 ms after 10401. The wrong answer at 15412 leads to a repeat at 15803, again 401 ms after
// the last request.
TEST(ProtocolStateNgExt, PacingTimeoutsRetriesAndSplitAnswers) {
  kelo::sys::ManualClock clock(10000, 0);
  kelo::sys::ScopedClockOverride over(clock);
  CManagedObjectPtr<CTwoStep> state = new CTwoStep;
  state->Reset();
  RunDialogue(state.Get(),
              {
                  {0, "", "A", ""},                    // never-marked pacing: sent at once
                  {100, "a", "", ""},                  // half an answer
                  {100, "1", "", Answer("a1")},        // completed: B waits for the pacing
                  {200, "", "", ""},                   // 400 ms since A, not more
                  {1, "", "B", ""},
                  {5000, "", "", ""},                  // 5000 ms: not yet late
                  {1, "", "B", ""},                    // late: repeated, its pacing long over
                  {10, std::string("X?", 2), "", ""},  // wrong answer: dropped, repeated after the pacing
                  {390, "", "", ""},
                  {1, "", "B", ""},
                  {10, "stale", "", Answer("st")},     // more than one answer: the first taken
              },
              clock);
  // The next telegram is chosen in the step that takes the answer, not when its request leaves, so
  // the last answer already adds the fifth reason.
  EXPECT_EQ(state->reasons, (std::vector<int>{kReasonStart, kReasonAnswered, kReasonTimeout, kReasonError, kReasonAnswered}));
}

TEST(ProtocolStateNgExt, InputBeyondTheBoundIsDropped) {
  kelo::sys::ManualClock clock(10000, 0);
  kelo::sys::ScopedClockOverride over(clock);
  CManagedObjectPtr<CTwoStep> state = new CTwoStep;
  state->Reset();
  // Time-outs are switched off and b's answer is longer than the bound, so B can neither be
  // repeated nor be completed while the chunks arrive.
  state->SetAnswerTimeout(~0ULL);
  state->b = new CFixedTelegram("B", CProtocolStateNg::kMaxInput + 10);
  RunDialogue(state.Get(), {{0, "", "A", ""}, {1, "ok", "", Answer("ok")}, {401, "", "B", ""}}, clock);
  std::string chunk(4096, 'z');
  for (int i = 0; i < 5; ++i) RunDialogue(state.Get(), {{1, chunk, "", ""}}, clock);
  EXPECT_LE(state->GetInput().GetLength(), CProtocolStateNg::kMaxInput);
}

}  // namespace

namespace {

// The Modbus check sum against an independent implementation over inputs
// of every length up to 64 bytes.
TEST(Crc16, ModbusAgreesWithCrcmod) {
  // The script builds the same inputs as the loop below: byte i of input n is (i * 37 + n) & 0xFF,
  // so n = 2 gives 02 27. It uses single quotes only, because the shell command wraps it in double
  // quotes.
  const char* script =
      "import crcmod.predefined\n"
      "f = crcmod.predefined.mkPredefinedCrcFun('modbus')\n"
      "print(' '.join('%04x' % f(bytes((i * 37 + n) & 0xFF for i in range(n))) for n in range(65)))\n";
  std::string command = "/usr/bin/python3 -c \"" + std::string(script) + "\"";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string expected;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) expected += buffer;
  ASSERT_EQ(pclose(pipe), 0) << "python3-crcmod missing";
  std::string actual;
  for (int n = 0; n <= 64; ++n) {
    std::string input;
    for (int i = 0; i < n; ++i) input += static_cast<char>((i * 37 + n) & 0xFF);
    char hex[8];
    snprintf(hex, sizeof hex, "%s%04x", n ? " " : "", CrcOf<CCrc16ModBus>(input));
    actual += hex;
  }
  EXPECT_EQ(actual + "\n", expected);
}

}  // namespace

namespace {

using kelo::corelib::CManagedObjectPtr;

// A telegram that asks nothing (a dummy request) and takes whatever the
// device sends on its own, as a printout.
class CListenTelegram : public CFixedTelegram {
 public:
  // The text serves as a name only: GetRequest is replaced and does not send it. An answer length
  // of 1 makes each single byte an answer.
  CListenTelegram() : CFixedTelegram("listen", 1) {}
  COutputNg* GetRequest() override {
    if (!request_) request_ = new COutputNgDummy;
    return request_.Get();
  }
};

class CAskThenListen : public CTwoStep {
 public:
  CAskThenListen() { b = new CListenTelegram; }
};

// A leaves at 10000, and the listener's turn comes at 10401. A written request would discard p and
// q there; the dummy writes nothing, so p is evaluated one step later. That answer takes one byte
// and q remains.
TEST(ProtocolStateNgExt, RequestWritingNothingKeepsWhatArrivedBeforeIt) {
  kelo::sys::ManualClock clock(10000, 0);
  kelo::sys::ScopedClockOverride over(clock);
  CManagedObjectPtr<CAskThenListen> state = new CAskThenListen;
  state->Reset();
  RunDialogue(state.Get(),
              {
                  {0, "", "A", ""},
                  // The answer and the first unasked byte in one read: the
                  // listener waits for the pacing, the byte waits for it.
                  {10, "okp", "", Answer("ok")},
                  {100, "q", "", ""},
                  {291, "", "", ""},  // "sent": nothing written, nothing dropped
                  {1, "", "", Answer("p")},
              },
              clock);
  EXPECT_EQ(state->GetInput().GetLength(), 1u);  // the next byte waits for the next call
}

}  // namespace
