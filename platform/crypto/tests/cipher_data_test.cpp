// CCipherData: documents held plain or sealed, and the helpers the
// certificate class stands on.
#include <gtest/gtest.h>

#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/key_container_store.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/crypto/tests/crypto_test_support.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"

namespace kelo::crypto {
namespace {

using test::Quote;
using test::RunCommand;
using test::TempFolder;

// The text carries two markers, KeloStorage and Data:Data, behind an XML declaration, so detection
// has to look past the first bytes. It is plain ASCII, which lets the tests compare it byte for
// byte after sealing and opening.
const std::string kPlainDocument = "<?xml version=\"1.0\"?>\n<KeloStorage Name=\"Config\"><Data:Data/></KeloStorage>";

TEST(CipherData, FormatHexAndNameTexts) {
  const BYTE bytes[] = {0x0A, 0xFF, 0x00};
  // The second argument is the number of bytes in a group, with a space between groups: groups of
  // 2 turn 0A FF 00 into "0AFF 00". A group larger than the array, as in the next check, leaves no
  // space at all.
  EXPECT_EQ(CCipherData::FormatHex(bytes, 2), "0AFF 00");
  EXPECT_EQ(CCipherData::FormatHex(bytes, 0xFFFFFFFF), "0AFF00");
  EXPECT_EQ(CCipherData::FormatHex(bytes, 1), "0A FF 00");
  EXPECT_EQ(CCipherData::FormatHex({}, 1), "");

  // A quote inside a value is doubled within the quoted value, and the empty second argument drops
  // its O= part together with its comma.
  EXPECT_EQ(CCipherData::MakeX500Name("Dr. \"Best\"", "", "Kiel", "DE"), "CN=\"Dr. \"\"Best\"\"\",L=\"Kiel\",C=\"DE\"");
  EXPECT_EQ(CCipherData::MakeX500Name("A", "B", "C", "D"), "CN=\"A\",O=\"B\",L=\"C\",C=\"D\"");
}

TEST(CipherData, KindsAreDetectedAndChangedBySealing) {
  CCipherData empty;
  // With no data there is nothing to seal: the call fails and the kind stays unknown.
  EXPECT_FALSE(empty.SetKind(CCipherData::kKindSealed));
  EXPECT_EQ(empty.kind(), CCipherData::kKindUnknown);

  CCipherData document;
  // Handed over as unknown, the document is still accepted as plain, and asking for that kind
  // leaves its bytes as they were.
  document.SetData(test::Bytes(kPlainDocument), CCipherData::kKindUnknown);
  EXPECT_TRUE(document.SetKind(CCipherData::kKindPlain));
  EXPECT_EQ(std::string(document.GetData(), document.GetData() + document.GetSize()), kPlainDocument);
  EXPECT_TRUE(document.HasPendingData());

  // Sealing replaces the held bytes, so the checks below work on the sealed form. They would mean
  // nothing if it failed, hence the ASSERT.
  ASSERT_TRUE(document.SetKind(CCipherData::kKindSealed));
  EXPECT_EQ(document.kind(), CCipherData::kKindSealed);
  // The second object gets nothing but the raw sealed bytes, so it has to find the kind from the
  // content and open the block without help from the first.
  CCipherData received;
  received.SetData(document.data(), CCipherData::kKindUnknown);
  received.DetectKind();
  EXPECT_EQ(received.kind(), CCipherData::kKindSealed);
  ASSERT_TRUE(received.SetKind(CCipherData::kKindPlain));
  EXPECT_EQ(std::string(received.GetData(), received.GetData() + received.GetSize()), kPlainDocument);
  received.ClearPending();
  EXPECT_FALSE(received.HasPendingData());

  // The marker counts within the first 1024 bytes and before a zero byte.
  for (const std::string& text : {std::string(1024, ' ') + "<KeloStorage>", std::string("ab\0<Data:Data>", 14)}) {
    // The first text puts its marker at offset 1024, one past the last byte looked at. The second
    // has a zero byte at offset 2, and its length of 14 is given because a plain literal would end
    // there. Both count as sealed for want of a marker, and turning them plain then fails, as
    // neither is a real sealed block.
    CCipherData late;
    late.SetData(test::Bytes(text), CCipherData::kKindUnknown);
    late.DetectKind();
    EXPECT_EQ(late.kind(), CCipherData::kKindSealed);
    EXPECT_FALSE(late.SetKind(CCipherData::kKindPlain));
  }
  CCipherData lower;
  // Leading blanks and lower case do not hide the marker.
  lower.SetData(test::Bytes("  <kelostorage/>"), CCipherData::kKindUnknown);
  lower.DetectKind();
  EXPECT_EQ(lower.kind(), CCipherData::kKindPlain);
}

TEST(CipherData, DocumentsFromVariants) {
  CCipherData text;
  VARIANT value{};
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(u"<KeloStorage>\u00e4</KeloStorage>");
  text.SetFromVariant(value, CCipherData::kKindPlain);
  // The string is freed before the document is read, so the document must hold bytes of its own.
  SysFreeString(value.bstrVal);
  // The character U+00E4 arrives as the single byte E4, where UTF-8 would give the two bytes C3
  // A4.
  EXPECT_EQ(std::string(text.GetData(), text.GetData() + text.GetSize()), "<KeloStorage>\xE4</KeloStorage>");

  CCipherData bytes;
  VARIANT array{};
  array.vt = VT_ARRAY | VT_UI1;
  array.parray = SafeArrayCreateVector(VT_UI1, 0, 3);
  void* data = nullptr;
  // Access locks the array until SafeArrayUnaccessData. A locked array cannot be destroyed, so the
  // pair must be complete before SafeArrayDestroy.
  ASSERT_EQ(SafeArrayAccessData(array.parray, &data), S_OK);
  std::memcpy(data, "abc", 3);
  SafeArrayUnaccessData(array.parray);
  bytes.SetFromVariant(array, CCipherData::kKindSealed);
  SafeArrayDestroy(array.parray);
  // The bytes "abc" carry no marker and are no sealed block; the kind is simply the one the caller
  // named.
  EXPECT_EQ(bytes.GetSize(), 3u);
  EXPECT_EQ(bytes.kind(), CCipherData::kKindSealed);

  // A number is neither text nor a byte array. The call leaves the earlier kind in place, although
  // it names another one.
  VARIANT number{};
  number.vt = VT_I4;
  bytes.SetFromVariant(number, CCipherData::kKindPlain);
  EXPECT_EQ(bytes.kind(), CCipherData::kKindSealed);
}

TEST(CipherData, FilesLoadPlainOrNotAtAll) {
  TempFolder folder;
  CCipherData sealed;
  sealed.SetData(test::Bytes(kPlainDocument), CCipherData::kKindPlain);
  ASSERT_TRUE(sealed.SetKind(CCipherData::kKindSealed));
  test::WriteBytes(folder.File("sealed.xml"), std::span<const BYTE>(sealed.GetData(), sealed.GetSize()));
  std::vector<BYTE> damaged(sealed.GetData(), sealed.GetData() + sealed.GetSize());
  // One flipped bit keeps the length the same, so only a check of the content can tell this file
  // from the good one.
  damaged[20] ^= 1;
  test::WriteBytes(folder.File("damaged.xml"), damaged);
  test::WriteBytes(folder.File("empty.xml"), {});

  std::shared_ptr<CCipherData> plain = CCipherData::LoadFromFile(folder.File("sealed.xml"), true);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->kind(), CCipherData::kKindPlain);
  EXPECT_EQ(std::string(plain->GetData(), plain->GetData() + plain->GetSize()), kPlainDocument);
  EXPECT_FALSE(CCipherData::LoadFromFile(folder.File("damaged.xml"), true));
  // An empty file loads as an empty document, while a damaged or missing file or an empty path
  // gives a null pointer. Callers can tell the two apart.
  std::shared_ptr<CCipherData> empty = CCipherData::LoadFromFile(folder.File("empty.xml"), true);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_FALSE(CCipherData::LoadFromFile("", true));
  EXPECT_FALSE(CCipherData::LoadFromFile(folder.File("missing.xml"), false));
}

TEST(CipherData, DigestsEqualThoseOfTheSystemTools) {
  TempFolder folder;
  std::vector<BYTE> content(100000);
  // The factor 31 is odd, so each run of 256 bytes holds every byte value once: 7, 38, 69 and so
  // on, modulo 256.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<BYTE>(i * 31 + 7);
  const std::string file = folder.File("content.bin");
  test::WriteBytes(file, content);
  for (auto [algorithm, tool] : {std::pair{CALG_MD5, "md5sum"}, std::pair{CALG_SHA_256, "sha256sum"},
                                 std::pair{CALG_SHA1, "sha1sum"}}) {
    SCOPED_TRACE(tool);
    test::CommandResult expected = RunCommand(std::string(tool) + " " + Quote(file));
    ASSERT_EQ(expected.status, 0);
    // The tools print the digest, a blank and the file name. Only the part before the blank is
    // kept, then raised to upper case, since HashFile and HashData write capital digits.
    std::string hex = expected.output.substr(0, expected.output.find(' '));
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(CCipherData::HashFile(file, algorithm), hex);
    EXPECT_EQ(CCipherData::HashData(content, algorithm), hex);
  }
  // Neither a missing file nor empty data gives the digest of zero bytes; both give an empty text.
  EXPECT_EQ(CCipherData::HashFile(folder.File("missing"), CALG_MD5), "");
  EXPECT_EQ(CCipherData::HashData({}, CALG_MD5), "");
}

TEST(CipherData, ContextsHashesAndKeys) {
  CCryptContext verify;
  CCipherData::AcquireContext(verify, CCipherData::kChooseContext);
  ASSERT_TRUE(verify.provider());
  EXPECT_EQ(verify.provider_name(), "Microsoft Enhanced RSA and AES Cryptographic Provider");
  EXPECT_EQ(verify.provider_type(), PROV_RSA_AES);
  EXPECT_TRUE(verify.container().empty());

  std::unique_ptr<CryptHashHandle> hash;
  // Algorithm 0 leaves the choice to CreateHash, which returns what it took: here SHA-256, whose
  // value is 32 bytes long.
  EXPECT_EQ(CCipherData::CreateHash(verify.provider(), hash, 0), CALG_SHA_256);
  EXPECT_EQ(CCipherData::GetHashValue(*hash).size(), 32u);
  // A value must have exactly the length of the digest: 31 bytes are refused, and with one more
  // the same vector is accepted and read back unchanged.
  std::vector<BYTE> value(31, 1);
  EXPECT_FALSE(CCipherData::SetHashValue(*hash, value));
  value.push_back(1);
  EXPECT_TRUE(CCipherData::SetHashValue(*hash, value));
  EXPECT_EQ(CCipherData::GetHashValue(*hash), value);

  // A provider without SHA-256 falls back to SHA-1.
  ProviderPtr full;
  ASSERT_EQ(CryptProvider::Acquire({}, "Microsoft Enhanced Cryptographic Provider v1.0", PROV_RSA_FULL,
                                   CRYPT_VERIFYCONTEXT, &full),
            S_OK);
  EXPECT_EQ(CCipherData::CreateHash(full, hash, 0), CALG_SHA1);

  std::unique_ptr<CryptKeyHandle> key;
  // The upper 16 bits of the flags carry the wanted key length. They are zero here, and the key
  // comes out at 3072 bits, which is also the return value.
  EXPECT_EQ(CCipherData::GenerateKey(verify.provider(), key, AT_SIGNATURE, CRYPT_EXPORTABLE), 3072);
  EXPECT_EQ(key->bits(), 3072);
  {
    ScopedTraceCapture trace;
    // The value 1024u << 16 asks for 1024 bits. The request is refused without trying another
    // length, and the failure shows in the trace.
    EXPECT_EQ(CCipherData::GenerateKey(verify.provider(), key, AT_SIGNATURE, 1024u << 16), CCipherData::kNoKey);
    EXPECT_TRUE(trace.Contains("CryptGenKey failed with"));
  }
  // An AES key refuses the lengths of the ladder and takes its own.
  EXPECT_EQ(CCipherData::GenerateKey(verify.provider(), key, CALG_AES_256, 0), 0);
  // The return value 0 means a key of the algorithm's own length and is not kNoKey, so the real
  // size has to be asked of the key. With 128 stated in the flags, the next call returns 128.
  EXPECT_EQ(key->bits(), 256);
  EXPECT_EQ(CCipherData::GenerateKey(verify.provider(), key, CALG_AES_128, 128u << 16), 128);
  EXPECT_EQ(CCipherData::GenerateKey(verify.provider(), key, 0, 0), CCipherData::kNoKey);

  // A temporary container lives as long as its context.
  std::string container;
  {
    CCryptContext temporary;
    CCipherData::AcquireContext(temporary, CCipherData::kTemporaryContainer);
    ASSERT_TRUE(temporary.provider());
    // The name is copied out because it is needed once more after the context has gone.
    container = temporary.container();
    EXPECT_EQ(container.size(), 38u);
    // Declared after the context, this reference is released before the context is destroyed at
    // the end of the block.
    std::shared_ptr<KeyContainer> keys;
    EXPECT_EQ(KeyContainerStore::Instance().Open(container, false, false, &keys), S_OK);
  }
  std::shared_ptr<KeyContainer> keys;
  // The same call that succeeded inside the block now finds no container, so the context took it
  // along.
  EXPECT_EQ(KeyContainerStore::Instance().Open(container, false, false, &keys), NTE_BAD_KEYSET);
}

TEST(CipherData, SignatureAlgorithmsNameTheirHash) {
  // In PKCS #1, the identifier ending in 1.1.12 is RSA with SHA-384, and the one ending in 1.1.1
  // is RSA alone, naming no hash. Both give 0, as do an unknown identifier and an empty one.
  const struct {
    const char* oid;
    ALG_ID expected;
  } kCases[] = {
      {"1.2.840.113549.1.1.11", CALG_SHA_256}, {"1.2.840.113549.1.1.5", CALG_SHA1},
      {"1.2.840.113549.1.1.4", CALG_MD5},      {"1.3.14.3.2.29", CALG_SHA1},
      {"1.2.840.113549.1.1.12", 0},            {"1.2.840.113549.1.1.1", 0},
      {"1.2.3.4", 0},                          {"", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(CCipherData::AlgIdFromOid(c.oid), c.expected) << c.oid;
}

}  // namespace
}  // namespace kelo::crypto
