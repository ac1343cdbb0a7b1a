// The class as a transport meets it: created through the registry and
// driven through IProtocol.
#include <gtest/gtest.h>

#include "com/class_factory.h"
#include "oleaut/safearray.h"
#include "protocols/webeco/protocol_webeco.h"
#include "protocols/testing/dialogue.h"
#include "sys/clock.h"

namespace {

using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::BytesOf;

TEST(WebecoComponent, TheClassThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  for (const char16_t* prog_id : {u"Quorvane.Kelo.Protocol.Webeco", u"Quorvane.Kelo.Protocol.Webeco.1"}) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(prog_id, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ComProtocolWebeco);
  }
  CComPtr<IProtocol> protocol;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolWebeco, protocol), S_OK);
  CComPtr<IProtocolWebeco> own;
  EXPECT_EQ(protocol->QueryInterface(IProtocolWebeco::kIid, reinterpret_cast<void**>(&own)), S_OK);
  LONG options = 0;
  EXPECT_EQ(protocol->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);
  EXPECT_EQ(protocol->SetStationAddress(nullptr), E_NOTIMPL);
  CComVariant argument, hint(1L), in(1L), out_of_band;
  EXPECT_EQ(protocol->Reserved1(argument), E_NOTIMPL);
  EXPECT_EQ(protocol->Reserved2(argument), E_NOTIMPL);
  EXPECT_EQ(protocol->Control(hint, in, &out_of_band), S_OK);

  // A tick as VT_EMPTY sends the first request; one as an empty array waits for its answer.
  CComVariant empty, out, result;
  EXPECT_EQ(protocol->Process(empty, &out, &result), S_OK);
  EXPECT_EQ(BytesOf(out), (Bytes{0x29, 0x02, 0x00, 0x02, 0x13, 0x09, 0x90}));
  EXPECT_EQ(result.vt, VT_EMPTY);
  CComVariant empty_array, out2, result2;
  empty_array.vt = VT_ARRAY | VT_UI1;
  empty_array.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
  EXPECT_EQ(protocol->Process(empty_array, &out2, &result2), S_OK);
  EXPECT_EQ(out2.vt, VT_EMPTY);
  EXPECT_EQ(result2.vt, VT_EMPTY);
}

}  // namespace
