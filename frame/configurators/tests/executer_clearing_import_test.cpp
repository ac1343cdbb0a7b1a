// The release import over a deposit source of its own and the build's
// engines on a profile of the test's own: a received release is applied to
// the user engine (a stand-in in front of the real host, as the real one
// takes company data only under an issued session) and to the real record
// database; the triple its message starts with decides with the engines,
// and only an applied file is recorded, so the next run finds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/crypto/capi/crypt_trace.h"
#include "frame/app/engine_services.h"
#include "frame/app/profile_settings.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_executer_clearing_import.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_pull_clearing.h"
#include "frame/configurators/configurator_sources.h"
#include "frame/configurators/tests/audit_fixture.h"
#include "frame/configurators/tests/log_channel.h"
#include "frame/configurators/tests/product_data_fixture.h"
#include "frame/configurators/tests/site_installations.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_links.h"

using kelo::store::CKeloStoreLinks;

using kelo::store::CKeloStoreFileDatabase;
using kelo::store::CKeloStoreLink;

namespace kelo::configurators {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using kelo::app::testing::FakeEngineHost;
using kelo::app::testing::FakeUserEngine;

TEST(ReleaseStatus, IsReadFromTheMessagesBracketedLead) {
  struct Case {
    const char* text;
    ReleaseStatus status;
  } cases[] = {
      {"[1.0.3] Releases of the day", {1, 0, 3}},
      {"[1.2.3]", {1, 2, 3}},
      {"Lead [4.5.6] text", {4, 5, 6}},
      {"[1.2 no closing bracket", {-1, -1, -1}},
      {"", {-1, -1, -1}},
      {"no opening] x", {0, -1, -1}},
      {"[ -4.+5] signs and blanks", {-4, 5, -1}},
      {"[..7]", {-1, -1, 7}},
      {"[1.2.3.4]", {1, 2, 3}},
      {"[9x.y.0z]", {9, 0, 0}},
      {"[99999999999999999999]", {0x7FFFFFFF, -1, -1}},
      {"[1.2]] [3.4.5]", {1, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadReleaseStatus(c.text), c.status);
  }
}

// The facility document another workstation sends: its message and the
// record database's part, which switches the link kLink on.
std::string Storage(const std::string& class_id, const std::string& inside) {
  return "<KeloStorage Class=\"" + class_id + "\">" + inside + "</KeloStorage>";
}
constexpr char kLink[] = "Sterilizer";
const std::string kLinkClass = "{086C5F24-0450-49E9-A915-0EA43157F76B}";
const std::string kLinkOn = std::string("<KeloProperty Id=\"5\" Value=\"") + kLink +
                            "\"/><KeloProperty Id=\"13\" Value=\"0\" Origin=\"1\"/>";

std::string Release(const std::string& message) {
  const std::string facility = "{AD1158B5-6964-4774-8414-AD3065F22021}";
  const std::string text = "{866EE280-46DE-47C6-B691-7F919BE33904}";
  const std::string database = "{D1B61976-7713-4340-92D8-E3C3932977F6}";
  const std::string link_list = "{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
         Storage(facility, "<KeloProperty Id=\"1\" Value=\"site\"/>" +
                               Storage(text, "<KeloProperty Id=\"4\" Value=\"" + message + "\"/>") +
                               Storage(database, Storage(link_list, Storage(kLinkClass, kLinkOn))));
}

struct ImportCase {
  const char* name;
  std::string document;  // the deposited file's content
  bool emptied;          // the file is emptied after the search found it
  bool user_stand_in;    // else the real user engine, which refuses without a session
  LONG result;
  bool users_called;
  std::string status;  // shown on the status channel
  bool still_pending;  // the next search finds the file again
  bool link_switched;  // the record database applied the data
};

void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class ClearingImportBase : public ::testing::Test {
 protected:
  // Whether the stand-in user engine stands in front of the real one.
  virtual bool UserStandIn() const { return true; }

  void SetUp() override {
    ASSERT_TRUE(fixture_.Start());
    host_->Wrap(fixture_.App().GetEngines());
    if (UserStandIn()) host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    fixture_.Notifier()->Register(kChannelStatus, status_);
    kelo::app::CEngineDatabase database(fixture_.Engines(), rights_);
    ASSERT_TRUE(database.OpenDefault());
    CKeloStorage root;
    ASSERT_TRUE(database.GetDatabase(root));
    CManagedObjectPtr<CKeloStoreLinks> links = CKeloStoreFileDatabase(root).GetLinks(true, false);
    ASSERT_TRUE(links);
    CManagedObjectPtr<CKeloStoreLink> link = links->CreateLink(kLink);
    ASSERT_TRUE(link && link->SetField(CKeloStoreLink::NAME, kLink) && link->SetEnabled(false, false));
  }
  bool LinkEnabled() {
    CManagedObjectPtr<CKeloStoreLinks> links = kelo::app::CEngineDatabase(fixture_.Engines(), rights_).GetFileDatabase();
    CManagedObjectPtr<CKeloStoreLink> link = links ? links->GetLink(kLink) : nullptr;
    return link && link->IsEnabled();
  }

  FeedContext Context() const {
    FeedContext context = fixture_.DepositContext();
    // The record of taken files lives in the real user file.
    context.site_reference = "Site";
    return context;
  }
  CManagedObjectPtr<CConfiguratorSources> Search() const {
    auto sources = MakeManaged<CConfiguratorSources>();
    sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceClearing, Context()));
    EXPECT_EQ(sources->Step(0), kResultDone);
    return sources;
  }

