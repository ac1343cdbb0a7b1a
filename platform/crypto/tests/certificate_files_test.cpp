// Certificates in files and in the system's certificate folders, and what
// bad bytes do.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/tests/crypto_test_support.h"

namespace kelo::crypto {
namespace {

using test::TempFolder;

// Counts the direct entries of a folder, subfolders included, without descending. The error_code
// overload turns a folder that can't be opened into the end iterator, so a missing folder counts
// as 0 instead of throwing.
std::size_t FilesIn(const std::string& folder) {
  std::error_code error;
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(folder, error), std::filesystem::directory_iterator()));
}

TEST(CertificateFiles, DerFilesRoundTrip) {
  TempFolder folder;
  test::MakeOpenSslCertificate(folder, "peer", "-newkey rsa:2048");
  CCertificate certificate;
  ASSERT_TRUE(certificate.LoadFromCerFile(folder.File("peer.der")));
  EXPECT_EQ(certificate.GetCommonName(), "peer");
  EXPECT_EQ(certificate.GetPublicKeyLength(), 2048);
  EXPECT_EQ(certificate.GetPublicKeyLengthBytes(), 256);
  ASSERT_TRUE(certificate.SaveToCerFile(folder.File("again.cer")));
  // Saving has to write the bytes exactly as loaded: the thumbprint is a hash over the whole
  // encoding, so a single changed byte would make it another certificate.
  EXPECT_EQ(test::ReadBytes(folder.File("again.cer")), test::ReadBytes(folder.File("peer.der")));

  test::CommandResult fingerprint = test::RunCommand("openssl x509 -inform DER -noout -fingerprint -sha1 -in " +
                                                     test::Quote(folder.File("peer.der")));
  // openssl prints a label, '=', and colon-separated hex pairs with a line end; what is left after
  // the cuts is the bare run of 40 digits for the 20 bytes of SHA-1.
  std::string expected = fingerprint.output.substr(fingerprint.output.find('=') + 1);
  expected.erase(std::remove(expected.begin(), expected.end(), ':'), expected.end());
  expected.erase(std::remove(expected.begin(), expected.end(), '\n'), expected.end());
  EXPECT_EQ(certificate.GetThumbprint(CALG_SHA1, CCertificate::kNoBlanks), expected);
  // MD5 gives 16 bytes: 32 hex digits and 15 blanks between them make 47.
  EXPECT_EQ(certificate.GetThumbprint(CALG_MD5, 1).size(), 47u);

  CCertificate empty;
  EXPECT_EQ(empty.GetValidFromText(nullptr), "");
  EXPECT_EQ(empty.GetPublicKeyLength(), 0);
  EXPECT_EQ(empty.GetFriendlyName(), "");
  EXPECT_FALSE(empty.SaveToCerFile(folder.File("none.cer")));
  // The failed save must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(folder.File("none.cer")));
}

TEST(CertificateFiles, BadBytesGiveNoCertificate) {
  TempFolder folder;
  test::MakeOpenSslCertificate(folder, "peer", "-newkey rsa:2048");
  const std::vector<BYTE> good = test::ReadBytes(folder.File("peer.der"));
  std::vector<BYTE> trailing = good;
  // The certificate in front is complete, so the decoder only notices this byte by checking that
  // the whole input was used up.
  trailing.push_back(0);
  std::vector<BYTE> bad_length = good;
  // Byte 0 is the SEQUENCE tag and byte 1 says how many length bytes follow. With 0x84 four are
  // read instead of two, so a start such as 30 82 03 0B 30 82 now claims 0x030B3082 bytes, about
  // 51 million.
  bad_length[1] = 0x84;  // a length field longer than the data
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
  } kCases[] = {
      {"empty", {}},
      {"garbage", test::Bytes("-----BEGIN nothing-----")},
      {"truncated", std::vector<BYTE>(good.begin(), good.end() - 1)},
      {"half", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2)},
      {"trailing", trailing},
      {"bad length", bad_length},
      {"oversized", std::vector<BYTE>(CertContext::kMaxEncodedSize + 1, 0x30)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CCertificate certificate;
    // Starts from a good certificate, so that the check after the failure shows the old one is
    // dropped, not kept.
    ASSERT_TRUE(certificate.CreateFromEncoded(good));
    EXPECT_FALSE(certificate.CreateFromEncoded(c.bytes));
    EXPECT_FALSE(certificate.GetCertContext());
    test::WriteBytes(folder.File("bad.cer"), c.bytes);
    EXPECT_FALSE(certificate.LoadFromCerFile(folder.File("bad.cer")));
  }
  CCertificate certificate;
  EXPECT_FALSE(certificate.LoadFromCerFile(folder.File("missing.cer")));
  // A folder can be opened for reading on Linux and fails only at the read, which is another path
  // than a missing file.
  EXPECT_FALSE(certificate.LoadFromCerFile(folder.path()));
}

