// What a session hands out besides signatures: the certificate chain, the
// hash and message objects bound to its signer (the message verified by
// openssl cms), and the release of a record with the freezing of its
// device data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/crypto/hash.h"
#include "platform/oleaut/safearray.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "record_format/section_table.h"
#include "engines/security/tests/security_test_fixture.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_file.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;

namespace kelo::security::test {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::storage::spfReadOnly;
using kelo::storage::spfVolatile;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantList;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;

// An empty text becomes a real byte array with no elements, not an empty VARIANT, so a test can
// tell how a method treats "no bytes" apart from "no array". The variant owns the array and frees
// it.
CComVariant Bytes(std::string_view text) {
  CComVariant value;
  if (text.empty()) {
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
    return value;
  }
  EXPECT_TRUE(CComSafeArrayExt::FromBytes(&value, text.data(), static_cast<ULONG>(text.size())));
  return value;
}

std::vector<BYTE> BytesOf(const VARIANT& value) { return kelo::crypto::BytesOfVariant(value).value_or(std::vector<BYTE>()); }

// The session answers an array of variants, each holding the bytes of one certificate. When a
// failure is expected, the list is not unpacked and the result is empty.
std::vector<std::vector<BYTE>> CertificatesOf(ISecuritySession* session, HRESULT expected = S_OK) {
  CComVariant list;
  EXPECT_EQ(session->GetCertificates(&list), expected);
  std::vector<std::vector<BYTE>> certificates;
  CComVariantList elements;
  if (expected == S_OK && CComSafeArrayExt::VariantToVariantArray(list, elements))
    for (int i = 0; i < elements.GetSize(); ++i) certificates.push_back(BytesOf(elements[i]));
  return certificates;
}

std::vector<BYTE> Encoded(const CCertificate& certificate) {
  const auto encoded = certificate.GetCertContext()->encoded();
  return std::vector<BYTE>(encoded.begin(), encoded.end());
}

// Binary mode keeps the bytes unchanged, and the stream is closed on return, so openssl can read
// the file straight away.
void WriteFile(const fs::path& path, std::span<const BYTE> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The order counts: signer, company, then issuers. The user's chain has 2 + 4 = 6 entries because
// the authority is its own issuer and is repeated up to the limit of four. With the company alone
// the signer is missing and 1 + 4 = 5 remain.
TEST_F(SecurityEngineTest, TheChainRunsFromTheSignerThroughTheCompanyToTheTrustedIssuers) {
  const std::vector<BYTE> authority = Encoded(Keys().authority);
  host_->answers = {kUserPassword};
  CComPtr<ISecuritySession2> user_session = Session(company_, user_);
  ASSERT_TRUE(user_session);
  // The authority is a self-issued root: it repeats up to four issuers.
  EXPECT_EQ(CertificatesOf(user_session), (std::vector<std::vector<BYTE>>{Encoded(Keys().user), Encoded(Keys().company),
                                                                          authority, authority, authority, authority}));
  CComPtr<ISecuritySession2> company_alone = Session(company_, CKeloStorage());
  ASSERT_TRUE(company_alone);
  EXPECT_EQ(CertificatesOf(company_alone).size(), 5u);
  // Under issuers that did not make the company there is no chain.
  engine_->TrustIssuers(CTrustedIssuers::BuiltIn());
  // The session itself is still made under foreign issuers. Only asking it for the chain fails.
  CComPtr<ISecuritySession2> untrusted = Session(company_, CKeloStorage());
  ASSERT_TRUE(untrusted);
  CertificatesOf(untrusted, E_FAIL);
  EXPECT_EQ(untrusted->GetCertificates(nullptr), E_INVALIDARG);
}

TEST_F(SecurityEngineTest, HashAndMessageObjectsAreBoundToTheSigner) {
  host_->answers = {kUserPassword};
  CComPtr<ISecuritySession2> session = Session(company_, user_);
  ASSERT_TRUE(session);
  // Filled with a string beforehand, so the type check after the failed call shows that the output
  // was not touched.
  CComVariant object("left alone");
  EXPECT_EQ(session->GetObject(cesotNone, 0, &object), E_FAIL);
  EXPECT_EQ(object.vt, VT_BSTR);

  ASSERT_EQ(session->GetObject(cesotHash, 0, &object), S_OK);
  CComPtr<ISecurityHash> hash;
  ASSERT_EQ(object.pdispVal->QueryInterface(IID_ISecurityHash, reinterpret_cast<void**>(&hash)), S_OK);
  // Neither an empty array nor a text is accepted as data. The refusals must not spoil the object:
  // the digest below covers just the two parts that follow.
  EXPECT_EQ(hash->Hash(Bytes("")), E_FAIL);
  EXPECT_EQ(hash->Hash(CComVariant("text")), E_FAIL);
  ASSERT_EQ(hash->Hash(Bytes("released ")), S_OK);
  ASSERT_EQ(hash->Hash(Bytes("record")), S_OK);
  CComVariant value;
  ASSERT_EQ(hash->GetData(&value), S_OK);
  // The reference digest is computed over the whole text at once. If it equals the one fed in two
  // parts, the hash object joins the parts without adding anything between them.
  kelo::crypto::Hash whole(kelo::crypto::Algorithm::kSha256);
  const std::string text = "released record";
  ASSERT_TRUE(whole.Update(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size())));
  EXPECT_EQ(BytesOf(value), whole.Final());
  // GetData closes the hash, so further data must be refused and not silently ignored.
  EXPECT_EQ(hash->Hash(Bytes("more")), E_FAIL);  // finished

  ASSERT_EQ(session->GetObject(cesotMessage, 0, &object), S_OK);
  CComPtr<ISecurityMessage> message;
  ASSERT_EQ(object.pdispVal->QueryInterface(IID_ISecurityMessage, reinterpret_cast<void**>(&message)), S_OK);
  ULONG size = 0;
  // The size can be asked for before any content is given.
  EXPECT_EQ(message->GetSize(&size), S_OK);
  EXPECT_GT(size, 0u);
  ASSERT_EQ(message->Hash(Bytes("released ")), S_OK);
  ASSERT_EQ(message->Hash(Bytes("record")), S_OK);
  ASSERT_EQ(message->GetData(&value), S_OK);
  std::vector<BYTE> signed_message = BytesOf(value);
  // openssl reads DER from its first byte, so the message has to be turned round before it is
  // written.
  std::reverse(signed_message.begin(), signed_message.end());  // handed out last byte first
  const fs::path dir = folder_.path();
  WriteFile(dir / "message.der", signed_message);
  WriteFile(dir / "data.bin", std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()));
  // The same text without its last letter, "released recor". It shows that the signature covers
  // the content and not just the message's own structure.
  WriteFile(dir / "tampered.bin", std::span(reinterpret_cast<const BYTE*>(text.data()), text.size() - 1));
  WriteFile(dir / "authority.der", Encoded(Keys().authority));
  const std::string d = dir.string();
  // The -CAfile option below reads PEM, so the authority's certificate is converted first.
  ASSERT_EQ(std::system(("openssl x509 -inform DER -in '" + d + "/authority.der' -out '" + d + "/authority.pem'").c_str()), 0);
  // Signed by the user, with the chain up to the authority in the message.
  const auto verify = [&](const char* content) {
    const std::string command = "openssl cms -verify -binary -purpose any -CAfile '" + d + "/authority.pem' -inform DER -in '" +
                                d + "/message.der' -content '" + d + "/" + content + "' -out /dev/null 2> /dev/null";
    return std::system(command.c_str());
  };
  EXPECT_EQ(verify("data.bin"), 0);
  EXPECT_NE(verify("tampered.bin"), 0);
}

