// The configurator sources and targets against the build's engines on a
// profile of the test's own: deposit folders of the test's own, the
// transfers store of the real user engine, and the stand-in of the online
// service on loopback, started and stopped by the test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <ostream>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "engines/internet/testing/service_fixture.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/sink_internet.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_channel.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_pull.h"
#include "frame/configurators/configurator_push.h"
#include "frame/configurators/configurator_sources.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/configurator_targets.h"
#include "store/kelo_store_transfers.h"

using kelo::store::CKeloStoreTransferValues;

namespace kelo::configurators {

using kelo::engines::IEngines;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using kelo::crypto::CCipherData;

constexpr char kSite[] = "Praxis7";

std::string Plain(const std::string& text) { return "<KeloStorage Class=\"Test\">" + text + "</KeloStorage>"; }

std::vector<BYTE> Bytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

std::vector<BYTE> Sealed(const std::string& text) {
  CCipherData document;
  document.SetData(std::span<const BYTE>(Bytes(Plain(text))), CCipherData::kKindPlain);
  EXPECT_TRUE(document.Seal());
  return std::vector<BYTE>(document.GetData(), document.GetData() + document.GetSize());
}

CString Fingerprint(const std::string& text) {
  return CCipherData::HashData(Bytes(Plain(text)), kelo::crypto::CALG_MD5).c_str();
}

void Write(const fs::path& path, const std::vector<BYTE>& bytes, std::time_t age_seconds = 0) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  if (age_seconds > 0)
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(age_seconds));
}

std::vector<BYTE> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

