// The flow every configuration part shares, over a deposit source of its
// own and the build's engines on a profile of the test's own: a received
// Kelo-Cfg file is merged into a new working copy, reviewed where the rule
// asks for it through the registered review dialogs, applied entry by
// entry and reported to the sources. The part stands in for the engine's
// merge with the list the engine would have produced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/crypto/capi/crypt_trace.h"
#include "frame/app/application_services.h"
#include "frame/app/profile_settings.h"
#include "frame/app/window_side.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/configurators/configuration_list_update.h"
#include "frame/configurators/configurator_pull_config.h"
#include "frame/configurators/configurators.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_executer_config.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_sources.h"
#include "frame/configurators/tests/product_data_fixture.h"
#include "frame/configurators/tests/scripted_reviews.h"
#include "frame/configurators/tests/site_installations.h"
#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_transfers.h"
#include "kits/dialog_kit/dialog_ids.h"

using kelo::store::CKeloStoreTransferValues;

namespace kelo::configurators {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
constexpr ULONG kTitle = 7;

using Entries = std::vector<std::pair<std::string, std::string>>;

void Fill(const CKeloStorage& list, const Entries& entries) {
  for (const auto& [name, title] : entries)
    list.CreateStorage(name.c_str()).CreateProperty(kTitle).SetValueString(title.c_str(), false, true);
}

CKeloStorage NewList(const Entries& entries) {
  CKeloStorage list = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("List");
  Fill(list, entries);
  return list;
}

Entries Contents(const CKeloStorage& list) {
  Entries entries;
  for (const CKeloStorage& entry : ListEntries(list))
    entries.emplace_back(entry.GetName().GetString(),
                         entry.GetProperty(kTitle, sofNoCreate).Build().GetString());
  return entries;
}

// What the part's engines keep between runs: the current list and what
// each run did.
struct PartState {
  CKeloStorage current = NewList({});
  std::optional<Entries> merge_gives;  // the engine's merge result; none: it fails
  int working_copies = 0;
  int merges = 0;
  std::vector<std::string> added, deleted;
};

class ListPart : public IConfigurationPart, private IListOperations {
 public:
  ListPart(PartState& state, LONG kind, LONG flag) : state_(state), kind_(kind), flag_(flag) {}

  LONG GetKind() const override { return kind_; }
  LONG GetDoneFlag() const override { return flag_; }
  UINT GetStartText() const override { return kTextStepDone; }
  ConfiguratorWizard GetReview() const override { return ConfiguratorWizard::kDeviceSettings; }
  bool MakeWorkingCopy() override {
    ++state_.working_copies;
    working_ = CKeloStorage::CreateTemporary(smfSingleWriter);
    return working_.AddCopyOf(state_.current, true);
  }
  bool Merge(const std::shared_ptr<kelo::crypto::CCipherData>&, CString& message) override {
    ++state_.merges;
    if (!state_.merge_gives) return false;
    const CKeloStorage received = GetReceived();
    for (const CKeloStorage& entry : ListEntries(received)) received.RemoveStorage(entry.GetName().GetString());
    Fill(received, *state_.merge_gives);
    message = "merged";
    return true;
  }
  CKeloStorage GetCurrent() override { return state_.current; }
  CKeloStorage GetReceived() override { return working_.GetStorage("List", sofNoCreate); }
  bool HasContent(const CKeloStorage& received) const override { return !ListEntries(received).empty(); }
  bool RemovesEverything(const CKeloStorage& received, const CKeloStorage& current) const override {
    return configurators::RemovesEverything(received, current);
  }
  LONG Update(CString&) override {
    const ListUpdateResult result = UpdateList(GetReceived(), state_.current, *this);
    return result.failed == 0 ? kResultDone : kResultFailed;
  }

 private:
  bool Add(const CKeloStorage& received, CString&) override {
    state_.added.push_back(received.GetName().GetString());
    return state_.current.AddCopyOf(received, true);
  }
  bool Delete(const CKeloStorage& current, CString&) override {
    state_.deleted.push_back(current.GetName().GetString());
    return state_.current.RemoveStorage(current.GetName().GetString());
  }
  CManagedObjectPtr<CAuditor> MakeAuditor() override { return nullptr; }

  PartState& state_;
  CKeloStorage working_;
  LONG kind_;
  LONG flag_;
};

// Keeps the list each review showed.
class Reviews : public test::ScriptedReviews {
 public:
  std::vector<Entries> shown;

