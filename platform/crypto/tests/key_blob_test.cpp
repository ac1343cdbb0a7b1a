// Private keys sealed under a password: the PKCS #8 form that new blobs
// take (opened by `openssl pkcs8`), and the CryptoAPI form of older stored
// data, made here with openssl's MSBLOB and RC4, which is only read.
#include <gtest/gtest.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include "platform/base/winerror.h"
#include "platform/crypto/capi/key_blob.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/tests/crypto_test_support.h"

namespace kelo::crypto {
namespace {

using test::Quote;
using test::RunCommand;
using test::TempFolder;

// ERROR_INVALID_PASSWORD is Win32 error 86, so this becomes 0x80070056. The tests compare against
// this exact code because a wrong password must stay distinguishable from a damaged blob, which
// gives NTE_BAD_DATA.
const HRESULT kInvalidPassword = HRESULT_FROM_WIN32(ERROR_INVALID_PASSWORD);

// EXPECT_EQ is used because an ASSERT macro cannot return from a function with a result. A failed
// generation is therefore recorded, and the pointer is still handed to the caller.
RsaKeyPtr NewKey() {
  RsaKeyPtr key;
  EXPECT_EQ(RsaKey::Generate(2048, &key), S_OK);
  return key;
}

// The public key of an openssl key file.
RsaKeyPtr PublicKeyOf(const std::string& pem) {
  TempFolder folder;
  // With -pubout and DER, openssl writes a SubjectPublicKeyInfo, the structure that
  // FromPublicKeyInfo takes.
  EXPECT_EQ(RunCommand("openssl pkey -in " + Quote(pem) + " -pubout -outform DER -out " + Quote(folder.File("pub"))).status, 0);
  return RsaKey::FromPublicKeyInfo(test::ReadBytes(folder.File("pub")));
}

// A CryptoAPI private-key blob of the openssl key: the PRIVATEKEYBLOB that
// `openssl rsa -outform MSBLOB` writes, its body enciphered with RC4 under
// the first `key_bytes` bytes of the password's SHA-1.
std::vector<BYTE> LegacyBlob(const TempFolder& folder, const std::string& pem, const std::string& password,
                             std::size_t key_bytes) {
  const std::string blob = folder.File("plain.blob");
  EXPECT_EQ(RunCommand("openssl rsa -in " + Quote(pem) + " -outform MSBLOB -out " + Quote(blob)).status, 0);
  std::vector<BYTE> plain = test::ReadBytes(blob);
  EXPECT_GT(plain.size(), 8u);
  // The first 8 bytes are the blob's header. It stays in clear so that the form can be recognised
  // without the password; what follows it is enciphered.
  test::WriteBytes(folder.File("body"), std::span<const BYTE>(plain).subspan(8));
  // SHA-1 yields 20 bytes, so `key_bytes` may not exceed 20. The callers pass 16 for a 128-bit key
  // and 5 for a 40-bit one.
  const std::string key = test::Hex(std::span<const BYTE>(Sha1(password)->data(), key_bytes));
  // RC4 lives in OpenSSL's legacy provider, and naming a provider stops the default one from
  // loading by itself, so both are named. A 5-byte key needs rc4-40, because plain rc4 would have
  // its short -K filled up with zero bytes to 16 and encipher differently.
  test::CommandResult enciphered =
      RunCommand("openssl enc -provider legacy -provider default -" + std::string(key_bytes == 5 ? "rc4-40" : "rc4") +
                 " -K " + key + " -in " + Quote(folder.File("body")) + " -out " + Quote(folder.File("body.rc4")));
  EXPECT_EQ(enciphered.status, 0) << enciphered.output;
  std::vector<BYTE> sealed(plain.begin(), plain.begin() + 8);
  std::vector<BYTE> body = test::ReadBytes(folder.File("body.rc4"));
  sealed.insert(sealed.end(), body.begin(), body.end());
  return sealed;
}

TEST(KeyBlob, NewBlobsArePkcs8ThatOpenSslOpens) {
  RsaKeyPtr key = NewKey();
  std::vector<BYTE> blob;
  // The blank and the $$ are deliberate test matter: below, the same password passes through a
  // shell, which would replace an unquoted $$ with its process id.
  ASSERT_EQ(SealPrivateKey(*key, "Pa$$ word", &blob), S_OK);

  TempFolder folder;
  test::WriteBytes(folder.File("key.p8"), blob);
  test::CommandResult structure = RunCommand("openssl asn1parse -inform DER -in " + Quote(folder.File("key.p8")));
  ASSERT_EQ(structure.status, 0) << structure.output;
  // asn1parse prints integers in hexadecimal: 0x0927C0 is 9 * 65536 + 10176 = 600000.
  for (const char* part : {"PBES2", "PBKDF2", "hmacWithSHA256", "aes-256-cbc", ":0927C0"})  // 600000 rounds
    EXPECT_NE(structure.output.find(part), std::string::npos) << part << "\n" << structure.output;

  test::CommandResult opened = RunCommand("openssl pkcs8 -inform DER -in " + Quote(folder.File("key.p8")) +
                                          " -passin " + Quote("pass:Pa$$ word") + " -out " + Quote(folder.File("key.pem")));
  ASSERT_EQ(opened.status, 0) << opened.output;
  RsaKeyPtr from_openssl = PublicKeyOf(folder.File("key.pem"));
  ASSERT_TRUE(from_openssl);
  EXPECT_TRUE(from_openssl->SamePublicKey(*key));

  RsaKeyPtr reopened;
  // Starts as the other form, so the check after the call shows that OpenPrivateKey really set it.
  KeyBlobFormat format = KeyBlobFormat::kCryptoApi;
  ASSERT_EQ(OpenPrivateKey(blob, "Pa$$ word", &reopened, &format), S_OK);
  EXPECT_EQ(format, KeyBlobFormat::kPkcs8);
  EXPECT_TRUE(reopened->has_private_key());
  EXPECT_TRUE(reopened->SamePublicKey(*key));
  // Only the case of one letter differs. `reopened` still holds the key of the successful call, so
  // the check after this one proves that a failure also clears the caller's pointer.
  EXPECT_EQ(OpenPrivateKey(blob, "Pa$$ Word", &reopened, &format), kInvalidPassword);
  EXPECT_FALSE(reopened);
}

TEST(KeyBlob, OldCryptoApiBlobsOpenForMigration) {
  TempFolder folder;
  test::MakeOpenSslCertificate(folder, "old", "-newkey rsa:2048");
  RsaKeyPtr expected = PublicKeyOf(folder.File("old.key.pem"));
  for (std::size_t key_bytes : {16u, 5u}) {
    SCOPED_TRACE(key_bytes);
    const std::vector<BYTE> legacy = LegacyBlob(folder, folder.File("old.key.pem"), "geheim", key_bytes);
    RsaKeyPtr key;
    KeyBlobFormat format = KeyBlobFormat::kPkcs8;
    ASSERT_EQ(OpenPrivateKey(legacy, "geheim", &key, &format), S_OK);
    EXPECT_EQ(format, KeyBlobFormat::kCryptoApi);
    EXPECT_TRUE(key->SamePublicKey(*expected));
    // RC4 has no integrity check of its own, so a wrong password shows only in the deciphered
    // body. It must still be reported as a wrong password.
    EXPECT_EQ(OpenPrivateKey(legacy, "Geheim", &key, &format), kInvalidPassword);
  }

  // A certificate object takes the old blob, tells its form, and seals the
  // key again in the new one.
  CCertificate certificate;
  // The certificate is loaded before the key because ImportKey accepts only a key that belongs to
  // it.
  ASSERT_TRUE(certificate.LoadFromCerFile(folder.File("old.der")));
  KeyBlobFormat format = KeyBlobFormat::kPkcs8;
  ASSERT_TRUE(certificate.ImportKey(LegacyBlob(folder, folder.File("old.key.pem"), "geheim", 16), "geheim", &format));
  EXPECT_EQ(format, KeyBlobFormat::kCryptoApi);
  const std::vector<BYTE> resealed = certificate.ExportKey("geheim");
  CCertificate later;
  ASSERT_TRUE(later.LoadFromCerFile(folder.File("old.der")));
  // `format` still says kCryptoApi from the first import, so the check below sees a real change to
  // the new form.
  ASSERT_TRUE(later.ImportKey(resealed, "geheim", &format));
  EXPECT_EQ(format, KeyBlobFormat::kPkcs8);
}

TEST(KeyBlob, BadBlobsFailClearly) {
  RsaKeyPtr key = NewKey();
  std::vector<BYTE> good;
  ASSERT_EQ(SealPrivateKey(*key, "pw", &good), S_OK);
  std::vector<BYTE> random(300);
  RAND_bytes(random.data(), static_cast<int>(random.size()));
  // Eight header bytes, as many as LegacyBlob leaves in clear, followed by 300 random ones: the
  // blob gets past a look at its start and has to fail on its body.
  std::vector<BYTE> legacy_header = {0x07, 0x02, 0x00, 0x00, 0x00, 0x24, 0x00, 0x00};
  legacy_header.insert(legacy_header.end(), random.begin(), random.end());
  std::vector<BYTE> flipped = good;
  // The enciphered data ends the PKCS #8 structure, so the third byte from the end lies in the
  // last 16-byte AES-CBC block. The flip garbles that whole block, padding included, while the DER
  // around it still parses.
  flipped[flipped.size() - 3] ^= 0x40;

  // The oversized case is one byte above the limit and consists of 0x30, the DER tag of a
  // sequence, so its first byte alone does not give it away.
  const struct {
    const char* name;
    std::vector<BYTE> blob;
  } kCases[] = {
      {"empty", {}},
      {"random", random},
      {"truncated", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2)},
      {"trailing bytes", [&] {
         // The structure itself is complete and the password right; the one extra byte after it
         // must be enough for a refusal.
         std::vector<BYTE> longer = good;
         longer.push_back(0);
         return longer;
       }()},
      {"damaged", flipped},
      {"old header, garbage body", legacy_header},
      {"oversized", std::vector<BYTE>(kMaxKeyBlobSize + 1, 0x30)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    RsaKeyPtr opened;
    // Just failure is asked for, not a certain code, since the blobs break at different stages.
    // The null format pointer shows that callers may leave it out.
    EXPECT_TRUE(FAILED(OpenPrivateKey(c.blob, "pw", &opened, nullptr)));
    EXPECT_FALSE(opened);
  }
}

// A sealed key whose parts do not agree (as a damaged body that still
// deciphers and parses gives) is refused, not handed out to sign.
TEST(KeyBlob, AKeyWhosePartsDisagreeIsRefused) {
  RsaKeyPtr good;
  ASSERT_EQ(RsaKey::Generate(2048, &good), S_OK);
  unsigned char* der = nullptr;
  // With a null `der`, OpenSSL allocates the buffer itself, so it has to be released with
  // OPENSSL_free after the copy.
  const int length = i2d_PrivateKey(good->evp(), &der);
  ASSERT_GT(length, 0);
  std::vector<unsigned char> parts(der, der + length);
  OPENSSL_free(der);
  // The coefficient is the last field of the DER. Changing its value but not its length keeps the
  // encoding valid, so only a check of the key's arithmetic can notice.
  parts.back() ^= 0x01;  // the last byte of the CRT coefficient
  // d2i_PrivateKey advances the pointer it is given, hence a separate one.
  const unsigned char* read = parts.data();
  RsaKeyPtr damaged = RsaKey::Adopt(d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &read, static_cast<long>(parts.size())));
  ASSERT_TRUE(damaged && damaged->has_private_key());
  std::vector<BYTE> blob;
  // Sealing does not examine the key, so the refusal has to come from opening it.
  ASSERT_EQ(SealPrivateKey(*damaged, "pw", &blob), S_OK);
  RsaKeyPtr opened;
  EXPECT_EQ(OpenPrivateKey(blob, "pw", &opened, nullptr), NTE_BAD_DATA);
  EXPECT_FALSE(opened);
}

// A blob that asks for more password rounds than any blob of the system
// has is refused before any round is run.
TEST(KeyBlob, ExcessiveRoundsAreRefusedAtOnce) {
  // The null salt and IV let OpenSSL choose random ones. Two billion rounds still fit an int and
  // are over 3300 times the 600000 of new blobs.
  X509_ALGOR* scheme = PKCS5_pbe2_set_iv(EVP_aes_256_cbc(), 2000000000, nullptr, 0, nullptr, NID_hmacWithSHA256);
  ASSERT_NE(scheme, nullptr);
  X509_SIG* sealed = X509_SIG_new();
  X509_ALGOR* algorithm = nullptr;
  ASN1_OCTET_STRING* data = nullptr;
  // Both pointers lead into `sealed`, which keeps owning them. The scheme is therefore copied in,
  // and each of the two structures is freed once.
  X509_SIG_getm(sealed, &algorithm, &data);
  ASSERT_EQ(X509_ALGOR_copy(algorithm, scheme), 1);
  // 64 bytes are four whole AES blocks, so the length gives no reason for refusal; the content
  // does not matter because it is never deciphered.
  const unsigned char body[64] = {1, 2, 3};
  ASSERT_EQ(ASN1_OCTET_STRING_set(data, body, sizeof(body)), 1);
  unsigned char* der = nullptr;
  const int size = i2d_X509_SIG(sealed, &der);
  ASSERT_GT(size, 0);
  const std::vector<BYTE> blob(der, der + size);
  OPENSSL_free(der);
  X509_SIG_free(sealed);
  X509_ALGOR_free(scheme);

  RsaKeyPtr key;
  EXPECT_EQ(OpenPrivateKey(blob, "pw", &key, nullptr), NTE_BAD_DATA);
}

TEST(KeyBlob, AKeyThatIsNotTheCertificatesIsRefused) {
  TempFolder folder;
  test::MakeOpenSslCertificate(folder, "mine", "-newkey rsa:2048");
  CCertificate certificate;
  ASSERT_TRUE(certificate.LoadFromCerFile(folder.File("mine.der")));
  std::vector<BYTE> foreign;
  ASSERT_EQ(SealPrivateKey(*NewKey(), "pw", &foreign), S_OK);
  EXPECT_FALSE(certificate.ImportKey(foreign, "pw"));
  EXPECT_FALSE(certificate.GetPrivateKey());
  // The certificate's own key under a wrong password also leaves the object without one. The
  // import after it succeeds on the same object, so earlier failures do not spoil it.
  EXPECT_FALSE(certificate.ImportKey(LegacyBlob(folder, folder.File("mine.key.pem"), "pw", 16), "wrong"));
  EXPECT_FALSE(certificate.GetPrivateKey());
  EXPECT_TRUE(certificate.ImportKey(LegacyBlob(folder, folder.File("mine.key.pem"), "pw", 16), "pw"));
  EXPECT_TRUE(certificate.GetPrivateKey());
}

}  // namespace
}  // namespace kelo::crypto