unsigned Mode(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Feeds : public ::testing::Test {
 public:
  void SetUp() override {
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    app_.SetRegistryKeys();
    ASSERT_TRUE(app_.CreateEngineHost());
    ASSERT_EQ(app_.GetEngines()->BootUp(), S_OK);
    ASSERT_TRUE(kelo::app::CEngineUser(app_.Engines()).OpenDefault());
    ASSERT_TRUE(kelo::app::CEngineUser(app_.Engines()).GetStoreObject()) << "no transfers store";
    for (const fs::path& folder : {Deposit(1), Deposit(2), Transfer()}) fs::create_directories(folder);
  }
  void TearDown() override {
    service_.Stop();
    if (CComPtr<IEngines> host = app_.GetEngines()) host->ShutDown();
    app_.ShutdownUserSession();
    app_.ReleaseEngineHost();
  }

  fs::path Deposit(int number) const { return profile_.root() / ("deposit" + std::to_string(number)); }
  fs::path Transfer() const { return profile_.root() / "Transfer"; }
  fs::path Outside() const { return profile_.root() / "outside"; }

  FeedContext Context(const std::vector<fs::path>& deposits = {}) const {
    FeedContext context;
    context.engines = &app_.Engines();
    context.site_reference = kSite;
    context.transfer_folder = Transfer().c_str();
    for (const fs::path& deposit : deposits) context.deposit_folders.push_back(deposit.c_str());
    context.registry_path = kelo::text::Utf16ToUtf8(settings_->base()).c_str();
    return context;
  }
  // The stand-in answers every request as the path's last part says.
  void StartService(const std::string& path) {
    fs::create_directories(profile_.root() / "service");
    ASSERT_TRUE(service_.Start(profile_.root() / "service" / "requests.log", {}));
    settings_->Service("http:", service_.port(), path);
  }
  fs::path ServiceFile(const std::string& name) const { return profile_.root() / "service" / name; }

  // One run of a fresh source over the context.
  template <class Source>
  CManagedObjectPtr<CConfiguratorSource> Run(LONG type, const FeedContext& context) {
    auto source = MakeManaged<Source>(type, context);
    EXPECT_EQ(source->Step(0), kResultDone);
    return source;
  }
  bool Recorded(LONG kind, const CString& fingerprint) {
    CKeloStoreTransferValues values = CKeloStoreTransferValues::ForKind(kind, kFeedLocal);
    values.SetText(fingerprint);
    return !kelo::app::CEngineUser(app_.Engines()).GetStoreObject()->TestTransfer(kind, values);
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::testing::FakeCommandBus bus_;
  kelo::app::testing::FakeDialogs dialogs_;
  kelo::app::CKeloApp app_;
  std::unique_ptr<internet_test::Settings> settings_ = std::make_unique<internet_test::Settings>();
  internet_test::ServiceProcess service_;
};

// --- The edge cases, one table -----------------------------------------------

struct EdgeCase {
  const char* name;
  std::function<void(Feeds&)> run;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class FeedEdgeCases : public Feeds, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(FeedEdgeCases, AnswerAsTheTableSays) { GetParam().run(*this); }

const CString kClearingFile = CString("Kelo-") + kSite + ".zsl";

INSTANTIATE_TEST_SUITE_P(
    Cases, FeedEdgeCases,
    ::testing::Values(
        EdgeCase{"DefaultFeedsAreRemoteThenLocalAndWithoutSiteReferenceOnlyRemoteFails",
                 [](Feeds& t) {
                   FeedContext context = t.Context({t.Deposit(1)});
                   context.site_reference.Empty();
                   auto sources = MakeSources(kSourceClearing, kelo::app::CProfileSettings::GetDataFeedSources(),
                                              context);
                   ASSERT_EQ(sources->GetCount(), 2u);
                   EXPECT_EQ(sources->GetAt(0)->GetLocation(), kFeedRemote);
                   EXPECT_EQ(sources->GetAt(1)->GetLocation(), kFeedLocal);
                   EXPECT_EQ(sources->Step(0), kResultDone);
                   EXPECT_EQ(sources->GetAt(0)->Step(0), kResultFailed);
                   auto targets = MakeTargets(kTargetClearing, kelo::app::CProfileSettings::GetDataFeedTargets(),
                                              context);
                   ASSERT_EQ(targets->GetCount(), 2u);
                   EXPECT_EQ(targets->GetAt(0)->GetLocation(), kFeedRemote);
                   EXPECT_EQ(targets->GetAt(1)->GetLocation(), kFeedLocal);
                 }},
        EdgeCase{"ADepositWithFlagZeroIsNeitherSearchedNorWritten",
                 [](Feeds& t) {
                   kelo::app::CProfileSettings::SetDepositLocations(
                       ("0\t" + t.Deposit(1).string() + "\n1\t" + t.Deposit(2).string() + "\n").c_str());
                   FeedContext context = MakeFeedContext(t.app_.Engines(), FeedProgramOf(t.app_));
                   ASSERT_EQ(context.deposit_folders.size(), 1u);
                   EXPECT_EQ(std::string(context.deposit_folders[0].GetString()), t.Deposit(2).string());
                   context.site_reference = kSite;
                   context.transfer_folder = t.Transfer().c_str();
                   Write(t.Deposit(1) / kClearingFile.GetString(), Sealed("off"));
                   Write(t.Deposit(2) / kClearingFile.GetString(), Sealed("on"));
                   auto source = t.template Run<CConfiguratorSourceLocal>(kSourceClearing, context);
                   ASSERT_EQ(source->GetNominees()->GetCount(), 1u);
                   EXPECT_EQ(source->GetPending(0)->GetKey(), Fingerprint("on"));
                   auto target = MakeManaged<CConfiguratorTargetLocal>(kTargetClearing, context);
                   auto data = std::make_shared<CCipherData>();
                   data->SetData(std::span<const BYTE>(Bytes("release")), CCipherData::kKindPlain);
                   target->SetData(data, "F1");
                   EXPECT_EQ(target->Step(0), kResultDone);
                   const std::string release = std::string("Kelo-") + kSite + ".rsl";
                   EXPECT_FALSE(fs::exists(t.Deposit(1) / release));
                   EXPECT_EQ(Read(t.Deposit(2) / release), Bytes("release"));
                 }},
        EdgeCase{"TwoFilesWithOneFingerprintAreBothTakenByOneAccept",
                 [](Feeds& t) {
                   const FeedContext context = t.Context({t.Deposit(1), t.Deposit(2)});
                   Write(t.Deposit(1) / kClearingFile.GetString(), Sealed("same"));
                   Write(t.Deposit(2) / kClearingFile.GetString(), Bytes(Plain("same")));
                   auto sources = MakeManaged<CConfiguratorSources>();
                   sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceClearing, context));
                   ASSERT_EQ(sources->Step(0), kResultDone);
                   EXPECT_EQ(sources->GetAt(0)->GetNominees()->GetCount(), 2u);
                   CManagedObjectPtr<CConfiguratorSource> owner = sources->FindPending(0);
                   ASSERT_TRUE(owner);
                   CManagedObjectPtr<CConfiguratorNominee> nominee = owner->GetPending(0);
                   const CString found_at = nominee->GetPayload();
                   EXPECT_TRUE(sources->AcceptAll(nominee, kTransferClearingReceived, 0));
                   EXPECT_EQ(Names(t.Transfer()), std::vector<std::string>{kClearingFile.GetString()});
                   EXPECT_EQ(Read(t.Transfer() / kClearingFile.GetString()), Read(found_at.GetString()));
                   EXPECT_FALSE(sources->HasPending(0));
                   auto again = t.template Run<CConfiguratorSourceLocal>(kSourceClearing, context);
                   EXPECT_FALSE(again->HasPending(0));
                 }},
        EdgeCase{"AFileOfAForeignDepositIsCopiedAndStays",
                 [](Feeds& t) {
                   const fs::path found = t.Deposit(1) / kClearingFile.GetString();
                   Write(found, Sealed("foreign"));
                   auto source = t.template Run<CConfiguratorSourceLocal>(kSourceClearing, t.Context({t.Deposit(1)}));
                   CManagedObjectPtr<CConfiguratorNominee> nominee = source->GetPending(0);
                   ASSERT_TRUE(nominee);
                   EXPECT_TRUE(source->Accept(nominee, kTransferClearingReceived, 0));
                   const fs::path taken = t.Transfer() / kClearingFile.GetString();
                   EXPECT_EQ(std::string(nominee->GetPayload().GetString()), taken.string());
                   EXPECT_EQ(Read(taken), Read(found));
                   EXPECT_EQ(Mode(taken), 0600u);
                 }},
        EdgeCase{"ADownloadLandsInTheTransferFolderAndIsRenamedWithoutTmpWhenTaken",
                 [](Feeds& t) {
                   Write(t.ServiceFile("config.zsl"), Sealed("downloaded"));
                   t.StartService("file-config.zsl");
                   auto source = t.template Run<CConfiguratorSourceRemote>(kSourceConfig, t.Context());
                   CManagedObjectPtr<CConfiguratorNominee> nominee = source->GetPending(kTransferDevices);
                   ASSERT_TRUE(nominee);
                   EXPECT_EQ(nominee->GetKey(), Fingerprint("downloaded"));
                   const fs::path downloaded = nominee->GetPayload().GetString();
                   EXPECT_EQ(downloaded.parent_path(), t.Transfer());
                   EXPECT_TRUE(std::regex_match(downloaded.filename().string(),
                                                std::regex(std::string("Kelo-Cfg-") + kSite + R"(\.\w{6}\.tmp)")));
                   EXPECT_EQ(Mode(downloaded), 0600u);
                   EXPECT_EQ(source->GetValue(kValueNewestDownload).vt, VT_R8);
                   EXPECT_TRUE(source->Accept(nominee, kTransferDevices, 0));
                   const std::string taken = std::string("Kelo-Cfg-") + kSite + ".zsl";
                   EXPECT_EQ(Names(t.Transfer()), std::vector<std::string>{taken});
                   EXPECT_EQ(std::string(nominee->GetPayload().GetString()), (t.Transfer() / taken).string());
                   // Downloaded again, the file is taken for its part and leaves nothing behind.
                   auto again = t.template Run<CConfiguratorSourceRemote>(kSourceConfig, t.Context());
                   EXPECT_FALSE(again->HasPending(kTransferDevices));
                   EXPECT_TRUE(again->HasPending(kTransferLinks));
                   again = nullptr;
                   EXPECT_EQ(Names(t.Transfer()), std::vector<std::string>{taken});
                 }},
        EdgeCase{"AConfigurationIsNewWhileAnyOfItsThreePartsLacksItsFingerprint",
                 [](Feeds& t) {
                   auto source = MakeManaged<CConfiguratorSourceLocal>(kSourceConfig, t.Context());
                   const CString key = Fingerprint("parts");
                   EXPECT_TRUE(source->IsNew(key, kTransferAny));
                   EXPECT_TRUE(source->Record(key, kTransferStock));
                   EXPECT_TRUE(source->Record(key, kTransferDevices));
                   EXPECT_TRUE(source->IsNew(key, kTransferAny));
                   EXPECT_FALSE(source->IsNew(key, kTransferDevices));
                   EXPECT_TRUE(source->IsNew(key, kTransferLinks));
                   EXPECT_FALSE(source->IsNew(key, kTransferClearingReceived));  // no part of a configuration
                   EXPECT_TRUE(source->Record(key, kTransferLinks));
                   EXPECT_FALSE(source->IsNew(key, kTransferAny));
                 }},
        EdgeCase{"AcceptingNoneWithTheResetFlagRecordsTheResetFingerprint",
                 [](Feeds& t) {
                   auto sources = MakeManaged<CConfiguratorSources>();
                   sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceConfig, t.Context()));
                   EXPECT_FALSE(t.Recorded(kTransferLinks, kResetFingerprint));
                   EXPECT_TRUE(sources->AcceptAll(nullptr, kTransferLinks, 0));
                   EXPECT_FALSE(t.Recorded(kTransferLinks, kResetFingerprint));
                   EXPECT_TRUE(sources->AcceptAll(nullptr, kTransferLinks, kAcceptResetWhenNone));
                   EXPECT_TRUE(t.Recorded(kTransferLinks, kResetFingerprint));
                   EXPECT_FALSE(t.Recorded(kTransferDevices, kResetFingerprint));
                 }}));

