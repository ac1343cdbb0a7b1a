// Certificates issued by CCertificate, read back and checked by the real
// peers: openssl (verify, x509, asn1parse, pkeyutl) and GnuTLS's certtool.
#include <gtest/gtest.h>

#include "platform/crypto/capi/algorithms.h"
#include "platform/crypto/capi/certificate_extensions.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/der.h"
#include "platform/crypto/capi/x500_name.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/tests/crypto_test_support.h"
#include "platform/oleaut/safearray.h"
#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace kelo::crypto {
namespace {

using test::Hex;
using test::RunCommand;
using test::TempFolder;

constexpr char kRootSubject[] = "CN=\"Kelo Test Root\",O=\"Quorvane\",C=\"DE\"";
// Inside a quoted value a doubled quote stands for one quote, so the common name reads Dental
// Practice "North".
constexpr char kLeafSubject[] = "CN=\"Dental Practice \"\"North\"\"\",O=\"Praxis Nord\",L=\"Kiel\",C=\"DE\"";

// A root and a certificate issued under it, made once per process: new
// RSA keys take a while.
struct Chain {
  CCertificate root;
  CCertificate leaf;
};

// Makes the chain on first use and never frees it; callers get it const because they all share it.
// The validity dates come from the clock at that moment, so a test that overrides the clock must
// fetch the chain before it does. A failure is reported in the test that called first, while later
// tests still get the incomplete chain.
const Chain& SharedChain() {
  static Chain* chain = [] {
    auto* made = new Chain();
    // The root runs 120 months, well beyond the leaf's default term, so the leaf's end isn't cut
    // at the root's.
    if (!made->root.Create(kRootSubject, 120, nullptr, true) || !made->leaf.Create(kLeafSubject, 0, &made->root, false))
      ADD_FAILURE() << "the shared chain could not be made";
    return made;
  }();
  return *chain;
}

// Returns the path even when saving failed: the failure is recorded without ending the test,
// because ASSERT can't be used in a function that returns a value.
std::string SaveDer(const TempFolder& folder, const std::string& name, const CCertificate& certificate) {
  const std::string path = folder.File(name);
  EXPECT_TRUE(certificate.SaveToCerFile(path));
  return path;
}

// openssl's PEM form of a DER certificate file.
std::string ToPem(const std::string& der_path) {
  const std::string pem = der_path + ".pem";
  EXPECT_EQ(RunCommand("openssl x509 -inform DER -in '" + der_path + "' -out '" + pem + "'").status, 0);
  return pem;
}

TEST(CertificateIssue, ChainPassesOpenSslVerifyAndGnuTlsReadsIt) {
  const Chain& chain = SharedChain();
  TempFolder folder;
  // Both tools get PEM because that is what certtool reads unless told otherwise.
  const std::string root = ToPem(SaveDer(folder, "root.cer", chain.root));
  const std::string leaf = ToPem(SaveDer(folder, "leaf.cer", chain.leaf));

  test::CommandResult verify = RunCommand("openssl verify -CAfile '" + root + "' '" + leaf + "'");
  EXPECT_EQ(verify.status, 0) << verify.output;
  EXPECT_NE(verify.output.find(": OK"), std::string::npos) << verify.output;

  for (const std::string& file : {root, leaf}) {
    test::CommandResult info = RunCommand("certtool -i --infile '" + file + "'");
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("Version: 3"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("RSA-SHA256"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("3072 bits"), std::string::npos) << info.output;
  }
}

TEST(CertificateIssue, ExtensionsStandInTheirOrderWithTheirValues) {
  const Chain& chain = SharedChain();
  TempFolder folder;
  const std::string leaf = SaveDer(folder, "leaf.cer", chain.leaf);

  test::CommandResult parsed = RunCommand("openssl asn1parse -inform DER -in '" + leaf + "'");
  ASSERT_EQ(parsed.status, 0) << parsed.output;
  std::size_t at = 0;
  // Each search starts where the last name was found, so a name that stands too early counts as
  // missing. The last extension is looked up by number since openssl prints no name for it.
  for (const char* name : {"X509v3 Subject Key Identifier", "X509v3 Key Usage", "X509v3 Basic Constraints", ":2.5.29.1"}) {
    const std::size_t found = parsed.output.find(name, at);
    ASSERT_NE(found, std::string::npos) << name << " missing or out of order\n" << parsed.output;
    at = found;
  }

  test::CommandResult text = RunCommand("openssl x509 -inform DER -noout -text -in '" + leaf + "'");
  ASSERT_EQ(text.status, 0) << text.output;
  EXPECT_NE(text.output.find("Version: 3 (0x2)"), std::string::npos);
  EXPECT_NE(text.output.find("Signature Algorithm: sha256WithRSAEncryption"), std::string::npos);
  EXPECT_NE(text.output.find("Public-Key: (3072 bit)"), std::string::npos);
  EXPECT_NE(text.output.find("Digital Signature, Non Repudiation, Key Encipherment, Data Encipherment, "
                             "Certificate Sign, CRL Sign"),
            std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("CA:FALSE"), std::string::npos) << text.output;
  // openssl writes "critical" beside an extension marked so; its absence from the whole text shows
  // that none is.
  EXPECT_EQ(text.output.find("critical"), std::string::npos) << text.output;

  const TbsCertificate& info = chain.leaf.GetCertContext()->info();
  // The indexes below rely on the order checked above: 0 subject key identifier, 1 key usage, 2
  // basic constraints, 3 the old authority key identifier.
  ASSERT_EQ(info.extensions.size(), 4u);
  EXPECT_EQ(DecodeKeyUsage(info.extensions[1].value), kSystemKeyUsage);
  EXPECT_EQ(DecodeBasicConstraints(info.extensions[2].value), false);
  EXPECT_EQ(DecodeBasicConstraints(chain.root.GetCertContext()->info().extensions[2].value), true);
}

TEST(CertificateIssue, SubjectKeyIdentifierIsTheSha256OfThePublicKeyInfo) {
  const Chain& chain = SharedChain();
  TempFolder folder;
  const std::string leaf = SaveDer(folder, "leaf.cer", chain.leaf);
  // The hash runs over the whole DER public key info, algorithm identifier included, not over the
  // key bits alone. sha256sum prints 64 hex digits before the file name, hence the cut below.
  test::CommandResult digest = RunCommand("openssl x509 -inform DER -in '" + leaf +
                                      "' -noout -pubkey | openssl pkey -pubin -outform DER | sha256sum");
  ASSERT_EQ(digest.status, 0) << digest.output;
  EXPECT_EQ(digest.output.substr(0, 64), Hex(chain.leaf.GetSubjectKeyIdentifier()));
}

TEST(CertificateIssue, SerialNumbersAndTheOldAuthorityKeyIdentifierNameTheIssuer) {
  const Chain& chain = SharedChain();
  // Property 0 is the certificate's own serial number and property 1 its issuer's, both as hex in
  // stored order, least significant byte first. Ten bytes give the 20 digits.
  const std::string own = chain.leaf.GetProperty(0);
  EXPECT_EQ(own.size(), 20u);
  EXPECT_EQ(chain.leaf.GetProperty(1), chain.root.GetProperty(0));
  EXPECT_TRUE(chain.root.IsSelfIssued());
  EXPECT_FALSE(chain.leaf.IsSelfIssued());

  // openssl shows the serial number most significant byte first and
  // positive.
  TempFolder folder;
  const std::string leaf = SaveDer(folder, "leaf.cer", chain.leaf);
  test::CommandResult serial = RunCommand("openssl x509 -inform DER -noout -serial -in '" + leaf + "'");
  ASSERT_EQ(serial.status, 0);
  EXPECT_EQ(serial.output, "serial=" + chain.leaf.GetSerialText(CCertificate::kSerialReversed, CCertificate::kNoBlanks) + "\n");
  // Skips the 7 characters of "serial=" and reads the first byte. Below 0x80 its top bit is clear,
  // so the DER integer is positive without a leading zero byte.
  EXPECT_LT(std::stoi(serial.output.substr(7, 2), nullptr, 16), 0x80);

  // Most significant first with a blank between bytes; stored order
  // without blanks.
  const std::string spaced = chain.leaf.GetSerialText(CCertificate::kSerialReversed, 1);
  // Ten bytes: 20 digits and 9 blanks. The first pair here is the last pair of the stored order
  // and the other way round, which the next two lines check.
  EXPECT_EQ(spaced.size(), 29u);
  EXPECT_EQ(spaced.substr(0, 2), own.substr(18, 2));
  EXPECT_EQ(spaced.substr(27, 2), own.substr(0, 2));

  const CertificateExtension* authority =
      chain.leaf.GetCertContext()->info().FindExtension(oid::kAuthorityKeyIdentifier);
  ASSERT_NE(authority, nullptr);
  std::optional<AuthorityKeyId> id = DecodeAuthorityKeyId(authority->value);
  ASSERT_TRUE(id);
  // Key identifier, issuer name and serial must all be the root's; together they point to this one
  // root certificate and not just to a name.
  EXPECT_EQ(id->key_id, chain.root.GetSubjectKeyIdentifier());
  EXPECT_EQ(id->issuer, chain.root.GetCertContext()->info().subject);
  EXPECT_EQ(id->serial, chain.root.GetCertContext()->info().serial);
}

TEST(CertificateIssue, NamesComeBackAsTheyWereGiven) {
  const Chain& chain = SharedChain();
  EXPECT_EQ(chain.leaf.GetCommonName(), "Dental Practice \"North\"");
  EXPECT_EQ(chain.leaf.GetOrganizationName(), "Praxis Nord");
  EXPECT_EQ(chain.leaf.GetLocalityName(), "Kiel");
  EXPECT_EQ(chain.leaf.GetCountryName(), "DE");
  EXPECT_EQ(chain.leaf.GetFriendlyName(), "Dental Practice \"North\"");
  EXPECT_EQ(chain.leaf.GetIssuerFriendlyName(), "Kelo Test Root");
  // True means the names differ, so a match apart from case gives false.
  EXPECT_FALSE(chain.leaf.IsOtherName("PRAXIS nord", true));
  EXPECT_TRUE(chain.leaf.IsOtherName("Praxis Süd", true));

  TempFolder folder;
  const std::string leaf = SaveDer(folder, "leaf.cer", chain.leaf);
  test::CommandResult subject =
      RunCommand("openssl x509 -inform DER -noout -subject -nameopt RFC2253 -in '" + leaf + "'");
  // RFC 2253 writes the last name part first. C in front therefore shows that the parts are
  // encoded in the order of the given text, CN to C; the quotes come out escaped with a backslash.
  EXPECT_EQ(subject.output, "subject=C=DE,L=Kiel,O=Praxis Nord,CN=Dental Practice \\\"North\\\"\n");
}

TEST(CertificateIssue, ValidationStates) {
  const Chain& chain = SharedChain();
  EXPECT_EQ(chain.leaf.Validate(&chain.root), CCertificate::kStateValid);
  EXPECT_EQ(chain.root.Validate(nullptr), CCertificate::kStateWeakOrSelfSigned);
  // The leaf names the root as its issuer, so it doesn't pass as its own.
  EXPECT_EQ(chain.leaf.Validate(&chain.leaf), CCertificate::kStateOtherIssuer);
  EXPECT_FALSE(chain.leaf.IsWeak());
  CCertificate empty;
  EXPECT_EQ(empty.Validate(nullptr), CCertificate::kStateNoCertificate);

  // A changed signature byte.
  std::vector<BYTE> bytes(chain.leaf.GetCertContext()->encoded().begin(), chain.leaf.GetCertContext()->encoded().end());
  // The signature is the last field of a certificate and 384 bytes long here, so the fifth byte
  // from the end lies inside it. The structure stays intact: decoding succeeds and only the
  // signature check can notice.
  bytes[bytes.size() - 5] ^= 0x01;
  CCertificate damaged;
  ASSERT_TRUE(damaged.CreateFromEncoded(bytes));
  EXPECT_EQ(damaged.Validate(&chain.root), CCertificate::kStateBadSignature);

  // Before and after the validity period.
  const TbsCertificate& info = chain.leaf.GetCertContext()->info();
  // File times count units of 100 nanoseconds, so this is the last moment before the period
  // begins.
  kelo::sys::ManualClock before(0, info.not_before - 1);
  {
    kelo::sys::ScopedClockOverride use(before);
    EXPECT_EQ(chain.leaf.Validate(&chain.root), CCertificate::kStateNotYetValid);
  }
  // 864000000000 units are one day (86400 seconds of 10 million units). A whole day past the end
  // lets the day count below come out negative and not round to 0.
  kelo::sys::ManualClock after(0, info.not_after + 864000000000ull);
  {
    kelo::sys::ScopedClockOverride use(after);
    EXPECT_EQ(chain.leaf.Validate(&chain.root), CCertificate::kStateExpired);
    EXPECT_LT(chain.leaf.GetDaysToExpiry(), 0);
  }
}

TEST(CertificateIssue, SignaturesVerifyHereAndWithOpenSsl) {
  const Chain& chain = SharedChain();
  const std::vector<BYTE> data = test::Bytes("released record 4711");
  const std::vector<BYTE> hash = chain.leaf.ComputeHash(data);
  ASSERT_EQ(hash.size(), 32u);
  const std::vector<BYTE> signature = chain.leaf.Sign(hash);
  // An RSA signature is as long as the modulus: 3072 bits are 384 bytes.
  ASSERT_EQ(signature.size(), 384u);
  EXPECT_TRUE(chain.leaf.VerifySignature(hash, signature));

  // From the certificate alone, without the key.
  CCertificate public_only;
  ASSERT_TRUE(public_only.CreateFromEncoded(chain.leaf.GetCertContext()->encoded()));
  EXPECT_TRUE(public_only.VerifySignature(hash, signature));
  std::vector<BYTE> other_hash = hash;
  other_hash[0] ^= 1;
  EXPECT_FALSE(public_only.VerifySignature(other_hash, signature));
  // A hash cut to 20 bytes has the wrong length for SHA-256 and must be refused, even though its
  // bytes are the right ones.
  EXPECT_FALSE(public_only.VerifySignature(std::span<const BYTE>(hash).first(20), signature));
  // Without a private key Sign gives an empty result, so callers have to check for that.
  EXPECT_TRUE(public_only.Sign(hash).empty());

  // The stored order is least significant byte first; the standard order
  // verifies with openssl.
  TempFolder folder;
  const std::string leaf = SaveDer(folder, "leaf.cer", chain.leaf);
  test::WriteBytes(folder.File("data"), data);
  test::WriteBytes(folder.File("hash"), hash);
  test::WriteBytes(folder.File("sig"), test::Reversed(signature));
  ASSERT_EQ(RunCommand("openssl x509 -inform DER -in '" + leaf + "' -noout -pubkey > '" + folder.File("pub.pem") + "'").status, 0);
  // Here openssl hashes the data itself, while pkeyutl below takes the finished hash. Together
  // they show that ComputeHash is plain SHA-256 of the data and that the signature wraps that very
  // hash.
  test::CommandResult dgst = RunCommand("openssl dgst -sha256 -verify '" + folder.File("pub.pem") + "' -signature '" +
                                    folder.File("sig") + "' '" + folder.File("data") + "'");
  EXPECT_EQ(dgst.status, 0) << dgst.output;
  test::CommandResult pkeyutl =
      RunCommand("openssl pkeyutl -verify -pubin -inkey '" + folder.File("pub.pem") + "' -pkeyopt digest:sha256 -in '" +
          folder.File("hash") + "' -sigfile '" + folder.File("sig") + "'");
  EXPECT_EQ(pkeyutl.status, 0) << pkeyutl.output;
}

TEST(CertificateIssue, AnotherPartyCanSignTheToBeSignedPart) {
  const Chain& chain = SharedChain();
  CCertificate certificate;
  ASSERT_TRUE(certificate.Create("CN=\"Signed Elsewhere\"", 6, &chain.root, false));
  // A copy of the bytes, so that the comparison after the failed call has something independent to
  // go by.
  const std::vector<BYTE> before(certificate.GetCertContext()->encoded().begin(),
                                 certificate.GetCertContext()->encoded().end());

  // An empty array fails and keeps the certificate.
  VARIANT empty{};
  empty.vt = VT_ARRAY | VT_UI1;
  empty.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
  EXPECT_FALSE(certificate.SetSignature(empty, chain.root));
  // The test made the array and still owns it after the call.
  SafeArrayDestroy(empty.parray);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), certificate.GetCertContext()->encoded().begin()));

  // A signature that is not the issuer's is refused.
  const std::vector<BYTE> hash = certificate.HashToBeSigned(&chain.root);
  ASSERT_EQ(hash.size(), 32u);
  // The leaf's signature has the right length and covers the right hash; only the key is wrong.
  // The refusal must therefore come from verifying it against the root.
  EXPECT_FALSE(certificate.SetSignature(chain.leaf.Sign(hash), chain.root));

  const std::vector<BYTE> signature = chain.root.Sign(hash);
  ASSERT_FALSE(signature.empty());
  // The hash taken before the refused attempt still fits, because a refusal leaves the part to be
  // signed unchanged.
  ASSERT_TRUE(certificate.SetSignature(signature, chain.root));
  EXPECT_EQ(certificate.Validate(&chain.root), CCertificate::kStateValid);
  // Replacing the signature must not cost the certificate its private key.
  EXPECT_TRUE(certificate.GetPrivateKey() != nullptr);
}

