// The report pieces of the Zared families: XML key paths, values by key
// code, paragraphs passing tokens on, the line formatter's layouts and the
// device services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "devices/framework/testing/test_sink.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/zared_report/device_services.h"
#include "parsers/zared_report/formater_zared_868x.h"
#include "parsers/zared_report/paragraph.h"
#include "parsers/zared_report/tag_stack_ext.h"
#include "platform/atl/coledatetime.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "protocols/http/protocol_parameters.h"
#include "record_format/connection.h"
#include "record_format/device_information.h"
#include "store/secret_property.h"

namespace kelo::parsers::zared_report {

using kelo::storage::DIID__IKeloPropertyEvents;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

namespace format = kelo::record_format;

TEST(ZaredReport, XmlKeyPathsJoinTheOpenElements) {
  CTagStackExt stack;
  stack.Push("Cycle", 0);
  stack.Push("Phases", CTagStackExt::kCounted);
  stack.CountChild();
  stack.Push("Phase", 0);
  stack.Push(nullptr, 0);
  EXPECT_EQ(stack.GetPath(CTagStackExt::kKeepEmptyNames, "Name"), "Cycle|Phases|Phase|Name");
  EXPECT_EQ(stack.GetPath(CTagStackExt::kAppendCounters, nullptr), "Cycle|Phases|1|Phase");
  stack.Pop("Phase");
  EXPECT_TRUE(stack.IsCounted());
  EXPECT_EQ(stack.GetCounter(), 1);
  stack.SetFlags(0);
  EXPECT_FALSE(stack.IsCounted());
  stack.Pop(nullptr);
  EXPECT_EQ(stack.GetDepth(), 2u) << "a null name pops nothing";
  stack.Pop("Phases");
  stack.Pop("Cycle");
  stack.Pop("Cycle");
  EXPECT_EQ(stack.GetCounter(), -1);
  EXPECT_EQ(stack.GetPath(0, "Key"), "Key") << "no separator before the key of an empty path";
}

TEST(ZaredReport, ValuesAreReadAndConsumedByKeyCode) {
  CStringEnumMap codes;
  codes.Add("KeloDataCycleContent|Blocks|%1|BlockName", 7);
  auto map = MakeManaged<CValuesMap>();
  map->SetValue("KeloDataCycleContent|Blocks|0|BlockName", CComVariant("Rin\xe7" "age"));
  map->SetValue("KeloDataCycleContent|Blocks|1|BlockName", CComVariant("S\xe9" "chage"));
  struct Case {
    const CStringEnumMap* codes;
    const CValuesMap* map;
    long code;
    long index;
    VARTYPE type;
  } cases[] = {
      {&codes, map.Get(), 7, 0, VT_BSTR}, {&codes, map.Get(), 7, 1, VT_BSTR}, {&codes, map.Get(), 7, 2, VT_EMPTY},
      {&codes, map.Get(), 8, 0, VT_EMPTY},  // no key path for the code
      {nullptr, map.Get(), 7, 0, VT_EMPTY}, {&codes, nullptr, 7, 0, VT_EMPTY},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadValue(c.codes, c.map, c.code, c.index).vt, c.type) << c.code << " " << c.index;
  }
  ConsumeValue(&codes, map.Get(), 7, 0);
  ConsumeValue(&codes, map.Get(), 8, 1);
  ConsumeValue(&codes, nullptr, 7, 1);
  EXPECT_EQ(map->GetCount(), 1u);
  EXPECT_TRUE(map->Has("KeloDataCycleContent|Blocks|1|BlockName"));
}