// --- List steps -------------------------------------------------------------------

// A source whose run answers as told and counts its runs.
class AnsweringSource : public CConfiguratorSource {
 public:
  explicit AnsweringSource(LONG answer)
      : CConfiguratorSource(kFeedLocal, kSourceClearing, FeedContext()), answer_(answer) {}
  int prepared = 0;

 protected:
  LONG Prepare(LONG) override {
    ++prepared;
    return answer_;
  }

 private:
  LONG answer_;
};

struct ListCase {
  const char* name;
  std::vector<LONG> answers;
  LONG expected;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class ListSteps : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListSteps, EverySourceIsSteppedAndTheListAnswersForAll) {
  auto sources = MakeManaged<CConfiguratorSources>();
  std::vector<CManagedObjectPtr<AnsweringSource>> held;
  for (LONG answer : GetParam().answers) {
    held.push_back(MakeManaged<AnsweringSource>(answer));
    sources->Add(held.back());
  }
  EXPECT_EQ(sources->Step(0), GetParam().expected);
  for (const auto& source : held) EXPECT_EQ(source->prepared, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListSteps,
                         ::testing::Values(ListCase{"NotYetDoneFailedIsNotYet", {0, 1, -1}, 0},
                                           ListCase{"DoneFailedIsDone", {1, -1}, 1},
                                           ListCase{"FailedAloneFails", {-1}, -1},
                                           ListCase{"EmptyIsDone", {}, 1},
                                           ListCase{"OtherValuesCountForNothing", {7, -1}, -1}));

// --- What a received file may do -------------------------------------------------

TEST_F(Feeds, OnlyTheAcceptedNomineeIsRecordedAndAnOlderFileIsNeverPending) {
  Write(Deposit(1) / kClearingFile.GetString(), Sealed("older"), 3600);
  Write(Deposit(2) / kClearingFile.GetString(), Sealed("newer"));
  auto source = Run<CConfiguratorSourceLocal>(kSourceClearing, Context({Deposit(1), Deposit(2)}));
  ASSERT_EQ(source->GetNominees()->GetCount(), 2u);
  CManagedObjectPtr<CConfiguratorNominee> newest = source->GetPending(0);
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->GetKey(), Fingerprint("newer"));
  EXPECT_TRUE(source->Accept(newest, kTransferClearingReceived, 0));
  EXPECT_TRUE(Recorded(kTransferClearingReceived, Fingerprint("newer")));
  EXPECT_FALSE(Recorded(kTransferClearingReceived, Fingerprint("older")));
  EXPECT_FALSE(source->HasPending(0));
  // The next run, the deposits each a source of their own: the older file
  // is new, but superseded by the newer one taken before.
  auto sources = MakeManaged<CConfiguratorSources>();
  sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceClearing, Context({Deposit(1)})));
  sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceClearing, Context({Deposit(2)})));
  ASSERT_EQ(sources->Step(0), kResultDone);
  EXPECT_TRUE(sources->GetAt(0)->HasPending(0));
  EXPECT_FALSE(sources->FindPending(0));
  EXPECT_FALSE(sources->HasPending(0));
}

