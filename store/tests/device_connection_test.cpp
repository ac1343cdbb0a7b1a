// Device components, connection and protocol parameters.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/crypto/secret_seal.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "store/kelo_store_device_connection.h"
#include "store/secret_property.h"
#include "store/testing/secret_in_clear.h"
#include "store/tests/measurement_store_manager.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::spcEdit;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spfSecure;
using kelo::storage::sptDate;
using kelo::storage::sptPassword;
using kelo::storage::sptText;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using Params = CKeloStoreDeviceConnectionProtocolParameters;
using kelo::store::testing::SecretInClear;

// Gives each test a connection node of its own under root_. key_ is declared before connection_
// and so outlives it; a test can also use it to switch to the key of another installation.
class ConnectionTest : public MeasurementStoreTest {
 protected:
  void SetUp() override {
    MeasurementStoreTest::SetUp();
    CKeloStorage node = root_.CreateStorage("0200.Connection");
    // The class is set before Attach, so that the connection object meets the node as a complete
    // connection section.
    ASSERT_TRUE(node.SetClass(CKeloStoreDeviceConnection::GetClassId()));
    connection_.Attach(node);
  }
  kelo::crypto::testing::InstallationKeyGuard key_;
  CKeloStoreDeviceConnection connection_;
};

TEST_F(ConnectionTest, ParametersAreMadeAndDescribedByFlags) {
  // The flags choose which properties are described, and the true after them lets the section be
  // made when it is not there yet.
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
  // The user name is property 8 and the password property 9. They are described alike except for
  // the type, which marks the second as a password.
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
  // Property 41 belongs to the start date, which was not among the flags, so it must not exist
  // yet. The next call adds it.
  EXPECT_FALSE(parameters->GetProperty(41).IsValid());

  // A second call finds the section, adds the start date and keeps the values.
  auto again = connection_.GetProtocolParameters(Params::START_DATE, false, false);
  ASSERT_TRUE(again);
  EXPECT_STREQ(again->GetProperty(41).GetFormat(), "No|Yes");
  EXPECT_EQ(again->GetProperty(41).GetType(), ULONG{sptDate});
  EXPECT_STREQ(again->GetPropertyText(8), "service");
  EXPECT_EQ(again->GetSecret(9), "secret");
  // Still one child: the second call went to the section already there and made no other beside
  // it.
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

  // SetText writes the language, property 4. The last argument is force, which lets it replace the
  // default that the first describe stored.
  ASSERT_TRUE(parameters->SetText("DEU", false, true));
  // With false, Describe renews the description and leaves a stored value alone, so "DEU" stays.
  // With true, it puts the default back, and the text is "Right" again.
  ASSERT_TRUE(parameters->Describe(Params::LANGUAGE, false));
  EXPECT_STREQ(parameters->GetPropertyText(4), "DEU");
  ASSERT_TRUE(parameters->Describe(Params::LANGUAGE, true));
  EXPECT_STREQ(parameters->GetPropertyText(4), "Right");

  // Setters pass force through.
  ASSERT_TRUE(parameters->SetMode(1, false, true));
  // Without force, a value already there is kept and the call still returns true. The mode
  // therefore stays 1 although 2 was passed, and success does not mean that the value was written.
  ASSERT_TRUE(parameters->SetMode(2, false, false));
  EXPECT_EQ(parameters->GetPropertyNumber(7), 1u);

  // The initial request is set on every describe, a user's value or not.
  ASSERT_TRUE(parameters->Describe(Params::INITIAL_REQUEST, false));
  // False is forced in to play the user's choice. The describe after it returns property 50 to
  // true even though it was not asked to reset values, unlike the language above.
  ASSERT_TRUE(parameters->GetProperty(50).SetValueBool(false, false, true));
  ASSERT_TRUE(parameters->Describe(Params::INITIAL_REQUEST, false));
  EXPECT_TRUE(parameters->GetProperty(50).GetValueBool());
}

TEST_F(ConnectionTest, FlagsThatMakeNothingGiveOnlyTheCaption) {
  // Neither of these two bits makes a property of its own, so the section ends up with property 3,
  // the caption, alone.
  auto parameters = connection_.GetProtocolParameters(0x800 | 0x2, true, false);
  ASSERT_TRUE(parameters);
  EXPECT_EQ(parameters->GetStorage().GetAllPropertyIds(), std::vector<ULONG>{3});
  EXPECT_TRUE(parameters->Describe(0, false));
  // An object without a node can describe nothing, and a connection without a node gives no
  // section even when it is allowed to make one.
  EXPECT_FALSE(Params().Describe(1, false));
  EXPECT_TRUE(CKeloStoreDeviceConnection().GetProtocolParameters(1, true, false) == nullptr);
  // The section exists since the first call of this test, so it is found without leave to make it.
  EXPECT_TRUE(connection_.GetProtocolParameters(1, false, false));
}

