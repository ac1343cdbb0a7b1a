// A received configuration taken over by the build's own engines on a
// profile of the test's own, with the build's test device module
// registered: the file lies in a deposit as another workstation writes a
// storage (the file-system engine's XML, sealed), the user engine merges
// the company under the logged-in session, the devices and database
// engines merge the devices and links, and every change is read back from
// the real audit trail. Only the review dialogs are the test's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/crypto/certificate/cipher_data.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/profile_settings.h"
#include "frame/app/window_side.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/app/wrappers/engine_devices.h"
#include "frame/app/wrappers/engine_result.h"
#include "devices/framework/testing/test_device.h"
#include "devices/framework/testing/test_plugins.h"
#include "platform/com/guid_text.h"
#include "frame/configurators/configurator_pull_config.h"
#include "frame/configurators/configurators.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configuration_list_update.h"
#include "frame/configurators/configuration_parts.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_executer_config.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_sources.h"
#include "frame/configurators/configurator_texts.h"
#include "frame/configurators/tests/product_data_fixture.h"
#include "frame/configurators/tests/scripted_reviews.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_facility.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_registry_definitions.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_transfers.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreObjectCompany;
using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreObjectLink;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreTransfers;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreConfig;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreFileDatabase;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreRegistryDefinition;
using kelo::store::CKeloStoreRegistryDefinitions;

using kelo::protocol::IEngineProtocol;

using kelo::filesystem::fsxfNoRoot;
using kelo::filesystem::fsxfXmlDeclaration;

namespace kelo::configurators {

using kelo::storage::smfNone;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using kelo::crypto::CCipherData;

// The name serves twice: Deposit builds the file name from it and the feed context carries it as
// site reference. Both must agree, or the search would look for another site's file.
constexpr char kSite[] = "Site";
constexpr int kFinish = kelo::dialogs::ID_WIZFINISH;
constexpr int kCancel = 2;

// Keeps which dialog each review opened and the company it showed.
class Reviews : public test::ScriptedReviews {
 public:
  // One entry per review opened, in the order they came, so a test can compare the whole sequence
  // and an unexpected extra review shows.
  std::vector<std::pair<ConfiguratorWizard, std::string>> shown;