TEST(CertificateIssue, RenewKeepsKeySerialAndExtensions) {
  const Chain& chain = SharedChain();
  CCertificate certificate;
  ASSERT_TRUE(certificate.Create("CN=\"Renewed\"", 3, &chain.root, false));
  // Holds on to the old certificate, since Renew puts a new one in its place and the checks below
  // compare the two.
  const CertPtr old = certificate.GetCertContext();
  FILETIME to = QuadToFileTime(old->info().not_after + 864000000000ull);
  // With no start given the old one stays, and the explicit end, one day after the old end,
  // decides instead of the months.
  ASSERT_TRUE(certificate.Renew("CN=\"Renewed Again\"", 0, &chain.root, nullptr, &to));
  const TbsCertificate& renewed = certificate.GetCertContext()->info();
  EXPECT_EQ(renewed.serial, old->info().serial);
  EXPECT_EQ(renewed.public_key_info, old->info().public_key_info);
  ASSERT_EQ(renewed.extensions.size(), old->info().extensions.size());
  // The subject key identifier is derived from the public key, so an unchanged key must give the
  // same value.
  EXPECT_EQ(renewed.extensions[0].value, old->info().extensions[0].value);
  EXPECT_EQ(renewed.not_before, old->info().not_before);
  EXPECT_EQ(renewed.not_after, FileTimeToQuad(to));
  EXPECT_EQ(certificate.GetCommonName(), "Renewed Again");
  // The new name and end change the signed part, so this passes only if the root has signed it
  // anew.
  EXPECT_EQ(certificate.Validate(&chain.root), CCertificate::kStateValid);
}