TEST_F(Feeds, AReceivedFileIsOnlyReadAndALinkInADepositIsNotFollowed) {
  const fs::path read_only = Deposit(1) / kClearingFile.GetString();
  Write(read_only, Sealed("kept"));
  fs::permissions(read_only, fs::perms::owner_read);
  const std::vector<BYTE> before = Read(read_only);
  Write(Outside() / "elsewhere.zsl", Sealed("elsewhere"));
  fs::create_symlink(Outside() / "elsewhere.zsl", Deposit(2) / kClearingFile.GetString());
  auto source = Run<CConfiguratorSourceLocal>(kSourceClearing, Context({Deposit(1), Deposit(2)}));
  ASSERT_EQ(source->GetNominees()->GetCount(), 1u);
  CManagedObjectPtr<CConfiguratorNominee> nominee = source->GetPending(0);
  ASSERT_TRUE(nominee);
  EXPECT_EQ(nominee->GetKey(), Fingerprint("kept"));
  std::shared_ptr<CCipherData> decoded = nominee->Decode();
  ASSERT_TRUE(decoded);
  EXPECT_EQ(std::vector<BYTE>(decoded->GetData(), decoded->GetData() + decoded->GetSize()), Bytes(Plain("kept")));
  EXPECT_TRUE(source->Accept(nominee, kTransferClearingReceived, 0));
  EXPECT_EQ(Read(read_only), before);
  EXPECT_EQ(Mode(read_only), 0400u);
  // A deposit that is no folder, or none at all, gives nothing and gets nothing.
  auto none = Run<CConfiguratorSourceLocal>(kSourceClearing, Context({read_only, profile_.root() / "missing"}));
  EXPECT_EQ(none->GetNominees()->GetCount(), 0u);
  EXPECT_FALSE(fs::exists(profile_.root() / "missing"));
}