  test::ProductDataFixture fixture_;
  CComPtr<FakeEngineHost> host_ = MakeComObject<FakeEngineHost>();
  CComPtr<FakeUserEngine> users_ = MakeComObject<FakeUserEngine>();
  kelo::app::CEngineServices engines_{host_.Get()};
  test::SessionRights rights_;
  std::shared_ptr<test::LogChannel> status_ = std::make_shared<test::LogChannel>();
};

class ClearingImport : public ClearingImportBase, public ::testing::WithParamInterface<ImportCase> {
 protected:
  bool UserStandIn() const override { return GetParam().user_stand_in; }
};

class ClearingPullTask : public ClearingImportBase {};

TEST_P(ClearingImport, AppliedDataIsRecordedAndTheMessageDecides) {
  const ImportCase& c = GetParam();
  std::ofstream(fixture_.Deposit() / "Kelo-Site.zsl", std::ios::binary) << c.document;
  CManagedObjectPtr<CConfiguratorSources> sources = Search();
  ASSERT_TRUE(sources->HasPending(kTransferClearingReceived));
  if (c.emptied) std::ofstream(fixture_.Deposit() / "Kelo-Site.zsl", std::ios::binary | std::ios::trunc);

  auto executer = MakeManaged<CConfiguratorExecuterClearingImport>(fixture_.Notifier(), sources, engines_, rights_);
  EXPECT_EQ(executer->Execute(0), c.result) << fixture_.Log();
  EXPECT_EQ(!users_->calls.empty() && users_->calls.front() == "Config", c.users_called);
  if (c.users_called) {
    EXPECT_EQ(users_->config_source.vt, VT_ARRAY | VT_UI1) << "the plain bytes go to the engine";
  }
  EXPECT_EQ(std::string(status_->text.GetString()), c.status);
  EXPECT_EQ(fixture_.Log().rfind(test::Lines({kTextClearingImportBegins}), 0), 0u) << fixture_.Log();
  EXPECT_EQ(Search()->HasPending(kTransferClearingReceived), c.still_pending) << "only applied data is recorded";
  EXPECT_EQ(LinkEnabled(), c.link_switched) << "the database runs whatever the user engine said";
}

