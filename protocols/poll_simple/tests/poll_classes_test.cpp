// The module's class table as a transport meets it: every class found by
// its ProgID and created by its class id, its first request through the
// COM face.
#include <string>

#include "platform/com/class_factory.h"
#include "platform/com/task_memory.h"
#include "protocols/poll_simple/protocol_poll.h"
#include "protocols/poll_simple/tests/poll_test_support.h"

namespace kelo::poll_simple {

using kelo::protocols::CLSID_ComProtocolPollAssistina;
using kelo::protocols::CLSID_ComProtocolPollBandelinTrison;
using kelo::protocols::CLSID_ComProtocolPollDuerrHc90;
using kelo::protocols::CLSID_ComProtocolPollEnviroFalkOsmose;
using kelo::protocols::CLSID_ComProtocolPollEurondaNextE9;
using kelo::protocols::CLSID_ComProtocolPollGeneric;
using kelo::protocols::CLSID_ComProtocolPollHd450;
using kelo::protocols::CLSID_ComProtocolPollJumoDira;
using kelo::protocols::CLSID_ComProtocolPollShpLaboklav;
using kelo::protocols::CLSID_ComProtocolPollSironaDacMk4;
using kelo::protocols::IProtocol;

namespace {

using namespace poll_test;

std::u16string U16(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

Bytes Process(IProtocol* protocol, const VARIANT& input) {
  CComVariant out, result;
  EXPECT_EQ(protocol->Process(input, &out, &result), S_OK);
  EXPECT_EQ(result.vt, VT_EMPTY);
  return BytesOf(out);
}

TEST(PollClasses, EveryClassByProgIdWithItsFirstRequest) {
  kelo::sys::ManualClock clock(100000, Driver::kUtcStart);
  kelo::sys::ScopedClockOverride over(clock);
  const Bytes jsonConnect =
      "{\"jsonrpc\": \"2.0\", \"method\": \"connect\", \"params\": {\"username\": \"H90_JSON2\"}, \"id\": \"RpcConnect\"}\n";
  struct Row {
    const CLSID& clsid;
    const char* progId;
    Bytes first;  // the first request, on the first timer tick
  } rows[] = {
      {CLSID_ComProtocolPollGeneric, "Quorvane.Kelo.Protocol.Poll.Generic", ""},
      {CLSID_ComProtocolPollHd450, "Quorvane.Kelo.Protocol.Poll.Hd450", ""},  // paced from the choice
      {CLSID_ComProtocolPollAssistina, "Quorvane.Kelo.Protocol.Poll.Assistina", ""},  // waits for CTS
      {CLSID_ComProtocolPollDuerrHc90, "Quorvane.Kelo.Protocol.Poll.DuerrHc90", jsonConnect},
      {CLSID_ComProtocolPollShpLaboklav, "Quorvane.Kelo.Protocol.Poll.ShpLaboklav",
       B({0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x3D, 0xF7})},
      {CLSID_ComProtocolPollSironaDacMk4, "Quorvane.Kelo.Protocol.Poll.SironaDacMk4",
       B({0xFF, 0x00, 0x01, 0x00}) + Bytes(60, '\0')},
      {CLSID_ComProtocolPollEnviroFalkOsmose, "Quorvane.Kelo.Protocol.Poll.EnviroFalkOsmose",
       B({0xC0, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0xC0, 0x00, 0x10})},
      {CLSID_ComProtocolPollJumoDira, "Quorvane.Kelo.Protocol.Poll.JumoDira",
       B({0x01, 0x03, 0x70, 0x14, 0x00, 0x02, 0x9E, 0xCF})},
      {CLSID_ComProtocolPollEurondaNextE9, "Quorvane.Kelo.Protocol.Poll.EurondaNextE9",
       "\x02" "010019010000FFFF\t0000\t\t0000000070D2\x03"},
      {CLSID_ComProtocolPollBandelinTrison, "Quorvane.Kelo.Protocol.Poll.BandelinTrison", "listdir"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.progId);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(U16(row.progId).c_str(), &clsid), S_OK);
    EXPECT_EQ(clsid, row.clsid);
    LPOLESTR versioned = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(row.clsid, &versioned), S_OK);
    EXPECT_EQ(std::u16string(versioned), U16(row.progId) + u".1");
    CoTaskMemFree(versioned);

    CComPtr<IProtocol> protocol;
    ASSERT_EQ(kelo::com::CreateInstance(row.clsid, protocol), S_OK);
    EXPECT_EQ(protocol->SetStationAddress(nullptr), E_NOTIMPL);
    EXPECT_EQ(protocol->Reserved1(CComVariant()), E_NOTIMPL);
    EXPECT_EQ(protocol->Reserved2(CComVariant()), E_NOTIMPL);
    LONG options = 0;
    EXPECT_EQ(protocol->get_Options(&options), S_OK);
    EXPECT_EQ(options, 1024);
    EXPECT_EQ(Process(protocol, CComVariant()), row.first);
  }
}

TEST(PollClasses, EmptyArrayIsATimerTickLikeEmpty) {
  kelo::sys::ManualClock clock(100000, Driver::kUtcStart);
  kelo::sys::ScopedClockOverride over(clock);
  CComPtr<IProtocol> ticked, emptied;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolPollDuerrHc90, ticked), S_OK);
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolPollDuerrHc90, emptied), S_OK);
  CComVariant emptyArray;
  emptyArray.vt = VT_ARRAY | VT_UI1;
  emptyArray.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
  ASSERT_NE(emptyArray.parray, nullptr);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Process(ticked, CComVariant()), Process(emptied, emptyArray)) << i;
    clock.Advance(600);
  }
}

TEST(PollClasses, AssistinaStartsOnTheLineThroughControl) {
  kelo::sys::ManualClock clock(100000, Driver::kUtcStart);
  kelo::sys::ScopedClockOverride over(clock);
  CComPtr<IProtocol> protocol;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolPollAssistina, protocol), S_OK);
  CComVariant out;
  EXPECT_EQ(protocol->Control(CComVariant(1), CComVariant(true), &out), S_OK);
  CComVariant sent, result;
  EXPECT_EQ(protocol->Process(CComVariant(), &sent, &result), S_OK);
  EXPECT_EQ(BytesOf(sent), B({0x58, 0x00, 0xFD, 0xFD}));
  EXPECT_EQ(BytesOf(result).substr(0, 7), B({0xED, 0xFE, 14, 0, 2, 0, 1})) << "the line change as an event record";
}

}  // namespace

}  // namespace kelo::poll_simple