TEST(CertificateFiles, SystemStoresAreFoldersOfTheirOwn) {
  TempFolder folder;
  // Both settings must be in place before the first AddToStore, since they lead the user's and the
  // machine's stores into the temporary folder.
  test::ScopedEnvironment config("XDG_CONFIG_HOME", folder.File("config"));
  test::ScopedEnvironment common("KELO_COMMON_DIR", folder.File("common"));
  test::MakeOpenSslCertificate(folder, "peer", "-newkey rsa:2048");
  CCertificate certificate;
  ASSERT_TRUE(certificate.LoadFromCerFile(folder.File("peer.der")));

  ASSERT_TRUE(certificate.AddToStore(CERT_SYSTEM_STORE_CURRENT_USER, "Root"));
  ASSERT_TRUE(certificate.AddToStore(CERT_SYSTEM_STORE_CURRENT_USER, "Root"));  // replaces
  const std::string user_root = folder.File("config/kelo/certificates/Root");
  // The file is named by the SHA-1 thumbprint, so adding the same certificate twice lands on one
  // name.
  ASSERT_EQ(FilesIn(user_root), 1u);
  const std::string file = user_root + "/" + certificate.GetThumbprint(CALG_SHA1, CCertificate::kNoBlanks) + ".cer";
  EXPECT_EQ(test::ReadBytes(file), test::ReadBytes(folder.File("peer.der")));

  ASSERT_TRUE(certificate.AddToStore(CERT_SYSTEM_STORE_LOCAL_MACHINE, "CA"));
  EXPECT_EQ(FilesIn(folder.File("common/certificates/CA")), 1u);
  // Root and CA came into being with the first add. This flag forbids that, and no MY store exists
  // here yet.
  EXPECT_FALSE(certificate.AddToStore(CERT_SYSTEM_STORE_LOCAL_MACHINE | CERT_STORE_OPEN_EXISTING_FLAG, "MY"));

  ScopedTraceCapture trace;
  for (const char* name : {"../escape", "..", ".hidden", "a/b", ""})
    EXPECT_FALSE(certificate.AddToStore(CERT_SYSTEM_STORE_CURRENT_USER, name)) << name;
  // The place "../escape" would reach from config/kelo/certificates.
  EXPECT_FALSE(std::filesystem::exists(folder.File("config/kelo/escape")));
  EXPECT_TRUE(trace.Contains("CertOpenStore failed with 80070057"));
}

TEST(CertificateFiles, KeyFilesAreTheOwnersAndOpenWithTheirPassword) {
  CCertificate certificate;
  ASSERT_TRUE(certificate.Create("CN=\"Key File\"", 0, nullptr, true));
  TempFolder folder;
  const std::string key_file = folder.File("user.key");
  ASSERT_TRUE(certificate.ExportKeyFile(key_file, "user password"));
  EXPECT_EQ(test::FileMode(key_file), 0600u);

  // Built from the certificate alone, so the key it signs with below can only come from the key
  // file.
  CCertificate loaded(certificate.GetCertContext());
  EXPECT_FALSE(loaded.ImportKeyFile(key_file, "wrong password"));
  // Preset to the other value, so that the check proves the import wrote it.
  KeyBlobFormat format = KeyBlobFormat::kCryptoApi;
  ASSERT_TRUE(loaded.ImportKeyFile(key_file, "user password", &format));
  EXPECT_EQ(format, KeyBlobFormat::kPkcs8);
  const std::vector<BYTE> hash = loaded.ComputeHash(test::Bytes("x"));
  // Signed with the imported key and verified by the original object, which shows that the key
  // survived the round trip.
  EXPECT_TRUE(certificate.VerifySignature(hash, loaded.Sign(hash)));
  EXPECT_FALSE(loaded.ImportKeyFile(folder.File("missing.key"), "user password"));
  EXPECT_FALSE(CCertificate().ExportKeyFile(folder.File("none.key"), "pw"));
  // Only user.key may be there: the failed export left nothing, and the good one left no helper
  // file.
  EXPECT_EQ(FilesIn(folder.path()), 1u);
}

}  // namespace
}  // namespace kelo::crypto
