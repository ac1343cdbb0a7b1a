// The installation's secret: made once from the random source beside the
// machine's registry part and closed to others, different on every
// installation, the pair of sealed blocks and the root of its pass phrases;
// and a block sealed under the pair all builds once shared, by a sealer of
// its own in Python, that opens once more and is sealed anew.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "platform/crypto/certificate/cipher_data.h"
#include "platform/crypto/certificate/kelo_seal_decrypt.h"
#include "platform/crypto/certificate/kelo_seal_encrypt.h"
#include "platform/crypto/installation_keys.h"
#include "platform/crypto/tests/crypto_test_support.h"

namespace kelo::crypto {
namespace {

namespace fs = std::filesystem;
using test::Quote;
using test::RunCommand;

constexpr char kDocument[] = "<KeloStorage Class=\"{12019620-B4D2-4D12-9062-C0F0EE90EC34}\" Name=\"Company\">"
                             "<KeloProperty Id=\"4\">Cabinet Dentaire du Lac</KeloProperty></KeloStorage>";
const std::string kSealer = KELO_SOURCE_DIR "/platform/crypto/tests/seal_block.py";

// An installation of the test's own for as long as it lives.
class OtherInstallation {
 public:
  OtherInstallation() : setting_("KELO_REGISTRY_DIR", folder_.path()) {}
  fs::path folder() const { return folder_.path(); }

 private:
  test::TempFolder folder_;
  test::ScopedEnvironment setting_;
};

std::string Hex(const std::array<BYTE, 16>& bytes) { return test::Hex(bytes); }

// The Python sealer on the file under the pair: "seal" or "unseal".
test::CommandResult Python(const char* action, const SealKeyPair& pair, const std::string& in,
                           const std::string& out) {
  return RunCommand("/usr/bin/python3 " + Quote(kSealer) + " " + action + " " + Hex(pair.key) + " " +
                    Hex(pair.chaining) + " " + Quote(in) + " " + Quote(out));
}

TEST(InstallationKeys, TheSecretIsMadeOnceBesideTheMachineHiveAndClosedToOthers) {
  OtherInstallation installation;
  const fs::path file = installation.folder() / "seal.key";
  ASSERT_EQ(InstallationSealKeyPath(), file);
  EXPECT_FALSE(InstallationSealKey(false)) << "reading alone makes nothing";
  EXPECT_FALSE(fs::exists(file));

  const std::optional<SealKeyPair> made = InstallationSealKey();
  ASSERT_TRUE(made);
  EXPECT_EQ(fs::file_size(file), 32u);
  EXPECT_EQ(test::FileMode(file.string()), 0600u);
  EXPECT_NE(Hex(made->key), Hex(FormerSealKey().key));
  const std::optional<SealKeyPair> again = InstallationSealKey();
  ASSERT_TRUE(again);
  EXPECT_EQ(Hex(again->key) + Hex(again->chaining), Hex(made->key) + Hex(made->chaining));

  // A secret others may read is no secret: nothing seals under it, and
  // nothing takes its place.
  fs::permissions(file, fs::perms(0644), fs::perm_options::replace);
  EXPECT_FALSE(InstallationSealKey());
  CKeloSealEncrypt seal;
  EXPECT_EQ(seal.Encrypt(test::Bytes(kDocument)), kSealNoInput);
  EXPECT_TRUE(InstallationPassPhrase("issuer").empty());
  EXPECT_EQ(test::FileMode(file.string()), 0644u);
  fs::permissions(file, fs::perms(0640), fs::perm_options::replace);
  EXPECT_TRUE(InstallationSealKey()) << "the group of the accounts that run the system may read it";
}

TEST(InstallationKeys, EveryInstallationHasItsOwnPairAndPassPhrases) {
  std::string first_pair, first_phrase;
  std::vector<BYTE> sealed;
  {
    OtherInstallation one;
    const std::optional<SealKeyPair> pair = InstallationSealKey();
    ASSERT_TRUE(pair);
    first_pair = Hex(pair->key) + Hex(pair->chaining);
    first_phrase = InstallationPassPhrase("issuer");
    EXPECT_EQ(first_phrase.size(), 64u);
    EXPECT_EQ(InstallationPassPhrase("issuer"), first_phrase);
    EXPECT_NE(InstallationPassPhrase("something else"), first_phrase);
    EXPECT_EQ(first_phrase.find(test::Hex(std::vector<BYTE>(pair->key.begin(), pair->key.end()))), std::string::npos);
    CKeloSealEncrypt seal;
    ASSERT_EQ(seal.Encrypt(test::Bytes(kDocument)), kSealSuccess);
    sealed = *seal.GetOutput();
  }
  OtherInstallation two;
  const std::optional<SealKeyPair> pair = InstallationSealKey();
  ASSERT_TRUE(pair);
  EXPECT_NE(Hex(pair->key) + Hex(pair->chaining), first_pair);
  EXPECT_NE(InstallationPassPhrase("issuer"), first_phrase);
  CKeloSealDecrypt open;
  EXPECT_NE(open.Decrypt(sealed), kSealSuccess) << "a block opens only where it was sealed";
}

TEST(InstallationKeys, BlocksSealedHereOpenWithAnIndependentSealerOnTheInstallationsPair) {
  test::TempFolder folder;
  CKeloSealEncrypt seal;
  std::string document(kDocument);
  document.append(600, 'x');  // three packets
  ASSERT_EQ(seal.Encrypt(test::Bytes(document)), kSealSuccess);
  test::WriteBytes(folder.File("sealed"), *seal.GetOutput());
  const std::optional<SealKeyPair> pair = InstallationSealKey(false);
  ASSERT_TRUE(pair);
  const test::CommandResult opened = Python("unseal", *pair, folder.File("sealed"), folder.File("plain"));
  ASSERT_EQ(opened.status, 0) << opened.output;
  const std::vector<BYTE> plain = test::ReadBytes(folder.File("plain"));
  EXPECT_EQ(std::string(plain.begin(), plain.end()), document);
  EXPECT_EQ(Python("unseal", FormerSealKey(), folder.File("sealed"), folder.File("former")).status, 1);
}

// A document a profile kept sealed under the pair all builds shared opens
// once more; its file is then sealed anew under the installation's pair,
// keeps its mode, and no longer opens under the former one.
TEST(InstallationKeys, ADocumentSealedUnderTheFormerSharedPairIsReadOnceAndSealedAnew) {
  test::TempFolder folder;
  const std::string plain = folder.File("plain.xml"), file = folder.File("config.vdb");
  test::WriteBytes(plain, test::Bytes(kDocument));
  const test::CommandResult sealed = Python("seal", FormerSealKey(), plain, file);
  ASSERT_EQ(sealed.status, 0) << sealed.output;
  fs::permissions(file, fs::perms(0640), fs::perm_options::replace);
  const std::vector<BYTE> before = test::ReadBytes(file);

  std::shared_ptr<CCipherData> document = CCipherData::LoadFromFile(file, true);
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->WasSealedUnderFormerKey());
  EXPECT_EQ(std::string(document->GetData(), document->GetData() + document->GetSize()), kDocument);

