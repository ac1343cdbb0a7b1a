// Device components, connection and protocol parameters.
#include <gtest/gtest.h>

#include "store/kelo_store_device_connection.h"
#include "store/tests/measurement_store_manager.h"

namespace kelo::store::test {
namespace {

using Params = CKeloStoreDeviceConnectionProtocolParameters;

class ConnectionTest : public MeasurementStoreTest {
 protected:
  void SetUp() override {
    MeasurementStoreTest::SetUp();
    CKeloStorage node = root_.CreateStorage("0200.Connection");
    ASSERT_TRUE(node.SetClass(CKeloStoreDeviceConnection::GetClassId()));
    connection_.Attach(node);
  }
  CKeloStoreDeviceConnection connection_;
};

TEST_F(ConnectionTest, ParametersAreMadeAndDescribedByFlags) {
  auto parameters = connection_.GetProtocolParameters(Params::USER_NAME | Params::PASSWORD, true, false);
  ASSERT_TRUE(parameters);
  EXPECT_STREQ(parameters->GetName(), "Protocol-Parameter");
  EXPECT_TRUE(Params::IsKindOf(parameters->GetStorage()));
  ASSERT_TRUE(parameters->SetUserName("service", false, true));
  ASSERT_TRUE(parameters->SetPassword("secret", false, true));

  struct Expect {
    ULONG id;
    const char* name;
    ULONG display, control, type;
  };
  const Expect made[] = {
      {8, "Caption", spdDevice | spdRecord | spdPrint, spcEdit, sptText},
      {9, "Caption", spdDevice | spdRecord | spdPrint, spcEdit, sptPassword},
  };
  for (const Expect& e : made) {
    CKeloProperty property = parameters->GetProperty(e.id);
    ASSERT_TRUE(property.IsValid()) << e.id;
    EXPECT_STREQ(property.GetName(), e.name);
    EXPECT_EQ(property.GetDisplay(), e.display);
    EXPECT_EQ(property.GetControl(), e.control);
    EXPECT_EQ(property.GetType(), e.type);
  }
  EXPECT_EQ(parameters->GetProperty(3).GetDisplay(), ULONG{0x1d});
  EXPECT_FALSE(parameters->GetProperty(41).IsValid());

  // A second call finds the section, adds the start date and keeps the values.
  auto again = connection_.GetProtocolParameters(Params::START_DATE, false, false);
  ASSERT_TRUE(again);
  EXPECT_STREQ(again->GetProperty(41).GetFormat(), "No|Yes");
  EXPECT_EQ(again->GetProperty(41).GetType(), ULONG{sptDate});
  EXPECT_STREQ(again->GetPropertyText(8), "service");
  EXPECT_STREQ(again->GetPropertyText(9), "secret");
  EXPECT_EQ(root_.GetStorage("0200.Connection").GetChildCount(), 1u);
}

TEST_F(ConnectionTest, DescribeKeepsOrResetsValuesAsAsked) {
  auto parameters = connection_.GetProtocolParameters(Params::LANGUAGE | Params::MODE, true, false);
  ASSERT_TRUE(parameters);
  CKeloProperty language = parameters->GetProperty(4);
  EXPECT_STREQ(language.GetName(), "Language");
  EXPECT_EQ(language.GetDisplay(), ULONG{0x101e});
  EXPECT_STREQ(parameters->GetProperty(7).GetFormat(), "Idle\nLive\n-");
  // The module's language code (the test program's text for it).
  EXPECT_STREQ(parameters->GetPropertyText(4), "Right");

  ASSERT_TRUE(parameters->SetText("DEU", false, true));
  ASSERT_TRUE(parameters->Describe(Params::LANGUAGE, false));
  EXPECT_STREQ(parameters->GetPropertyText(4), "DEU");
  ASSERT_TRUE(parameters->Describe(Params::LANGUAGE, true));
  EXPECT_STREQ(parameters->GetPropertyText(4), "Right");

  // Setters pass force through.
  ASSERT_TRUE(parameters->SetMode(1, false, true));
  ASSERT_TRUE(parameters->SetMode(2, false, false));
  EXPECT_EQ(parameters->GetPropertyNumber(7), 1u);

  // The initial request is set on every describe, a user's value or not.
  ASSERT_TRUE(parameters->Describe(Params::INITIAL_REQUEST, false));
  ASSERT_TRUE(parameters->GetProperty(50).SetValueBool(false, false, true));
  ASSERT_TRUE(parameters->Describe(Params::INITIAL_REQUEST, false));
  EXPECT_TRUE(parameters->GetProperty(50).GetValueBool());
}

TEST_F(ConnectionTest, FlagsThatMakeNothingGiveOnlyTheCaption) {
  auto parameters = connection_.GetProtocolParameters(0x800 | 0x2, true, false);
  ASSERT_TRUE(parameters);
  EXPECT_EQ(parameters->GetStorage().GetAllPropertyIds(), std::vector<ULONG>{3});
  EXPECT_TRUE(parameters->Describe(0, false));
  EXPECT_FALSE(Params().Describe(1, false));
  EXPECT_TRUE(CKeloStoreDeviceConnection().GetProtocolParameters(1, true, false) == nullptr);
  EXPECT_TRUE(connection_.GetProtocolParameters(1, false, false));
}

TEST_F(ConnectionTest, ValuesSixAndSixty) {
  auto parameters = connection_.GetProtocolParameters(0x818, true, false);
  ASSERT_TRUE(parameters);
  EXPECT_FALSE(parameters->HasValue6Name());
  EXPECT_EQ(parameters->GetValue6(), 0u);
  ASSERT_TRUE(parameters->SetValue60(3, false, true));
  EXPECT_EQ(parameters->GetPropertyNumber(60), 3u);
  CKeloProperty six = parameters->GetStorage().CreateProperty(6);
  ASSERT_TRUE(six.SetName("Six"));
  ASSERT_TRUE(six.SetValueULong(9, false, true));
  EXPECT_TRUE(parameters->HasValue6Name());
  EXPECT_EQ(parameters->GetValue6(), 9u);
  EXPECT_TRUE(parameters->RemoveValue6());
  EXPECT_FALSE(parameters->GetProperty(6).IsValid());
}

TEST_F(ConnectionTest, TypeProtocolClassAndFlags) {
  EXPECT_TRUE(connection_.SetType("TCP/IP"));
  EXPECT_STREQ(connection_.GetTypeText(), "TCP/IP");
  EXPECT_TRUE(connection_.SetType(static_cast<WORD>(kCaptionText)));
  EXPECT_STREQ(connection_.GetTypeText(), "Caption");
  EXPECT_FALSE(connection_.SetType(static_cast<LPCSTR>(nullptr)));

  EXPECT_TRUE(connection_.SetProtocolClassId(GUID_NULL));
  EXPECT_STREQ(connection_.GetPropertyText(6), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_FALSE(connection_.SetProtocolClassIdText(u""));
  EXPECT_FALSE(connection_.SetProtocolClassIdText(nullptr));
  EXPECT_STREQ(connection_.GetPropertyText(6), "{00000000-0000-0000-0000-000000000000}");

  EXPECT_EQ(connection_.GetFlags(), 0u);
  ASSERT_TRUE(connection_.GetStorage().CreateProperty(7).SetValueULong(5, false, true));
  EXPECT_TRUE(connection_.GetFlags() & CKeloStoreDeviceConnection::TRACING);
  EXPECT_FALSE(CKeloStoreDeviceConnection().SetType("TCP/IP"));
}

TEST_F(ConnectionTest, ModuleClassOfTheComponents) {
  CKeloStorage node = root_.CreateStorage("Components");
  ASSERT_TRUE(node.SetClass(CKeloStoreDeviceComponents::GetClassId()));
  CKeloStoreDeviceComponents components(node);
  GUID clsid = GUID_NULL;
  EXPECT_FALSE(components.GetModuleClassId(clsid));
  ASSERT_TRUE(components.SetText("not a class", false));
  EXPECT_FALSE(components.GetModuleClassId(clsid));
  ASSERT_TRUE(components.SetText("{AD1B0FC0-0E47-4BC7-8A5E-91128647D6E0}", false));
  ASSERT_TRUE(components.GetModuleClassId(clsid));
  EXPECT_EQ(clsid.Data1, 0xAD1B0FC0u);
  EXPECT_FALSE(components.SetText(nullptr, false));
  EXPECT_FALSE(CKeloStoreDeviceComponents().SetText("x", false));
}

}  // namespace
}  // namespace kelo::store::test