TEST_F(Feeds, NamesFromTheSettingsStayInsideTheirFolders) {
  FeedContext context = Context({Deposit(1)});
  context.site_reference = "../escape";
  Write(Deposit(1) / "Kelo-.." / "escape.zsl", Sealed("escaped"));
  auto local = Run<CConfiguratorSourceLocal>(kSourceClearing, context);
  EXPECT_EQ(local->GetNominees()->GetCount(), 0u);
  Write(ServiceFile("config.zsl"), Sealed("escaped"));
  StartService("file-config.zsl");
  auto remote = Run<CConfiguratorSourceRemote>(kSourceClearing, context);
  EXPECT_EQ(remote->GetNominees()->GetCount(), 0u);
  EXPECT_TRUE(Names(Transfer()).empty());
  EXPECT_FALSE(fs::exists(profile_.root() / "escape.zsl"));
  auto target = MakeManaged<CConfiguratorTargetLocal>(kTargetClearing, context);
  auto data = std::make_shared<CCipherData>();
  data->SetData(std::span<const BYTE>(Bytes("release")), CCipherData::kKindPlain);
  target->SetData(data, "F1");
  EXPECT_EQ(target->Step(0), kResultDone);
  EXPECT_EQ(target->GetResult(), kResultFailed);
  EXPECT_EQ(Names(Deposit(1)), std::vector<std::string>{"Kelo-.."});
}

