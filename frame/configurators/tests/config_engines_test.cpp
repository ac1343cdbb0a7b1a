// A received configuration taken over by the build's own engines on a
// profile of the test's own: the file lies in a deposit as another
// workstation wrote it, the user engine merges the company under the
// logged-in session, and every change is read back from the real audit
// trail. Only the review dialogs are the test's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/crypto/certificate/cipher_data.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configuration_parts.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_executer_config.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_sources.h"
#include "frame/configurators/tests/product_data_fixture.h"
#include "frame/configurators/tests/scripted_reviews.h"
#include "frame/dialog_kit/dialog_ids.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_transfers.h"
#include "store/kelo_store_users.h"

namespace kelo::configurators {
namespace {

namespace fs = std::filesystem;
using kelo::crypto::CCipherData;

constexpr char kSite[] = "Site";
constexpr int kFinish = kelo::dialogs::ID_WIZFINISH;
constexpr int kCancel = 2;

// Keeps which dialog each review opened and the company it showed.
class Reviews : public test::ScriptedReviews {
 public:
  std::vector<std::pair<ConfiguratorWizard, std::string>> shown;

 protected:
  void Shown(ConfiguratorWizard wizard, const CKeloStorage& part) override {
    shown.emplace_back(wizard, CKeloStoreCompany(part).GetName().GetString());
  }
};

// The configuration document as the program writes a storage: a user file
// in memory with the sender's company, as the file-system engine puts it
// into XML.
std::string CompanyDocument(const std::optional<std::pair<std::string, std::string>>& company) {
  CKeloStoreFileUsers file;
  EXPECT_TRUE(file.Create(1));
  if (company) {
    CManagedObjectPtr<CKeloStoreCompany> made = file.GetCompany(true, false);
    EXPECT_TRUE(made);
    EXPECT_TRUE(made->SetPropertyText(CKeloStoreCompany::NAME, company->first.c_str(), false));
    EXPECT_TRUE(made->SetPropertyText(CKeloStoreCompany::CITY, company->second.c_str(), false));
  }
  const std::string text = kelo::app::CKeloXml::StorageToText(file.GetStorage(), 0);
  EXPECT_FALSE(text.empty());
  return text;
}

std::vector<BYTE> FileBytes(const std::string& document, bool sealed) {
  CCipherData data;
  data.SetData(std::span(reinterpret_cast<const BYTE*>(document.data()), document.size()), CCipherData::kKindPlain);
  if (sealed) EXPECT_TRUE(data.Seal());
  return std::vector<BYTE>(data.GetData(), data.GetData() + data.GetSize());
}

class ConfigEngines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.Start());
    CComPtr<IEngineProtocol> trail = fixture_.Engines().Protocol();
    ASSERT_TRUE(trail);
    const CString trail_path =
        kelo::app::CFileSystemHandler::GetInstance()->GetFileName(kelo::app::CFileSystemHandler::kindProtocol);
    ASSERT_EQ(trail->Open(CComVariant(trail_path)), S_OK);
    CKeloStorage company;
    ASSERT_TRUE(kelo::app::CEngineUser(fixture_.Engines()).GetCompany(company));
    CKeloStoreCompany current(company);
    ASSERT_TRUE(current.SetPropertyText(CKeloStoreCompany::NAME, "Cabinet Test", false));
    ASSERT_TRUE(current.SetPropertyText(CKeloStoreCompany::CITY, "Lyon", false));
    ASSERT_NO_FATAL_FAILURE(AuditChanges({CKeloStoreObjectCompany::GetStorageName()}));
    ASSERT_TRUE(kelo::app::CEngineUser(fixture_.Engines()).Commit());
  }

  // The practice audits every change of these objects; a session made
  // afterwards answers so.
  void AuditChanges(std::initializer_list<LPCSTR> objects) {
    CKeloStorage audits;
    ASSERT_TRUE(kelo::app::CEngineUser(fixture_.Engines()).GetAudits(audits));
    for (LPCSTR object : objects) {
      const CKeloStorage entry = audits.GetStorage(object, sofNone);
      ASSERT_TRUE(entry.IsValid()) << object;
      for (ULONG right = 4; right <= 6; ++right) {
        CKeloProperty property = entry.GetProperty(right, sofNoCreate);
        if (property.IsValid()) property.SetValueULong(1, false, false);
      }
    }
  }

  void Deposit(const std::vector<BYTE>& bytes) const {
    std::ofstream(fixture_.Deposit() / (std::string("Kelo-Cfg-") + kSite + ".zsl"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  CManagedObjectPtr<CConfiguratorSources> Search() {
    FeedContext context = fixture_.DepositContext();
    context.site_reference = kSite;
    auto sources = MakeManaged<CConfiguratorSources>();
    sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceConfig, context));
    EXPECT_EQ(sources->Step(0), kResultDone);
    return sources;
  }
  LONG RunCompany() {
    return MakeManaged<CConfiguratorExecuterConfig>(fixture_.Notifier(), Search(),
                                                    MakeCompanyPart(fixture_.Engines(), fixture_.Rights()), false)
        ->Execute(0);
  }
  std::pair<std::string, std::string> Company() const {
    CKeloStorage company;
    EXPECT_TRUE(kelo::app::CEngineUser(fixture_.Engines()).GetCompany(company));
    const CKeloStoreCompany read(company);
    return {read.GetName().GetString(), read.GetPropertyText(CKeloStoreCompany::CITY).GetString()};
  }
  // The audit trail's entries, each as its type and action.
  std::vector<std::string> AuditTrail() const {
    std::vector<std::string> entries;
    CComPtr<IEngineProtocol> trail = fixture_.Engines().Protocol();
    ULONG count = 0;
    if (!trail || FAILED(trail->GetEntryCount(&count))) return entries;
    for (ULONG index = 0; index < count; ++index) {
      CComPtr<IDispatch> entry;
      if (FAILED(trail->GetEntry(index, &entry)) || !entry) continue;
      const CKeloStoreProtocol read{CKeloStorage(entry.Get())};
      entries.push_back(std::string(read.GetType().GetString()) + ": " + read.GetAction().GetString() + ": " +
                        read.GetDescription().GetString());
    }
    return entries;
  }
  void RecordCompanyTransfer() {
    CManagedObjectPtr<CKeloStoreTransfers> transfers =
        kelo::app::CEngineUser(fixture_.Engines()).GetStoreObject();
    ASSERT_TRUE(transfers);
    ASSERT_TRUE(transfers->GetTransfer(kTransferStock, nullptr, true, false));
    ASSERT_TRUE(kelo::app::CEngineUser(fixture_.Engines()).Commit());
  }

  test::ProductDataFixture fixture_;
};