const ImportCase kImportCases[] = {
    {"middle_zero_succeeds", Release("[1.0.0] Releases of the day"), false, true, kResultDone, true,
     "\r\n[1.0.0] Releases of the day\r\n", false, true},
    {"middle_two_fails_but_is_recorded", Release("[1.2.0] Refused by the sender"), false, true, kResultFailed, true,
     "\r\n[1.2.0] Refused by the sender\r\n", false, true},
    {"no_closing_bracket_lets_the_engines_decide", Release("[1.2 Releases"), false, true, kResultDone, true,
     "\r\n[1.2 Releases\r\n", false, true},
    {"empty_data_succeeds_without_an_engine", Release("[1.0.0] x"), true, true, kResultDone, false, "", false, false},
    {"database_refusal_stays_pending",
     "<KeloStorage Class=\"{866EE280-46DE-47C6-B691-7F919BE33904}\"><KeloProperty Id=\"4\" Value=\"[1.0.0] x\"/>"
     "</KeloStorage>",
     false, true, kResultFailed, true, "\r\n[1.0.0] x\r\n", true, false},
    {"user_engine_without_session_stays_pending", Release("[1.0.0] Releases"), false, false, kResultFailed, false,
     "\r\n[1.0.0] Releases\r\n", true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClearingImport, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three workstations: the fixture's profile is the second or the third;
// the first is a folder of the test's own. A release the first one sealed
// for the push (ciphering on) is applied at the second, which took over the
// first one's key file as its site key, and ignored with a line naming the
// file at the third, a site of its own; one sealed under the pair every
// build once shared is applied at both. The copy in the workstation's
// Transfer folder opens under this workstation's keys alone, sealed anew
// where only the former pair opened it, while the deposit the other
// workstations read stays as it was.
struct SiteCase {
  const char* name;
  bool sealed_at_first;  // else under the former shared pair
  bool same_site;
  bool applied;
};

void PrintTo(const SiteCase& c, std::ostream* out) { *out << c.name; }

class SealedRelease : public ClearingImportBase, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(SealedRelease, IsAppliedWithinTheSiteAndIgnoredWithALineElsewhere) {
  const SiteCase& c = GetParam();
  const fs::path first = fixture_.Root() / "first-workstation";
  fs::create_directories(first);
  if (!c.sealed_at_first) test::GiveFormerPair(first);
  const std::string release = Release("[1.0.0] Releases of the day");
  std::vector<BYTE> sealed;
  {
    test::AtInstallation at_first(first);
    sealed = test::SealedAsPushed(release);
  }
  ASSERT_FALSE(sealed.empty());
  if (c.same_site) {
    test::TakeOverSiteKey(first);
  }
  const fs::path file = fixture_.Deposit() / "Kelo-Site.zsl";
  test::WriteBytes(file, sealed);

  kelo::crypto::ScopedTraceCapture trace;
  CManagedObjectPtr<CConfiguratorSources> sources = Search();
  ASSERT_EQ(sources->HasPending(kTransferClearingReceived), c.applied);
  EXPECT_EQ(trace.Contains(file.string() + " is ignored"), !c.applied);
  if (!c.applied) return;
  auto executer = MakeManaged<CConfiguratorExecuterClearingImport>(fixture_.Notifier(), sources, engines_, rights_);
  EXPECT_EQ(executer->Execute(0), kResultDone) << fixture_.Log();
  EXPECT_TRUE(LinkEnabled());
  EXPECT_EQ(users_->calls.size(), 1u);

  EXPECT_EQ(test::ReadAll(file), sealed) << "the deposit is never written";
  const std::vector<BYTE> copy = test::ReadAll(fixture_.Transfer() / file.filename());
  // A site that took the former pair over as its key opens the file under
  // its own key: nothing to seal anew there.
  EXPECT_EQ(copy != sealed, !c.sealed_at_first && !c.same_site);
  kelo::crypto::CCipherData opened;
  opened.SetData(std::span<const BYTE>(copy), kelo::crypto::CCipherData::kKindSealed);
  ASSERT_TRUE(opened.Unseal());
  EXPECT_FALSE(opened.WasSealedUnderFormerKey());
  EXPECT_EQ(std::string(opened.GetData(), opened.GetData() + opened.GetSize()), release);
}

const SiteCase kSiteCases[] = {
    {"same_site_applies", true, true, true},
    {"other_site_ignores", true, false, false},
    {"former_pair_at_same_site", false, true, true},
    {"former_pair_at_other_site", false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SealedRelease, ::testing::ValuesIn(kSiteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The task over the deposits: the first run takes the release over, a
// second one with nothing new applies nothing, and the task owes nothing.
TEST_F(ClearingPullTask, TakesAReleaseOverOnce) {
  kelo::app::CProfileSettings::SetDataFeedSources("1\t2\n");
  std::ofstream(fixture_.Deposit() / "Kelo-Site.zsl", std::ios::binary) << Release("[1.0.0] Releases of the day");
  auto pull = MakeManaged<CConfiguratorPullClearing>(engines_, rights_, fixture_.Program());
  pull->SetFeedContext(Context());
  pull->SetNotifier(fixture_.Notifier());
  EXPECT_EQ(pull->Step(0), kResultDone);
  EXPECT_EQ(users_->calls.size(), 1u);
  EXPECT_FALSE(pull->HasPending(0));

  pull->SetState(kStateCreated);
  EXPECT_EQ(pull->Step(0), kResultFailed) << "nothing pending to take over";
  EXPECT_EQ(users_->calls.size(), 1u) << "nothing applied again";
  EXPECT_FALSE(pull->HasPending(0));
}

TEST(ClearingImportWithout, SourcesOrAPendingFileFails) {
  test::ProductDataFixture fixture;
  ASSERT_TRUE(fixture.Start());
  test::SessionRights rights;
  EXPECT_EQ(MakeManaged<CConfiguratorExecuterClearingImport>(fixture.Notifier(), nullptr, fixture.Engines(), rights)
                ->Execute(0),
            kResultFailed);
  auto sources = MakeManaged<CConfiguratorSources>();
  EXPECT_EQ(MakeManaged<CConfiguratorExecuterClearingImport>(fixture.Notifier(), sources, fixture.Engines(), rights)
                ->Execute(0),
            kResultFailed);
  EXPECT_EQ(fixture.Log(), "") << "nothing was taken over";
}

}  // namespace
}  // namespace kelo::configurators
