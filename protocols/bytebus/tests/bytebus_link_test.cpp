#include <random>

#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "protocols/bytebus/protocol_bytebus.h"
#include "protocols/bytebus/tests/bytebus_test_support.h"

using kelo::bytebus::DIID__IProtocolEvents;

using kelo::bytebus::CProtocolStateByteBus;

namespace {

using namespace bytebus_test;
using State = CProtocolStateByteBus;
using kelo::bytebus::EncodeFrame;
using kelo::protocols::CLSID_ComProtocolByteBus;
using kelo::protocols::CLSID_ComProtocolByteBusPs;
using kelo::protocols::IProtocol;

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(ByteBusLink, ReceiveBufferEdgeCases) {
  // After SNRM went out: the bytes arrive in one read, then one more call.
  Bytes ua = EncodeFrame(kUa);
  Bytes bad_ua = ua;
  bad_ua[3] ^= 0x40;
  struct Case {
    const char* name;
    Bytes bytes;
    DWORD first, second;  // state number after each call
  } cases[] = {
      {"a UA", ua, 3, 3},
      {"a UA split inside its FCS", Bytes(ua.begin(), ua.begin() + 5), 1, 1},
      {"wrong FCS is dropped", bad_ua, 1, 1},
      {"stuffed DLE then STX is no start", Join({{0x10, 0x10, 0x02, 0x01, 0x73}, {0x10, 0x03}}), 1, 1},
      {"an end before the first start, then a UA", Join({{0x55, 0x10, 0x03}, ua}), 1, 3},
      {"a second start wins", Join({{0x10, 0x02, 0x44, 0x45}, ua}), 3, 3},
      {"two frames: one per call", Join({ua, EncodeFrame(kDisc)}), 3, 1},
      {"supervisory type 0x0C is unknown", EncodeFrame(Bytes{0x01, 0x1D}), 1, 1},
      {"unknown unnumbered modifier", EncodeFrame(Bytes{0x01, 0x03}), 1, 1},
      {"unknown command code", EncodeFrame(Bytes{0x01, 0x10, 0x99}), 1, 1},
      {"information without a code", EncodeFrame(Bytes{0x01, 0x10}), 1, 1},
      {"a one-byte body", EncodeFrame(Bytes{0x01}), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Link link(State::ModeProcessLog);
    ASSERT_EQ(link.Feed({}).sent, kSnrm);
    Answer a = link.FeedRaw(c.bytes);
    EXPECT_EQ(link.StateNumber(), c.first);
    EXPECT_TRUE(a.record.empty());
    link.Feed({});
    EXPECT_EQ(link.StateNumber(), c.second);
  }
  // The rest of the split UA completes it: evaluated once, when its last byte arrives.
  Link link(State::ModeProcessLog);
  link.Feed({});
  link.FeedRaw(Bytes(ua.begin(), ua.begin() + 5));
  EXPECT_EQ(link.FeedRaw(Bytes(ua.begin() + 5, ua.end())).sent, (Bytes{0x01, 0x10, 0x80}));
}

TEST(ByteBusLink, SilentDeviceGetsOneSnrmEveryTenSeconds) {
  Link link(State::ModeProcessLog);
  int snrms = 0;
  for (int call = 0; call <= 600; ++call) {  // one minute of ticks
    Answer a = link.Feed({});
    EXPECT_TRUE(a.record.empty());
    if (!a.sent.empty()) {
      EXPECT_EQ(a.sent, kSnrm);
      ++snrms;
    }
    link.Advance(100);
  }
  EXPECT_EQ(snrms, 6);
}

TEST(ByteBusLink, LostAnswerMidTransferResumesAtTheSameOffset) {
  Link link(State::ModeProcessLog);
  Bytes info81 = {0x81};
  info81.resize(44);
  info81[43] = 6;
  RunSteps(link, {
                {0, {}, kSnrm, {}},
                {0, kUa, {0x01, 0x10, 0x80}, {}},
                {0, Info(1, {0x80, 0x01}), Rr(1), {}},
                {0, Rr(1), {0x01, 0x32, 0x81}, {}},
                {0, Info(2, info81), Rr(2), info81},
                {0, Rr(2), {0x01, 0x54, 0x82, 0x00, 0x00}, {}},
                {0, Info(3, {0x82, 0x00, 0x04, 1, 2, 3, 4}), Rr(3), {0x82, 0x00, 0x04, 1, 2, 3, 4}},
                {0, Rr(3), {0x01, 0x76, 0x82, 0x00, 0x04}, {}},
                // The answer is lost: nothing until the response time-out has passed.
                {5000, {}, {}, {}},
                {5000, {}, {}, {}},
                {1, {}, kSnrm, {}},
                {0, kUa, {0x01, 0x10, 0x82, 0x00, 0x04}, {}},
                {0, Info(1, {0x82, 0x00, 0x02, 5, 6}), Rr(1), {0x82, 0x00, 0x02, 5, 6}},
                {0, Rr(1), {0x01, 0x32, 0x83}, {}},
            });
}

TEST(ByteBusLink, DeviceSilentInsideAReportKeepsThePartFetched) {
  Link link(State::ModeProcessStart);
  RunSteps(link, {
                {0, {}, kSnrm, {}},
                {0, kUa, {0x01, 0x10, 0x75}, {}},
                {0, Info(1, {0x75, 0x01}), Rr(1), {}},
                {0, Rr(1), {0x01, 0x32, 0x74, 0x00, 0x00}, {}},
                {0, Info(2, {0x74, 0x00, 0x02, 0x04, 'a', 'b'}), Rr(2), {}},
                {0, Rr(2), {0x01, 0x54, 0x74, 0x00, 0x02}, {}},
                {10001, {}, kSnrm, {}},
                {10001, {}, kSnrm, {}},
                {0, kUa, {0x01, 0x10, 0x74, 0x00, 0x02}, {}},
                {0, Info(1, {0x74, 0x00, 0x02, 0x04, 'c', 'd'}), Rr(1), {0x74, 0x00, 0x04, 0x04, 'a', 'b', 'c', 'd'}},
            });
}

TEST(ByteBusLink, NoiseNeverCrashesNorGrowsTheBuffer) {
  std::mt19937 random(11);
  Link link(State::ModeProcessStart);
  for (int call = 0; call < 3000; ++call) {
    Bytes noise(random() % 300);
    for (BYTE& b : noise) b = static_cast<BYTE>(random() % 3 == 0 ? 0x10 : random());
    if (call % 7 == 0) noise = Join({noise, EncodeFrame(Info(random() % 8, {static_cast<BYTE>(0x70 + random() % 7), 0x00, 0x01}))});
    Answer a = link.FeedRaw(noise);
    if (!a.record.empty()) {
      EXPECT_EQ(a.record.size(), size_t{a.record[2]} | (size_t{a.record[3]} << 8));
    }
    link.Advance(random() % 2000);
  }
  // A flood without any frame mark stays bounded.
  Bytes flood(State::kMaxReceive, 0x41);
  for (int i = 0; i < 3; ++i) {
    link.FeedRaw(flood);
    EXPECT_LE(link.State().GetReceiveLength(), State::kMaxReceive);
  }
  // The next complete frame is still understood.
  link.FeedRaw(Join({{0x10, 0x03}, EncodeFrame(kDisc)}));
  link.Advance(1001);
  EXPECT_EQ(link.Feed({}).sent, kSnrm);
}

struct SinkProbe : IUnknown {
  KELO_IID(0x5B0E4C21, 0x7A8D, 0x4E8F, 0x9C, 0x1D, 0x2A, 0x3B, 0x4C, 0x5D, 0x6E, 0x7F);
  using Base = IUnknown;
};

class Sink final : public ComObject<SinkProbe> {
 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IProtocolEvents ? static_cast<SinkProbe*>(this) : nullptr;
  }
};

TEST(ByteBusComponent, BothClassesThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride override(clock);
  for (const CLSID& clsid : {CLSID_ComProtocolByteBus, CLSID_ComProtocolByteBusPs}) {
    CComPtr<IProtocol> protocol;
    ASSERT_EQ(kelo::com::CreateInstance(clsid, protocol), S_OK);
    LONG options = 0;
    EXPECT_EQ(protocol->get_Options(&options), S_OK);
    EXPECT_EQ(options, 1024);
    EXPECT_EQ(protocol->SetStationAddress(nullptr), E_NOTIMPL);
    // A tick as VT_EMPTY and as an empty array: SNRM first, then the wait for its answer.
    CComVariant empty, out, result;
    EXPECT_EQ(protocol->Process(empty, &out, &result), S_OK);
    EXPECT_EQ(BytesOf(out), EncodeFrame(kSnrm));
    CComVariant empty_array, out2, result2;
    empty_array.vt = VT_ARRAY | VT_UI1;
    empty_array.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
    EXPECT_EQ(protocol->Process(empty_array, &out2, &result2), S_OK);
    EXPECT_EQ(out2.vt, VT_EMPTY);
    EXPECT_EQ(result2.vt, VT_EMPTY);
  }
  CComPtr<IProtocol> ps;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolByteBusPs, ps), S_OK);
  CComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(ps->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(DIID__IProtocolEvents, &point), S_OK);
  CComPtr<Sink> sink = MakeComObject<Sink>();
  DWORD cookie = 0;
  EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
  EXPECT_EQ(cookie, 1u);
  for (int i = 0; i < 3; ++i) {
    CComVariant in, out, result;
    ps->Process(in, &out, &result);
  }
  EXPECT_EQ(point->Unadvise(cookie), S_OK);
  CComPtr<IConnectionPointContainer> none;
  CComPtr<IProtocol> plain;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolByteBus, plain), S_OK);
  EXPECT_EQ(plain->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
}

}  // namespace
