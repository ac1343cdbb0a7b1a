// The security engine's building objects (names, certificate information,
// extensions), its contexts, keys and hashes, and the key bridge that has
// no form here.
#include <gtest/gtest.h>

#include "platform/crypto/capi/certificate_extensions.h"
#include "platform/crypto/capi/key_container_store.h"
#include "platform/crypto/capi/x500_name.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/security/crypt_context_rsa_random.h"
#include "platform/crypto/security/crypt_hash.h"
#include "platform/crypto/security/crypt_key.h"
#include "platform/crypto/security/ng_crypt.h"
#include "platform/crypto/tests/crypto_test_support.h"
#include "platform/sys/clock.h"

namespace kelo::crypto::security {
namespace {

using test::Quote;
using test::RunCommand;

// A failed conversion is recorded with its text, and the function returns whatever bytes there
// are, so the calling test goes on.
std::vector<BYTE> Name(std::string_view text) {
  std::vector<BYTE> der;
  EXPECT_EQ(NameFromText(text, &der), S_OK) << text;
  return der;
}

// The hour is fixed at nine so that DateOf can show whether date arithmetic keeps the time of day.
FILETIME Utc(int year, int month, int day) {
  SYSTEMTIME fields{};
  fields.wYear = static_cast<WORD>(year);
  fields.wMonth = static_cast<WORD>(month);
  fields.wDay = static_cast<WORD>(day);
  fields.wHour = 9;
  FILETIME time{};
  SystemTimeToFileTime(&fields, &time);
  return time;
}

// Gives text such as "2024-02-29 09". The buffer suffices even for the largest WORD values: four
// numbers of five digits, three separators and the terminator make 24 characters.
std::string DateOf(ULONGLONG utc) {
  FILETIME time = QuadToFileTime(utc);
  SYSTEMTIME fields{};
  FileTimeToSystemTime(&time, &fields);
  char text[32];
  std::snprintf(text, sizeof(text), "%04u-%02u-%02u %02u", fields.wYear, fields.wMonth, fields.wDay, fields.wHour);
  return text;
}

TEST(SecurityObjects, NamesKeepWhatTheyReadAndWriteTheirFiveAttributes) {
  CCryptDataCertNames names(Name("CN=A,O=B,OU=C,OU=D,STREET=E,E=a@b.example,S=Holstein"));
  EXPECT_EQ(names.GetCommonName(), "A");
  // Two units in the name are read as one text joined by a comma and a blank.
  EXPECT_EQ(names.GetOrganizationalUnit(), "C, D");
  EXPECT_EQ(names.GetStreet(), "E");
  EXPECT_EQ(names.GetEmail(), "a@b.example");
  EXPECT_EQ(names.GetState(), "Holstein");
  // Reading covers more than writing: street, e-mail and state are gone from the rebuilt name. The
  // two units have become one value, quoted because it now contains a comma, so decoding and
  // rebuilding does not reproduce the original.
  EXPECT_EQ(NameToText(names.GetBuffer(), CERT_X500_NAME_STR), "CN=A, O=B, OU=\"C, D\"");

  CCryptDataCertNames quoted;
  quoted.SetCommonName("Say \"hello\"");
  quoted.SetCountry("DE");
  // The first GetBuffer builds the encoding and freezes the object, which is why the later
  // SetCommonName has no effect, not even on the getter.
  EXPECT_EQ(NameAttributeValue(quoted.GetBuffer(), oid::kCommonName), "Say \"hello\"");
  EXPECT_EQ(NameToText(quoted.GetBuffer(), CERT_X500_NAME_STR), "CN=\"Say \"\"hello\"\"\", C=DE");
  quoted.SetCommonName("changed");  // built: fixed
  EXPECT_EQ(quoted.GetCommonName(), "Say \"hello\"");

  CCryptDataCertNames empty;
  EXPECT_EQ(empty.GetSize(), 0u);
  EXPECT_FALSE(empty.Encode(X509_ASN_ENCODING));
  EXPECT_FALSE(empty.Decode(X509_ASN_ENCODING));
  // An object that already holds encoded bytes refuses both directions, although it carries a
  // structure tag.
  auto encoded = std::make_shared<CCryptObjectEncoded>(quoted.GetBuffer(), CryptTag{X509_NAME, {}});
  EXPECT_FALSE(encoded->Encode(X509_ASN_ENCODING));
  EXPECT_FALSE(encoded->Decode(X509_ASN_ENCODING));
}

TEST(SecurityObjects, CertificateInformationSetters) {
  CCryptDataCertInfo info;
  // A null end is worked out from the start, so without a start there is nothing to count from and
  // the value stays 0.
  info.SetNotAfter(nullptr);
  EXPECT_EQ(info.GetNotAfter(), 0u);  // no start, no end

  const FILETIME start = Utc(2023, 8, 31);
  info.SetNotBefore(&start);
  // The default end lies six months after the start. August 31 would lead to February 31, so the
  // day is lowered to the 29th of the leap year 2024, and the hour stays at nine.
  info.SetNotAfter(nullptr);
  EXPECT_EQ(DateOf(info.GetNotAfter()), "2024-02-29 09");
  // Months count from the start, not from the end set before: August 31 plus one month is lowered
  // to September 30, whereas counting from February 29 would land in March.
  info.SetNotAfterMonths(1);
  EXPECT_EQ(DateOf(info.GetNotAfter()), "2023-09-30 09");

  info.SetSignatureAlgorithm(CCryptDataCertInfo::kAlgorithmSha1Rsa);
  // An unknown algorithm number is ignored and the earlier choice stands.
  info.SetSignatureAlgorithm(5);
  EXPECT_EQ(info.GetSignatureAlgorithm(), oid::kSha1Rsa);
  info.SetSignatureAlgorithm(CCryptDataCertInfo::kAlgorithmMd5);
  EXPECT_EQ(info.GetSignatureAlgorithm(), oid::kMd5);

  auto subject = std::make_shared<CCryptDataCertNames>();
  subject->SetCommonName("Before");
  info.SetSubject(subject);
  // GetBuffer fixes the certificate information just as it fixes a name, so set everything before
  // the first call; the second subject comes too late.
  ASSERT_FALSE(info.GetBuffer().empty());
  auto later = std::make_shared<CCryptDataCertNames>();
  later->SetCommonName("After");
  info.SetSubject(later);
  EXPECT_EQ(NameAttributeValue(info.info().subject, oid::kCommonName), "Before");
  ASSERT_TRUE(info.Encode(X509_ASN_ENCODING));
  EXPECT_EQ(info.Encode(X509_ASN_ENCODING)->GetTag().struct_type, X509_CERT_TO_BE_SIGNED);

  CCryptDataCertExtensions extensions;
  EXPECT_EQ(extensions.GetSize(), 0u);
  // A null extension is refused by the return value, so a failed encoding can be passed on without
  // a check before it.
  EXPECT_FALSE(extensions.Add(nullptr, false));
}

// A certificate made with the building objects alone, checked by openssl.
TEST(SecurityObjects, ACertificateBuiltPieceByPieceVerifies) {
  CCryptContextRsaRandom context(true, "");
  ASSERT_TRUE(context.Open());
  CCryptKey key(context, AT_SIGNATURE);
  ASSERT_TRUE(key.Generate());
  // The public key is fetched from the context, not from the key object: Generate has put the pair
  // into the context under AT_SIGNATURE, and signing below takes it from the same place.
  std::shared_ptr<CCryptDataPublicKeyInfo> public_key = context.ExportPublicKeyInfo(AT_SIGNATURE, X509_ASN_ENCODING);
  ASSERT_TRUE(public_key);

  CCryptDataCertInfo info;
  info.SetVersion(2);
  std::vector<BYTE> serial;
  ASSERT_TRUE(context.GenRandom(&serial, 8));
  // The serial is little-endian, so byte 7 leads in DER. 0x35 has its top bit clear, which keeps
  // the number positive, and is not zero, which keeps all eight bytes for the comparison below.
  serial[7] = 0x35;  // positive, most significant byte last
  info.SetSerialNumber(std::make_shared<CCryptObjectBlob>(serial));
  info.SetSignatureAlgorithm(CCryptDataCertInfo::kAlgorithmSha1Rsa);
  // The start has to be set first because a null end is derived from it. Openssl checks the period
  // against the present time when it verifies.
  info.SetNotBefore(nullptr);
  info.SetNotAfter(nullptr);
  auto names = std::make_shared<CCryptDataCertNames>();
  names->SetCommonName("Built Piece By Piece");
  names->SetOrganization("Quorvane");
  info.SetSubject(names);
  // Subject and issuer share one name object, which makes the certificate self-issued, as the
  // verification against itself requires.
  info.SetIssuer(names);
  info.SetPublicKeyInfo(public_key);
  ASSERT_TRUE(info.GetExtensions()->Add(
      std::make_shared<CCryptObjectEncoded>(EncodeBasicConstraints(true), CryptTag{0, std::string(oid::kBasicConstraints)}),
      true));

  std::optional<std::vector<BYTE>> encoded = context.SignAndEncodeCertificate(AT_SIGNATURE, X509_ASN_ENCODING, &info);
  ASSERT_TRUE(encoded);
  CCryptObjectBlob blob(*encoded);
  CCryptCertificateContext certificate(blob, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING);
  ASSERT_TRUE(certificate.GetContext());
  // 3072 bits are 384 bytes; the key was generated without naming a length, so this is the
  // default.
  EXPECT_EQ(certificate.GetPublicKeyLength(), 3072);
  EXPECT_EQ(certificate.GetPublicKeyBytes(), 384);
  EXPECT_EQ(certificate.GetCertInfo()->SerialLittleEndian(), serial);

  test::TempFolder folder;
  test::WriteBytes(folder.File("built.der"), *encoded);
  // The certificate serves as its own CA file. The commands are joined with &&, so a failed
  // conversion or verification shows in the status; the printed text is what the searches below
  // look through.
  test::CommandResult pem = RunCommand("openssl x509 -inform DER -in " + Quote(folder.File("built.der")) + " -out " +
                                       Quote(folder.File("built.pem")) + " && openssl verify -CAfile " +
                                       Quote(folder.File("built.pem")) + " " + Quote(folder.File("built.pem")) +
                                       " && openssl x509 -noout -text -in " + Quote(folder.File("built.pem")));
  EXPECT_EQ(pem.status, 0) << pem.output;
  // SHA-1 was asked for; new signatures are SHA-256 all the same.
  EXPECT_NE(pem.output.find("sha256WithRSAEncryption"), std::string::npos) << pem.output;
  EXPECT_NE(pem.output.find("CA:TRUE"), std::string::npos) << pem.output;

  // An existing part comes back as building objects.
  CCryptDataCertInfo copy(*certificate.GetCertInfo());
  EXPECT_EQ(copy.GetExtensions()->GetCount(), 1u);
  // The copy reads 0 here although the certificate has a start date, so a validity period cannot
  // be carried over this way.
  EXPECT_EQ(copy.GetNotBefore(), 0u);
}

TEST(SecurityObjects, ContextsHashesAndKeys) {
  CCryptContextRsa context(true, "");
  ASSERT_TRUE(context.Open());
  const ProviderPtr first = context.GetProvider();
  // Opening again succeeds and keeps the provider; a new one would cut off the objects already
  // made from the first.
  ASSERT_TRUE(context.Open());
  EXPECT_EQ(context.GetProvider(), first);
  std::vector<BYTE> type;
  ASSERT_TRUE(context.GetProvParam(&type, PP_PROVTYPE));
  // The property comes back as the raw bytes of a little-endian DWORD, here PROV_RSA_FULL, which
  // is 1.
  EXPECT_EQ(type, (std::vector<BYTE>{1, 0, 0, 0}));

  // The packing digest: SHA-1 in one piece.
  CCryptHash hash(context);
  ASSERT_TRUE(hash.Create());
  EXPECT_FALSE(hash.HashData({}, nullptr));
  std::vector<BYTE> value;
  ASSERT_TRUE(hash.HashData(test::Bytes("abc"), &value));
  EXPECT_EQ(test::Hex(value), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // A value set from outside must have exactly the digest's length, 20 bytes for SHA-1.
  EXPECT_FALSE(hash.SetValue(std::vector<BYTE>(19, 0)));
  EXPECT_TRUE(hash.SetValue(std::vector<BYTE>(20, 0)));
  std::vector<BYTE> signature;
  EXPECT_FALSE(hash.Sign(&signature, AT_SIGNATURE));  // no key, and SHA-1 never signs

  CCryptKey key(context, AT_SIGNATURE);
  ASSERT_TRUE(key.Generate());
  // The object already holds a key, so fetching another is refused, while a repeated Generate
  // still reports success.
  EXPECT_FALSE(key.GetUserKey(AT_SIGNATURE));
  EXPECT_TRUE(key.Generate());
  std::vector<BYTE> blob;
  // The private half is not handed out without a key to wrap it; the public half needs none.
  EXPECT_FALSE(key.Export(nullptr, PRIVATEKEYBLOB, &blob));
  ASSERT_TRUE(key.Export(nullptr, PUBLICKEYBLOB, &blob));
  CCryptKey imported(context, 0);
  ASSERT_TRUE(imported.Import(blob, nullptr));
  EXPECT_TRUE(imported.GetHandle()->key_pair()->SamePublicKey(*key.GetHandle()->key_pair()));
  // A key object takes one import; a second needs a new object.
  EXPECT_FALSE(imported.Import(blob, nullptr));
  EXPECT_FALSE(imported.Encrypt({}, &blob));
}

TEST(SecurityObjects, AesKeysFromAHashEncipherAsOpenSslDoes) {
  ProviderPtr provider;
  ASSERT_EQ(CryptProvider::Acquire({}, "", PROV_RSA_AES, CRYPT_VERIFYCONTEXT, &provider), S_OK);
  CCryptContext context;
  CCryptCertificateContext holder(nullptr, provider);
  // The refusal leaves the context usable: the hash and the key below are made from it.
  ASSERT_FALSE(context.AcquireCertificatePrivateKey(holder));  // a provider without key pair
  CCryptHash hash(context, CALG_SHA_256);
  ASSERT_TRUE(hash.Create());
  // No output is asked for, because the hash is wanted as the source of the key and not for its
  // value.
  ASSERT_TRUE(hash.HashData(test::Bytes("pass phrase"), nullptr));
  CCryptKey key(hash, CALG_AES_128);
  ASSERT_TRUE(key.Generate());
  const std::vector<BYTE> data = test::Bytes("data of the record, more than one block long");
  std::vector<BYTE> ciphertext;
  ASSERT_TRUE(key.Encrypt(data, &ciphertext));

  test::TempFolder folder;
  test::WriteBytes(folder.File("plain"), data);
  // The AES key is the front of the digest: AES-128 takes the first 16 of the 32 SHA-256 bytes.
  const std::string aes_key = test::Hex(std::span<const BYTE>(Sha256(std::string_view("pass phrase"))->data(), 16));
  test::CommandResult made = RunCommand("openssl enc -aes-128-cbc -K " + aes_key + " -iv 00000000000000000000000000000000 -in " +
                                        Quote(folder.File("plain")) + " -out " + Quote(folder.File("enc")));
  ASSERT_EQ(made.status, 0) << made.output;
  // The 44 bytes of data are padded to 48, as openssl enc does by default, so equal ciphertext
  // also proves the padding.
  EXPECT_EQ(ciphertext, test::ReadBytes(folder.File("enc")));
}

TEST(SecurityObjects, ARandomContainerGoesWithItsContext) {
  std::string container;
  {
    CCryptContextRsaRandom context(true, "");
    // The name is copied out because it must outlive the context.
    container = context.container();
    ASSERT_EQ(container.size(), 38u);
    ASSERT_TRUE(context.Open());
    std::shared_ptr<KeyContainer> keys;
    // The container can be found while its context lives. The handle is declared after the context
    // and so is released before it.
    EXPECT_EQ(KeyContainerStore::Instance().Open(container, true, false, &keys), S_OK);
  }
  std::shared_ptr<KeyContainer> keys;
  // The end of the scope has destroyed the context and its container with it, so the name no
  // longer leads anywhere.
  EXPECT_EQ(KeyContainerStore::Instance().Open(container, true, false, &keys), NTE_BAD_KEYSET);
}

TEST(SecurityObjects, TheKeyBridgeIsNotAvailable) {
  EXPECT_FALSE(CNgCrypt::IsAvailable());
  EXPECT_EQ(CNgCrypt::FreeObject(1), E_FAIL);
  // Both calls return nothing that is checked, so the untouched zero handle is the sign that no
  // key was made.
  NCRYPT_KEY_HANDLE handle = 0;
  CNgCrypt::TranslateSignatureKey(nullptr, &handle);
  CNgCrypt::CreateSignatureKey(&handle);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(CNgCrypt::ImportPrivateKey(nullptr, PRIVATEKEYBLOB), 0u);
}

}  // namespace
}  // namespace kelo::crypto::security