  const std::vector<BYTE> after = test::ReadBytes(file);
  EXPECT_NE(after, before);
  EXPECT_EQ(test::FileMode(file), 0640u);
  const std::optional<SealKeyPair> pair = InstallationSealKey(false);
  ASSERT_TRUE(pair);
  CKeloSealDecrypt own_only(*pair);
  ASSERT_EQ(own_only.Decrypt(after), kSealSuccess);
  EXPECT_EQ(std::string(own_only.GetOutput()->begin(), own_only.GetOutput()->end()), kDocument);
  EXPECT_EQ(Python("unseal", FormerSealKey(), file, folder.File("former")).status, 1);

  // Read again, it is an ordinary sealed document of this installation.
  std::shared_ptr<CCipherData> again = CCipherData::LoadFromFile(file, true);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->WasSealedUnderFormerKey());
  EXPECT_EQ(test::ReadBytes(file), after);
}

std::vector<BYTE> SealHere(const std::string& text) {
  CKeloSealEncrypt seal;
  if (seal.Encrypt(test::Bytes(text)) != kSealSuccess) return {};
  return *seal.GetOutput();
}

std::string OpenHere(const std::vector<BYTE>& sealed) {
  CKeloSealDecrypt open;
  if (open.Decrypt(sealed) != kSealSuccess) return "(refused)";
  return std::string(open.GetOutput()->begin(), open.GetOutput()->end());
}

// Two workstations of one site and one of another: the second takes over
// the first one's pair by copying its key file, as the README tells, and
// from then on both seal and open each other's blocks; its own earlier
// blocks and pass phrases still hold; the third site opens neither.
TEST(InstallationKeys, TheWorkstationsOfASiteSealUnderTheFirstOnesPair) {
  test::TempFolder first, second, third, plain_folder;
  const auto at = [](const test::TempFolder& folder) {
    return std::make_unique<test::ScopedEnvironment>("KELO_REGISTRY_DIR", folder.path());
  };
  std::vector<BYTE> earlier_at_second;
  std::string second_phrase;
  {
    auto here = at(second);
    earlier_at_second = SealHere("before the site");
    second_phrase = InstallationPassPhrase("issuer");
  }
  std::vector<BYTE> from_first;
  {
    auto here = at(first);
    from_first = SealHere("from the first");
  }
  fs::copy_file(first.File("seal.key"), second.File("site-seal.key"));
  fs::permissions(second.File("site-seal.key"), fs::perms(0600), fs::perm_options::replace);
  const std::string plain = plain_folder.File("plain");
  test::WriteBytes(plain, test::Bytes("shared before"));
  ASSERT_EQ(Python("seal", FormerSealKey(), plain, plain_folder.File("former")).status, 0);
  const std::vector<BYTE> former = test::ReadBytes(plain_folder.File("former"));

  std::vector<BYTE> from_second;
  {
    auto here = at(second);
    ASSERT_TRUE(HasSiteSealKey());
    EXPECT_EQ(OpenHere(from_first), "from the first");
    EXPECT_EQ(OpenHere(earlier_at_second), "before the site");
    EXPECT_EQ(OpenHere(former), "shared before");
    EXPECT_EQ(InstallationPassPhrase("issuer"), second_phrase) << "the installation's own secret is kept";
    from_second = SealHere("from the second");
  }
  {
    auto here = at(first);
    EXPECT_EQ(OpenHere(from_second), "from the second");
    EXPECT_EQ(OpenHere(earlier_at_second), "(refused)");
    EXPECT_EQ(OpenHere(former), "shared before");
  }
  {
    auto here = at(third);
    EXPECT_EQ(OpenHere(from_first), "(refused)");
    EXPECT_EQ(OpenHere(from_second), "(refused)");
    EXPECT_EQ(OpenHere(former), "shared before");
  }
  // A site key others may read is refused, and nothing is sealed under the
  // workstation's own pair in its place.
  fs::permissions(second.File("site-seal.key"), fs::perms(0644), fs::perm_options::replace);
  auto here = at(second);
  EXPECT_TRUE(SealHere("anything").empty());
  EXPECT_EQ(OpenHere(earlier_at_second), "before the site");
}

}  // namespace
}  // namespace kelo::crypto
