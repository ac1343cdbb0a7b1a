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

#include "frame/app/engine_services.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_executer_clearing_import.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_sources.h"
#include "frame/configurators/tests/audit_fixture.h"
#include "frame/configurators/tests/log_channel.h"
#include "frame/configurators/tests/product_data_fixture.h"

namespace kelo::configurators {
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
// record database's part (no links: the database accepts and changes
// nothing).
std::string Storage(const std::string& class_id, const std::string& inside) {
  return "<KeloStorage Class=\"" + class_id + "\">" + inside + "</KeloStorage>";
}
std::string Release(const std::string& message) {
  const std::string facility = "{AD1158B5-6964-4774-8414-AD3065F22021}";
  const std::string text = "{866EE280-46DE-47C6-B691-7F919BE33904}";
  const std::string database = "{D1B61976-7713-4340-92D8-E3C3932977F6}";
  const std::string link_list = "{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
         Storage(facility, "<KeloProperty Id=\"1\" Value=\"site\"/>" +
                               Storage(text, "<KeloProperty Id=\"4\" Value=\"" + message + "\"/>") +
                               Storage(database, Storage(link_list, "")));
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
};

void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class ClearingImport : public ::testing::TestWithParam<ImportCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.Start());
    host_->Wrap(fixture_.App().GetEngines());
    if (GetParam().user_stand_in) host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    fixture_.Notifier()->Register(kChannelStatus, status_);
    ASSERT_TRUE(kelo::app::CEngineDatabase(fixture_.Engines(), rights_).OpenDefault());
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
}

const ImportCase kImportCases[] = {
    {"middle_zero_succeeds", Release("[1.0.0] Releases of the day"), false, true, kResultDone, true,
     "\r\n[1.0.0] Releases of the day\r\n", false},
    {"middle_two_fails_but_is_recorded", Release("[1.2.0] Refused by the sender"), false, true, kResultFailed, true,
     "\r\n[1.2.0] Refused by the sender\r\n", false},
    {"no_closing_bracket_lets_the_engines_decide", Release("[1.2 Releases"), false, true, kResultDone, true,
     "\r\n[1.2 Releases\r\n", false},
    {"empty_data_succeeds_without_an_engine", Release("[1.0.0] x"), true, true, kResultDone, false, "", false},
    {"database_refusal_stays_pending",
     "<KeloStorage Class=\"{866EE280-46DE-47C6-B691-7F919BE33904}\"><KeloProperty Id=\"4\" Value=\"[1.0.0] x\"/>"
     "</KeloStorage>",
     false, true, kResultFailed, true, "\r\n[1.0.0] x\r\n", true},
    {"user_engine_without_session_stays_pending", Release("[1.0.0] Releases"), false, false, kResultFailed, false,
     "\r\n[1.0.0] Releases\r\n", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClearingImport, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
