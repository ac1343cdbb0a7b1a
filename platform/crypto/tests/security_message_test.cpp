// The built-in issuer certificates and their chains, and the hash and
// message objects of a security session, checked with `openssl cms`.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/crypto/capi/certificate_extensions.h"
#include "platform/crypto/capi/certificate_signer.h"
#include "platform/crypto/capi/x500_name.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/security/builtin_certificates.h"
#include "platform/crypto/security/certificate_store_ext.h"
#include "platform/crypto/security/certificates_map.h"
#include "platform/crypto/security/security_hash.h"
#include "platform/crypto/security/security_message.h"
#include "platform/crypto/tests/crypto_test_support.h"

namespace kelo::crypto::security {
namespace {

using test::Quote;
using test::RunCommand;
using test::TempFolder;

// A certificate whose authority key identifier names the issuer, signed
// with a key of its own (the issuer's key is nobody's here).
CertPtr NamingIssuer(const CertContext& issuer, std::string_view common_name) {
  // Expectation failures in here do not stop the caller. After a failed step the function still
  // returns, possibly with a null pointer, which callers dereference or store without a check of
  // their own.
  RsaKeyPtr key;
  EXPECT_EQ(RsaKey::Generate(2048, &key), S_OK);
  TbsCertificate info;
  info.serial = {0x12, 0x34, 0x56};
  info.issuer = issuer.info().subject;
  EXPECT_EQ(NameFromText("CN=\"" + std::string(common_name) + "\"", &info.subject), S_OK);
  // The validity period is copied from the issuer, so the new certificate does not reach beyond it
  // and the result does not depend on the clock.
  info.not_before = issuer.info().not_before;
  info.not_after = issuer.info().not_after;
  info.public_key_info = key->PublicKeyInfo();
  // The key identifier is the fixed filler 1, 2, 3. The issuer's name and serial number are the
  // parts really taken from the issuer, so a lookup has to work by these.
  info.extensions.push_back({std::string(oid::kAuthorityKeyIdentifier), false,
                             EncodeAuthorityKeyId({{1, 2, 3}, issuer.info().subject, issuer.info().serial})});
  std::vector<BYTE> encoded;
  // The signature is made with the key whose public half stands in the certificate, so it does not
  // verify under the named issuer's key. Use the result for finding certificates by name, not for
  // validating them.
  EXPECT_EQ(SignCertificate(*key, info, &encoded), S_OK);
  CertPtr certificate;
  EXPECT_EQ(CertContext::FromEncoded(encoded, &certificate), S_OK);
  return certificate;
}

// Store order and duplicates are kept, so the comparisons below check where each certificate
// stands as well as which ones are there.
std::vector<std::string> CommonNames(const CertStore& store) {
  std::vector<std::string> names;
  for (const CertPtr& certificate : store.certificates()) names.push_back(CCertificate(certificate).GetCommonName());
  return names;
}

TEST(BuiltInCertificates, EachLoadsUnderItsIdentifier) {
  const CCertificatesMap& map = CCertificatesMap::Instance();
  bool default_found = false;
  for (const BuiltInCertificate& entry : BuiltInCertificates()) {
    SCOPED_TRACE(entry.resource_id);
    CertPtr certificate = LoadBuiltInCertificate(entry.resource_id);
    ASSERT_TRUE(certificate);
    const CCertificate loaded(certificate);
    // Property 0 is compared with the certificate's own identifier and property 1, below, with its
    // issuer's. The table entry, the certificate itself and the map must agree, so a new entry has
    // to be consistent in all three.
    EXPECT_EQ(loaded.GetProperty(0), entry.identifier);
    EXPECT_EQ(entry.identifier.size(), 20u);
    EXPECT_EQ(map.ResourceOf(entry.identifier), entry.resource_id);
    // The map must find an identifier whatever its letter case, hence the second lookup in lower
    // case.
    std::string lower(entry.identifier);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(map.ResourceOf(lower), entry.resource_id);
    EXPECT_EQ(map.IssuerOf(entry.identifier), loaded.GetProperty(1));
    EXPECT_FALSE(loaded.IsWeak());
    default_found = default_found || entry.identifier == kDefaultCertificateIdentifier;
  }
  EXPECT_TRUE(default_found);
  // Resource 201 is the self-issued root and 200 the CA issued by it; the chain test below relies
  // on the same pair.
  const CCertificate root(LoadBuiltInCertificate(201));
  const CCertificate company_ca(LoadBuiltInCertificate(200));
  EXPECT_TRUE(root.IsSelfIssued());
  // With no issuer given, a self-issued certificate reports kStateWeakOrSelfSigned instead of
  // kStateValid, so callers cannot test the root for kStateValid alone.
  EXPECT_EQ(root.Validate(nullptr), CCertificate::kStateWeakOrSelfSigned);
  EXPECT_EQ(company_ca.Validate(&root), CCertificate::kStateValid);
  // An unknown identifier gives resource 0 and an empty issuer, not an error, so 0 cannot serve as
  // the number of a real resource.
  EXPECT_EQ(map.ResourceOf("00000000000000000000"), 0);
  EXPECT_EQ(map.IssuerOf("00000000000000000000"), "");
  EXPECT_FALSE(LoadBuiltInCertificate(999));
}

TEST(BuiltInCertificates, StoresAreCompletedWithTheChain) {
  CertPtr company_ca = LoadBuiltInCertificate(200);
  CertPtr company = NamingIssuer(*company_ca, "Company");
  // "Company" names resource 200 as its issuer, and 200 in turn was issued by 201, so two
  // certificates have to be added for one handed in.
  CCertificateStoreExt chain(company, CCertificateStoreExt::kAddChain);
  EXPECT_EQ(CommonNames(chain.GetStore()),
            (std::vector<std::string>{"Quorvane Company CA", "Quorvane Root CA", "Company"}));

  // The root is its own issuer. The search must end there and must not add it a second time.
  CCertificateStoreExt root_alone(LoadBuiltInCertificate(201), CCertificateStoreExt::kAddChain);
  EXPECT_EQ(CommonNames(root_alone.GetStore()), (std::vector<std::string>{"Quorvane Root CA"}));

  // An issuer outside the built-in set cannot be supplied: the chain stays incomplete, and the
  // certificate itself is kept without an error.
  CCertificate foreign_issuer;
  ASSERT_TRUE(foreign_issuer.Create("CN=\"Foreign CA\"", 0, nullptr, true));
  CCertificateStoreExt foreign(NamingIssuer(*foreign_issuer.GetCertContext(), "Foreign"), CCertificateStoreExt::kAddChain);
  EXPECT_EQ(CommonNames(foreign.GetStore()), (std::vector<std::string>{"Foreign"}));

  CCertificateStoreExt without_chain(company, CCertificateStoreExt::kCertificateOnly);
  EXPECT_EQ(CommonNames(without_chain.GetStore()), (std::vector<std::string>{"Company"}));
  // An equal certificate takes the place of the one held.
  without_chain.AddCertificate(company_ca, 0);
  // Adding "Company" once more leaves two entries with "Company" still in front; plain appending
  // would give three.
  without_chain.AddCertificate(company, 0);
  EXPECT_EQ(CommonNames(without_chain.GetStore()), (std::vector<std::string>{"Company", "Quorvane Company CA"}));
}

// Both are kept as whole CCertificate objects, because one rebuilt from the bare context has no
// key to sign with, as the last test here shows.
struct Signer {
  CCertificate root;
  CCertificate user;
};

// Made on the first call, shared by the tests and deliberately not deleted. A failure is recorded
// in the test that happens to call first; the object is returned all the same, so later tests then
// fail at their own checks.
const Signer& SharedSigner() {
  static Signer* signer = [] {
    auto* made = new Signer();
    if (!made->root.Create("CN=\"Message Root\"", 0, nullptr, true) ||
        !made->user.Create("CN=\"Signing User\"", 0, &made->root, false))
      ADD_FAILURE() << "the signer could not be made";
    return made;
  }();
  return *signer;
}

TEST(SecurityHash, DigestsWithTheAlgorithmOfTheCertificate) {
  const Signer& signer = SharedSigner();
  const std::vector<BYTE> data = test::Bytes("the released record, fed in pieces");
  CSecurityHash whole;
  whole.Bind(signer.user);
  ASSERT_TRUE(whole.IsBound());
  // Empty input is refused but does not finish the hash: the next call with real data succeeds.
  EXPECT_EQ(whole.Hash({}), E_FAIL);
  ASSERT_EQ(whole.Hash(data), S_OK);
  std::vector<BYTE> one;
  ASSERT_EQ(whole.GetData(&one), S_OK);
  EXPECT_EQ(one.size(), 32u);
  EXPECT_EQ(whole.Hash(data), E_FAIL);  // finished
  EXPECT_EQ(whole.GetData(nullptr), E_FAIL);

  CSecurityHash pieces;
  pieces.Bind(signer.user);
  // The text has 34 bytes, so there are six pieces of five and a last one of four; std::min keeps
  // that last subspan within the data.
  for (std::size_t at = 0; at < data.size(); at += 5)
    ASSERT_EQ(pieces.Hash(std::span<const BYTE>(data).subspan(at, std::min<std::size_t>(5, data.size() - at))), S_OK);
  std::vector<BYTE> many;
  ASSERT_EQ(pieces.GetData(&many), S_OK);
  EXPECT_EQ(many, one);
  // Comparing with Sha256 over the same bytes ties the result to the algorithm itself; the two
  // hash objects could agree with each other and both be wrong.
  EXPECT_EQ(test::Hex(one), test::Hex(*Sha256(data)));

  CSecurityHash unbound;
  // Binding an empty certificate reports nothing by itself. Callers have to ask IsBound or look at
  // the result of Hash.
  unbound.Bind(CCertificate());
  EXPECT_FALSE(unbound.IsBound());
  EXPECT_EQ(unbound.Hash(data), E_FAIL);
}

TEST(SecurityMessage, DetachedSignedMessagesVerifyWithOpenSsl) {
  const Signer& signer = SharedSigner();
  CCertificateStore store;
  store.Add(signer.root.GetCertContext());
  store.Add(signer.user.GetCertContext());
  std::vector<BYTE> data(300000);
  // 253 shares no factor with the piece size of 4096, so neighbouring pieces differ, and a piece
  // lost or repeated would change the digest.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i % 253);

  CSecurityMessage whole;
  whole.Bind(signer.user, &store);
  ASSERT_TRUE(whole.IsBound());
  DWORD expected = 0;
  // The size is asked for before any data is hashed, so it is an upper bound: the finished message
  // may be shorter but must not be longer.
  ASSERT_EQ(whole.GetSize(&expected), S_OK);
  EXPECT_EQ(whole.GetSize(nullptr), E_FAIL);
  EXPECT_EQ(whole.Hash({}), E_FAIL);
  ASSERT_EQ(whole.Hash(data), S_OK);
  std::vector<BYTE> stored;
  ASSERT_EQ(whole.GetData(&stored), S_OK);
  EXPECT_LE(stored.size(), expected);
  EXPECT_EQ(whole.Hash(data), E_FAIL);

  CSecurityMessage pieces;
  pieces.Bind(signer.user, &store);
  // 300000 bytes make 73 full pieces and a last one of 992.
  for (std::size_t at = 0; at < data.size(); at += 4096)
    ASSERT_EQ(pieces.Hash(std::span<const BYTE>(data).subspan(at, std::min<std::size_t>(4096, data.size() - at))),
              S_OK);
  std::vector<BYTE> in_pieces;
  ASSERT_EQ(pieces.GetData(&in_pieces), S_OK);
  // Byte equality holds only while the message carries nothing that varies between runs, such as a
  // signing time or random padding in the signature. Adding either would break this check.
  EXPECT_EQ(in_pieces, stored);

  TempFolder folder;
  // GetData hands out the message with its bytes in reverse order; openssl needs them turned back
  // to read DER.
  test::WriteBytes(folder.File("message.p7s"), test::Reversed(stored));
  test::WriteBytes(folder.File("data"), data);
  ASSERT_TRUE(signer.root.SaveToCerFile(folder.File("root.cer")));
  // The root is converted first because it is passed to -CAfile as PEM. The message holds no
  // content, so -content supplies it; -binary keeps openssl from rewriting line ends in it, and
  // -purpose any lifts the default demand for a mail signing certificate.
  test::CommandResult verify = RunCommand(
      "openssl x509 -inform DER -in " + Quote(folder.File("root.cer")) + " -out " + Quote(folder.File("root.pem")) +
      " && openssl cms -verify -binary -inform DER -in " + Quote(folder.File("message.p7s")) + " -content " +
      Quote(folder.File("data")) + " -CAfile " + Quote(folder.File("root.pem")) + " -purpose any -out /dev/null");
  EXPECT_EQ(verify.status, 0) << verify.output;
  EXPECT_NE(verify.output.find("Verification successful"), std::string::npos) << verify.output;

  test::CommandResult printed = RunCommand("openssl cms -cmsout -print -inform DER -in " + Quote(folder.File("message.p7s")));
  // Absent content shows that the signature is detached. Absent signed attributes mean that the
  // signature covers the data's digest directly.
  EXPECT_NE(printed.output.find("eContent: <ABSENT>"), std::string::npos) << printed.output;
  EXPECT_NE(printed.output.find("signedAttrs:\n          <ABSENT>"), std::string::npos) << printed.output;
  EXPECT_NE(printed.output.find("unsignedAttrs:\n          <ABSENT>"), std::string::npos) << printed.output;
  EXPECT_NE(printed.output.find("d.issuerAndSerialNumber"), std::string::npos) << printed.output;
  EXPECT_NE(printed.output.find("algorithm: sha256"), std::string::npos) << printed.output;

  // One flipped bit must make verification fail, otherwise the success above would prove nothing
  // about the content. The command reuses the root.pem written by the first one.
  std::vector<BYTE> changed = data;
  changed[1000] ^= 1;
  test::WriteBytes(folder.File("changed"), changed);
  EXPECT_NE(RunCommand("openssl cms -verify -binary -inform DER -in " + Quote(folder.File("message.p7s")) +
                       " -content " + Quote(folder.File("changed")) + " -CAfile " + Quote(folder.File("root.pem")) +
                       " -purpose any -out /dev/null")
                .status,
            0);
}

TEST(SecurityMessage, WithoutAKeyTheObjectStaysUnbound) {
  const Signer& signer = SharedSigner();
  CSecurityMessage message;
  // Wrapping the bare context leaves the private key behind; the certificate is the same, but it
  // cannot sign.
  message.Bind(CCertificate(signer.user.GetCertContext()), nullptr);
  EXPECT_FALSE(message.IsBound());
  EXPECT_EQ(message.Hash(test::Bytes("data")), E_FAIL);
  std::vector<BYTE> data;
  EXPECT_EQ(message.GetData(&data), E_FAIL);

  // Without a store, the signer's certificate alone goes into the message.
  CSecurityMessage alone;
  alone.Bind(signer.user, nullptr);
  ASSERT_EQ(alone.Hash(test::Bytes("data")), S_OK);
  ASSERT_EQ(alone.GetData(&data), S_OK);
  TempFolder folder;
  test::WriteBytes(folder.File("message.p7s"), test::Reversed(data));
  test::CommandResult certificates = RunCommand("openssl pkcs7 -inform DER -print_certs -noout -in " +
                                                Quote(folder.File("message.p7s")));
  EXPECT_EQ(certificates.status, 0) << certificates.output;
  EXPECT_NE(certificates.output.find("subject=CN = Signing User"), std::string::npos) << certificates.output;
  // Here npos is the expected result: the issuer must not slip into the message when no store was
  // given.
  EXPECT_EQ(certificates.output.find("subject=CN = Message Root"), std::string::npos) << certificates.output;
}

}  // namespace
}  // namespace kelo::crypto::security