class RecordFile : public kelo::store::CKeloStoreFile {
 public:
  // Gives the root of a new file the class of a record, so that the root can be handed to Clearing
  // and read through CKeloStoreRecord.
  bool InitNewFile() override { return storage_.SetClass(CKeloStoreRecord::GetClassId()); }
};

// Builds a small record with a device, a sensor and display settings, releases it and then looks
// at the flag of each property. Measured data must become read-only, while display settings become
// volatile so that they can still change after signing.
TEST_F(SecurityEngineTest, AReleaseFreezesTheDeviceDataButNotItsDisplaySettings) {
  RecordFile record;
  ASSERT_TRUE(record.Open((folder_.path() / "record.vdr").c_str(), smfSingleWriter, true));
  const CKeloStorage root = record.GetStorage();
  CKeloStorage device = root.CreateStorage("Device", sofNone);
  ASSERT_TRUE(device.SetClass(SectionClass(Section::Device)));
  ASSERT_TRUE(device.CreateProperty(3, sofNone).SetValueString("Autoclave B", false, true));
  CKeloStorage sensor = device.CreateStorage("Sensor", sofNone);
  ASSERT_TRUE(sensor.SetClass(SectionClass(Section::Sensor)));
  // Each property holds its own id as its value. Property 3 stands for the sensor's data here,
  // while 16 and 17 are expected to be treated as display settings although they lie in the same
  // storage.
  for (ULONG id : {3u, 16u, 17u}) ASSERT_TRUE(sensor.CreateProperty(id, sofNone).SetValueULong(id, false, true));
  CKeloStorage display = device.CreateStorage("0010Display", sofNone);
  ASSERT_TRUE(display.SetClass(SectionClass(Section::Display)));
  // The chart gets no class of its own. Its property is still expected to turn volatile, so the
  // rule has to reach down from the Display storage to what lies below it.
  CKeloStorage chart = display.CreateStorage("Chart", sofNone);
  ASSERT_TRUE(chart.CreateProperty(3, sofNone).SetValueULong(1, false, true));

  host_->answers = {kUserPassword};
  CComPtr<ISecuritySession2> session = Session(company_, user_);
  ASSERT_TRUE(session);
  // A number is not a storage, so the release is refused. The same session must still be able to
  // release the real record on the next line.
  EXPECT_EQ(session->Clearing(CComVariant(7L)), E_FAIL);
  ASSERT_EQ(session->Clearing(CComVariant(root.GetDispatch())), S_OK);
  CManagedObjectPtr<CKeloStoreDevice> released = CKeloStoreRecord(root).GetDevice();
  ASSERT_TRUE(released);
  CManagedObjectPtr<CKeloStoreClearing> clearing = released->GetClearing(false, false);
  ASSERT_TRUE(clearing);
  // The release is signed with the session's name, here that of the user whose password opened it.
  EXPECT_EQ(clearing->GetPropertyText(CKeloStoreClearing::RELEASED_BY), "Doe John");
  const struct {
    CKeloStorage storage;
    ULONG id;
    ULONG flag;
  } expected[] = {
      {device, 3, spfReadOnly},
      {clearing->GetStorage(), CKeloStoreClearing::RELEASED_BY, spfReadOnly},
      {clearing->GetStorage(), CKeloStoreClearing::RELEASED_AT, spfReadOnly},
      {sensor, 3, spfReadOnly},
      {sensor, 16, spfVolatile},
      {sensor, 17, spfVolatile},
      {chart, 3, spfVolatile},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(testing::Message() << e.storage.GetName().GetString() << " " << e.id);
    // Opened without creating, so a property that the release should have written is not made by
    // the test itself.
    const ULONG flags = e.storage.GetProperty(e.id, sofNoCreate).GetFlags();
    // Masking with both flags checks that exactly the expected one is set: a property that was
    // both read-only and volatile would fail.
    EXPECT_EQ(flags & (spfReadOnly | spfVolatile), e.flag);
  }
  // Signed after the release, the record stays valid while its display
  // settings change.
  CComVariant unused;
  // Given a storage instead of bytes, the session signs the record itself, so the test does not
  // use the output value. The release comes first because it adds properties and sets flags.
  ASSERT_EQ(session->Sign(CComVariant(root.GetDispatch()), &unused), S_OK);
  // Property 16 was made volatile by the release, so it can be changed after the signature was
  // made.
  sensor.GetProperty(16, sofNoCreate).SetValueULong(0xFF0000, false, true);
  CComVariant result, hint;
  EXPECT_EQ(engine_->Validate(root.GetDispatch(), CComVariant(company_.GetDispatch()), &result, &hint), S_OK);
  record.Attach(CKeloStorage());
}

}  // namespace
}  // namespace kelo::security::test
