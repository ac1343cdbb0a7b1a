#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "protocols/poll_simple/protocol_poll.h"
#include "protocols/poll_simple/telegram_poll_json.h"
#include "protocols/poll_simple/telegram_poll_modbus.h"
#include "platform/sys/clock.h"

using kelo::protocols::CTelegramNg;

namespace kelo::poll_simple {

using kelo::protocols::CBuffer;
using kelo::protocols::CLSID_ComProtocolPollEnviroFalkOsmose;
using kelo::protocols::CLSID_ComProtocolPollGeneric;
using kelo::protocols::CLSID_ComProtocolPollHd450;
using kelo::protocols::CLSID_ComProtocolPollJumoDira;
using kelo::protocols::IProtocol;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

namespace {

using Bytes = std::string;

Bytes BytesOf(const VARIANT& v) {
  Bytes s;
  ULONG n = CComSafeArrayExt::GetByteCount(v);
  void* data = nullptr;
  if (n == 0 || FAILED(SafeArrayAccessData(v.parray, &data))) return s;
  s.assign(static_cast<const char*>(data), n);
  SafeArrayUnaccessData(v.parray);
  return s;
}

Bytes B(std::initializer_list<int> bytes) {
  Bytes s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

Bytes Record(BYTE kind, const Bytes& payload) {
  return B({0xED, 0xFE, static_cast<int>(payload.size() + 6), 0, kind, 0}) + payload;
}

int StateOf(CTelegramNg& telegram, const Bytes& input) {
  CBuffer buffer;
  buffer.Append(input.data(), static_cast<ULONG>(input.size()));
  return telegram.GetState(buffer);
}

TEST(TelegramPoll, AnswerStates) {
  CManagedObjectPtr<CTelegramNg> rtu = new CTelegramPollModbusRtuSimpleReadHoldingRegisters(0x7014, 2);
  CManagedObjectPtr<CTelegramPollModbusTcpSimpleReadCoilStatus> tcp = new CTelegramPollModbusTcpSimpleReadCoilStatus(192, 16);
  tcp->SetTransaction(0xC000);
  CManagedObjectPtr<CTelegramNg> json = new CTelegramPollJson("\"get\"", "{}", "1");
  const Bytes good = B({0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B, 0x9B, 0xF6});
  const Bytes coils = B({0xC0, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01, 0x02, 0xAA, 0x55});
  struct Case {
    CTelegramNg* telegram;
    Bytes input;
    int state;
  } cases[] = {
      {rtu.Get(), "", 0},
      {rtu.Get(), good, 1},
      {rtu.Get(), good.substr(0, 8), 0},
      {rtu.Get(), good + "zz", 1},
      {rtu.Get(), B({0x01, 0x83, 0x02, 0xC0}), 0},
      {rtu.Get(), B({0x01, 0x83, 0x02, 0xC0, 0xF1}), 2},
      {rtu.Get(), B({0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B, 0x9B, 0xF7}), 2},  // check sum
      {rtu.Get(), B({0x02, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B, 0x9B, 0xC5}), 2},  // another station
      {rtu.Get(), B({0x01, 0x03, 0x02, 0x00, 0x0A, 0x38, 0x43}), 2},              // one register of two
      {tcp.Get(), coils, 1},
      {tcp.Get(), coils.substr(0, 7), 0},
      {tcp.Get(), coils.substr(0, 10), 0},
      {tcp.Get(), B({0xC1, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01, 0x02, 0xAA, 0x55}), 2},  // transaction
      {tcp.Get(), B({0xC0, 0x00, 0x00, 0x00, 0x00, 0x05, 0x07, 0x01, 0x02, 0xAA, 0x55}), 2},  // unit
      {tcp.Get(), B({0xC0, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x81, 0x02}), 2},              // exception
      {tcp.Get(), B({0xC0, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01, 0x03, 0xAA, 0x55}), 2},  // byte count
      {tcp.Get(), B({0xC0, 0x00, 0x00, 0x00, 0xFF, 0xFF}), 2},                                // length
      {json.Get(), "", 0},
      {json.Get(), "{\"a\": {", 0},
      {json.Get(), "{\"a\": {}}", 1},
      {json.Get(), "{\"a\": \"}\"}", 2},
  };
  int n = 0;
  for (const Case& c : cases) EXPECT_EQ(StateOf(*c.telegram, c.input), c.state) << "case " << n++;
}

TEST(TelegramPoll, Requests) {
  CManagedObjectPtr<CTelegramPollModbusTcpSimpleReadCoilStatus> tcp = new CTelegramPollModbusTcpSimpleReadCoilStatus(192, 16);
  tcp->SetTransaction(0xC000);
  CManagedObjectPtr<CTelegramNg> json = new CTelegramPollJson("\"get\"", "{\"n\": 1}", "7");
  CComVariant out;
  ASSERT_TRUE(tcp->GetRequest()->GetBytes(&out));
  EXPECT_EQ(BytesOf(out), B({0xC0, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0xC0, 0x00, 0x10}));
  ASSERT_TRUE(json->GetRequest()->GetBytes(&out));
  EXPECT_EQ(BytesOf(out), "{\"jsonrpc\": \"2.0\", \"method\": \"get\", \"params\": {\"n\": 1}, \"id\": 7}\n");
}

struct Step {
  ULONGLONG advance;
  Bytes input, output, result;
};

class PollDialogue : public ::testing::Test {
 protected:
  void Run(const CLSID& clsid, const std::vector<Step>& steps) {
    CComPtr<IProtocol> protocol;
    ASSERT_EQ(kelo::com::CreateInstance(clsid, protocol), S_OK);
    EXPECT_EQ(protocol->SetStationAddress(nullptr), E_NOTIMPL);
    int n = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE(n++);
      clock_.Advance(s.advance);
      CComVariant in, out, result;
      if (!s.input.empty()) CComSafeArrayExt::FromBytes(&in, s.input.data(), static_cast<ULONG>(s.input.size()));
      EXPECT_EQ(protocol->Process(in, &out, &result), S_OK);
      EXPECT_EQ(BytesOf(out), s.output);
      EXPECT_EQ(BytesOf(result), s.result);
    }
  }
  kelo::sys::ManualClock clock_{100000, 0};
  kelo::sys::ScopedClockOverride override_{clock_};
};

TEST_F(PollDialogue, GenericIsSilent) {
  Run(CLSID_ComProtocolPollGeneric, {{0, "", "", ""}, {100, "anything", "", ""}, {6000, Bytes(5000, 'x'), "", ""}});
}

TEST_F(PollDialogue, Hd450AlternatesOnSilence) {
  Run(CLSID_ComProtocolPollHd450, {
                                      {0, "", "", ""},             // chosen: the pacing runs from now
                                      {100, "", "<GET LOG-0>", ""},
                                      {100, "L1", "", "<GET LOG-0>\nL1"},
                                      {100, "L2", "", "L2"},
                                      {400, "", "", ""},           // 400 ms, not more
                                      {1, "", "", ""},             // silence: the next telegram chosen
                                      {100, "", "<GET ACT>", ""},
                                      {401, "", "", ""},
                                      {100, "", "<GET LOG-0>", ""},
                                  });
}

TEST_F(PollDialogue, JumoDiraRoundOverHoldingRegisters) {
  const Bytes first = B({0x01, 0x03, 0x70, 0x14, 0x00, 0x02, 0x9E, 0xCF});
  const Bytes answer = B({0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B, 0x9B, 0xF6});
  CManagedObjectPtr<CTelegramNg> second = new CTelegramPollModbusRtuSimpleReadHoldingRegisters(0x702E, 2);
  CComVariant secondRequest;
  second->GetRequest()->GetBytes(&secondRequest);
  const Bytes next = BytesOf(secondRequest);
  CManagedObjectPtr<CTelegramNg> third = new CTelegramPollModbusRtuSimpleReadHoldingRegisters(0x7052, 2);
  CComVariant thirdRequest;
  third->GetRequest()->GetBytes(&thirdRequest);
  Run(CLSID_ComProtocolPollJumoDira, {
                                         {0, "", first, ""},
                                         {5, answer.substr(0, 7), "", ""},  // split inside the data
                                         {5, answer.substr(7), "", Record(2, first) + Record(1, answer)},
                                         {1, "", next, ""},                 // 10 ms pacing, strictly
                                         // an exception: the next register, its pacing already over
                                         {20, B({0x01, 0x83, 0x02, 0xC0, 0xF1}), BytesOf(thirdRequest), ""},
                                     });
}

TEST_F(PollDialogue, JumoDiraSilenceRestartsTheRound) {
  const Bytes first = B({0x01, 0x03, 0x70, 0x14, 0x00, 0x02, 0x9E, 0xCF});
  Run(CLSID_ComProtocolPollJumoDira, {{0, "", first, ""}, {100, "", "", ""}, {1, "", first, ""}});
}

TEST_F(PollDialogue, OsmoseChecksTheAnswer) {
  const Bytes first = B({0xC0, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0xC0, 0x00, 0x10});
  const Bytes wrong = B({0xC1, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01, 0x02, 0xAA, 0x55});
  const Bytes good = B({0xC0, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01, 0x02, 0xAA, 0x55});
  const Bytes second = B({0xD0, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0xD0, 0x00, 0x10});
  Bytes answerRecord = B({0xED, 0xFE, 17, 0, 0, 0}) + good;
  Run(CLSID_ComProtocolPollEnviroFalkOsmose, {
                                                 {0, "", first, ""},
                                                 {20, wrong, first, ""},  // wrong transaction: asked again
                                                 {20, good, second, answerRecord},
                                             });
}

}  // namespace

}  // namespace kelo::poll_simple
