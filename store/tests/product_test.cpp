// The product data: a section of the user file that is made only when
// asked, whose texts read back from disk, and that is found only under its
// own class.
#include <gtest/gtest.h>

#include <string>

#include "store/kelo_store_file_users.h"
#include "store/kelo_store_product.h"
#include "store/tests/user_file_fixture.h"

namespace kelo::store::test {

using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace {

constexpr char kSha256[] = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
constexpr char kMd5[] = "098F6BCD4621D373CADE4E832627B4F6";

using ProductStoreTest = UserFileTest;

TEST_F(ProductStoreTest, TheSectionIsMadeOnlyWhenAskedAndItsTextsReadBackFromDisk) {
  const std::string path = TempPath("users.vus");
  {
    CKeloStoreFileUsers file;
    ASSERT_TRUE(file.Open(path.c_str(), smfSingleWriter, true));
    EXPECT_FALSE(file.GetProduct(false, false)) << "no product data until someone writes them";
    auto product = file.GetProduct(true, false);
    ASSERT_TRUE(product);
    EXPECT_EQ(std::string(product->GetName().GetString()), "KeloProduct");
    EXPECT_TRUE(product->GetPackageDigestSha256().IsEmpty()) << "an unset digest reads empty";
    ASSERT_TRUE(product->SetInstallationName("Kelo-Site", false));
    ASSERT_TRUE(product->SetPackageDigestSha256(kSha256, false));
    ASSERT_TRUE(product->SetPackageDigestMd5(kMd5, false));
    ASSERT_TRUE(file.Commit());
  }
  CKeloStoreFileUsers file;
  ASSERT_TRUE(file.Open(path.c_str(), smfSingleReader, false));
  auto product = file.GetProduct(false, false);
  ASSERT_TRUE(product);
  EXPECT_EQ(std::string(product->GetInstallationName().GetString()), "Kelo-Site");
  EXPECT_EQ(std::string(product->GetPackageDigestSha256().GetString()), kSha256);
  EXPECT_EQ(std::string(product->GetPackageDigestMd5().GetString()), kMd5);
  EXPECT_EQ(product->GetStorage().GetProperty(CKeloStoreProduct::PACKAGE_SHA256, sofNoCreate).Build(), kSha256)
      << "the SHA-256 text is property 11";
}

TEST_F(ProductStoreTest, ANodeOfAnotherClassIsNoProductAndTakesNoTexts) {
  CKeloStorage other = root_.CreateStorage("KeloProduct");
  ASSERT_TRUE(other.SetClass(CKeloStoreFileUsers::GetClassId()));
  CKeloStoreProduct product(other);
  EXPECT_FALSE(product.HasNode());
  EXPECT_FALSE(product.SetPackageDigestSha256(kSha256, false));
  EXPECT_FALSE(other.GetProperty(CKeloStoreProduct::PACKAGE_SHA256, sofNoCreate).IsValid());
}

}  // namespace
}  // namespace kelo::store::test