class CTextParagraph : public CParagraphContent {
 public:
  explicit CTextParagraph(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  void Run() override {
    for (const std::string& line : lines_) EmitValue(CTokenValueText(line.c_str()));
    SetStatus(kDone);
  }

 private:
  std::vector<std::string> lines_;
};

std::vector<std::string> Drain(CTokenHelper& queue) {
  std::vector<std::string> lines;
  for (CTokenPtr token = queue.PopToken(); token; token = queue.PopToken()) {
    auto* generic = dynamic_cast<CTokenGeneric*>(token.Get());
    const VARIANT* text = generic != nullptr ? generic->ByKind().Find(tvkText) : nullptr;
    lines.push_back(text != nullptr && text->vt == VT_BSTR ? std::string(kelo::corelib::AnsiOf(text->bstrVal).GetString())
                                                           : std::string("?"));
  }
  return lines;
}

TEST(ZaredReport, AParagraphAdoptsTheTokensOfItsChildrenInOrder) {
  CTextParagraph parent({"head"});
  CTextParagraph child({"one", "two"});
  CTextParagraph empty({});
  EXPECT_FALSE(parent.HasContent());
  parent.Run();
  child.Run();
  empty.Run();
  parent.AdoptTokens(child);
  parent.AdoptTokens(empty);
  EXPECT_TRUE(parent.HasContent());
  EXPECT_FALSE(empty.HasContent());
  EXPECT_EQ(Drain(parent), (std::vector<std::string>{"head", "one", "two"}));
  EXPECT_EQ(Drain(child), (std::vector<std::string>{"one", "two"})) << "the child keeps its queue";
  EXPECT_EQ(child.GetStatus(), CParagraph::kDone);
  child.SetStatus(CParagraph::kOpen);
  EXPECT_EQ(child.GetStatus(), CParagraph::kDone) << "done stays done";
}

// The line formatter's layouts: each case a list of items and the lines.
TEST(ZaredReport, TheFormatterLaysOutItemsAsLines) {
  struct Item {
    CComVariant value;
    unsigned flags;
  };
  const CComVariant missing;
  const std::string error = kDeviceDataError;
  struct Case {
    const char* what;
    std::vector<Item> items;
    std::vector<std::string> lines;
  } cases[] = {
      {"time and word", {{CComVariant("12:00"), LF_NEW_LINE}, {CComVariant("Start"), LF_SEP1}}, {"12:00 Start"}},
      {"missing with indent", {{missing, LF_INDENT4 | LF_NEW_LINE}}, {"    " + error}},
      {"missing, optional, indent", {{missing, LF_INDENT4 | LF_NEW_LINE | LF_OPTIONAL}}, {"    "}},
      {"tenths", {{CComVariant(125L), LF_TENTHS}, {CComVariant(120L), LF_TENTHS | LF_SEP2}}, {"12.5  12"}},
      {"tenths with a decimal comma", {{CComVariant("125,0"), LF_TENTHS}}, {"12.5"}},
      {"hundredths", {{CComVariant(1250L), LF_HUNDREDTHS}}, {"12.5"}},
      {"not a number", {{CComVariant("abc"), LF_TENTHS}}, {error}},
      {"a number flag on a missing value", {{missing, LF_HUNDREDTHS}, {missing, LF_TENTHS | LF_OPTIONAL | LF_SEP1}}, {error}},
      {"padded", {{CComVariant(7L), LF_PAD3}}, {"  7"}},
      {"decorations", {{CComVariant("A"), LF_COLON | LF_DASHES | LF_PARENS}, {CComVariant("B"), LF_SEP_DASH}}, {"(A:----) - B"}},
      {"new lines", {{CComVariant("a"), LF_NEW_LINE}, {CComVariant("b"), LF_NEW_LINE | LF_SEP3}}, {"a", "b"}},
      {"date and time", {{CComVariant(COleDateTime(2024, 3, 12, 9, 15, 0).m_dt, VT_DATE), LF_DATE},
                         {CComVariant(COleDateTime(2024, 3, 12, 9, 15, 0).m_dt, VT_DATE), LF_TIME | LF_SEP1},
                         {CComVariant("09:15"), LF_TIME | LF_SEP1}},
       {"12.03.24 09:15:00 " + error}},
  };
  for (const Case& c : cases) {
    CFormaterZared868x formatter;
    for (const Item& item : c.items) formatter.AddItem(item.value, item.flags);
    EXPECT_EQ(formatter.Lines(), c.lines) << c.what;
    CTokenHelper queue;
    formatter.WriteLines(queue);
    EXPECT_EQ(Drain(queue), c.lines) << c.what;
  }
  // The 85xx30 style: its number flags sit one bit higher, the 868x tenths
  // bit shows the value as it stands, and the en dash becomes "-".
  struct StyleCase {
    unsigned flags;
    const char* value;
    std::string line868x;
    std::string line85xx30;
  } styles[] = {
      {0x100000, "125", "12.5", "125"},
      {0x200000, "125", "1.25", "12.5"},
      {0x400000, "1250", "1250", "12.5"},
      {0, "10 \x96 20", "10 \x96 20", "10 - 20"},
  };
  for (const StyleCase& c : styles) {
    CFormaterZared868x plain;
    CFormaterZared868x styled(kStyle85xx30);
    plain.AddItem(CComVariant(c.value), c.flags);
    styled.AddItem(CComVariant(c.value), c.flags);
    EXPECT_EQ(plain.Lines(), std::vector<std::string>{c.line868x}) << c.flags;
    EXPECT_EQ(styled.Lines(), std::vector<std::string>{c.line85xx30}) << c.flags;
  }
  EXPECT_EQ(CFormaterZared868x::TrimNumber("12.50"), "12.5");
  EXPECT_EQ(CFormaterZared868x::TrimNumber("20.00"), "20");
  EXPECT_EQ(CFormaterZared868x::TrimNumber("1200"), "1200");
  EXPECT_EQ(CFormaterZared868x::TrimNumber("1.0e10"), "1.0e10");
}

// A parser bound to a device storage, for the device services.
class CBareParser final : public CComParser {
 public:
  void GetClsidString(CString& out) const override { out = "{00000000-0000-0000-0000-000000000000}"; }
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override {
    config_ = MakeManagedAs<CGenericConfig, CBareConfig>(this);
    return config_->CreateStoreDevice(holder);
  }

