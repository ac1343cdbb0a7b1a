/*
 * Checks the receive buffer, the request frames and the protocol object with small test classes.
 * CTestProtocol holds a CTestState, which hands out one CTestFrame, so Process runs the path from
 * the protocol through the state to the frame. The frame records each outcome it is given, and the
 * tests compare that list. Time comes from a ManualClock set before the first step, so time-outs
 * and pauses pass without waiting. The buffer tests need none of this and call CBuffer directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/framework/buffer.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/framework/frame_base.h"
#include "platform/sys/clock.h"

using kelo::protocols::CBuffer;
using kelo::protocols::CComProtocolObject;
using kelo::protocols::CFrameBase;
using kelo::protocols::CProtocolStateExt;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::GaveUp;
using kelo::protocols::Sent;
using kelo::protocols::TimedOut;

namespace {

using kelo::protocols::IProtocol;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

std::vector<BYTE> Bytes(const CBuffer& b) { return {b.GetData(), b.GetData() + b.GetLength()}; }

TEST(Buffer, AppendConsumeAndNumbers) {
  CBuffer b;
  b.Append(nullptr, 3);
  b.Append("x", 0);
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(b.GetData(), nullptr);
  b.AppendByte(1);
  // Numbers go in low byte first: 0x0302 becomes 2, 3 and 0x07060504 becomes 4, 5, 6, 7.
  b.AppendWord(0x0302);
  b.AppendDword(0x07060504);
  b.AppendText("AB");
  EXPECT_EQ(Bytes(b), (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 'A', 'B'}));
  b.Consume(2);
  EXPECT_EQ(Bytes(b), (std::vector<BYTE>{3, 4, 5, 6, 7, 'A', 'B'}));
  EXPECT_TRUE(b.HasAtLeast(7));
  EXPECT_FALSE(b.HasAtLeast(8));
  b.Consume(7);
  EXPECT_TRUE(b.IsEmpty());
}

// Storage that runs out: growths beyond the allowed capacity fail.
class CBoundedBuffer : public CBuffer {
 public:
  explicit CBoundedBuffer(ULONGLONG largest) : largest_(largest) {}

 protected:
  std::unique_ptr<BYTE[]> NewStorage(ULONGLONG capacity) override {
    return capacity > largest_ ? nullptr : CBuffer::NewStorage(capacity);
  }

 private:
  ULONGLONG largest_;
};

TEST(Buffer, AFailedGrowthIsReportedAndAppendsNothing) {
  CBoundedBuffer b(16);
  ASSERT_TRUE(b.AppendText("0123456789"));
  ASSERT_TRUE(b.AppendText("abcdef"));  // the doubling to 20 fails, the need of 16 fits
  // All 16 bytes are in use, so one more needs 17 and fails, and the content must stay as it was.
  EXPECT_FALSE(b.AppendText("X"));
  EXPECT_FALSE(b.AppendQword(1));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.GetData()), b.GetLength()), "0123456789abcdef");
  EXPECT_FALSE(b.Reserve(17));
  // A length beyond 32 bits is refused before a byte is read.
  CBuffer small;
  small.AppendByte(7);
  // 1 + 0xFFFFFFFF is 2^32, which no ULONG holds. The source is far shorter than the length given,
  // so a copy would run past its end.
  EXPECT_FALSE(small.Append(&small, 0xFFFFFFFFu));
  EXPECT_EQ(Bytes(small), std::vector<BYTE>{7});
  // Room made by consuming is used again without growing.
  b.Consume(8);
  EXPECT_TRUE(b.AppendText("XYZ"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.GetData()), b.GetLength()), "89abcdefXYZ");
}

TEST(Buffer, InterleavedAppendsAndConsumesKeepTheBytesInOrder) {
  CBuffer b;
  std::vector<BYTE> expected;
  BYTE next = 0;
  for (int round = 0; round < 2000; ++round) {
    BYTE chunk[37];
    for (BYTE& c : chunk) c = next++;
    b.Append(chunk, sizeof chunk);
    expected.insert(expected.end(), chunk, chunk + sizeof chunk);
    // Takes run from 0 to 49, so 50 rounds add 1850 bytes and remove 1225. The content grows by
    // 625 each time, to 25000 at the end, so consuming and growing are both exercised.
    ULONG take = static_cast<ULONG>(round % 50);
    b.Consume(take);
    expected.erase(expected.begin(), expected.begin() + std::min<size_t>(take, expected.size()));
    ASSERT_EQ(Bytes(b), expected) << round;
  }
}

TEST(Buffer, StorageStaysForTheNextFillingUntilFarLargerThanTheNeed) {
  CBuffer b;
  b.AppendText("abc");
  b.Consume(1);
  const ULONG big = 1u << 20;
  ASSERT_TRUE(b.Reserve(big));
  EXPECT_EQ(Bytes(b), (std::vector<BYTE>{'b', 'c'}));
  EXPECT_GE(b.GetCapacity(), big);
  const BYTE* storage = b.GetData();
  std::vector<BYTE> bytes(big - 2, 7);
  // The 2 bytes held plus big - 2 fill the reserved room exactly, so the storage must not move.
  b.Append(bytes.data(), static_cast<ULONG>(bytes.size()));
  EXPECT_EQ(b.GetData(), storage);
  for (int filling = 0; filling < 2; ++filling) {
    // In the second round only big - 2 bytes are held, so this also checks that consuming more
    // than there is just empties the buffer.
    b.Consume(big);
    EXPECT_TRUE(b.IsEmpty());
    b.Append(bytes.data(), static_cast<ULONG>(bytes.size()));
    EXPECT_EQ(b.GetData(), storage) << filling;
  }
  // Small fillings after large ones: one keeps the storage, a few free it.
  b.Clear();
  b.AppendText("ab");
  b.Clear();
  EXPECT_GE(b.GetCapacity(), big);
  for (int filling = 0; filling < 4; ++filling) {
    b.AppendText("ab");
    b.Clear();
  }
  EXPECT_LE(b.GetCapacity(), CBuffer::kKeptAlways);
  b.AppendText("ab");
  b.Release();
  EXPECT_EQ(b.GetCapacity(), 0u);
  EXPECT_TRUE(b.IsEmpty());
}

// A frame that sends "Q", completes on "A" and gives up after two time-outs.
class CTestFrame : public CFrameBase {
 public:
  std::vector<int> outcomes;
  // With 2, the first time-out leads to a resend and the second to GaveUp.
  LONG GetMaxRetries() override { return 2; }
  DWORD GetTimeout() override { return 100; }
  bool BuildRequest(VARIANT* output) override { return CComSafeArrayExt::FromBytes(output, "Q", 1); }
  int ParseAnswer(CBuffer& buffer, VARIANT* result) override {
    if (buffer.IsEmpty()) return 6;
    return buffer.GetData()[0] == 'A' && CComSafeArrayExt::FromBytes(result, "A", 1) ? Complete : Failed;
  }
  CManagedObjectPtr<CFrameBase> NextFrame(int outcome) override {
    outcomes.push_back(outcome);
    // Answering itself keeps the chain on this frame; null ends it, so the state has to ask for a
    // first frame again.
    return outcome == GaveUp ? nullptr : this;
  }
};

class CTestState : public CProtocolStateExt {
 public:
  // The one frame is kept here and reused, so its outcomes add up over chains and stay readable
  // after a give-up.
  CManagedObjectPtr<CTestFrame> frame = MakeManaged<CTestFrame>();
  int firstFrames = 0;
  CManagedObjectPtr<CFrameBase> CreateFirstFrame() override {
    ++firstFrames;
    return frame.Get();
  }
};

class CTestProtocol : public CComProtocolObject<IProtocol> {};

struct Call {
  CComVariant output, result;
};

Call Process(IProtocol* p, const char* input) {
  VARIANT in;
  VariantInit(&in);
  // With no input the variant stays VT_EMPTY: no byte is added, yet the state still steps its
  // frame.
  if (input) CComSafeArrayExt::FromBytes(&in, input, 1);
  Call c;
  EXPECT_EQ(p->Process(in, &c.output, &c.result), S_OK);
  VariantClear(&in);
  return c;
}

TEST(ProtocolFrames, RequestAnswerTimeoutAndGiveUp) {
  // The start is 16 ticks below 2^32, so the first Advance(150) crosses it while a request is
  // waiting.
  kelo::sys::ManualClock clock(0xFFFFFFF0ull, 0);  // crosses the 32-bit wrap
  kelo::sys::ScopedClockOverride use(clock);
  CComPtr<CTestProtocol> protocol = MakeComObject<CTestProtocol>();
  CManagedObjectPtr<CTestState> state = MakeManaged<CTestState>();
  protocol->SetState(state.Get());

  Call sent = Process(protocol, nullptr);
  EXPECT_EQ(CComSafeArrayExt::GetByteCount(sent.output), 1u);
  Call answered = Process(protocol, "A");
  EXPECT_EQ(CComSafeArrayExt::GetByteCount(answered.result), 1u);
  EXPECT_EQ(state->frame->outcomes, (std::vector<int>{Sent, Complete}));

  Process(protocol, nullptr);  // sends again
  clock.Advance(150);
  Call timedOut = Process(protocol, nullptr);
  // The call that notices the time-out sends nothing; the resend comes with the next call.
  EXPECT_EQ(timedOut.output.vt, VT_EMPTY);
  Process(protocol, nullptr);
  clock.Advance(150);
  Call gaveUp = Process(protocol, nullptr);
  EXPECT_EQ(gaveUp.result.vt, VT_UI4);
  EXPECT_EQ(gaveUp.result.ulVal, 0xFFFFFFFFu);
  EXPECT_EQ(state->frame->outcomes, (std::vector<int>{Sent, Complete, Sent, TimedOut, Sent, GaveUp}));
  Process(protocol, nullptr);
  // The give-up left no frame, so the call above created the first frame a second time.
  EXPECT_EQ(state->firstFrames, 2);
}

TEST(ProtocolFrames, PauseHoldsTheRequestBack) {
  kelo::sys::ManualClock clock(1000, 0);
  kelo::sys::ScopedClockOverride use(clock);
  CManagedObjectPtr<CTestFrame> frame = MakeManaged<CTestFrame>();
  frame->SetPause(50);
  CBuffer buffer;
  CComVariant out, result;
  // Step is called without a protocol object; at tick 1000 the pause of 50 still runs, at 1060 it
  // is over.
  EXPECT_EQ(frame->Step(buffer, &out, &result), frame.Get());
  EXPECT_EQ(out.vt, VT_EMPTY);
  clock.Advance(60);
  frame->Step(buffer, &out, &result);
  EXPECT_EQ(CComSafeArrayExt::GetByteCount(out), 1u);
}

TEST(ComProtocol, WithoutStateAndDefaults) {
  CComPtr<CTestProtocol> protocol = MakeComObject<CTestProtocol>();
  LONG options = 0;
  EXPECT_EQ(protocol->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);
  CComVariant out, result;
  VARIANT empty;
  VariantInit(&empty);
  EXPECT_EQ(protocol->Process(empty, &out, &result), S_OK);
  EXPECT_EQ(protocol->Control(empty, empty, &out), S_OK);
  EXPECT_EQ(protocol->SetStationAddress(nullptr), E_FAIL);
  EXPECT_EQ(protocol->Reserved1(empty), E_NOTIMPL);
  EXPECT_EQ(protocol->Reserved2(empty), E_NOTIMPL);
  // The handle made here ends with the statement, so SetState has to hold its own reference for
  // the next line to work.
  protocol->SetState(MakeManaged<CTestState>().Get());
  EXPECT_EQ(protocol->SetStationAddress(nullptr), E_NOTIMPL);
}

}  // namespace