struct CompanyCase {
  const char* name;
  std::optional<std::pair<std::string, std::string>> received;  // none: the file carries no company
  bool sealed;
  bool logged_in;
  bool transfer_recorded;  // a company transfer was taken before
  std::vector<int> answers;
  LONG result;
  std::vector<std::string> reviewed;  // the company names the wizard showed
  std::pair<std::string, std::string> after;
  size_t audited;  // new entries in the audit trail
  bool pending_after;
};

void PrintTo(const CompanyCase& c, std::ostream* out) { *out << c.name; }

class CompanyPartCases : public ConfigEngines, public ::testing::WithParamInterface<CompanyCase> {};

const std::pair<std::string, std::string> kKept{"Cabinet Test", "Lyon"};
const std::pair<std::string, std::string> kReceived{"Cabinet Neuf", "Grenoble"};

TEST_P(CompanyPartCases, TheUserEngineMergesTheCompanyUnderTheSessionWithOneAuditEntry) {
  const CompanyCase& c = GetParam();
  if (c.logged_in) ASSERT_TRUE(fixture_.LogInNobody());
  if (c.transfer_recorded) ASSERT_NO_FATAL_FAILURE(RecordCompanyTransfer());
  Deposit(FileBytes(CompanyDocument(c.received), c.sealed));
  Reviews reviews;
  reviews.answers = c.answers;
  CScopedConfiguratorWizards registered(reviews);
  const std::vector<std::string> before = AuditTrail();

  EXPECT_EQ(RunCompany(), c.result) << fixture_.Log();
  std::vector<std::string> reviewed;
  for (const auto& [wizard, name] : reviews.shown) {
    EXPECT_EQ(wizard, ConfiguratorWizard::kCompany);
    reviewed.push_back(name);
  }
  EXPECT_EQ(reviewed, c.reviewed);
  EXPECT_EQ(Company(), c.after);
  const std::vector<std::string> after = AuditTrail();
  ASSERT_EQ(after.size(), before.size() + c.audited) << fixture_.Log();
  // The entry carries both states: the kept company's values and the new.
  for (size_t n = before.size(); n < after.size(); ++n)
    for (const std::string& value : {kKept.first, kKept.second, c.after.first, c.after.second})
      EXPECT_NE(after[n].find(value), std::string::npos) << value << " in " << after[n];
  EXPECT_EQ(Search()->HasPending(kTransferStock), c.pending_after);

  // Nothing new: the next run takes nothing and audits nothing.
  if (c.pending_after) return;
  EXPECT_EQ(RunCompany(), kResultDone);
  EXPECT_EQ(AuditTrail().size(), after.size());
  EXPECT_EQ(reviews.shown.size(), c.reviewed.size());
}

const CompanyCase kCompanyCases[] = {
    {"sealed_company_merged_unseen", kReceived, true, true, false, {}, kResultDone, {}, kReceived, 1, false},
    {"plain_company_reviewed_then_merged", kReceived, false, true, false, {kFinish}, kResultDone, {"Cabinet Neuf"},
     kReceived, 1, false},
    {"plain_company_review_cancelled_stays_pending", kReceived, false, true, false, {kCancel}, kResultCancelled,
     {"Cabinet Neuf"}, kKept, 0, true},
    {"no_company_opens_the_company_wizard", std::nullopt, true, true, false, {kFinish}, kResultDone,
     {"Cabinet Test"}, kKept, 0, false},
    {"no_company_after_a_company_transfer_needs_no_wizard", std::nullopt, true, true, true, {}, kResultDone, {},
     kKept, 0, false},
    {"nobody_logged_in_is_refused_and_stays_pending", kReceived, true, false, false, {}, kResultFailed, {}, kKept, 0,
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CompanyPartCases, ::testing::ValuesIn(kCompanyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelo::configurators
