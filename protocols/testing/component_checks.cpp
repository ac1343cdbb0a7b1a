/*
 * Checks a registered protocol class from the outside, with EXPECTs that let later checks run
 * after an earlier one fails. CheckProtocolClass resolves the ProgIDs, creates one instance by
 * CLSID and takes that same instance through the interface, options, control and tick checks. The
 * ticks come last, so the caller gets back an instance that has already been asked for its first
 * request.
 */
#include "protocols/testing/component_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/oleaut/safearray.h"

namespace kelo::protocol_testing {

using kelo::protocols::IProtocol;

namespace {

std::string Narrow(const char16_t* text) {
  std::string narrow;
  // Code units from 0x80 up become '?', so u"é1" gives "?1"; null gives an empty text.
  for (; text != nullptr && *text != 0; ++text) narrow.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  return narrow;
}

void CheckProgIds(const ProtocolClass& expected) {
  for (const char16_t* prog_id : {expected.prog_id, expected.versioned_prog_id}) {
    SCOPED_TRACE(Narrow(prog_id));
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(prog_id, &clsid), S_OK);
    EXPECT_EQ(clsid, expected.clsid);
  }
}

void CheckUnimplementedAndControl(IProtocol& protocol, const ProtocolClass& expected) {
  EXPECT_EQ(protocol.SetStationAddress(nullptr), E_NOTIMPL);
  CComVariant argument, hint(static_cast<long>(expected.control_hint)), in(1L), out_of_band;
  EXPECT_EQ(protocol.Reserved1(argument), E_NOTIMPL);
  EXPECT_EQ(protocol.Reserved2(argument), E_NOTIMPL);
  EXPECT_EQ(protocol.Control(hint, in, &out_of_band), S_OK);
}

// The first tick sends the first request; the next, as an empty array, waits for its answer.
void CheckFirstTicks(IProtocol& protocol, const ProtocolClass& expected) {
  CComVariant empty, out, result;
  EXPECT_EQ(protocol.Process(empty, &out, &result), S_OK);
  EXPECT_EQ(BytesOf(out), expected.first_request) << Hex(BytesOf(out));
  EXPECT_EQ(result.vt, VT_EMPTY);
  CComVariant empty_array, out2, result2;
  empty_array.vt = VT_ARRAY | VT_UI1;
  empty_array.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
  EXPECT_EQ(protocol.Process(empty_array, &out2, &result2), S_OK);
  EXPECT_EQ(out2.vt, VT_EMPTY);
  EXPECT_EQ(result2.vt, VT_EMPTY);
}

}  // namespace

CComPtr<IProtocol> CheckProtocolClass(const ProtocolClass& expected) {
  SCOPED_TRACE(Narrow(expected.prog_id));
  CheckProgIds(expected);
  CComPtr<IProtocol> protocol;
  HRESULT created = kelo::com::CreateInstance(expected.clsid, protocol);
  EXPECT_EQ(created, S_OK);
  // An EXPECT does not end the function, so a failed creation must leave here: everything below
  // dereferences protocol.
  if (FAILED(created) || !protocol) return {};
  // Only the answer of QueryInterface is checked; own drops the extra reference when the function
  // ends.
  CComPtr<IUnknown> own;
  EXPECT_EQ(protocol->QueryInterface(expected.own_iid, reinterpret_cast<void**>(&own)), S_OK);
  LONG options = 0;
  EXPECT_EQ(protocol->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);
  CheckUnimplementedAndControl(*protocol, expected);
  CheckFirstTicks(*protocol, expected);
  return protocol;
}

}  // namespace kelo::protocol_testing
