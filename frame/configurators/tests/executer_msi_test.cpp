// The installation-package executer over a deposit source of its own, the
// build's engines on a profile of the test's own: the first pending package
// is checked against the product data; an accepted one is taken into the
// Transfer folder and recorded, so the next run finds nothing; a refused
// one stays where it was and stays pending. Nothing is ever run.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_executer_msi.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_sources.h"
#include "frame/configurators/tests/log_channel.h"
#include "frame/configurators/tests/product_data_fixture.h"

namespace kelo::configurators {
namespace {

namespace fs = std::filesystem;
using kelo::crypto::CALG_MD5;
using kelo::crypto::CALG_SHA_256;
using kelo::crypto::CCipherData;
using test::Lines;

constexpr char kInstallationName[] = "Kelo-Site";

struct ExecuteCase {
  const char* name;
  bool sources;         // whether the executer gets a list
  bool deposited;       // whether a deposit holds the package
  bool sha256_matches;  // else only the MD5 digest does
  LONG result;
  bool taken;    // the package is in the Transfer folder and recorded
  bool checked;  // the log shows a check
};

void PrintTo(const ExecuteCase& c, std::ostream* out) { *out << c.name; }

class ExecuterMsi : public ::testing::TestWithParam<ExecuteCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.Start());
    fs::create_directories(Deposit());
    fs::create_directories(Transfer());
  }

  fs::path Deposit() const { return fixture_.Root() / "deposit"; }
  fs::path Transfer() const { return fixture_.Root() / "Transfer"; }
  FeedContext Context() const {
    FeedContext context;
    context.engines = &fixture_.Engines();
    context.installation_name = kInstallationName;
    context.transfer_folder = Transfer().c_str();
    context.deposit_folders.push_back(Deposit().c_str());
    return context;
  }
  // One search of the deposits.
  CManagedObjectPtr<CConfiguratorSources> Search() const {
    auto sources = MakeManaged<CConfiguratorSources>();
    sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceMsi, Context()));
    EXPECT_EQ(sources->Step(0), kResultDone);
    return sources;
  }
  LONG Execute(const CManagedObjectPtr<CConfiguratorSources>& sources) {
    return MakeManaged<CConfiguratorExecuterMsi>(fixture_.Notifier(), sources, fixture_.Engines())->Execute(0);
  }

  test::ProductDataFixture fixture_;
};

TEST_P(ExecuterMsi, OnlyAnAcceptedPackageIsTakenInAndNothingIsRun) {
  const ExecuteCase& c = GetParam();
  const fs::path package = fixture_.WritePackage();
  const std::string sha256 = CCipherData::HashFile(package.string(), CALG_SHA_256);
  const std::string md5 = CCipherData::HashFile(package.string(), CALG_MD5);
  ASSERT_TRUE(fixture_.WriteProduct(c.sha256_matches ? sha256 : std::string(64, '0'), md5));
  const fs::path deposited = Deposit() / (std::string(kInstallationName) + ".msi");
  if (c.deposited) fs::copy_file(package, deposited);

  const CManagedObjectPtr<CConfiguratorSources> sources = c.sources ? Search() : nullptr;
  EXPECT_EQ(Execute(sources), c.result);

  const std::string check = c.sha256_matches
                                ? Lines({kTextPackageCheckBegins, kTextPackageCheckEnds})
                                : Lines({kTextPackageCheckBegins, kTextPackageRefused, kTextPackageCheckEnds});
  EXPECT_EQ(fixture_.Log(), c.checked ? check : std::string()) << "without a package nothing is checked";
  EXPECT_EQ(fs::exists(Transfer() / deposited.filename()), c.taken);
  EXPECT_EQ(Search()->HasPending(kTransferMsi), c.deposited && !c.taken) << "a refused package is checked again";
  EXPECT_FALSE(fs::exists(fixture_.Mark())) << "the package must never be run";
}

const ExecuteCase kExecuteCases[] = {
    {"accepted", true, true, true, kResultDone, true, true},
    {"refused_on_md5_alone", true, true, false, kResultFailed, false, true},
    {"no_package", true, false, true, kResultFailed, false, false},
    {"no_sources", false, true, true, kResultFailed, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExecuterMsi, ::testing::ValuesIn(kExecuteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelo::configurators
