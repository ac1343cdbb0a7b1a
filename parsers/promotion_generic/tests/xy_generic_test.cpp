// The parser class without device logic: every IParser call answers as the
// framework does without parse data, state engine or device store, the
// "Parser" section is written, and no record ever comes.
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/promotion_generic/promotion_generic_family.h"
#include "parsers/shell/shell_parser_object.h"

namespace {

using kelo::parsers::testing::CTestHost;
using CComParserXyGenericObject =
    kelo::parsers::shell::ParserObject<kelo::parsers::promotion_generic::XyGenericFamily>;
using kelo::parsers::IParser;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

struct Parser {
  Parser() {
    CComPtr<CComParserXyGenericObject> made = MakeComObject<CComParserXyGenericObject>();
    object = made.Get();
    made->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  }
  CComParserXyGenericObject* object = nullptr;
  CComPtr<IParser> parser;
};

TEST(ParserXyGeneric, EveryCallAnswersAsAParserWithoutDeviceLogic) {
  Parser p;
  ASSERT_TRUE(p.parser);
  CTestHost host;
  EXPECT_EQ(host.Attach(p.parser.Get()), E_FAIL) << "no device store: the device cannot be described";
  EXPECT_EQ(p.parser->DescribeDevice(nullptr), E_FAIL);
  CComVariant null_data;
  null_data.vt = VT_NULL;
  struct Case {
    const char* name;
    CComVariant data;
    HRESULT expected;
  } cases[] = {
      {"a tick", CComVariant(), E_FAIL},
      {"a null tick", null_data, E_FAIL},
      {"a text", CComVariant("bytes"), E_INVALIDARG},
      {"a number", CComVariant(12), E_INVALIDARG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.parser->PutData(CComVariant(0.5, VT_DATE), c.data, host.Transport()), c.expected);
  }
  EXPECT_EQ(host.Feed("12;A1234;2010-12-24\n"), E_FAIL) << "bytes are dropped: no state engine";
  EXPECT_EQ(host.RequestEnd(), E_FAIL);
  EXPECT_EQ(p.parser->Reset(), S_OK);
  host.Detach();
}

TEST(ParserXyGeneric, AThousandPrintoutsLeaveNothingBehindAndNoRecord) {
  Parser p;
  CTestHost host;
  host.Attach(p.parser.Get());
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(host.Feed("Program: 1\r\nSterilisation 134 C\r\n"), E_FAIL);
  EXPECT_EQ(p.object->GetParser().GetParseData(), nullptr) << "nothing is buffered";
  EXPECT_EQ(host.RecordRequests(), 0);
  EXPECT_TRUE(host.Records().empty());
  EXPECT_EQ(p.parser->Reset(), S_OK);
  host.Detach();
}

TEST(ParserXyGeneric, ItWritesItsParserSection) {
  Parser p;
  CTestHost host;
  EXPECT_EQ(p.parser->WriteParserInfo(nullptr), E_INVALIDARG);
  ASSERT_EQ(p.parser->WriteParserInfo(host.Device().GetDispatch()), S_OK);
  const CKeloStorage section = host.Device().GetStorage(kelo::parsers::kClassParserSection);
  ASSERT_TRUE(section.IsValid());
  const CComVariant clsid = section.GetProperty(3, sofNoCreate).GetValue();
  ASSERT_EQ(clsid.vt, VT_BSTR);
  EXPECT_NE(kelo::parsers::testing::DumpStorage(section).find("{5DDACCFA-A5C2-4624-931D-AA5ADD291162}"),
            std::string::npos);
}

}  // namespace