TEST(CertificateIssue, ValidityFollowsTheCalendarAndStaysInsideTheRoot) {
  // 31 January, 10:00 UTC, in a zone of UTC.
  const ULONGLONG now = static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(1738317600));
  kelo::sys::ManualClock clock(0, now);
  kelo::sys::ScopedClockOverride use(clock);
  // The period follows local days; a fixed zone keeps the expected texts the same on every
  // machine.
  kelo::sys::ScopedTimeZoneOverride utc(kelo::sys::LoadTimeZone("UTC"));

  CCertificate root;
  ASSERT_TRUE(root.Create("CN=\"Short Root\"", 6, nullptr, true));
  // The period starts at midnight of the current day, not at the 10:00 of the clock.
  EXPECT_EQ(root.GetValidFromText("%Y-%m-%d %H:%M"), "2025-01-31 00:00");
  EXPECT_EQ(root.GetValidToText("%Y-%m-%d"), "2025-07-31");

  CCertificate month;
  ASSERT_TRUE(month.Create("CN=\"One Month\"", 1, &root, false));
  // One month on from 31 January would be 31 February, so the day is lowered to the 28th. That is
  // still before the root's end and isn't cut.
  EXPECT_EQ(month.GetValidToText("%Y-%m-%d"), "2025-02-28");

  CCertificate clamped;  // 12 months by default, cut at the root's end
  ASSERT_TRUE(clamped.Create("CN=\"Clamped\"", 0, &root, false));
  // Twelve months would reach 31 January 2026, but the root ends on 31 July 2025, and a
  // certificate mustn't outlive its issuer.
  EXPECT_EQ(clamped.GetCertContext()->info().not_after, root.GetCertContext()->info().not_after);

  CCertificate self_signed;  // 24 months by default
  ASSERT_TRUE(self_signed.Create("CN=\"Two Years\"", 0, nullptr, false));
  EXPECT_EQ(self_signed.GetValidToText("%Y-%m-%d"), "2027-01-31");
}