 private:
  class CBareConfig final : public CGenericConfigExt {
   public:
    using CGenericConfigExt::CGenericConfigExt;
    UINT GetStateNamesStringId() const override { return 1104; }
  };
  CManagedObjectPtr<CGenericConfig> config_;
};

class ZaredDeviceServices : public ::testing::Test {
 protected:
  void SetUp() override {
    CKeloStorage connection = host_.Device().CreateStorage(format::connection::kName);
    connection.SetClass(format::connection::kClass);
    parameters_ = connection.CreateStorage("Protocol-Parameter");
    parameters_.SetClass(format::connection::kProtocolParametersClass);
    ASSERT_EQ(parser_.DescribeDevice(host_.Device().GetDispatch()), S_OK);
  }
  std::string Information(ULONG id) const {
    const CComVariant value = host_.Information().GetProperty(id).GetValue();
    return value.vt == VT_BSTR ? std::string(kelo::corelib::AnsiOf(value.bstrVal).GetString()) : std::string("-");
  }

  kelo::parsers::testing::CTestHost host_;
  CKeloStorage parameters_;
  CBareParser parser_;
};

TEST_F(ZaredDeviceServices, TheDeviceMessageIsWrittenOnlyWhenItChanges) {
  const ULONG message = format::information::kMessage.id;
  EXPECT_TRUE(SetInformationMessage(&parser_, "Porte ouverte"));
  EXPECT_EQ(Information(message), "Porte ouverte");
  // Unchanged: nothing written (the stored value stays the same object's).
  host_.Information().GetProperty(message).SetValueString("Porte ouverte", false, true);
  EXPECT_TRUE(SetInformationMessage(&parser_, "Porte ouverte"));
  EXPECT_TRUE(SetInformationMessage(&parser_, ""));
  EXPECT_EQ(Information(message), "") << "an empty text is a change too";
  EXPECT_TRUE(SetInformationAlarm(&parser_, "Alarme 12"));
  EXPECT_EQ(Information(format::information::kDeviceMessage.id), "Alarme 12");
  EXPECT_FALSE(SetInformationMessage(nullptr, "x"));
  EXPECT_FALSE(SetInformationMessage(&parser_, nullptr));
}

// The device's viewers hear of a message only when it changes: the same
// text again writes nothing and notifies no one.
TEST_F(ZaredDeviceServices, AnUnchangedMessageIsNotWrittenAgainNorNotified) {
  const ULONG message = format::information::kMessage.id;
  const CKeloProperty property = host_.Information().CreateProperty(message);
  ASSERT_TRUE(property.SetValueString("-", false, true));
  CComPtr<CTestSink> sink = MakeComObject<CTestSink>(DIID__IKeloPropertyEvents);
  ASSERT_NE(sink->Advise(property.GetInterface()), 0u);
  struct Step {
    const char* text;
    bool notified;
  } steps[] = {{"Porte ouverte", true}, {"Porte ouverte", false}, {"Porte ferm\xe9" "e", true},
               {"Porte ferm\xe9" "e", false}, {"", true}, {"", false}};
  size_t heard = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    ASSERT_TRUE(SetInformationMessage(&parser_, step.text));
    EXPECT_EQ(Information(message), step.text);
    const size_t now = sink->Calls().size();
    EXPECT_EQ(now > heard, step.notified);
    heard = now;
  }
  sink->Unadvise();
}

TEST_F(ZaredDeviceServices, TheSessionTokenIsStoredSealedOnly) {
  kelo::crypto::testing::InstallationKeyGuard key;
  ASSERT_TRUE(SetSessionParameter(&parser_, CComVariant("tok-4711-secret")));
  const CKeloProperty property = parameters_.GetProperty(30);
  const CComVariant stored = property.GetValue();
  ASSERT_EQ(stored.vt, VT_BSTR);
  EXPECT_EQ(std::string(kelo::corelib::AnsiOf(stored.bstrVal).GetString()).find("tok-4711"), std::string::npos);
  EXPECT_TRUE(kelo::store::IsSealedSecretText(CString(stored.bstrVal)));
  EXPECT_EQ(kelo::http::SecretText(property), std::optional<std::string>("tok-4711-secret"));
  EXPECT_FALSE(SetSessionParameter(&parser_, CComVariant(4711L))) << "only a text is a token";

  ASSERT_TRUE(SetLastCycleParameter(&parser_, CComVariant(417L)));
  EXPECT_EQ(std::string(CString(parameters_.GetProperty(40).GetValue().bstrVal).GetString()), "417");
  ASSERT_TRUE(SetInitialRequestParameter(&parser_, 0));
  EXPECT_FALSE(parameters_.GetProperty(50).GetValueBool());
  CBareParser unbound;
  EXPECT_FALSE(SetLastCycleParameter(&unbound, CComVariant(1L)));
}

}  // namespace
}  // namespace kelo::parsers::zared_report