 protected:
  void Shown(ConfiguratorWizard wizard, const CKeloStorage& part) override {
    shown.emplace_back(wizard, CKeloStoreCompany(part).GetName().GetString());
  }
};

// The configuration document as the program writes a storage: a user file
// in memory with the sender's company, as the file-system engine puts it
// into XML.
std::string CompanyDocument(kelo::filesystem::IEngineFileSystem* files,
                            const std::optional<std::pair<std::string, std::string>>& company) {
  CKeloStoreFileUsers file;
  EXPECT_TRUE(file.Create(1));
  // Without a company the document is still a complete user file; that is the input of the cases
  // where nothing is received to merge.
  if (company) {
    CManagedObjectPtr<CKeloStoreCompany> made = file.GetCompany(true, false);
    EXPECT_TRUE(made);
    EXPECT_TRUE(made->SetPropertyText(CKeloStoreCompany::NAME, company->first.c_str(), false));
    EXPECT_TRUE(made->SetPropertyText(CKeloStoreCompany::CITY, company->second.c_str(), false));
  }
  const std::string text = kelo::app::CKeloXml::StorageToText(files, file.GetStorage(), 0);
  // EXPECT rather than ASSERT throughout this function: ASSERT returns without a value and so
  // compiles only in a function returning void. A failure is therefore recorded, but the text is
  // still handed on.
  EXPECT_FALSE(text.empty());
  return text;
}

// Gives the bytes of a deposited file. The sealed flag is what separates the cases taken unseen
// from those a review must confirm, since the document inside is the same.
std::vector<BYTE> FileBytes(const std::string& document, bool sealed) {
  CCipherData data;
  data.SetData(std::span(reinterpret_cast<const BYTE*>(document.data()), document.size()), CCipherData::kKindPlain);
  if (sealed) {
    EXPECT_TRUE(data.Seal());
  }
  // The bytes are copied out because data, which holds the buffer, ends with this function.
  // Reading them after Seal gives the sealed form, not the text set above.
  return std::vector<BYTE>(data.GetData(), data.GetData() + data.GetSize());
}

// Drives a run from the deposited file to the engines and reads the outcome back through engine
// wrappers made anew for each reading, so a check does not lean on an object the run itself used.
class ConfigEngines : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module is registered before the fixture starts its engines. ConstructDevice later names
    // a class of this module, so the derived tests depend on it.
    ASSERT_TRUE(fixture_.RegisterModule("engine_devices_test_module.so"));
    ASSERT_TRUE(fixture_.Start());
    CComPtr<IEngineProtocol> trail = fixture_.Engines().Protocol();
    ASSERT_TRUE(trail);
    const CString trail_path =
        kelo::app::CFileSystemHandler::GetInstance()->GetFileName(kelo::app::CFileSystemHandler::kindProtocol);
    // AuditTrail reads its entries from this same protocol engine, so the trail is opened here
    // before a test takes its first count.
    ASSERT_EQ(trail->Open(CComVariant(trail_path)), S_OK);
    CKeloStorage company;
    ASSERT_TRUE(kelo::app::CEngineUser(fixture_.Engines()).GetCompany(company));
    CKeloStoreCompany current(company);
    // These two values must stay equal to kKept, against which the tests compare the unchanged
    // company.
    ASSERT_TRUE(current.SetPropertyText(CKeloStoreCompany::NAME, "Cabinet Test", false));
    ASSERT_TRUE(current.SetPropertyText(CKeloStoreCompany::CITY, "Lyon", false));
    // Auditing is switched on and committed before anyone logs in. Tests therefore call
    // LogInNobody only after this set-up, so their session already answers with these settings.
    ASSERT_NO_FATAL_FAILURE(AuditChanges({CKeloStoreObjectCompany::GetStorageName(),
                                          CKeloStoreObjectDevice::GetStorageName(),
                                          CKeloStoreObjectLink::GetStorageName()}));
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
      // Properties 4, 5 and 6 are switched on where the object has them. With sofNoCreate an
      // absent one comes back invalid and is skipped, so an object with fewer of them still
      // passes.
      for (ULONG right = 4; right <= 6; ++right) {
        CKeloProperty property = entry.GetProperty(right, sofNoCreate);
        if (property.IsValid()) property.SetValueULong(1, false, false);
      }
    }
  }

  void Deposit(const std::vector<BYTE>& bytes) const {
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before a search looks for them. Depositing again replaces the earlier file of the same name.
    std::ofstream(fixture_.Deposit() / (std::string("Kelo-Cfg-") + kSite + ".zsl"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Each call builds a new list of sources and looks at the deposit afresh. That is why HasPending
  // on its result, asked after a run, tells whether a later run would still find something to
  // take.
  CManagedObjectPtr<CConfiguratorSources> Search() {
    FeedContext context = fixture_.DepositContext();
    context.site_reference = kSite;
    auto sources = MakeManaged<CConfiguratorSources>();
    // The deposit is the only source added, so the outcome depends on nothing but the file the
    // test wrote.
    sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceConfig, context));
    EXPECT_EQ(sources->Step(0), kResultDone);
    return sources;
  }
  LONG RunCompany() {
    // The executer gets the company part alone, so neither devices nor links are touched whatever
    // the file holds. Each call has its own search, which lets a test run twice and see what the
    // second run still takes.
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
    // With no trail or no count the result is an empty list rather than a failure.
    if (!trail || FAILED(trail->GetEntryCount(&count))) return entries;
    for (ULONG index = 0; index < count; ++index) {
      CComPtr<IDispatch> entry;
      if (FAILED(trail->GetEntry(index, &entry)) || !entry) continue;
      const CKeloStoreProtocol read{CKeloStorage(entry.Get())};
      // An entry becomes "type: action: description". The type stands before the first colon,
      // where the whole-configuration test cuts it off, and the searches for old and new values
      // cover the whole text.
      entries.push_back(std::string(read.GetType().GetString()) + ": " + read.GetAction().GetString() + ": " +
                        read.GetDescription().GetString());
    }
    return entries;
  }
  void RecordCompanyTransfer() {
    CManagedObjectPtr<CKeloStoreTransfers> transfers =
        kelo::app::CEngineUser(fixture_.Engines()).GetStoreObject();
    ASSERT_TRUE(transfers);
    // Notes a stock transfer without merging any company: the stored name and city stay as they
    // are, and only the record differs from a fresh profile.
    ASSERT_TRUE(transfers->GetTransfer(kTransferStock, nullptr, true, false));
    ASSERT_TRUE(kelo::app::CEngineUser(fixture_.Engines()).Commit());
  }

  // GoogleTest makes a new test object for each test, so each starts with a fixture of its own;
  // the company, trail and transfers of one case do not reach the next.
  test::ProductDataFixture fixture_;
};

