// PFX files between CCertificate and openssl: files openssl makes (also of
// the older ciphers) come in, files made here go out to openssl.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/pfx.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/tests/crypto_test_support.h"

namespace kelo::crypto {
namespace {

using test::Quote;
using test::RunCommand;
using test::TempFolder;

// Verifies through a second object built from the certificate context alone, so a true result
// means the signing key matches the certificate's public key. An empty signature counts as failure
// before any verification.
bool CanSign(const CCertificate& certificate) {
  const std::vector<BYTE> hash = certificate.ComputeHash(test::Bytes("data"));
  const std::vector<BYTE> signature = certificate.Sign(hash);
  return !signature.empty() && CCertificate(certificate.GetCertContext()).VerifySignature(hash, signature);
}

TEST(Pfx, FilesOfOpenSslComeInWithTheirKeys) {
  TempFolder folder;
  test::MakeOpenSslCertificate(folder, "current");
  test::MakeOpenSslPfx(folder, "current", "secret");
  test::MakeOpenSslCertificate(folder, "legacy", "-newkey rsa:2048");
  test::MakeOpenSslPfx(folder, "legacy", "secret", "-legacy");
  test::CommandResult info = RunCommand("openssl pkcs12 -info -noout -legacy -passin pass:secret -in " +
                                        Quote(folder.File("legacy.pfx")));
  // Makes sure that openssl really used the old RC2 cipher; without it the legacy round would
  // repeat the current one.
  ASSERT_NE(info.output.find("RC2"), std::string::npos) << info.output;

  // Each name serves both as the file name and as the expected common name.
  for (const char* name : {"current", "legacy"}) {
    SCOPED_TRACE(name);
    CCertificate certificate;
    ASSERT_TRUE(certificate.ImportPfxFile(folder.File(std::string(name) + ".pfx"), "secret"));
    EXPECT_EQ(certificate.GetCommonName(), name);
    EXPECT_TRUE(CanSign(certificate));
    // Its key is sealed and opened like any other.
    CCertificate reopened(certificate.GetCertContext());
    ASSERT_TRUE(reopened.ImportKey(certificate.ExportKey("blob pw"), "blob pw"));
    EXPECT_TRUE(CanSign(reopened));

    CCertificate wrong;
    ScopedTraceCapture trace;
    EXPECT_FALSE(wrong.ImportPfxFile(folder.File(std::string(name) + ".pfx"), "Secret"));
    EXPECT_FALSE(wrong.GetCertContext());
    // 80070056 is the HRESULT of ERROR_INVALID_PASSWORD: 0x8007 marks a Win32 error and 0x56 is
    // 86.
    EXPECT_TRUE(trace.Contains("PFXImportCertStore failed with 80070056"));
    // "ecret" occurs in both the right password and the mistyped "Secret", so one search shows
    // that neither reaches the trace.
    for (const std::string& line : trace.lines()) EXPECT_EQ(line.find("ecret"), std::string::npos) << line;
  }
}

TEST(Pfx, TheFirstCertificateOfTheFileIsTaken) {
  TempFolder folder;
  test::MakeOpenSslCertificate(folder, "first");
  test::MakeOpenSslCertificate(folder, "other");
  // -certfile adds the second certificate without its key, which is why only the first of the two
  // entries below carries one.
  test::MakeOpenSslPfx(folder, "first", "pw", "-certfile " + Quote(folder.File("other.pem")));
  std::vector<PfxEntry> entries;
  ASSERT_EQ(ImportPfx(test::ReadBytes(folder.File("first.pfx")), "pw", &entries), S_OK);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].private_key);
  EXPECT_FALSE(entries[1].private_key);
  CCertificate certificate;
  ASSERT_TRUE(certificate.ImportPfxFile(folder.File("first.pfx"), "pw"));
  EXPECT_EQ(certificate.GetCommonName(), "first");
}

