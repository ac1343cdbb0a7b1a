#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "protocols/printer/protocol_printer.h"
#include "protocols/printer/protocol_state_printer.h"

using kelo::printer_protocol::CProtocolStatePrinter;

namespace {

using kelo::protocols::CLSID_ComProtocolPrinter;
using kelo::protocols::IProtocol;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

std::string BytesOf(const VARIANT& v) {
  std::string s;
  ULONG n = CComSafeArrayExt::GetByteCount(v);
  if (n == 0) return s;
  void* data = nullptr;
  SafeArrayAccessData(v.parray, &data);
  s.assign(static_cast<const char*>(data), n);
  SafeArrayUnaccessData(v.parray);
  return s;
}

struct Answer {
  std::string output, result;
};

Answer Feed(IProtocol* protocol, const std::string& bytes) {
  CComVariant in, out, result;
  if (!bytes.empty()) CComSafeArrayExt::FromBytes(&in, bytes.data(), static_cast<ULONG>(bytes.size()));
  EXPECT_EQ(protocol->Process(in, &out, &result), S_OK);
  return {BytesOf(out), BytesOf(result)};
}

TEST(PrinterEmulation, QueriesAnsweredAndDataPassedOn) {
  CComPtr<IProtocol> protocol;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolPrinter, protocol), S_OK);
  struct Step {
    std::string input, output, result;
  } steps[] = {
      {"plain text\r\n", "", "plain text\r\n"},
      {std::string("\x10\x04\x01", 3), "\x12", std::string("\x10\x04\x01", 3)},
      {"\x1D\x49\x01", "\x0D", "\x1D\x49\x01"},
      {std::string("A\x10\x04", 3), "", ""},  // held until a further byte comes
      {"", "", ""},
      {std::string("\x02", 1), "\x12", std::string("A\x10\x04\x02", 4)},
      {std::string("\x10 x \x1D", 5), "", ""},  // the query further back is examined
      {"I!", "\x0D", std::string("\x10 x \x1DI!", 7)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.input);
    Answer a = Feed(protocol, s.input);
    EXPECT_EQ(a.output, s.output);
    EXPECT_EQ(a.result, s.result);
  }
  EXPECT_EQ(protocol->SetStationAddress(nullptr), E_NOTIMPL);
}

TEST(PrinterEmulation, AnOpenQueryHoldsBackOnlyABoundedAmount) {
  CManagedObjectPtr<CProtocolStatePrinter> state = MakeManaged<CProtocolStatePrinter>();
  std::string flood(CProtocolStatePrinter::kMaxHeld, 'x');
  std::string passed;
  CComVariant in, out, result;
  std::string first = "\x10" + flood;  // DLE never completed
  CComSafeArrayExt::FromBytes(&in, first.data(), static_cast<ULONG>(first.size()));
  state->OnData(&in, &out, &result);
  passed += BytesOf(result);
  EXPECT_EQ(passed, first);  // a query longer than the bound is data
  std::string second = flood + "\x10";
  CComVariant in2, out2, result2;
  CComSafeArrayExt::FromBytes(&in2, second.data(), static_cast<ULONG>(second.size()));
  state->OnData(&in2, &out2, &result2);
  EXPECT_EQ(BytesOf(result2), flood);  // what lies before the open query goes on
}

}  // namespace