struct CompanyCase {
  const char* name;
  std::optional<std::pair<std::string, std::string>> received;  // none: the file carries no company
  bool sealed;
  bool logged_in;
  bool transfer_recorded;  // a company transfer was taken before
  // What the scripted dialogs answer, one per review expected. An empty list goes with the cases
  // in which no review may open.
  std::vector<int> answers;
  LONG result;
  std::vector<std::string> reviewed;  // the company names the wizard showed
  std::pair<std::string, std::string> after;
  size_t audited;  // new entries in the audit trail
  // Whether a new search still offers the company afterwards. True also ends the test early,
  // because a second run would then have work left to do.
  bool pending_after;
};

// GoogleTest finds this function by the argument's type and prints the case's name in failure
// messages; without it a struct like this would be shown as raw bytes.
void PrintTo(const CompanyCase& c, std::ostream* out) { *out << c.name; }

class CompanyPartCases : public ConfigEngines, public ::testing::WithParamInterface<CompanyCase> {};

// What the set-up stores as the current company. A case expecting this pair afterwards says that
// the received values did not get in.
const std::pair<std::string, std::string> kKept{"Cabinet Test", "Lyon"};
const std::pair<std::string, std::string> kReceived{"Cabinet Neuf", "Grenoble"};

// Runs one row of the table: prepare session and record, deposit the file, run the company part,
// then compare result, reviews, stored company, audit entries and pending state. Rows that leave
// nothing pending are run a second time to show that the transfer is not repeated.
TEST_P(CompanyPartCases, TheUserEngineMergesTheCompanyUnderTheSessionWithOneAuditEntry) {
  const CompanyCase& c = GetParam();
  if (c.logged_in) {
    ASSERT_TRUE(fixture_.LogInNobody());
  }
  if (c.transfer_recorded) {
    ASSERT_NO_FATAL_FAILURE(RecordCompanyTransfer());
  }
  Deposit(FileBytes(CompanyDocument(fixture_.Engines().FileSystem().Get(), c.received), c.sealed));
  Reviews reviews;
  reviews.answers = c.answers;
  // The scripted reviews stand in for the dialogs while this object lives. It is declared after
  // reviews and so destroyed first, and never refers to reviews that are already gone.
  CScopedConfiguratorWizards registered(reviews);
  // Counted after the login and the recorded transfer, so entries those steps may have written are
  // not taken for the run's own.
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
  // This must be an ASSERT: the loop below indexes the new entries, and its checks mean something
  // only once their number is right. With no new entries the loop has nothing to do.
  ASSERT_EQ(after.size(), before.size() + c.audited) << fixture_.Log();
  // The entry carries both states: the kept company's values and the new.
  for (size_t n = before.size(); n < after.size(); ++n)
    for (const std::string& value : {kKept.first, kKept.second, c.after.first, c.after.second})
      EXPECT_NE(after[n].find(value), std::string::npos) << value << " in " << after[n];
  EXPECT_EQ(Search()->HasPending(kTransferStock), c.pending_after);

  // Nothing new: the next run takes nothing and audits nothing.
  if (c.pending_after) return;
  // For the sealed company the first run took the trail from n to n + 1 entries and the second
  // must leave it at n + 1. The case without a company must not open its wizard again either.
  EXPECT_EQ(RunCompany(), kResultDone);
  EXPECT_EQ(AuditTrail().size(), after.size());
  EXPECT_EQ(reviews.shown.size(), c.reviewed.size());
}

