// The classes as a transport meets them: created through the registry and
// driven through IProtocol.
#include <gtest/gtest.h>

#include <string>

#include "com/class_factory.h"
#include "oleaut/safearray.h"
#include "protocols/hawo/protocol_hawo.h"
#include "protocols/testing/dialogue.h"
#include "sys/clock.h"

namespace {

using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::BytesOf;

TEST(HawoComponent, TheClassesThroughTheRegistry) {
  struct Row {
    const char16_t* prog_id;
    CLSID clsid;
  } rows[] = {{u"Quorvane.Kelo.Protocol.Hawo.Generic", CLSID_ComProtocolHawoGeneric},
              {u"Quorvane.Kelo.Protocol.Hawo.Usb", CLSID_ComProtocolHawoUsb}};
  for (const Row& row : rows) {
    kelo::sys::ManualClock clock(100000, 0);
    kelo::sys::ScopedClockOverride frozen(clock);
    for (const std::u16string& prog_id : {std::u16string(row.prog_id), std::u16string(row.prog_id) + u".1"}) {
      CLSID clsid{};
      EXPECT_EQ(CLSIDFromProgID(prog_id.c_str(), &clsid), S_OK);
      EXPECT_EQ(clsid, row.clsid);
    }
    CComPtr<IProtocol> protocol;
    ASSERT_EQ(kelo::com::CreateInstance(row.clsid, protocol), S_OK);
    CComPtr<IProtocolHawo> own;
    EXPECT_EQ(protocol->QueryInterface(IProtocolHawo::kIid, reinterpret_cast<void**>(&own)), S_OK);
    LONG options = 0;
    EXPECT_EQ(protocol->get_Options(&options), S_OK);
    EXPECT_EQ(options, 1024);
    EXPECT_EQ(protocol->SetStationAddress(nullptr), E_NOTIMPL);
    CComVariant argument, hint(1L), in(1L), out_of_band;
    EXPECT_EQ(protocol->Reserved1(argument), E_NOTIMPL);
    EXPECT_EQ(protocol->Reserved2(argument), E_NOTIMPL);
    EXPECT_EQ(protocol->Control(hint, in, &out_of_band), S_OK);

    // A tick as VT_EMPTY sends the first command; one as an empty array waits for its answer.
    CComVariant empty, out, result;
    EXPECT_EQ(protocol->Process(empty, &out, &result), S_OK);
    EXPECT_EQ(BytesOf(out), (Bytes{'R', 'F', '5', '9', '\r', '\n'}));
    EXPECT_EQ(result.vt, VT_EMPTY);
    CComVariant empty_array, out2, result2;
    empty_array.vt = VT_ARRAY | VT_UI1;
    empty_array.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
    EXPECT_EQ(protocol->Process(empty_array, &out2, &result2), S_OK);
    EXPECT_EQ(out2.vt, VT_EMPTY);
    EXPECT_EQ(result2.vt, VT_EMPTY);
  }
}

}  // namespace