 protected:
  void Shown(ConfiguratorWizard, const CKeloStorage& part) override { shown.push_back(Contents(part)); }
};

constexpr int kAccept = kelo::dialogs::IDOK;
constexpr int kCancel = 2;

struct FlowCase {
  const char* name;
  LONG kind;
  bool deposited;               // a plain Kelo-Cfg file waits in the deposit
  std::optional<Entries> merge_gives;
  std::vector<int> answers;     // one per review, in order; one run each until one is not cancelled
  std::vector<LONG> results;    // of each run
  int reviews;
  Entries after;                // the current list at the end
  std::vector<std::string> added, deleted;
  bool pending_after;
};

void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.name; }

const Entries kCurrent = {{"A", "Hall"}, {"B", "Basement"}, {"C", "Gone"}};

class ExecuterConfig : public ::testing::TestWithParam<FlowCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.Start());
    Fill(state_.current, kCurrent);
  }
  FeedContext Context() const {
    FeedContext context = fixture_.DepositContext();
    context.site_reference = "Site";
    return context;
  }
  bool Recorded(LONG kind, const CString& fingerprint) const {
    CKeloStoreTransferValues values = CKeloStoreTransferValues::ForKind(kind, kFeedLocal);
    values.SetText(fingerprint);
    return !kelo::app::CEngineUser(fixture_.Engines()).GetStoreObject()->TestTransfer(kind, values);
  }
  fs::path Deposited() const { return fixture_.Deposit() / "Kelo-Cfg-Site.zsl"; }
  CManagedObjectPtr<CConfiguratorSources> Search() const {
    auto sources = MakeManaged<CConfiguratorSources>();
    sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceConfig, Context()));
    EXPECT_EQ(sources->Step(0), kResultDone);
    return sources;
  }
  LONG Run(LONG kind) {
    const LONG flag = kind == kTransferLinks ? 1 : 0;
    return MakeManaged<CConfiguratorExecuterConfig>(fixture_.Notifier(), Search(),
                                                    std::make_unique<ListPart>(state_, kind, flag), false)
        ->Execute(0);
  }

  test::ProductDataFixture fixture_;
  PartState state_;
};

TEST_P(ExecuterConfig, AppliesTheReceivedPartOnceAndReviewsWhatIsNotTrusted) {
  const FlowCase& c = GetParam();
  if (c.deposited) std::ofstream(Deposited(), std::ios::binary) << "<KeloStorage Class=\"x\" Name=\"List\"/>";
  state_.merge_gives = c.merge_gives;
  Reviews reviews;
  reviews.answers = c.answers;
  CScopedConfiguratorWizards registered(reviews);

  std::vector<LONG> results;
  for (size_t run = 0; run < c.results.size(); ++run) results.push_back(Run(c.kind));
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(static_cast<int>(reviews.shown.size()), c.reviews);
  EXPECT_EQ(state_.working_copies, static_cast<int>(c.results.size())) << "every run starts from a new working copy";
  EXPECT_EQ(Contents(state_.current), c.after);
  EXPECT_EQ(state_.added, c.added);
  EXPECT_EQ(state_.deleted, c.deleted);
  EXPECT_EQ(Search()->HasPending(c.kind), c.pending_after);
  EXPECT_EQ(Recorded(kTransferLinks, kResetFingerprint), c.kind == kTransferLinks && !c.deposited)
      << "done without a links file: the links are recorded as taken with the reset fingerprint";

  // A second run with nothing new changes nothing and opens no review.
  if (c.pending_after) return;
  const int merges = state_.merges;
  state_.added.clear();
  state_.deleted.clear();
  EXPECT_EQ(Run(c.kind), kResultDone);
  EXPECT_EQ(state_.merges, merges) << "nothing new is merged";
  EXPECT_TRUE(state_.added.empty() && state_.deleted.empty());
  EXPECT_EQ(static_cast<int>(reviews.shown.size()), c.reviews);
}

const Entries kReceived = {{"A", "Hall"}, {"B", "Attic"}, {"D", "New"}};
const Entries kApplied = {{"A", "Hall"}, {"B", "Attic"}, {"D", "New"}};