// Take the cancelled row: the plain file shows "Cabinet Neuf", the answer kCancel ends the run
// with kResultCancelled, the company stays "Cabinet Test" in "Lyon", no entry is added and the
// file stays pending. The rows copy kKept and kReceived, which must be defined above the table
// because objects in one source file are initialised in order.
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

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CompanyPartCases, ::testing::ValuesIn(kCompanyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every start of the program pulls: with no file received, the practice's
// own named company is the working copy, and nobody is asked to review it.
TEST_F(ConfigEngines, WithNothingReceivedANamedCompanyIsNotReviewed) {
  // No file is deposited here, unlike the table's cases without a company, where a file arrives
  // that lacks one and the wizard does open. This test keeps the two situations apart.
  ASSERT_TRUE(fixture_.LogInNobody());
  Reviews reviews;
  CScopedConfiguratorWizards registered(reviews);
  const std::vector<std::string> before = AuditTrail();
  EXPECT_EQ(RunCompany(), kResultDone) << fixture_.Log();
  EXPECT_TRUE(reviews.shown.empty()) << fixture_.Log();
  EXPECT_EQ(Company(), kKept);
  EXPECT_EQ(AuditTrail().size(), before.size());
}

// --- a whole configuration ------------------------------------------------------

// The identifier the test module's full model describes for the user to
// fill in, a value a configuration carries.
constexpr ULONG kDeviceMessage = 20;

// A device of the build's test module as the devices engine makes one,
// with its message unless none is given.
bool ConstructDevice(const kelo::app::CEngineServices& engines, const CKeloStorage& list, const char* name,
                     const char* model, const char* message) {
  CKeloStorage device = list.CreateStorage(name);
  // The storage is given the device class before the engine fills it, and the later reading
  // through CKeloStoreDevice relies on that class.
  if (!device.IsValid() || !device.SetClass(CKeloStoreDevice::GetClassId())) return false;
  CStringArray parameters;
  // The order of the three texts counts, as they go to the engine as a plain list: the test
  // device's class identifier, the model, the transport.
  for (const std::string& text :
       {kelo::com::GuidToString(CLSID_DeviceTest), std::string(model), std::string(kTestTransportText)})
    parameters.Add(text.c_str());
  if (!kelo::app::CEngineDevices(engines).Construct(parameters, device)) return false;
  if (message == nullptr) return true;
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = CKeloStoreDevice(device).GetDeviceInformation(false, false);
  if (!information) return false;
  // The property is looked up without creating it and must have a name, so a model that does not
  // describe the message makes the call fail instead of leaving a stray value behind.
  CKeloProperty described = information->GetStorage().GetProperty(kDeviceMessage, sofNoCreate);
  return described.IsValid() && described.HasName() && described.SetValueString(message, false, true);
}

// Each device's storage name with its message; the database names a device
// it adds itself, so those are listed under "added".
std::map<std::string, std::string> DeviceMessages(const CKeloStorage& list, std::initializer_list<const char*> known) {
  std::map<std::string, std::string> messages;
  for (const CKeloStorage& device : ListEntries(list)) {
    CManagedObjectPtr<CKeloStoreDeviceInformation> information =
        CKeloStoreDevice(device).GetDeviceInformation(false, false);
    const std::string name = device.GetName().GetString();
    const bool named = std::find(known.begin(), known.end(), name) != known.end();
    // Devices outside the known names share one key, so a list may hold only one of them for the
    // map to show it. The marker text keeps a device without information apart from one with an
    // empty message.
    messages[named ? name : "added"] =
        information ? information->GetPropertyText(kDeviceMessage).GetString() : "<no information>";
  }
  return messages;
}

// Database, link file and sent configuration all get their links from here, so links of the same
// name agree in every field set and "Kept" gives no cause for a change.
bool AddLink(CKeloStoreLinks& links, const char* name) {
  CManagedObjectPtr<CKeloStoreLink> link = links.CreateLink(name);
  return link && link->SetField(CKeloStoreLink::NAME, name) && link->SetField(CKeloStoreLink::MANUFACTURER, "Maker") &&
         link->SetField(CKeloStoreLink::PRODUCT, "Product") && link->SetField(CKeloStoreLink::LINK_TYPE, "Type");
}

std::vector<std::string> Names(const CKeloStorage& list) {
  std::vector<std::string> names;
  for (const CKeloStorage& entry : ListEntries(list)) names.push_back(entry.GetName().GetString());
  // Sorted, so that comparisons do not depend on the order in which the storage lists its entries.
  std::sort(names.begin(), names.end());
  return names;
}

// Adds a database whose devices and links differ from the sent ones in each way the merge handles:
// an entry changed, one only here and one only there, and for the links one that is the same on
// both sides.
class WholeConfiguration : public ConfigEngines {
 protected:
  void SetUp() override {
    // A fatal failure inside a called function only leaves that function. The wrapper carries it
    // on, so the steps below do not run on a half-made fixture.
    ASSERT_NO_FATAL_FAILURE(ConfigEngines::SetUp());
    ASSERT_TRUE(fixture_.LogInNobody());
    kelo::app::CEngineDatabase database(fixture_.Engines(), fixture_.Rights());
    ASSERT_TRUE(database.OpenDefault());
    CManagedObjectPtr<CKeloStoreDevices> devices = database.GetDatabaseObject();
    ASSERT_TRUE(devices);
    ASSERT_TRUE(ConstructDevice(fixture_.Engines(), devices->GetStorage(), "Hall", kModelFull, "Ground floor"));
    ASSERT_TRUE(ConstructDevice(fixture_.Engines(), devices->GetStorage(), "Gone", kModelMinimal, nullptr));
    CKeloStorage root;
    ASSERT_TRUE(database.GetDatabase(root));
    CManagedObjectPtr<CKeloStoreLinks> links = CKeloStoreFileDatabase(root).GetLinks(true, false);
    ASSERT_TRUE(links && AddLink(*links, "Kept") && AddLink(*links, "Dropped"));
    ASSERT_TRUE(database.Commit());
    // "Added" is in the link file but not in the database, so the merge has somewhere to take it
    // from when the configuration names it.
    ASSERT_NO_FATAL_FAILURE(WriteLinkFile({"Kept", "Dropped", "Added"}));
  }

  // The program's link file, from which the database engine takes the
  // links a configuration names.
  void WriteLinkFile(std::initializer_list<const char*> names) const {
    CManagedObjectPtr<CKeloStoreLinks> links = CKeloStoreLinks::Create(smfNone);
    ASSERT_TRUE(links);
    for (const char* name : names) ASSERT_TRUE(AddLink(*links, name));
    const fs::path path = kelo::app::CFileSystemHandler::GetInstance()
                              ->GetFileName(kelo::app::CFileSystemHandler::kindLinkFile)
                              .GetString();
    // The fresh profile may not have this directory yet, and an output stream does not create one.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << kelo::app::CKeloXml::StorageToText(fixture_.Engines().FileSystem().Get(), links->GetStorage(), 0);
  }

  // What another workstation sends: its company, its whole device list
  // (Hall renamed, Gone left out, New added) and the links it names.
  std::string SentConfiguration() const {
    CKeloStorage holder = CKeloStorage::CreateTemporary(smfSingleWriter);
    CKeloStorage sent = holder.CreateStorage(CKeloStoreConfig::GetStorageName());
    EXPECT_TRUE(sent.SetClass(CKeloStoreConfig::GetClassId()));
    // The company is built in a user file of its own, as its class expects, and only then copied
    // into the configuration.
    CKeloStoreFileUsers users;
    EXPECT_TRUE(users.Create(1));
    CManagedObjectPtr<CKeloStoreCompany> company = users.GetCompany(true, false);
    EXPECT_TRUE(company && company->SetPropertyText(CKeloStoreCompany::NAME, kReceived.first.c_str(), false) &&
                company->SetPropertyText(CKeloStoreCompany::CITY, kReceived.second.c_str(), false));
    EXPECT_TRUE(sent.AddCopyOf(company->GetStorage(), true));
    CKeloStorage devices = sent.CreateStorage(CKeloStoreDevices::GetStorageName());
    EXPECT_TRUE(devices.SetClass(CKeloStoreDevices::GetClassId()));
    // The storage name "Hall" matches the device in the database while the message differs, "East
    // wing" against "Ground floor". The merge must therefore update this device rather than delete
    // it and add another.
    EXPECT_TRUE(ConstructDevice(fixture_.Engines(), devices, "Hall", kModelFull, "East wing"));
    EXPECT_TRUE(ConstructDevice(fixture_.Engines(), devices, "New", kModelFull, "Sterile store"));
    CKeloStorage named = sent.CreateStorage(CKeloStoreLinks::GetStorageName());
    EXPECT_TRUE(named.SetClass(CKeloStoreLinks::GetClassId()));
    CKeloStoreLinks links(named);
    EXPECT_TRUE(AddLink(links, "Kept") && AddLink(links, "Added"));
    return kelo::app::CKeloXml::StorageToText(fixture_.Engines().FileSystem().Get(), sent, fsxfNoRoot | fsxfXmlDeclaration);
  }

  CManagedObjectPtr<CConfigurator> PullTask(kelo::app::CWindowSide& window) {
    // The deposits only: the online service is not asked.
    kelo::app::CProfileSettings::SetDataFeedSources("1\t2\n");
    list_ = MakeManaged<CConfigurators>(fixture_.Engines(), window, fixture_.Rights(), fixture_.Program());
    CManagedObjectPtr<CConfigurator> task = list_->Get(kKeyPullConfig, true);
    // The list hands out the general type, while the feed context can be set only on the pulling
    // one. Any other type gives null, which the callers assert on.
    auto* pull = dynamic_cast<CConfiguratorPullConfig*>(task.Get());
    if (!pull) return nullptr;
    FeedContext context = fixture_.DepositContext();
    context.site_reference = kSite;
    pull->SetFeedContext(context);
    task->SetNotifier(fixture_.Notifier());
    // The same three flags are expected back from GetPartsDone, so a part that was skipped or
    // failed would show there.
    task->SetParts(kPartStock | kPartDevices | kPartLinks);
    return task;
  }
  // Keeps the list alive after PullTask returns the task taken from it. A further call puts a new
  // list in its place.
  CManagedObjectPtr<CConfigurators> list_;
};

// Goes through the configurator as the program lists it, not through a single part, so that one
// step has to find the file, merge company, devices and links, and write the audit entries.
TEST_F(WholeConfiguration, APulledFileMergesTheCompanyAndBringsDevicesAndLinksInLineWithTheirAuditEntries) {
  Deposit(FileBytes(SentConfiguration(), true));
  Reviews reviews;
  CScopedConfiguratorWizards registered(reviews);
  const std::vector<std::string> before = AuditTrail();
  kelo::app::CWindowSide window;
  CManagedObjectPtr<CConfigurator> task = PullTask(window);
  ASSERT_TRUE(task);

  EXPECT_EQ(task->Step(0), kResultDone) << fixture_.Log();
  EXPECT_EQ(task->GetPartsDone(), kPartStock | kPartDevices | kPartLinks);
  EXPECT_TRUE(reviews.shown.empty()) << "a sealed configuration with content is taken unseen";
  EXPECT_EQ(Company(), kReceived);
  kelo::app::CEngineDatabase database(fixture_.Engines(), fixture_.Rights());
  // "New" arrives under a name the database chose and so appears as "added". "Gone" is in the
  // known list on purpose: had it stayed, it would show under its own name and break the
  // comparison.
  EXPECT_EQ(DeviceMessages(database.GetDatabaseObject()->GetStorage(), {"Hall", "Gone"}),
            (std::map<std::string, std::string>{{"Hall", "East wing"}, {"added", "Sterile store"}}));
  EXPECT_EQ(Names(database.GetFileDatabase()->GetStorage()), (std::vector<std::string>{"Added", "Kept"}));

  // One entry per change, each naming its kind: the company, the devices
  // deleted, added and updated, the links deleted and added.
  const std::vector<std::string> trail = AuditTrail();
  const std::vector<std::string> added(trail.begin() + static_cast<std::ptrdiff_t>(before.size()), trail.end());
  // Six is one company change, three device changes (Gone deleted, New added, Hall updated) and
  // two link changes (Dropped deleted, Added added). "Kept" is the same on both sides and gives
  // none.
  ASSERT_EQ(added.size(), 6u) << testing::PrintToString(added);
  const auto kind_of = [](const std::string& entry) { return entry.substr(0, entry.find(':')); };
  // Finds the first new entry holding both texts. Asking for the old and the new value together
  // picks out the entry of one change without relying on the order of the entries or the wording
  // of the trail.
  const auto mentioning = [&](const std::string& a, const std::string& b) {
    return std::find_if(added.begin(), added.end(), [&](const std::string& entry) {
      return entry.find(a) != std::string::npos && entry.find(b) != std::string::npos;
    });
  };
  const auto company = mentioning("Cabinet Test", "Cabinet Neuf");
  const auto device = mentioning("Ground floor", "East wing");
  ASSERT_NE(company, added.end());
  ASSERT_NE(device, added.end());
  std::map<std::string, int> kinds;
  for (const std::string& entry : added) ++kinds[kind_of(entry)];
  EXPECT_EQ(kinds[kind_of(*company)], 1);
  EXPECT_EQ(kinds[kind_of(*device)], 3);
  // With one company entry and three device entries among six, a total of three kinds leaves
  // exactly two entries for the third kind, which are the links'.
  EXPECT_EQ(kinds.size(), 3u) << "the links' two entries are of a kind of their own";

  // The same file again: nothing new is taken and nothing audited.
  kelo::app::CWindowSide again;
  // A second task with its own window and list, so that what stops the repeat must come from the
  // stored state and not from something the first task remembers.
  CManagedObjectPtr<CConfigurator> second = PullTask(again);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Step(0), kResultDone) << fixture_.Log();
  EXPECT_EQ(AuditTrail().size(), trail.size());
  EXPECT_TRUE(reviews.shown.empty());
  second->Close();
  task->Close();
}