TEST(CertificateIssue, ARootWithoutSubjectKeyIdentifierGivesNoAuthorityKeyIdentifier) {
  TempFolder folder;
  // The root is made by openssl because the ones issued here carry a subject key identifier.
  test::MakeOpenSslCertificate(folder, "Foreign",
                               "-sha256 -addext subjectKeyIdentifier=none -addext basicConstraints=critical,CA:TRUE");
  test::MakeOpenSslPfx(folder, "Foreign", "pw");
  CCertificate root;
  // The PFX brings the private key along, which Create needs to sign under this root.
  ASSERT_TRUE(root.ImportPfxFile(folder.File("Foreign.pfx"), "pw"));
  ASSERT_TRUE(root.GetSubjectKeyIdentifier().empty());
  CCertificate issued;
  ASSERT_TRUE(issued.Create("CN=\"Under Foreign\"", 0, &root, false));
  EXPECT_EQ(issued.GetCertContext()->info().FindExtension(oid::kAuthorityKeyIdentifier), nullptr);
  EXPECT_EQ(issued.GetProperty(1), "");
  // Without the authority key identifier there is no issuer serial to compare, and Validate
  // doesn't recognise the root. openssl accepts the same pair below, so the signature itself is
  // good.
  EXPECT_EQ(issued.Validate(&root), CCertificate::kStateOtherIssuer);
  test::CommandResult verify =
      RunCommand("openssl verify -CAfile '" + folder.File("Foreign.pem") + "' '" + ToPem(SaveDer(folder, "i.cer", issued)) + "'");
  EXPECT_EQ(verify.status, 0) << verify.output;
}