TEST_F(ConnectionTest, ValuesSixAndSixty) {
  auto parameters = connection_.GetProtocolParameters(0x818, true, false);
  ASSERT_TRUE(parameters);
  // While property 6 does not exist, it has no name and its value reads as 0. GetValue6 alone
  // can't tell that from a stored 0.
  EXPECT_FALSE(parameters->HasValue6Name());
  EXPECT_EQ(parameters->GetValue6(), 0u);
  ASSERT_TRUE(parameters->SetValue60(3, false, true));
  EXPECT_EQ(parameters->GetPropertyNumber(60), 3u);
  // These flags do not make property 6, so the test makes it directly on the storage, with a name
  // for HasValue6Name and the value 9 for GetValue6.
  CKeloProperty six = parameters->GetStorage().CreateProperty(6);
  ASSERT_TRUE(six.SetName("Six"));
  ASSERT_TRUE(six.SetValueULong(9, false, true));
  EXPECT_TRUE(parameters->HasValue6Name());
  EXPECT_EQ(parameters->GetValue6(), 9u);
  // RemoveValue6 takes away the whole property, not just its value, so the property is invalid
  // afterwards.
  EXPECT_TRUE(parameters->RemoveValue6());
  EXPECT_FALSE(parameters->GetProperty(6).IsValid());
}

TEST_F(ConnectionTest, TypeProtocolClassAndFlags) {
  EXPECT_TRUE(connection_.SetType("TCP/IP"));
  EXPECT_STREQ(connection_.GetTypeText(), "TCP/IP");
  // The cast to WORD picks the overload that takes the number of a text resource. The text is
  // looked up and stored, so the type reads back as "Caption".
  EXPECT_TRUE(connection_.SetType(static_cast<WORD>(kCaptionText)));
  EXPECT_STREQ(connection_.GetTypeText(), "Caption");
  // The cast picks the text overload. A null text is refused.
  EXPECT_FALSE(connection_.SetType(static_cast<LPCSTR>(nullptr)));

  // The null GUID is a value like any other and is stored as text in braces. Empty and null texts
  // are refused below, and the stored text stays as it was.
  EXPECT_TRUE(connection_.SetProtocolClassId(GUID_NULL));
  EXPECT_STREQ(connection_.GetPropertyText(6), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_FALSE(connection_.SetProtocolClassIdText(u""));
  EXPECT_FALSE(connection_.SetProtocolClassIdText(nullptr));
  EXPECT_STREQ(connection_.GetPropertyText(6), "{00000000-0000-0000-0000-000000000000}");

  // Property 7 does not exist yet, and missing flags read as 0.
  EXPECT_EQ(connection_.GetFlags(), 0u);
  // The flags are written straight to the property. The value 5 sets the bits 4 and 1, and TRACING
  // shares at least one of them.
  ASSERT_TRUE(connection_.GetStorage().CreateProperty(7).SetValueULong(5, false, true));
  EXPECT_TRUE(connection_.GetFlags() & CKeloStoreDeviceConnection::TRACING);
  EXPECT_FALSE(CKeloStoreDeviceConnection().SetType("TCP/IP"));
}

TEST_F(ConnectionTest, ModuleClassOfTheComponents) {
  CKeloStorage node = root_.CreateStorage("Components");
  ASSERT_TRUE(node.SetClass(CKeloStoreDeviceComponents::GetClassId()));
  CKeloStoreDeviceComponents components(node);
  GUID clsid = GUID_NULL;
  // Without a text there is no class to give. SetText takes any text that is not null, and whether
  // it is a class is decided only when GetModuleClassId reads it.
  EXPECT_FALSE(components.GetModuleClassId(clsid));
  ASSERT_TRUE(components.SetText("not a class", false));
  EXPECT_FALSE(components.GetModuleClassId(clsid));
  ASSERT_TRUE(components.SetText("{AD1B0FC0-0E47-4BC7-8A5E-91128647D6E0}", false));
  ASSERT_TRUE(components.GetModuleClassId(clsid));
  // Data1 is the first group of the text, AD1B0FC0, read as one hexadecimal number.
  EXPECT_EQ(clsid.Data1, 0xAD1B0FC0u);
  EXPECT_FALSE(components.SetText(nullptr, false));
  EXPECT_FALSE(CKeloStoreDeviceComponents().SetText("x", false));
}

// The secrets of a device's protocol: sealed where they are kept, clear to
// whoever reads them through the section, and marked secure.
TEST_F(ConnectionTest, SecretsAreKeptSealedAndReadClear) {
  const std::string path = TempPath("device.vsf");
  {
    // The writer lives in this block only, so the file is committed and let go before its bytes
    // are read and it is opened again below.
    CKeloStorage file = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    ASSERT_TRUE(file.IsValid());
    CKeloStorage node = file.CreateStorage("0200.Connection");
    ASSERT_TRUE(node.SetClass(CKeloStoreDeviceConnection::GetClassId()));
    auto parameters = CKeloStoreDeviceConnection(node).GetProtocolParameters(
        Params::PASSWORD | Params::DEVICE_PIN | Params::SESSION | Params::TOKEN | Params::USER_NAME, true, false);
    ASSERT_TRUE(parameters);
    ASSERT_TRUE(parameters->SetPassword("pass word", false, true));
    // SetPassword serves property 9. The other secrets go through SetSecret with their property
    // number: 20, 21 and 30 here.
    ASSERT_TRUE(parameters->SetSecret(20, "4711", false, true));
    ASSERT_TRUE(parameters->SetSecret(21, "token-21", false, true));
    ASSERT_TRUE(parameters->SetSecret(30, "session-30", false, true));
    // The user name, property 8, is not one of the secret properties. SetSecret and GetSecret both
    // refuse it, so neither can be used as a general way to reach text.
    EXPECT_FALSE(parameters->SetSecret(8, "not a secret", false, true));
    EXPECT_FALSE(parameters->GetSecret(8));
    ASSERT_TRUE(file.Commit());
  }
  std::ifstream in(path, std::ios::binary);
  // The whole file is read as raw bytes, past the storage classes, so a clear copy left anywhere
  // in it would be found.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  for (const char* clear : {"pass word", "4711", "token-21", "session-30"}) {
    EXPECT_FALSE(SecretInClear(bytes, clear, false)) << clear;
    EXPECT_FALSE(SecretInClear(bytes, clear, true)) << clear;
  }

  CKeloStorage file = CKeloStorage::OpenFile(path.c_str(), smfSingleReader);
  ASSERT_TRUE(file.IsValid());
  // No flags and no leave to make anything: the section is only looked up, which suits a file
  // opened for reading.
  auto parameters = CKeloStoreDeviceConnection(file.GetStorage("0200.Connection")).GetProtocolParameters(0, false, false);
  ASSERT_TRUE(parameters);
  const std::pair<ULONG, const char*> secrets[] = {{9, "pass word"}, {20, "4711"}, {21, "token-21"}, {30, "session-30"}};
  for (const auto& [id, clear] : secrets) {
    CKeloProperty raw = parameters->GetProperty(id);
    // bstrVal may be read only when the variant holds a string. For another type an empty text is
    // tested instead, so the check fails cleanly and no wrong union member is read.
    EXPECT_TRUE(IsSealedSecretText(raw.GetValue().vt == VT_BSTR ? CString(raw.GetValue().bstrVal) : CString())) << id;
    EXPECT_NE(raw.GetFlags() & spfSecure, 0u) << id;
    // GetSecret opens what the raw property shows only as a seal, so the two checks together cover
    // both views of one value.
    EXPECT_EQ(parameters->GetSecret(id), clear) << id;
    // What a log or a display builds from the property is no clear secret.
    EXPECT_FALSE(SecretInClear(std::string(raw.Build().GetString()), clear, false)) << id;
  }
  // Property 19 gives no value at all instead of an empty text, so a caller can tell "no secret"
  // from an empty one.
  EXPECT_EQ(parameters->GetSecret(19), std::nullopt);
}

