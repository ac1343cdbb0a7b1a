// The check of a received installation package against the product data of
// the build's user engine on a profile of the test's own: only a SHA-256
// match against a non-empty expected digest accepts a package; an MD5
// match, an empty path, a file that cannot be read as a package and the
// digest of nothing refuse it with the refusal in the log; without product
// data it is refused with no refusal text. The package is never run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/installation_package_check.h"
#include "frame/configurators/tests/log_channel.h"
#include "frame/configurators/tests/product_data_fixture.h"

namespace kelo::configurators {
namespace {

namespace fs = std::filesystem;
using kelo::crypto::ALG_ID;
using kelo::crypto::CALG_MD5;
using kelo::crypto::CALG_SHA_256;
using kelo::crypto::CCipherData;
using test::Lines;

// The SHA-256 digest of no bytes, which an empty or unreadable file would
// give if its reading were trusted.
constexpr char kDigestOfNothing[] = "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855";
constexpr char kOtherDigest[] = "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF";

enum class File { kPackage, kMissing, kFolder, kEmptyFile, kNoPath };
enum class Digest { kEmpty, kOfPackage, kOfNothing, kOther };

struct PackageCase {
  const char* name;
  File file;
  bool product;  // whether the user file holds product data
  Digest sha256;
  Digest md5;
  bool accepted;
  bool refusal_logged;
};

void PrintTo(const PackageCase& c, std::ostream* out) { *out << c.name; }

class PackageCheck : public ::testing::TestWithParam<PackageCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(fixture_.Start()); }

  CString PathOf(File file) const {
    switch (file) {
      case File::kPackage: return fixture_.WritePackage().c_str();
      case File::kMissing: return (fixture_.Root() / "absent.msi").c_str();
      case File::kFolder: {
        const fs::path folder = fixture_.Root() / "folder.msi";
        fs::create_directory(folder);
        return folder.c_str();
      }
      case File::kEmptyFile: {
        const fs::path empty = fixture_.Root() / "empty.msi";
        std::ofstream(empty, std::ios::binary).flush();
        return empty.c_str();
      }
      case File::kNoPath: return CString();
    }
    return CString();
  }

  static std::string DigestText(Digest digest, ALG_ID algorithm, const std::string& package) {
    switch (digest) {
      case Digest::kEmpty: return {};
      case Digest::kOfPackage: return CCipherData::HashFile(package, algorithm);
      case Digest::kOfNothing: return kDigestOfNothing;
      case Digest::kOther: return kOtherDigest;
    }
    return {};
  }

  void WriteProduct(const PackageCase& c) {
    const std::string package = fixture_.WritePackage().string();
    ASSERT_FALSE(CCipherData::HashFile(package, CALG_SHA_256).empty());
    ASSERT_TRUE(fixture_.WriteProduct(DigestText(c.sha256, CALG_SHA_256, package),
                                      DigestText(c.md5, CALG_MD5, package)));
  }

  static std::string ExpectedLog(bool refusal_logged) {
    return refusal_logged ? Lines({kTextPackageCheckBegins, kTextPackageRefused, kTextPackageCheckEnds})
                          : Lines({kTextPackageCheckBegins, kTextPackageCheckEnds});
  }

  test::ProductDataFixture fixture_;
};

TEST_P(PackageCheck, OnlyASha256MatchAgainstTheProductDataAccepts) {
  const PackageCase& c = GetParam();
  if (c.product) WriteProduct(c);
  ASSERT_EQ(static_cast<bool>(kelo::app::CEngineUser(fixture_.Engines()).GetProductObject()), c.product);

  const CString path = PathOf(c.file);
  EXPECT_EQ(CInstallationPackageCheck(fixture_.Engines(), fixture_.Notifier()).Verify(path), c.accepted);
  EXPECT_EQ(fixture_.Log(), ExpectedLog(c.refusal_logged));
  EXPECT_FALSE(fs::exists(fixture_.Mark())) << "the package must never be run";
}

const PackageCase kPackageCases[] = {
    {"sha256_match", File::kPackage, true, Digest::kOfPackage, Digest::kOther, true, false},
    {"sha256_match_without_md5", File::kPackage, true, Digest::kOfPackage, Digest::kEmpty, true, false},
    {"md5_only_match", File::kPackage, true, Digest::kOther, Digest::kOfPackage, false, true},
    {"md5_match_without_sha256", File::kPackage, true, Digest::kEmpty, Digest::kOfPackage, false, true},
    {"missing_file_against_empty_digests", File::kMissing, true, Digest::kEmpty, Digest::kEmpty, false, true},
    {"folder_against_the_digest_of_nothing", File::kFolder, true, Digest::kOfNothing, Digest::kEmpty, false, true},
    {"empty_file_against_the_digest_of_nothing", File::kEmptyFile, true, Digest::kOfNothing, Digest::kEmpty, false,
     true},
    {"empty_path", File::kNoPath, true, Digest::kOfPackage, Digest::kOfPackage, false, true},
    {"empty_path_against_empty_digests", File::kNoPath, true, Digest::kEmpty, Digest::kEmpty, false, true},
    {"no_product_data", File::kPackage, false, Digest::kEmpty, Digest::kEmpty, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PackageCheck, ::testing::ValuesIn(kPackageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The package looked for is named by the product data, reduced to a name
// that cannot leave the folder it is looked for in.
TEST(InstallationName, IsTheProductDataNameFitForAFileName) {
  test::ProductDataFixture fixture;
  ASSERT_TRUE(fixture.Start());
  EXPECT_TRUE(fixture.App().GetInstallationName().IsEmpty()) << "no product data, no name";
  ASSERT_TRUE(fixture.WriteInstallationName("../Kelo Site"));
  EXPECT_EQ(std::string(fixture.App().GetInstallationName().GetString()), "___Kelo_Site");
}

}  // namespace
}  // namespace kelo::configurators
