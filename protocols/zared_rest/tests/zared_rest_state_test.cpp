// The Zared REST protocols driven call by call, as a transport drives them,
// under a clock that only the test moves: the pacing and time-outs of each
// family, answers in chunks that split a key, and the face of the classes.
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/ccomvariant.h"
#include "protocols/http/protocol_http.h"
#include "protocols/http/testing/stepped_state_test.h"
#include "protocols/zared_rest/protocol_state_zared_862x.h"
#include "protocols/zared_rest/protocol_state_zared_868x.h"
#include "protocols/zared_rest/protocol_state_zared_xkm.h"
#include "protocols/zared_rest/tests/zared_device_fixture.h"

using kelo::http::IProtocolHttp;

namespace kelo::zared::testing {

using kelo::protocols::CLSID_ComProtocolHttp;
using kelo::protocols::CLSID_ComProtocolHttpZared7111;
using kelo::protocols::CLSID_ComProtocolHttpZared85xx32;
using kelo::protocols::CLSID_ComProtocolHttpZared862x;
using kelo::protocols::CLSID_ComProtocolHttpZared863x;
using kelo::protocols::CLSID_ComProtocolHttpZared868x;
using kelo::protocols::CLSID_ComProtocolHttpZaredXkm;
using kelo::protocols::IProtocol;

namespace {

using kelo::http::testing::StateMaker;

class ZaredState : public kelo::http::testing::SteppedStateTest {};

struct Family {
  const char* name;
  StateMaker make;
  DWORD timeout;
};

const Family kFamilies[] = {
    {"862x", [] { return new CProtocolStateZared862x; }, 60000},
    {"868x", [] { return new CProtocolStateZared868x(Zared868xFamily::k868x); }, 60000},
    {"7111", [] { return new CProtocolStateZared868x(Zared868xFamily::k7111); }, 60000},
    {"863x", [] { return new CProtocolStateZared868x(Zared868xFamily::k863x); }, 60000},
    {"XKM", [] { return new CProtocolStateZaredXkm; }, 40000},
};

TEST_F(ZaredState, TheFirstRequestWaitsItsDelayAndASilentDeviceRestartsTheChainAfterTheTimeOut) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    Use(f.make);
    EXPECT_EQ(After(0), "");
    EXPECT_EQ(After(3999), "");
    EXPECT_EQ(After(2), "GET /Devices HTTP/1.1");
    EXPECT_EQ(After(f.timeout - 1), "");  // still waiting for the answer
    EXPECT_EQ(After(2), "");  // timed out: the next call starts the chain again
    EXPECT_EQ(After(1), "");
    EXPECT_EQ(After(3999), "");
    EXPECT_EQ(After(2), "GET /Devices HTTP/1.1");
  }
}

TEST_F(ZaredState, GarbageFromTheDeviceFailsTheAnswerAndTheChainStartsAgain) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    Use(f.make);
    ASSERT_EQ(After(0), "");
    ASSERT_EQ(After(4001), "GET /Devices HTTP/1.1");
    const char garbage[] = "\0\xff no answer at all\r\n\r\n";
    Tick(std::string(garbage, sizeof garbage - 1));
    EXPECT_EQ(After(1), "");
    EXPECT_EQ(After(3999), "");
    EXPECT_EQ(After(2), "GET /Devices HTTP/1.1");
  }
}

TEST_F(ZaredState, AKeySplitAcrossTwoChunksIsStillFound) {
  const std::string answer =
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
      "10\r\n{\"Devices\":[{\"hr\r\n"
      "D\r\nef\":\"ZQ9/\"}]}\r\n"
      "0\r\n\r\n";
  struct Case {
    const char* name;
    StateMaker make;
    std::string next;
  } cases[] = {
      {"868x", [] { return new CProtocolStateZared868x(Zared868xFamily::k868x); }, "POST /Devices/ZQ9/profSession"},
      {"862x", [] { return new CProtocolStateZared862x; },
       "POST /Devices/ZQ9/profDisinfect/sessions/devices?DEVICE_NAME=KeloZeq&DEVICE_DESCRIPTION=Kelodesk"
       "&DEVICE_LEVEL=103"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Use(c.make);
    if (std::string(c.name) == "868x") {
      auto& w = static_cast<CProtocolStateZared868x&>(*state_).Work();
      w.LoginName().Set("kelo", 3);
      w.Password().Set("Secret-7", 3);
    }
    ASSERT_EQ(After(0), "");
    ASSERT_EQ(After(4001), "GET /Devices HTTP/1.1");
    // The answer in reads that split the key as its chunks do.
    for (size_t at = 0; at < answer.size(); at += 20) Tick(answer.substr(at, 20));
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_EQ(After(4001), c.next + " HTTP/1.1");
  }
}

TEST_F(ZaredState, TheGenericClassDoesNothingAndTheFamiliesTakeAStationWithoutParameters) {
  kelo::http::testing::UseOwnRegistry();
  CComPtr<IProtocol> generic;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolHttp, generic), S_OK);
  LONG options = 0;
  EXPECT_EQ(generic->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);
  CComVariant in, out, result, argument;
  EXPECT_EQ(generic->Process(in, &out, &result), S_OK);
  EXPECT_EQ(out.vt, VT_EMPTY);
  EXPECT_EQ(result.vt, VT_EMPTY);
  EXPECT_EQ(generic->SetStationAddress(nullptr), E_FAIL);
  EXPECT_EQ(generic->Reserved1(argument), E_NOTIMPL);
  EXPECT_EQ(generic->Reserved2(argument), E_NOTIMPL);
  for (const CLSID* clsid : {&CLSID_ComProtocolHttpZared862x, &CLSID_ComProtocolHttpZaredXkm,
                             &CLSID_ComProtocolHttpZared868x, &CLSID_ComProtocolHttpZared85xx32,
                             &CLSID_ComProtocolHttpZared7111, &CLSID_ComProtocolHttpZared863x}) {
    CComPtr<IProtocolHttp> family;
    ASSERT_EQ(kelo::com::CreateInstance(*clsid, family), S_OK);
    EXPECT_EQ(family->SetStationAddress(nullptr), S_OK);
    EXPECT_EQ(family->Reserved1(argument), E_NOTIMPL);
  }
}

}  // namespace
}  // namespace kelo::zared::testing
