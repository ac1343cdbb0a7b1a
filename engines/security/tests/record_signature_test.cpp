// Record signatures on real record files: signed by a user's session,
// validated against the company's certificate, and every kind of tampering
// caught; the signature verifies with openssl.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "engines/security/record_signature.h"
#include "engines/security/storage_digest.h"
#include "engines/security/testing/record_tree_dump.h"
#include "engines/security/tests/security_test_fixture.h"
#include "store/kelo_store_file.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_signatory.h"
#include "store/kelo_store_signature.h"

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreKey;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreSignatory;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

namespace kelo::security::test {

using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::storage::spdTitle;
using kelo::storage::spfVolatile;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace {

class RecordFile : public kelo::store::CKeloStoreFile {
 public:
  bool InitNewFile() override { return storage_.SetClass(CKeloStoreRecord::GetClassId()); }
};

void WriteStream(const CKeloStorage& storage, const char* name, const std::string& bytes) {
  CKeloStream stream = storage.GetStream(name, sofNone);
  if (!stream.IsValid()) stream = storage.CreateStream(name, sofNone);
  ASSERT_TRUE(stream.IsValid());
  stream.SetSize(0);
  ASSERT_TRUE(stream.SeekToBegin());
  ASSERT_TRUE(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size())));
}

void WriteFile(const fs::path& path, std::span<const BYTE> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class RecordSignatureTest : public SecurityEngineTest {
 protected:
  void SetUp() override {
    SecurityEngineTest::SetUp();
    record_path_ = folder_.path() / "record.vdr";
    ASSERT_TRUE(record_.Open(record_path_.c_str(), smfSingleWriter, true));
    const CKeloStorage root = record_.GetStorage();
    ASSERT_TRUE(root.CreateProperty(3, sofNone).SetValueString("Cycle 4711", false, true));
    ASSERT_TRUE(root.CreateProperty(4, sofNone).SetValueULong(134, false, true));
    ASSERT_TRUE(root.CreateProperty(5, sofNone).SetValueULong(134, false, true));
    CKeloStorage device = root.CreateStorage("Device", sofNone);
    ASSERT_TRUE(device.IsValid());
    ASSERT_TRUE(device.CreateProperty(3, sofNone).SetValueString("Autoclave B", false, true));
    WriteStream(device, "Samples", std::string(3000, '\x11') + "end");
    WriteStream(device, "TimeLine", "0123456789");
    ASSERT_TRUE(root.Commit());
  }
  void TearDown() override {
    record_.Attach(CKeloStorage());
    SecurityEngineTest::TearDown();
  }

  CComPtr<ISecuritySession2> UserSession() {
    host_->answers = {kUserPassword};
    return Session(company_, user_);
  }
  HRESULT ValidateRecord() {
    CComVariant result, hint;
    const HRESULT hr = engine_->Validate(record_.GetStorage().GetDispatch(), CComVariant(company_.GetDispatch()),
                                         &result, &hint);
    EXPECT_EQ(result.vt, VT_UI4);
    return hr;
  }
  HRESULT SignRecordWith(ISecuritySession* session) {
    CComVariant unused;
    return session->Sign(CComVariant(record_.GetStorage().GetDispatch()), &unused);
  }

  fs::path record_path_;
  RecordFile record_;
};

TEST_F(RecordSignatureTest, ASignedRecordValidatesWithTheNewestDigest) {
  CComPtr<ISecuritySession2> session = UserSession();
  ASSERT_TRUE(session);
  EXPECT_EQ(ValidateRecord(), E_FAIL);  // no signatory yet
  ASSERT_EQ(SignRecordWith(session), S_OK);
  EXPECT_EQ(ValidateRecord(), S_OK);
  const SignatureCheck check = CheckRecordSignature(record_.GetStorage(), Keys().company, TestIssuers());
  EXPECT_TRUE(check.valid);
  EXPECT_EQ(check.version, kNewestDigestVersion);
  // Without the company nothing is trusted.
  CComVariant result, hint;
  EXPECT_EQ(engine_->Validate(record_.GetStorage().GetDispatch(), CComVariant(), &result, &hint), E_FAIL);
}

TEST_F(RecordSignatureTest, EveryChangeAfterSigningIsCaught) {
  CComPtr<ISecuritySession2> session = UserSession();
  ASSERT_TRUE(session);
  const struct {
    const char* what;
    std::function<void(const CKeloStorage&)> change;
  } changes[] = {
      {"a changed value", [](const CKeloStorage& root) { root.GetProperty(4, sofNoCreate).SetValueULong(121, false, true); }},
      {"swapped properties",
       [](const CKeloStorage& root) {
         root.GetProperty(3, sofNoCreate).SetValueULong(134, false, true);
         root.GetProperty(4, sofNoCreate).SetValueString("Cycle 4711", false, true);
       }},
      {"swapped stream contents",
       [](const CKeloStorage& root) {
         const CKeloStorage device = root.GetStorage("Device", sofNone);
         WriteStream(device, "Samples", "0123456789");
         WriteStream(device, "TimeLine", std::string(3000, '\x11') + "end");
       }},
      {"a new child", [](const CKeloStorage& root) { root.CreateStorage("Extra", sofNone).CreateProperty(3, sofNone).SetValueULong(1, false, true); }},
      // The oldest digest leaves ids out and would not see this; a
      // signature made over the newest one is not checked against it.
      {"a value moved to another id",
       [](const CKeloStorage& root) {
         root.RemoveProperty(5);
         root.CreateProperty(6, sofNone).SetValueULong(134, false, true);
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(SignRecordWith(session), S_OK);
    ASSERT_EQ(ValidateRecord(), S_OK);
    const std::vector<BYTE> before = StorageDigest(record_.GetStorage(), &Keys().user, 3);
    c.change(record_.GetStorage());
    EXPECT_NE(StorageDigest(record_.GetStorage(), &Keys().user, 3), before);
    EXPECT_EQ(ValidateRecord(), E_FAIL);
  }
}

TEST_F(RecordSignatureTest, AForeignReSignatureFails) {
  CComPtr<ISecuritySession2> session = UserSession();
  ASSERT_TRUE(session);
  ASSERT_EQ(SignRecordWith(session), S_OK);
  record_.GetStorage().GetProperty(4, sofNoCreate).SetValueULong(121, false, true);
  CCertificate stranger;
  ASSERT_TRUE(stranger.Create("CN=\"Doe John\"", 0, nullptr, false));
  ASSERT_TRUE(SignRecord(record_.GetStorage(), stranger));
  EXPECT_EQ(ValidateRecord(), E_FAIL);
  EXPECT_FALSE(CheckRecordSignature(record_.GetStorage(), Keys().company, TestIssuers()).valid);
}

TEST_F(RecordSignatureTest, ACompanyNoTrustedIssuerMadeTrustsNoSignature) {
  CComPtr<ISecuritySession2> session = UserSession();
  ASSERT_TRUE(session);
  ASSERT_EQ(SignRecordWith(session), S_OK);
  ASSERT_EQ(ValidateRecord(), S_OK);
  // The whole chain made by someone else: a company of its own with a
  // user under it, the record changed and signed again.
  CCertificate company, user;
  ASSERT_TRUE(company.Create("O=Cabinet Test", 0, nullptr, true));
  ASSERT_TRUE(user.Create("CN=\"Doe John\"", 0, &company, false));
  record_.GetStorage().GetProperty(4, sofNoCreate).SetValueULong(121, false, true);
  ASSERT_TRUE(SignRecord(record_.GetStorage(), user));
  CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreCompany(company_).GetStrongRoom(false, false);
  ASSERT_TRUE(CStrongRoomKeys::StoreCertificate(room.Get(), company));
  EXPECT_EQ(ValidateRecord(), E_FAIL);
  EXPECT_FALSE(CheckRecordSignature(record_.GetStorage(), company, TestIssuers()).valid);
}

TEST_F(RecordSignatureTest, AnOlderDigestValidatesAndTellsItsVersion) {
  // A record signed under version 1 by the user's key, as older records are.
  const std::vector<BYTE> digest = StorageDigest(record_.GetStorage(), &Keys().user, 1);
  ASSERT_FALSE(digest.empty());
  ASSERT_TRUE(SignRecord(record_.GetStorage(), Keys().user));
  CManagedObjectPtr<CKeloStoreSignatory> signatory = CKeloStoreRecord(record_.GetStorage()).GetSignatory(false, false);
  ASSERT_TRUE(signatory);
  const std::vector<BYTE> old_signature = Keys().user.Sign(Keys().user.ComputeHash(digest));
  CKeloStorage signature = signatory->GetSignature(false, false)->GetStorage();
  WriteStream(signature, "Signature", std::string(old_signature.begin(), old_signature.end()));
  const SignatureCheck check = CheckRecordSignature(record_.GetStorage(), Keys().company, TestIssuers());
  EXPECT_TRUE(check.valid);
  EXPECT_EQ(check.version, 1);
  // Versions 1 and 2 leave the ids out, version 3 does not.
  EXPECT_NE(StorageDigest(record_.GetStorage(), &Keys().user, 2), StorageDigest(record_.GetStorage(), &Keys().user, 3));
  // A change under the old signature is caught all the same.
  record_.GetStorage().GetProperty(5, sofNoCreate).SetValueULong(1, false, true);
  EXPECT_FALSE(CheckRecordSignature(record_.GetStorage(), Keys().company, TestIssuers()).valid);
}

// The digests of the fixture under each version, as the program computed
// them before version 4 came and as the rules in storage_digest.h give them
// by hand (SHA-1 or SHA-256 over the words, texts and stream bytes in
// order): records signed under versions 1 to 3 hold these, so any change to
// them breaks every such signature. Below 4 GiB a stream enters version 4
// as it enters 3.
TEST_F(RecordSignatureTest, EachDigestVersionKeepsItsValueForAStoredRecord) {
  const struct {
    int version;
    const char* digest;
  } goldens[] = {
      {1, "20801966f4387eaf2aad294c90f728211eff6f3b"},
      {2, "3dec5cf2a341d0942a6b8df6181758bcf4c6e2e5592ab3e865b54e7be5fad150"},
      {3, "24cd89050e69c55750e511434afe5c29dfaae41a981f63b84f050310e01aa639"},
      {4, "24cd89050e69c55750e511434afe5c29dfaae41a981f63b84f050310e01aa639"},
  };
  for (const auto& golden : goldens) {
    SCOPED_TRACE(golden.version);
    const std::vector<BYTE> digest = StorageDigest(record_.GetStorage(), &Keys().user, golden.version);
    EXPECT_EQ(fixtures::HexBytes(digest.data(), digest.size()), golden.digest);
  }
}

// Where versions 3 and 4 part: only at a size of 4 GiB or more, which the
// dispatch interface answers by its low 32 bits alone.
TEST(DigestedStreamSizeTest, OnlyASizeOfFourGibibytesOrMoreDiffersBetweenVersions) {
  constexpr ULONGLONG kFourGibibytes = 1ull << 32;
  const struct {
    ULONG low;
    std::optional<ULONGLONG> stated;
    std::optional<ULONGLONG> version3, version4;
  } cases[] = {
      {0, 0, 0, 0},
      {3010, 3010, 3010, 3010},
      {0xFFFFFFFFu, 0xFFFFFFFFull, 0xFFFFFFFFull, 0xFFFFFFFFull},
      {0, kFourGibibytes, 0, kFourGibibytes},
      {4, kFourGibibytes + 4, 4, kFourGibibytes + 4},
      {7, 5 * kFourGibibytes + 7, 7, 5 * kFourGibibytes + 7},
      // A stream without a native interface is known only by its low bits.
      {4, std::nullopt, 4, 4},
      // Sizes that disagree: version 4 fails rather than guess.
      {5, kFourGibibytes + 4, 5, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stated ? *c.stated : c.low);
    EXPECT_EQ(DigestedStreamSize(c.low, c.stated, 3), c.version3);
    EXPECT_EQ(DigestedStreamSize(c.low, c.stated, 4), c.version4);
    for (int version : {1, 2}) EXPECT_EQ(DigestedStreamSize(c.low, c.stated, version), c.version3);
  }
}

// A stream of 4 GiB and more: version 4 hashes it to its end, so a change
// past 4 GiB breaks a new signature; version 3 keeps the short reading that
// records were signed under.
TEST_F(RecordSignatureTest, TheNewestDigestHashesAStreamPastFourGibibytes) {
  const CKeloStorage root = record_.GetStorage();
  const CKeloStream stream = root.GetStorage("Device", sofNone).CreateStream("Film", sofNone);
  ASSERT_TRUE(stream.IsValid());
  const CComPtr<IStream> native = stream.GetNativeStream();
  ASSERT_TRUE(native);
  constexpr ULONGLONG kFourGibibytes = 1ull << 32;
  ULARGE_INTEGER size{};
  size.QuadPart = kFourGibibytes + 4;
  ASSERT_EQ(native->SetSize(size), S_OK);
  auto write_tail = [&native](const char* tail) {
    LARGE_INTEGER at{};
    at.QuadPart = kFourGibibytes;
    ULONG written = 0;
    return SUCCEEDED(native->Seek(at, STREAM_SEEK_SET, nullptr)) && SUCCEEDED(native->Write(tail, 4, &written)) &&
           written == 4;
  };
  ASSERT_TRUE(write_tail("tail"));
  const std::vector<BYTE> short_digest = StorageDigest(root, &Keys().user, 3);
  // Each digest of the whole stream reads 4 GiB: one to sign, one to check.
  ASSERT_TRUE(SignRecord(root, Keys().user));
  ASSERT_TRUE(write_tail("TAIL"));
  EXPECT_EQ(StorageDigest(root, &Keys().user, 3), short_digest);
  EXPECT_FALSE(CheckRecordSignature(root, Keys().company, TestIssuers()).valid);
}

TEST_F(RecordSignatureTest, TheSignatureVerifiesWithOpenssl) {
  CComPtr<ISecuritySession2> session = UserSession();
  ASSERT_TRUE(session);
  ASSERT_EQ(SignRecordWith(session), S_OK);
  const std::optional<CCertificate> signer = ReadSignatoryCertificate(record_.GetStorage());
  ASSERT_TRUE(signer);
  ASSERT_EQ(signer->GetHashAlgorithm(), kelo::crypto::CALG_SHA_256);
  const std::vector<BYTE> signature = fixtures::RecordSignatureBytes(record_.GetStorage());
  ASSERT_FALSE(signature.empty());
  const fs::path dir = folder_.path();
  WriteFile(dir / "signer.der", signer->GetCertContext()->encoded());
  WriteFile(dir / "signature.bin", signature);
  WriteFile(dir / "digest.bin", StorageDigest(record_.GetStorage(), &*signer, 3));
  const std::string d = dir.string();
  const std::string command = "openssl x509 -inform DER -in '" + d + "/signer.der' -pubkey -noout > '" + d +
                              "/signer.pem' && openssl dgst -sha256 -verify '" + d + "/signer.pem' -signature '" + d +
                              "/signature.bin' '" + d + "/digest.bin' > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(RecordSignatureTest, ADigestComputedFromADumpOfTheTreeAgrees) {
  const CKeloStorage root = record_.GetStorage();
  // What the rules leave out and what they order: a volatile value, a
  // title, children created out of name order, an empty value, a signatory.
  ASSERT_TRUE(root.CreateProperty(9, sofNone).SetValueString("sp\xE9" "cial", false, true));
  CKeloProperty volatile_value = root.CreateProperty(7, sofNone);
  ASSERT_TRUE(volatile_value.SetValueULong(77, false, true));
  ASSERT_TRUE(volatile_value.SetFlags(volatile_value.GetFlags() | spfVolatile));
  ASSERT_TRUE(root.GetProperty(3, sofNoCreate).SetDisplay(root.GetProperty(3, sofNoCreate).GetDisplay() | 1));
  // Two more shown as title, one of them volatile: only the last of those
  // that count is left out as the title.
  ASSERT_TRUE(root.GetProperty(9, sofNoCreate).SetDisplay(root.GetProperty(9, sofNoCreate).GetDisplay() | 1));
  ASSERT_TRUE(volatile_value.SetDisplay(volatile_value.GetDisplay() | 1));
  ASSERT_TRUE(root.CreateProperty(8, sofNone).SetValueString("", false, true));
  ASSERT_TRUE(root.CreateStorage("Zeta", sofNone).CreateProperty(4, sofNone).SetValueULong(4, false, true));
  ASSERT_TRUE(root.CreateStorage("Alpha", sofNone).CreateProperty(5, sofNone).SetValueULong(5, false, true));
  // Streams read in more than one piece, one of a piece's exact size and a
  // short one after them; each written last, so its position is at its end.
  const CKeloStorage samples = root.CreateStorage("Samples", sofNone);
  for (const auto& [name, size] : {std::pair{"Long", 2 * 65536 + 17}, std::pair{"Piece", 65536}, std::pair{"Short", 3}}) {
    std::string bytes(static_cast<size_t>(size), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + bytes.size()) % 251);
    WriteStream(samples, name, bytes);
  }
  ASSERT_TRUE(SignRecord(root, Keys().user));

  const fs::path dir = folder_.path();
  std::ofstream(dir / "tree.json") << fixtures::DumpTree(root);
  const std::string d = dir.string();
  const std::string command = "/usr/bin/python3 '" + std::string(fixtures::RecordDigestScript()) + "' '" + d +
                              "/tree.json' > '" + d + "/digest.txt'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string recomputed;
  std::ifstream(dir / "digest.txt") >> recomputed;
  const std::vector<BYTE> digest = StorageDigest(root, &Keys().user, 3);
  EXPECT_EQ(recomputed, fixtures::HexBytes(digest.data(), digest.size()));
}

// A list of texts is held as pointers to them: such a value adds nothing
// to the digest, so the digest is the same at every read and the same as
// without it.
TEST_F(RecordSignatureTest, AListOfTextsLeavesTheDigestAsItIs) {
  const CKeloStorage root = record_.GetStorage();
  const std::vector<BYTE> without = StorageDigest(root, &Keys().user, kNewestDigestVersion);
  SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 0, 2);
  ASSERT_NE(texts, nullptr);
  for (LONG index : {0L, 1L}) {
    BSTR text = SysAllocString(index == 0 ? u"Wrapped" : u"Unwrapped");
    ASSERT_EQ(SafeArrayPutElement(texts, &index, text), S_OK);
    SysFreeString(text);
  }
  CComVariant list;
  list.vt = VT_ARRAY | VT_BSTR;
  list.parray = texts;
  ASSERT_TRUE(root.CreateProperty(12, sofNone).SetValue(list, false, true));
  ASSERT_FALSE(without.empty());
  EXPECT_EQ(StorageDigest(root, &Keys().user, kNewestDigestVersion), without);
  EXPECT_EQ(StorageDigest(root, &Keys().user, kNewestDigestVersion), without);
}

TEST_F(RecordSignatureTest, EveryDigestStaysTheSameOnceTheRecordIsOpenedAgain) {
  // In memory, the properties answer through the objects handed out and the
  // streams from changed pages; opened again, from the file's sets and
  // sectors.
  std::vector<std::vector<BYTE>> before;
  {
    const CKeloStorage root = record_.GetStorage();
    ASSERT_TRUE(root.GetProperty(3, sofNoCreate).SetDisplay(spdTitle));
    CKeloProperty kept_out = root.CreateProperty(9, sofNone);
    ASSERT_TRUE(kept_out.SetValueULong(9, false, true));
    ASSERT_TRUE(kept_out.SetFlags(spfVolatile));
    std::string long_bytes(5 * 4096 + 100, '\0');
    for (size_t i = 0; i < long_bytes.size(); ++i) long_bytes[i] = static_cast<char>((i * 13) % 251);
    WriteStream(root.GetStorage("Device", sofNone), "Long", long_bytes);
    for (int version = 1; version <= kNewestDigestVersion; ++version)
      before.push_back(StorageDigest(root, &Keys().user, version));
    ASSERT_TRUE(root.Commit());
  }
  record_.Attach(CKeloStorage());

  const CKeloStorage again = CKeloStorage::OpenFile(record_path_.c_str(), smfMultiReader);
  ASSERT_TRUE(again.IsValid());
  for (int version = 1; version <= kNewestDigestVersion; ++version) {
    SCOPED_TRACE(version);
    ASSERT_FALSE(before[version - 1].empty());
    EXPECT_EQ(StorageDigest(again, &Keys().user, version), before[version - 1]);
  }
}

TEST_F(RecordSignatureTest, AStoredKeyOpensWithOpensslPkcs8UnderItsPasswordOnly) {
  CKeloStoreUser user(user_);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(false, false);
  const std::optional<std::vector<BYTE>> blob = CStrongRoomKeys::ReadKeyBlob(room.Get());
  ASSERT_TRUE(blob);
  CManagedObjectPtr<CKeloStoreKey> key = room->GetKey(false, false);
  EXPECT_EQ(key->GetStorage().GetProperty(5, sofNoCreate).GetValueULong(), 2u);  // PKCS #8
  const fs::path dir = folder_.path();
  WriteFile(dir / "key.der", *blob);
  const std::string d = dir.string();
  const auto open_with = [&](const char* password) {
    const std::string command = "openssl pkcs8 -inform DER -in '" + d + "/key.der' -passin pass:" + password +
                                " -out '" + d + "/key.pem' 2> /dev/null";
    return std::system(command.c_str());
  };
  EXPECT_EQ(open_with(kUserPassword), 0);
  EXPECT_NE(open_with("wrong"), 0);
}

TEST_F(RecordSignatureTest, PackAndVerifyRoundTripAndCatchAChange) {
  const CKeloStorage root = record_.GetStorage();
  WriteStream(root, "Data", std::string(5000, 'x'));
  WriteStream(root, "Packed", std::string(64, '\xEE'));  // longer than a digest
  CKeloStream data = root.GetStream("Data", sofNone);
  CKeloStream packed = root.GetStream("Packed", sofNone);
  ASSERT_EQ(engine_->Pack(static_cast<IDispatch*>(data.GetInterface()), static_cast<IDispatch*>(packed.GetInterface()), nullptr), S_OK);
  EXPECT_EQ(packed.GetSize(), 20u);
  EXPECT_EQ(engine_->Verify(static_cast<IDispatch*>(data.GetInterface()), static_cast<IDispatch*>(packed.GetInterface()), nullptr), S_OK);
  WriteStream(root, "Data", std::string(4999, 'x') + "y");
  EXPECT_EQ(engine_->Verify(static_cast<IDispatch*>(data.GetInterface()), static_cast<IDispatch*>(packed.GetInterface()), nullptr), E_FAIL);
  EXPECT_EQ(engine_->Verify(static_cast<IDispatch*>(data.GetInterface()), nullptr, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace kelo::security::test