TEST(Pfx, OursOpenInOpenSslAndComeBackTheSame) {
  CCertificate certificate;
  ASSERT_TRUE(certificate.Create("CN=\"Exported\"", 0, nullptr, true));
  TempFolder folder;
  const std::string pfx = folder.File("out.pfx");
  ASSERT_TRUE(certificate.ExportPfxFile(pfx, "export pw"));
  // The file holds a private key, so only its owner may read or write it.
  EXPECT_EQ(test::FileMode(pfx), 0600u);

  // -nodes leaves the key in out.pem unenciphered, so the openssl calls below can read it without
  // asking for a password.
  test::CommandResult opened = RunCommand("openssl pkcs12 -in " + Quote(pfx) + " -passin " + Quote("pass:export pw") +
                                          " -nodes -out " + Quote(folder.File("out.pem")));
  ASSERT_EQ(opened.status, 0) << opened.output;
  test::CommandResult structure = RunCommand("openssl pkcs12 -info -noout -in " + Quote(pfx) + " -passin " +
                                             Quote("pass:export pw"));
  EXPECT_NE(structure.output.find("AES-256-CBC"), std::string::npos) << structure.output;
  // The search respects case: the lower-case name is how openssl prints the digest of the file's
  // MAC, while the key derivation appears as hmacWithSHA256.
  EXPECT_NE(structure.output.find("sha256"), std::string::npos) << structure.output;
  // The <(...) form belongs to bash, not to a plain sh, so bash is started by name with the script
  // as one quoted argument. The pipeline's status is that of cmp: 0 when the certificate's public
  // key equals the one derived from the exported private key.
  EXPECT_EQ(RunCommand("bash -c " + Quote("openssl x509 -in " + folder.File("out.pem") +
                                          " -noout -pubkey | cmp - <(openssl pkey -in " + folder.File("out.pem") +
                                          " -pubout)"))
                .status,
            0);

  CCertificate back;
  ASSERT_TRUE(back.ImportPfxFile(pfx, "export pw"));
  EXPECT_EQ(back.GetThumbprint(CALG_SHA_256, CCertificate::kNoBlanks),
            certificate.GetThumbprint(CALG_SHA_256, CCertificate::kNoBlanks));
  EXPECT_TRUE(CanSign(back));
}

TEST(Pfx, PasswordsOfMoreThan159CharactersAreRefused) {
  CCertificate certificate;
  ASSERT_TRUE(certificate.Create("CN=\"Long Password\"", 0, nullptr, true));
  TempFolder folder;
  // The two sides of the limit: 159 characters must work for export and import, 160 for neither.
  const std::string longest(159, 'p'), too_long(160, 'p');
  ASSERT_TRUE(certificate.ExportPfxFile(folder.File("ok.pfx"), longest.c_str()));
  CCertificate back;
  EXPECT_TRUE(back.ImportPfxFile(folder.File("ok.pfx"), longest.c_str()));

  ScopedTraceCapture trace;
  EXPECT_FALSE(certificate.ExportPfxFile(folder.File("long.pfx"), too_long.c_str()));
  // The refusal must come before the file is created, so no empty or partial file stays behind.
  EXPECT_FALSE(std::filesystem::exists(folder.File("long.pfx")));
  EXPECT_FALSE(back.ImportPfxFile(folder.File("ok.pfx"), too_long.c_str()));
  // The whole list is compared: each refused call traces exactly this one line, so the import
  // stops before it reports any PFX failure.
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"Pwd to long\n", "Pwd to long\n"}));
}

TEST(Pfx, BadFilesFailWithoutACertificate) {
  TempFolder folder;
  test::MakeOpenSslCertificate(folder, "good");
  test::MakeOpenSslPfx(folder, "good", "pw");
  const std::vector<BYTE> good = test::ReadBytes(folder.File("good.pfx"));
  std::vector<BYTE> damaged = good;
  // A single flipped bit in the middle of the file. The table does not ask for an ASN.1 reason
  // here, since the outer structure may still parse and the failure then comes from a later check.
  damaged[damaged.size() / 2] ^= 0x10;
  // Where `openssl_reason` is false, the reason is not looked at; its absence is not demanded. The
  // truncated file lacks its last 10 bytes, so its outer length points past the end, and the
  // certificate is valid DER of the wrong structure.
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    bool openssl_reason;  // the line carries OpenSSL's reason
  } kCases[] = {
      {"garbage", test::Bytes("this is not a PFX file at all"), true},
      {"truncated", std::vector<BYTE>(good.begin(), good.begin() + good.size() - 10), true},
      {"damaged", damaged, false},
      {"certificate instead", test::ReadBytes(folder.File("good.der")), true},
      {"oversized", std::vector<BYTE>(kMaxPfxSize + 1, 0x30), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CCertificate certificate;
    ScopedTraceCapture trace;
    EXPECT_FALSE(certificate.ImportPfx(c.bytes, "pw"));
    EXPECT_FALSE(certificate.GetPrivateKey());
    // The leading 8 is the failure bit of an HRESULT printed in hexadecimal, so any failure code
    // fits, such as 80070056.
    EXPECT_TRUE(trace.Contains("PFXImportCertStore failed with 8"));
    if (c.openssl_reason) {
      EXPECT_TRUE(trace.Contains("asn1 encoding routines")) << trace.lines().front();
    }
  }
  CCertificate certificate;
  // The file is intact and opens with "pw", so the missing password alone causes this failure.
  EXPECT_FALSE(certificate.ImportPfx(good, nullptr));
  EXPECT_FALSE(certificate.ImportPfxFile(folder.File("missing.pfx"), "pw"));
}

}  // namespace
}  // namespace kelo::crypto