TEST_F(ConnectionTest, SecretsAreMarkedSecureBeforeTheyHoldAValue) {
  // An audit trail lists a secure property by its name only, whatever its type.
  auto parameters = connection_.GetProtocolParameters(0x11f8 | Params::LANGUAGE, true, false);
  ASSERT_TRUE(parameters);
  // No value has been set by the test at this point, so the mark must come from the describe and
  // not from the setters.
  for (ULONG id : {9u, 20u, 21u, 30u}) EXPECT_NE(parameters->GetProperty(id).GetFlags() & spfSecure, 0u) << id;
  for (ULONG id : {4u, 8u, 19u, 40u}) {
    // The property must exist before its flags are tested, or a missing one could pass for one
    // without the mark.
    ASSERT_TRUE(parameters->GetProperty(id).IsValid()) << id;
    EXPECT_EQ(parameters->GetProperty(id).GetFlags() & spfSecure, 0u) << id;
  }
}

TEST_F(ConnectionTest, AClearSecretOfAnOlderStoreIsReadAndSealedAtTheNextWrite) {
  auto parameters = connection_.GetProtocolParameters(Params::PASSWORD | Params::DEVICE_PIN, true, false);
  ASSERT_TRUE(parameters);
  CKeloProperty password = parameters->GetProperty(9);
  // Writing to the property itself goes past SetPassword, which is how the test gets a clear value
  // into a secret's place.
  ASSERT_TRUE(password.SetValueString("older", false, true));
  CKeloProperty pin = parameters->GetProperty(20);
  ASSERT_TRUE(pin.SetValueULong(1234, false, true));  // a PIN kept as a number
  EXPECT_EQ(parameters->GetSecret(9), "older");
  // The number 1234 comes back as the text "1234", so a caller of GetSecret need not know how the
  // PIN was stored.
  EXPECT_EQ(parameters->GetSecret(20), "1234");

  // Without force the value stays, but no longer in clear.
  ASSERT_TRUE(parameters->SetPassword("newer", false, false));
  EXPECT_TRUE(IsSealedSecretText(CString(password.GetValue().bstrVal)));
  EXPECT_EQ(parameters->GetSecret(9), "older");
  // SealSecrets goes over the stored secrets without being given a value. The PIN changes from a
  // number to a sealed text and still reads as "1234".
  ASSERT_TRUE(parameters->SealSecrets());
  EXPECT_TRUE(IsSealedSecretText(CString(pin.GetValue().bstrVal)));
  EXPECT_NE(pin.GetFlags() & spfSecure, 0u);
  EXPECT_EQ(parameters->GetSecret(20), "1234");
  // A character beyond the ANSI code page survives the seal.
  CKeloProperty token = parameters->GetStorage().CreateProperty(21);
  ASSERT_TRUE(token.SetValueWide(u"t\u03a9ken", false, true));
  ASSERT_TRUE(parameters->SealSecrets());
  const CString sealed_token(token.GetValue().bstrVal);
  ASSERT_TRUE(IsSealedSecretText(sealed_token));
  std::vector<BYTE> bytes;
  // A sealed text is "sealed:", seven characters, followed by two hexadecimal digits for each
  // byte. The loop starts at 7 and takes pairs, so "4b" becomes the byte 0x4B.
  for (int at = 7; at + 1 < sealed_token.GetLength(); at += 2)
    bytes.push_back(static_cast<BYTE>(std::stoi(std::string(sealed_token.GetString() + at, 2), nullptr, 16)));
  // The seal is opened directly with the key of the installation, so the check sees what was
  // really sealed and not what GetSecret makes of it.
  EXPECT_EQ(kelo::crypto::UnprotectSecret(bytes, kelo::crypto::SealKey::kInstallation), "t\u03a9ken");
  // Sealing again changes nothing.
  const CString sealed(pin.GetValue().bstrVal);
  ASSERT_TRUE(parameters->SealSecrets());
  EXPECT_STREQ(CString(pin.GetValue().bstrVal), sealed);
}