TEST_F(Feeds, ADownloadThatFailsLeavesNoFile) {
  StartService("status-500");
  auto source = MakeManaged<CConfiguratorSourceRemote>(kSourceConfig, Context());
  EXPECT_EQ(source->Step(0), kResultDone);
  EXPECT_EQ(source->GetNominees()->GetCount(), 0u);
  EXPECT_TRUE(Names(Transfer()).empty());
  EXPECT_EQ(source->GetValue(kValueNewestDownload).vt, VT_EMPTY);
}

TEST_F(Feeds, ADownloadPolledWithoutWaitingAndCancelledLeavesNoFile) {
  StartService("slow");  // answers after 3 s
  auto source = MakeManaged<CConfiguratorSourceRemote>(kSourceClearing, Context());
  EXPECT_EQ(source->Step(1), kResultNotYet);
  EXPECT_TRUE(source->IsBusy());
  source->Cancel();
  EXPECT_FALSE(source->IsBusy());
  EXPECT_EQ(source->Step(1), kResultDone);
  EXPECT_EQ(source->GetNominees()->GetCount(), 0u);
  EXPECT_TRUE(Names(Transfer()).empty());
}

TEST_F(Feeds, AnUntakenDownloadGoesWithItsSource) {
  Write(ServiceFile("release.zsl"), Sealed("release"));
  StartService("file-release.zsl");
  {
    auto source = Run<CConfiguratorSourceRemote>(kSourceClearing, Context());
    EXPECT_EQ(source->GetNominees()->GetCount(), 1u);
    EXPECT_EQ(Names(Transfer()).size(), 1u);
  }
  EXPECT_TRUE(Names(Transfer()).empty());
}

// The dialog's channel as a window that takes a download's progress, which
// the download's worker thread posts.
class ProgressChannel : public IConfiguratorChannel, public kelo::app::IProgressWindow {
 public:
  bool IsAlive() const override { return true; }
  CString GetText() const override { return CString(); }
  void SetText(const CString&) override {}
  void ScrollToEnd() override {}
  wxWindow* GetWindow() const override { return nullptr; }
  kelo::app::IProgressWindow* GetProgressWindow() const override {
    return const_cast<ProgressChannel*>(this);
  }
  void PostProgress(ULONG progress) override {
    std::lock_guard<std::mutex> hold(lock_);
    posted_.push_back(progress);
  }
  std::vector<ULONG> Posted() {
    std::lock_guard<std::mutex> hold(lock_);
    return posted_;
  }

 private:
  std::mutex lock_;
  std::vector<ULONG> posted_;
};

TEST_F(Feeds, ADownloadTellsItsProgressToTheWindowOfTheDialogChannel) {
  Write(ServiceFile("release.zsl"), Sealed("release"));
  StartService("file-release.zsl");
  auto channel = std::make_shared<ProgressChannel>();
  auto notifier = MakeManaged<CConfiguratorNotifier>();
  notifier->Register(kChannelDialog, channel);
  auto source = MakeManaged<CConfiguratorSourceRemote>(kSourceClearing, Context());
  source->SetObject(notifier);
  EXPECT_EQ(source->Step(0), kResultDone);
  EXPECT_EQ(source->GetNominees()->GetCount(), 1u);
  // The start, then at the end the bytes that came.
  const std::vector<ULONG> posted = channel->Posted();
  ASSERT_GE(posted.size(), 2u);
  EXPECT_EQ(posted.front(), 0u);
  EXPECT_EQ(posted.back(), fs::file_size(ServiceFile("release.zsl")));
}

// --- Targets ------------------------------------------------------------------------

