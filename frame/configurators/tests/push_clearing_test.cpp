// The release push over two deposit folders of the test's own (beside the
// fixture's own deposit, which the push is not given) and the
// stand-in service on loopback, the build's engines on a profile of the
// test's own: the workstation's release data lands as a private file in
// each enabled deposit, sealed when ciphering is on and plain when it is
// off, and goes up once; only a place that received it is recorded, so a
// failed upload stays pending and a run with nothing new sends nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/certificate/cipher_data.h"
#include "engines/internet/testing/service_fixture.h"
#include "frame/app/profile_settings.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_push_clearing.h"
#include "frame/configurators/tests/product_data_fixture.h"

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using kelo::crypto::CCipherData;

constexpr char kSite[] = "Praxis7";

struct PushCase {
  const char* name;
  bool ciphering;
  const char* service_path;  // the stand-in answers as its last part says
  LONG transferred;  // the run's answer: done once one place received the data
  bool pending_after;  // a place is still owed the data
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class PushClearing : public ::testing::TestWithParam<PushCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.Start());
    for (const fs::path& folder : {Deposit(1), Deposit(2), Disabled(), fixture_.Root() / "service"})
      fs::create_directories(folder);
    ASSERT_TRUE(service_.Start(fixture_.Root() / "service" / "requests.log", {}));
    settings_->Service("http:", service_.port(), GetParam().service_path);
    // The facility may leave the installation; the online service and the
    // deposits are the targets.
    ASSERT_TRUE(kelo::app::CProfileSettings::WriteProfileInt("Internet", "SendFacility", 1));
    kelo::app::CProfileSettings::SetDataFeedTargets("1\t1\n1\t2\n");
    kelo::app::CProfileSettings::SetCiphering(GetParam().ciphering);
  }
  void TearDown() override { service_.Stop(); }

  fs::path Deposit(int number) const { return fixture_.Root() / ("deposit" + std::to_string(number)); }
  // A deposit the profile lists as off: it is not in the context.
  fs::path Disabled() const { return fixture_.Root() / "deposit-off"; }
  static std::string FileName() { return std::string("Kelo-") + kSite + ".rsl"; }

  CManagedObjectPtr<CConfiguratorPushClearing> MakePush() const {
    FeedContext context;
    context.engines = &fixture_.Engines();
    context.site_reference = kSite;
    context.transfer_folder = (fixture_.Root() / "Transfer").c_str();
    for (const fs::path& deposit : {Deposit(1), Deposit(2)}) context.deposit_folders.push_back(deposit.c_str());
    context.registry_path = kelo::text::Utf16ToUtf8(settings_->base()).c_str();
    auto push = MakeManaged<CConfiguratorPushClearing>(fixture_.Engines(), fixture_.Program());
    push->SetFeedContext(context);
    push->SetTransferFlag(1);
    return push;
  }

  static std::vector<BYTE> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
  }
  static unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
  static LONG KindOf(const std::vector<BYTE>& bytes) {
    CCipherData data;
    data.SetData(std::span<const BYTE>(bytes), CCipherData::kKindUnknown);
    data.DetectKind();
    return data.kind();
  }

  test::ProductDataFixture fixture_;
  std::unique_ptr<internet_test::Settings> settings_ = std::make_unique<internet_test::Settings>();
  internet_test::ServiceProcess service_;
};

TEST_P(PushClearing, EachEnabledDepositGetsAPrivateFileAndTheServiceOneUpload) {
  const PushCase& c = GetParam();
  // A link standing in a deposit under the file's name is replaced, and
  // what it points to stays as it was.
  const fs::path outside = fixture_.Root() / "outside.txt";
  std::ofstream(outside) << "kept";
  fs::create_symlink(outside, Deposit(2) / FileName());
  CManagedObjectPtr<CConfiguratorPushClearing> push = MakePush();
  ASSERT_TRUE(push->HasPending(0)) << "nothing was ever sent";
  EXPECT_EQ(push->Step(0), c.transferred);

  std::vector<BYTE> first;
  for (const fs::path& deposit : {Deposit(1), Deposit(2)}) {
    SCOPED_TRACE(deposit.string());
    const fs::path file = deposit / FileName();
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(Mode(file), 0600u);
    const std::vector<BYTE> bytes = Read(file);
    EXPECT_EQ(KindOf(bytes), c.ciphering ? CCipherData::kKindSealed : CCipherData::kKindPlain);
    if (first.empty()) first = bytes;
    EXPECT_EQ(bytes, first) << "one block for every place";
  }
  EXPECT_EQ(Read(outside), std::vector<BYTE>({'k', 'e', 'p', 't'}));
  EXPECT_TRUE(fs::is_empty(Disabled())) << "a deposit that is off is not written";
  const std::vector<internet_test::ServiceProcess::Request> requests = service_.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(push->HasPending(0), c.pending_after) << "only a place that received the data is recorded";
}

const PushCase kPushCases[] = {
    {"sealed_and_delivered", true, "service.php", kResultDone, false},
    {"plain_with_ciphering_off", false, "service.php", kResultDone, false},
    {"failed_upload_stays_pending", true, "status-500", kResultDone, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, PushClearing, ::testing::ValuesIn(kPushCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelo::configurators