TEST(CertificateIssue, OldAlgorithmsStillVerifyButNeverSignAgain) {
  TempFolder folder;
  test::MakeOpenSslCertificate(folder, "old", "-newkey rsa:2048 -sha1");
  test::MakeOpenSslPfx(folder, "old", "pw");
  CCertificate old;
  ASSERT_TRUE(old.ImportPfxFile(folder.File("old.pfx"), "pw"));
  EXPECT_EQ(old.GetSignatureAlgorithm(), oid::kSha1Rsa);
  EXPECT_EQ(old.GetHashAlgorithm(), CALG_SHA1);
  EXPECT_EQ(old.Validate(nullptr), CCertificate::kStateWeakOrSelfSigned);
  EXPECT_TRUE(old.IsWeak());
  // Naming itself as the root doesn't lift the result.
  EXPECT_EQ(old.Validate(&old), CCertificate::kStateWeakOrSelfSigned);  // 2048 bits against a root

  // An existing SHA-1 signature made by openssl verifies ...
  test::WriteBytes(folder.File("data"), test::Bytes("old data"));
  ASSERT_EQ(RunCommand("openssl dgst -sha1 -sign '" + folder.File("old.key.pem") + "' -out '" + folder.File("sig") + "' '" +
                folder.File("data") + "'")
                .status,
            0);
  const std::vector<BYTE> hash = old.ComputeHash(test::Bytes("old data"));
  EXPECT_EQ(hash.size(), 20u);
  // openssl writes the most significant byte first, while VerifySignature expects the stored
  // order, hence the reversal.
  EXPECT_TRUE(old.VerifySignature(hash, test::Reversed(test::ReadBytes(folder.File("sig")))));
  // ... but its key makes no new SHA-1 signature.
  ScopedTraceCapture trace;
  EXPECT_TRUE(old.Sign(hash).empty());
  // 80090008 is NTE_BAD_ALGID. The key has 2048 bits, which is long enough, so the refusal is
  // about SHA-1.
  EXPECT_TRUE(trace.Contains("CryptSignHash failed with 80090008"));

  // A key of fewer than 2048 bits signs nothing.
  test::MakeOpenSslCertificate(folder, "short", "-newkey rsa:1024 -sha256");
  test::MakeOpenSslPfx(folder, "short", "pw");
  CCertificate short_key;
  ASSERT_TRUE(short_key.ImportPfxFile(folder.File("short.pfx"), "pw"));
  const std::vector<BYTE> sha256 = short_key.ComputeHash(test::Bytes("data"));
  EXPECT_EQ(sha256.size(), 32u);
  EXPECT_TRUE(short_key.Sign(sha256).empty());
  // 80090004 is NTE_BAD_LEN. The hash is SHA-256 this time, so the refusal is about the 1024-bit
  // key; the different codes let one trace serve both checks.
  EXPECT_TRUE(trace.Contains("CryptSignHash failed with 80090004"));

  // Certificates issued under it are SHA-256 all the same.
  CCertificate issued;
  // The old key may still sign with SHA-256: what is barred is the algorithm, not the key. The
  // hash therefore doesn't follow the issuer's own certificate, and the new key gets the usual
  // 3072 bits.
  ASSERT_TRUE(issued.Create("CN=\"New Under Old\"", 0, &old, false));
  EXPECT_EQ(issued.GetSignatureAlgorithm(), oid::kSha256Rsa);
  EXPECT_EQ(issued.GetPublicKeyLength(), 3072);
}

}  // namespace
}  // namespace kelo::crypto