TEST_F(Feeds, ALocalTargetWritesAPrivateFileIntoEachExistingDepositAndReplacesALink) {
  const std::string release = std::string("Kelo-") + kSite + ".rsl";
  Write(Outside() / "victim", Bytes("untouched"));
  fs::create_symlink(Outside() / "victim", Deposit(1) / release);
  const fs::path not_a_folder = profile_.root() / "file";
  Write(not_a_folder, Bytes("a file"));
  auto target = MakeManaged<CConfiguratorTargetLocal>(
      kTargetClearing, Context({Deposit(1), not_a_folder, profile_.root() / "missing", Deposit(2)}));
  auto data = std::make_shared<CCipherData>();
  data->SetData(std::span<const BYTE>(Sealed("released")), CCipherData::kKindSealed);
  target->SetData(data, Fingerprint("released"));
  EXPECT_FALSE(target->MarkSent());  // not delivered yet
  EXPECT_EQ(target->Step(0), kResultDone);
  EXPECT_EQ(target->GetResult(), kResultDone);
  for (int deposit : {1, 2}) {
    const fs::path written = Deposit(deposit) / release;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written)));
    EXPECT_EQ(Mode(written), 0600u);
    EXPECT_EQ(Read(written), std::vector<BYTE>(data->GetData(), data->GetData() + data->GetSize()));
    EXPECT_EQ(Names(Deposit(deposit)), std::vector<std::string>{release});
  }
  EXPECT_EQ(Read(Outside() / "victim"), Bytes("untouched"));
  EXPECT_EQ(Read(not_a_folder), Bytes("a file"));
  EXPECT_FALSE(fs::exists(profile_.root() / "missing"));
  EXPECT_TRUE(target->MarkSent());
}

struct UploadCase {
  const char* name;
  const char* service_path;
  LONG answer;
  bool marked;
};

void PrintTo(const UploadCase& c, std::ostream* out) { *out << c.name; }

class Uploads : public Feeds, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(Uploads, OneUploadAndOnlyADeliveredOneIsMarkedSent) {
  const UploadCase& c = GetParam();
  StartService(c.service_path);
  auto target = MakeManaged<CConfiguratorTargetRemote>(kTargetClearing, Context());
  auto data = std::make_shared<CCipherData>();
  data->SetData(std::span<const BYTE>(Sealed("released")), CCipherData::kKindSealed);
  target->SetData(data, Fingerprint("released"));
  target->SetTransferFlag(true);
  EXPECT_EQ(target->Step(0), c.answer);
  EXPECT_EQ(target->GetResult(), c.answer);
  EXPECT_EQ(target->MarkSent(), c.marked);
  const std::vector<internet_test::ServiceProcess::Request> requests = service_.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_NE(requests[0].target.find("Overdrive"), std::string::npos) << requests[0].target;
}

INSTANTIATE_TEST_SUITE_P(Cases, Uploads,
                         ::testing::Values(UploadCase{"Delivered", "service.php", kResultDone, true},
                                           UploadCase{"Refused", "status-500", kResultFailed, false}));

// --- The pull and push task bases ------------------------------------------------------

class ReleasePull : public CConfiguratorPull {
 public:
  explicit ReleasePull(const kelo::app::CKeloApp& app)
      : CConfiguratorPull(2, app.Engines(), FeedProgramOf(app)) {}
  LONG GetKind() const override { return kKindPullClearing; }
};

class ReleasePush : public CConfiguratorPush {
 public:
  explicit ReleasePush(const kelo::app::CKeloApp& app)
      : CConfiguratorPush(2, app.Engines(), FeedProgramOf(app)) {}
  LONG GetKind() const override { return kKindPushClearing; }
};

template <class List>
std::vector<LONG> Places(const CManagedObjectPtr<List>& list) {
  std::vector<LONG> places;
  for (std::size_t index = 0; list && index < list->GetCount(); ++index)
    places.push_back(list->GetAt(index)->GetLocation());
  return places;
}

struct DataFeedCase {
  const char* name;
  const char* setting;
  std::vector<LONG> places;
};

void PrintTo(const DataFeedCase& c, std::ostream* out) { *out << c.name; }

class DataFeeds : public Feeds, public ::testing::WithParamInterface<DataFeedCase> {};