const FlowCase kFlowCases[] = {
    {"identical_list_no_review_updated_in_place", kTransferDevices, true, kCurrent, {}, {kResultDone}, 0, kCurrent,
     {}, {}, false},
    {"no_links_nominee_done", kTransferLinks, false, std::nullopt, {}, {kResultDone}, 0, kCurrent, {}, {}, false},
    {"plain_changes_reviewed_and_accepted", kTransferDevices, true, kReceived, {kAccept}, {kResultDone}, 1, kApplied,
     {"D"}, {"C"}, false},
    {"cancelled_review_then_run_again", kTransferDevices, true, kReceived, {kCancel, kAccept},
     {kResultCancelled, kResultDone}, 2, kApplied, {"D"}, {"C"}, false},
    {"cancelled_review_leaves_the_file_pending", kTransferDevices, true, kReceived, {kCancel}, {kResultCancelled}, 1,
     kCurrent, {}, {}, true},
    {"emptying_list_reviewed_and_cancelled", kTransferLinks, true, Entries{}, {kCancel}, {kResultCancelled}, 1,
     kCurrent, {}, {}, true},
    {"no_review_dialog_counts_as_cancelled", kTransferDevices, true, kReceived, {}, {kResultCancelled}, 1, kCurrent,
     {}, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExecuterConfig, ::testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A configuration the first workstation of the site sealed is merged at
// the second, which took over the first one's key file as its site key,
// and ignored with a line naming the file at the third, a site of its own.
class SealedConfig : public ExecuterConfig {};

TEST_P(SealedConfig, IsMergedWithinTheSiteAndIgnoredWithALineElsewhere) {
  const bool same_site = std::string(GetParam().name) == "same_site";
  const fs::path first = fixture_.Root() / "first-workstation";
  fs::create_directories(first);
  std::vector<BYTE> sealed;
  {
    test::AtInstallation at_first(first);
    sealed = test::SealedAsPushed("<KeloStorage Class=\"x\" Name=\"List\"/>");
  }
  ASSERT_FALSE(sealed.empty());
  if (same_site) test::TakeOverSiteKey(first);
  test::WriteBytes(Deposited(), sealed);
  state_.merge_gives = kCurrent;

  kelo::crypto::ScopedTraceCapture trace;
  EXPECT_EQ(Run(kTransferDevices), kResultDone) << fixture_.Log();
  EXPECT_EQ(state_.merges, same_site ? 1 : 0);
  EXPECT_EQ(trace.Contains(Deposited().string() + " is ignored"), !same_site);
}

const FlowCase kSiteCases[] = {
    {"same_site", kTransferDevices, true, kCurrent, {}, {kResultDone}, 0, kCurrent, {}, {}, false},
    {"other_site", kTransferDevices, true, kCurrent, {}, {kResultDone}, 0, kCurrent, {}, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SealedConfig, ::testing::ValuesIn(kSiteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The list makes the configuration pull for key 2; over the engines' own
// empty database, without received files, the devices and links parts
// have no list that anybody sent to look over: they are done at once,
// without a review, in the order they were asked for.
TEST(PullConfig, TheListMakesItForItsKeyAndItAppliesTheAskedPartsInOrder) {
  test::ProductDataFixture fixture;
  ASSERT_TRUE(fixture.Start());
  kelo::app::CProfileSettings::SetDataFeedSources("1\t2\n");
  ASSERT_TRUE(kelo::app::CEngineDatabase(fixture.Engines(), kelo::app::ApplicationRightsOrNone()).OpenDefault());
  kelo::app::CWindowSide window;
  auto list = MakeManaged<CConfigurators>(fixture.Engines(), window, fixture.Rights(), fixture.Program());
  CManagedObjectPtr<CConfigurator> task = list->Get(kKeyPullConfig, true);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->GetKind(), kKindPullConfig);
  auto* pull = dynamic_cast<CConfiguratorPullConfig*>(task.Get());
  ASSERT_NE(pull, nullptr);
  FeedContext context = fixture.DepositContext();
  context.site_reference = "Site";
  pull->SetFeedContext(context);
  task->SetNotifier(fixture.Notifier());
  task->SetParts(kPartDevices | kPartLinks);

  Reviews reviews;
  CScopedConfiguratorWizards registered(reviews);
  EXPECT_EQ(task->Step(0), kResultDone);
  EXPECT_EQ(task->GetState(), kStateDone);
  EXPECT_EQ(task->GetPartsDone(), kPartDevices | kPartLinks);
  EXPECT_TRUE(reviews.shown.empty());
  task->Close();
}

}  // namespace
}  // namespace kelo::configurators
