// For the tests of parsers whose input chain is made when the device is
// described: before that bytes, ticks and requests are refused; once it is,
// `opening` (bytes that open a cycle) is taken and recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"

namespace kelo::parsers::regex::testing {

inline void ExpectRefusedUntilDescribed(const kelo::parsers::testing::ParserFactory& factory,
                                        const std::string& opening) {
  CComPtr<IParser> parser = factory();
  ASSERT_TRUE(parser);
  CComVariant none;
  CComVariant one(1L);
  CComVariant bytes;
  bytes.vt = VT_ARRAY | VT_UI1;
  bytes.parray = SafeArrayCreateVector(VT_UI1, 0, 4);
  ASSERT_NE(bytes.parray, nullptr);
  EXPECT_EQ(parser->PutData(none, bytes, nullptr), E_UNEXPECTED);
  EXPECT_EQ(parser->PutData(none, none, nullptr), E_UNEXPECTED);
  EXPECT_EQ(parser->Request(nullptr, one, none, nullptr), E_UNEXPECTED);
  kelo::parsers::testing::CTestHost host;
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  EXPECT_EQ(host.Feed(opening), S_OK);
  EXPECT_EQ(host.Tick(), S_OK);
  EXPECT_EQ(host.GetLinkState(), kelo::parsers::kLinkRecording);
  host.Detach();
}

}  // namespace kelo::parsers::regex::testing