// Entry 1 is the online service and 2 the deposits, for sources and targets alike.
TEST_P(DataFeeds, PullAndPushTakeTheirFeedsFromTheSetting) {
  const DataFeedCase& c = GetParam();
  FeedContext context = Context({Deposit(1)});
  context.site_reference.Empty();  // no download or upload leaves the machine
  kelo::app::CProfileSettings::SetDataFeedSources(c.setting);
  kelo::app::CProfileSettings::SetDataFeedTargets(c.setting);
  auto pull = MakeManaged<ReleasePull>(app_);
  pull->SetFeedContext(context);
  EXPECT_EQ(pull->Step(0), kResultDone);
  EXPECT_EQ(Places(pull->GetSources()), c.places);
  auto push = MakeManaged<ReleasePush>(app_);
  push->SetFeedContext(context);
  EXPECT_EQ(push->Step(0), kResultDone);
  EXPECT_EQ(Places(push->GetTargets()), c.places);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFeeds,
                         ::testing::Values(DataFeedCase{"Default", "1\t1\n1\t2\n", {kFeedRemote, kFeedLocal}},
                                           DataFeedCase{"DepositsFirst", "1\t2\n1\t1\n", {kFeedLocal, kFeedRemote}},
                                           DataFeedCase{"OffAndUnknownLeftOut", "0\t1\n1\t2\n1\t9\n", {kFeedLocal}}));

TEST_F(Feeds, APullSearchesAnewOnEveryRunAndCloseDropsItsSources) {
  kelo::app::CProfileSettings::SetDataFeedSources("1\t2\n");
  Write(Deposit(1) / kClearingFile.GetString(), Sealed("release"));
  auto pull = MakeManaged<ReleasePull>(app_);
  pull->SetFeedContext(Context({Deposit(1)}));
  EXPECT_EQ(pull->Step(0), kResultDone);
  const CManagedObjectPtr<CConfiguratorSources> first = pull->GetSources();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->HasPending(0));
  EXPECT_FALSE(pull->HasPending(0xFF));  // the subclasses answer
  EXPECT_EQ(pull->GetValue(kValueNewestDownload).vt, VT_EMPTY);  // nothing downloaded
  pull->SetState(kStateCreated);
  EXPECT_EQ(pull->Step(0), kResultDone);
  EXPECT_NE(pull->GetSources().Get(), first.Get());
  EXPECT_EQ(pull->GetSources()->GetAt(0)->GetNominees()->GetCount(), 1u);
  pull->Close();
  EXPECT_FALSE(pull->GetSources());
  EXPECT_FALSE(pull->IsBusy());
}

TEST_F(Feeds, APushKeepsItsTargetsUntilCloseAndHandsThemTheTransferFlag) {
  kelo::app::CProfileSettings::SetDataFeedTargets("1\t2\n");
  auto push = MakeManaged<ReleasePush>(app_);
  push->SetFeedContext(Context({Deposit(1)}));
  push->SetTransferFlag(1);
  push->SetTargetState(kStateTransferring);  // held before the transfer stage's end
  EXPECT_EQ(push->Step(0), kResultNotYet);
  const CManagedObjectPtr<CConfiguratorTargets> targets = push->GetTargets();
  ASSERT_TRUE(targets);
  EXPECT_TRUE(targets->GetAt(0)->GetTransferFlag());
  push->SetState(kStatePreparing);
  auto data = std::make_shared<CCipherData>();
  data->SetData(std::span<const BYTE>(Bytes("release")), CCipherData::kKindPlain);
  targets->SetData(data, "F1");
  EXPECT_EQ(push->Step(0), kResultNotYet);
  EXPECT_EQ(push->GetTargets().Get(), targets.Get());
  // The targets ran once, before they had data: a new list after Close writes.
  EXPECT_FALSE(fs::exists(Deposit(1) / (std::string("Kelo-") + kSite + ".rsl")));
  push->Close();
  EXPECT_FALSE(push->GetTargets());
  push->SetState(kStatePreparing);
  push->SetTargetState(kStateDone);
  EXPECT_EQ(push->Step(0), kResultDone);
  EXPECT_EQ(push->GetTargets()->MarkSent(), 0);  // delivered nothing: no data
}

}  // namespace
}  // namespace kelo::configurators