// Two current links that set one registry value as values of different
// types: the database refuses to begin a series of link changes over them,
// and the part then changes no link and leaves the file pending.
TEST_F(WholeConfiguration, ARefusedBeginOfTheLinkSeriesChangesNoLink) {
  CManagedObjectPtr<CKeloStoreLinks> links =
      kelo::app::CEngineDatabase(fixture_.Engines(), fixture_.Rights()).GetFileDatabase();
  ASSERT_TRUE(links);
  // Both definitions get the same key, name and value and differ only in field 22, "1" against
  // "4". That single difference makes the two links conflict.
  for (const auto& [name, type] : {std::pair{"Kept", "1"}, std::pair{"Dropped", "4"}}) {
    CManagedObjectPtr<CKeloStoreLink> link = links->GetLink(name);
    ASSERT_TRUE(link);
    CManagedObjectPtr<CKeloStoreRegistryDefinitions> definitions = link->GetRegistryDefinitions(true);
    ASSERT_TRUE(definitions);
    CManagedObjectPtr<CKeloStoreRegistryDefinition> definition = definitions->AddDefinition();
    ASSERT_TRUE(definition);
    ASSERT_TRUE(definition->SetField("20", "Software\\Kelo\\Test", "", "", "") &&
                definition->SetField("21", "Path", "", "", "") && definition->SetField("22", type, "", "", "") &&
                definition->SetField("23", "1", "", "", ""));
  }
  // Committed through a new wrapper, before the run, so the conflict is in the stored links when
  // the part begins its series.
  ASSERT_TRUE(kelo::app::CEngineDatabase(fixture_.Engines(), fixture_.Rights()).Commit());
  Deposit(FileBytes(SentConfiguration(), true));
  const std::vector<std::string> before = AuditTrail();

  // Only the links part runs, so the failure and the unchanged trail cannot come from the company
  // or the devices in the same file.
  EXPECT_EQ(MakeManaged<CConfiguratorExecuterConfig>(fixture_.Notifier(), Search(),
                                                     MakeLinksPart(fixture_.Engines(), fixture_.Rights()), false)
                ->Execute(0),
            kResultFailed);
  // The expected message is loaded by its number from the program's own texts, so rewording it
  // does not break the test.
  EXPECT_NE(fixture_.Log().find(LoadConfiguratorText(4037).GetString()), std::string::npos) << fixture_.Log();
  // The file would have removed "Dropped" and brought in "Added". Finding the first still there
  // and the second absent shows that neither half of the change was carried out.
  EXPECT_EQ(Names(kelo::app::CEngineDatabase(fixture_.Engines(), fixture_.Rights()).GetFileDatabase()->GetStorage()),
            (std::vector<std::string>{"Dropped", "Kept"}));
  EXPECT_EQ(AuditTrail().size(), before.size());
  EXPECT_TRUE(Search()->HasPending(kTransferLinks));
}

}  // namespace
}  // namespace kelo::configurators