TEST_F(ConnectionTest, TheEarlierPasswordIsASecretAsWell) {
  auto parameters = connection_.GetProtocolParameters(Params::PASSWORD, true, false);
  ASSERT_TRUE(parameters);
  // Property 5 is made directly on the storage and filled in clear. SealSecrets has to cover it as
  // well, setting both the seal and the secure mark.
  CKeloProperty earlier = parameters->GetStorage().CreateProperty(5);
  ASSERT_TRUE(earlier.SetValueString("older", false, true));
  ASSERT_TRUE(parameters->SealSecrets());
  EXPECT_TRUE(IsSealedSecretText(CString(earlier.GetValue().bstrVal)));
  EXPECT_NE(earlier.GetFlags() & spfSecure, 0u);
  EXPECT_EQ(parameters->GetSecret(5), "older");
}

TEST_F(ConnectionTest, ASecretOfAnotherInstallationDoesNotOpen) {
  auto parameters = connection_.GetProtocolParameters(Params::PASSWORD, true, false);
  ASSERT_TRUE(parameters);
  ASSERT_TRUE(parameters->SetPassword("pass word", false, true));
  CKeloProperty password = parameters->GetProperty(9);
  const CString sealed(password.GetValue().bstrVal);

  key_.UseAnotherInstallation();
  // With another key the result is no value, not a garbled text, so a caller can see that the
  // secret could not be opened.
  EXPECT_EQ(parameters->GetSecret(9), std::nullopt);
  // A changed seal opens nowhere.
  CString changed = sealed;
  // The last digit is replaced by a different one: '0' becomes '1' and any other becomes '0'. The
  // text keeps its form and length, and only the sealed bytes change.
  changed.SetAt(changed.GetLength() - 1, changed[changed.GetLength() - 1] == '0' ? '1' : '0');
  ASSERT_TRUE(password.SetValueString(changed, false, true));
  EXPECT_EQ(parameters->GetSecret(9), std::nullopt);
  // Three digits after the prefix do not make whole bytes. Such a text gives no value either,
  // instead of being taken for a clear secret.
  ASSERT_TRUE(password.SetValueString("sealed:4b5", false, true));
  EXPECT_EQ(parameters->GetSecret(9), std::nullopt);
}

}  // namespace
}  // namespace kelo::store::test
