// The orders against the real user, security, database and PDF export
// engines: a user file with a company and John Doe, a database with one
// device, a records folder with one record file, the profile's settings.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/contracts/engine_ids.h"
#include "platform/contracts/storage_ids.h"
#include "platform/corelib/text/string_helpers.h"
#include "engines/database/engine_database_interfaces.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "engines/security/testing/security_test_keys.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/outputs/export.h"
#include "frame/app/profile_settings.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/automation/xml_host/answer_writer.h"
#include "frame/automation/xml_host/engine_order_services.h"
#include "frame/automation/xml_host/order_commands.h"
#include "frame/automation/xml_host/record_notification.h"
#include "frame/automation/xml_host/tests/answer_check.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/threads.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_file.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_user_defined.h"
#include "store/kelo_store_users.h"

using kelo::corelib::CStringHelpers;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreObjectRecord;

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUserFields;

using kelo::database::IEngineDatabase;

using kelo::filesystem::IEngineFileSystem;

namespace kelo::automation {

using kelo::security::IEngineSecurity;
using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;
using kelo::storage::spfGdpr;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using kelo::security::fixtures::kUserPassword;

// A store file whose root becomes a record, so that SetUp can make the record file without a
// recording.
class RecordFile : public kelo::store::CKeloStoreFile {
 public:
  // Sets the class on the root of a new file; a failure is handed back as false.
  bool InitNewFile() override { return storage_.SetClass(CKeloStoreRecord::GetClassId()); }
};

// The expected result elements. The attribute holds the HRESULT as an unsigned decimal and the
// text repeats it in hexadecimal: E_ACCESSDENIED is 0x80070005, which is 2147942405. A test that
// looks for the whole element therefore checks both spellings and the message text.
std::string Denied() { return "<Result HRESULT=\"2147942405\">" + ResultText(E_ACCESSDENIED) + " (0x80070005)</Result>"; }
std::string Done() { return "<Result HRESULT=\"0\">" + ResultText(S_OK) + " (0x00000000)</Result>"; }
std::string Failed() { return "<Result HRESULT=\"2147500037\">" + ResultText(E_FAIL) + " (0x80004005)</Result>"; }

// Puts the engines behind one fake engine host and gives the tests short ways to build an order
// and run it. The security engine, the user, the company and the event cookie come from the base
// fixture; the file system and database engines are created here, and the protocol engine is a
// fake whose entries the tests read.
class EngineOrders : public kelo::security::fixtures::SigningPeopleTest {
 protected:
  // The base has to be set up first, since its engine_ and cookie_ are used right after. The
  // wrapper is needed because a fatal failure inside a called function only returns from that
  // function, and this one would carry on with half a fixture.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SigningPeopleTest::SetUp());
    // The orders answer the engine's password forms themselves.
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(engine_->FindConnectionPoint(kelo::security::DIID__IEngineSecurityEvents, &point), S_OK);
    ASSERT_EQ(point->Unadvise(cookie_), S_OK);
    engines_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    engines_->Add(kelo::engines::kProgIdEngineSecurity, static_cast<IEngineSecurity*>(engine_.Get()));
    engines_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
    ASSERT_EQ(CoCreateInstance(kelo::filesystem::CLSID_ComEngineFileSystem, nullptr, CLSCTX_ALL, IEngineFileSystem::kIid,
                               reinterpret_cast<void**>(&files_)),
              S_OK);
    engines_->Add(kelo::engines::kProgIdEngineFileSystem, files_.Get());
    ASSERT_NO_FATAL_FAILURE(MakeDatabase());
    app_.SetEngineHost(engines_.Get());
    // The folder is asked of the file-system handler, as the record orders have to work on the
    // profile's own records folder and not on a path made up here.
    records_ = kelo::app::CFileSystemHandler::GetInstance()->GetFolder(kelo::app::CFileSystemHandler::kindRecords)
                   .GetString();
    fs::create_directories(fs::path(records_) / "dev");
    // The blank in the name is carried through orders, answers and the name of the PDF, which
    // becomes "cycle 42.pdf".
    record_path_ = (fs::path(records_) / "dev" / "cycle 42.vsf").string();
    RecordFile record;
    ASSERT_TRUE(record.Open(record_path_.c_str(), smfSingleWriter, true));
    const CKeloStorage root = record.GetStorage();
    CKeloStorage device = root.CreateStorage(CKeloStoreDevice::GetStorageName(), sofNone);
    ASSERT_TRUE(device.SetClass(CKeloStoreDevice::GetClassId()));
    CManagedObjectPtr<CKeloStoreDeviceInformation> information =
        CKeloStoreDevice(device).GetDeviceInformation(true, false);
    ASSERT_TRUE(information);
    // The value the tests look for as proof that the device information was read. The database's
    // washer holds "WD 1" in the same property, so the two sources can't be mixed up.
    ASSERT_TRUE(information->GetStorage().CreateProperty(4, sofNone).SetValueString("STE1", false, true));
    // A personal value, marked as such by the spfGdpr flag alone. The record test expects "Meier"
    // to be absent from a content answer that does show "STE1".
    CKeloProperty patient = device.CreateProperty(20, sofNone);
    ASSERT_TRUE(patient.SetName("Patient") && patient.SetValueString("Meier", false, true) && patient.SetFlags(spfGdpr));
    // The orders and ReadRecord open the file anew, so the contents have to be committed before
    // the writer goes out of scope at the end of this function.
    ASSERT_TRUE(root.Commit());
  }
  void TearDown() override {
    app_.SetEngineHost(nullptr);
    // TearDown also runs after a SetUp that failed, possibly before the database was created,
    // hence the check.
    if (database_) database_->Close();
    SigningPeopleTest::TearDown();
  }

  // The profile's database with the washer "WD 1".
  void MakeDatabase() {
    ASSERT_EQ(CoCreateInstance(kelo::database::CLSID_ComEngineDatabase, nullptr, CLSCTX_ALL, IEngineDatabase::kIid,
                               reinterpret_cast<void**>(&database_)),
              S_OK);
    const CString path =
        kelo::app::CFileSystemHandler::GetInstance()->GetFileName(kelo::app::CFileSystemHandler::kindDatabase);
    ASSERT_EQ(database_->Open(CComVariant(path)), S_OK);
    CComPtr<IDispatch> root;
    ASSERT_EQ(database_->GetDatabase(&root), S_OK);
    CKeloStorage list = CKeloStorage(root.Get()).GetOrCreateStorage(CKeloStoreDevices::GetStorageName(),
                                                                    CKeloStoreDevices::GetStorageName());
    ASSERT_TRUE(list.SetClass(CKeloStoreDevices::GetClassId()));
    // The key "WD1" has no blank but the stored text "WD 1" does, so a search for the latter finds
    // the property and not the key.
    CManagedObjectPtr<CKeloStoreDevice> washer = CKeloStoreDevices(list).AddDevice("WD1", true);
    ASSERT_TRUE(washer);
    CManagedObjectPtr<CKeloStoreDeviceInformation> information = washer->GetDeviceInformation(true, false);
    ASSERT_TRUE(information);
    ASSERT_TRUE(information->GetStorage().CreateProperty(4, sofNone).SetValueString("WD 1", false, true));
    // Added last, so a database that failed to open or to fill is never registered with the host.
    engines_->Add(kelo::engines::kProgIdEngineDatabase, database_.Get());
  }

  EngineOrderContext Context() { return {app_.Engines(), app_.GetRegistryPath()}; }

  // Runs one order the way a client's order is run and holds the answer to the schema. The
  // services are made anew for each order, so a change to hooks_ counts from the next call on, and
  // anything that lasts between orders, such as the count of wrong passwords, has to live outside
  // the services. The checks are EXPECTs because a function that returns a value can't use ASSERT;
  // a missing answer comes back as an empty string.
  std::string Answer(const std::string& order) {
    EngineOrderServices services(Context(), hooks_);
    std::optional<std::string> answer = ExecuteOrder(order, services);
    EXPECT_TRUE(answer.has_value());
    if (!answer) return std::string();
    EXPECT_TRUE(testing::PassesSchema(*answer));
    return *answer;
  }
  // The attributes and the inner XML are pasted in as they are, so a caller has to pass text that
  // is already well-formed.
  static std::string Request(const std::string& attributes, const std::string& inner = "") {
    return "<Pramix><Request " + attributes + ">" + inner + "</Request></Pramix>";
  }
  // Names the record by its full path, which is also how answers name it.
  std::string Record(const std::string& inner = "") const {
    return "<KeloStorage Class=\"" + std::string(kClassRecord) + "\" Name=\"" + record_path_ + "\">" + inner +
           "</KeloStorage>";
  }
  // Opens the file on each call, so a test sees what an order really wrote to disk and not a state
  // kept in memory.
  CKeloStorage ReadRecord() const { return CKeloStorage::OpenFile(record_path_.c_str(), smfSingleReader); }

  // Members are destroyed in reverse order: app_ goes before the engines and their host, and the
  // temporary profile goes last, after all that may still use its files. Keep profile_ first and
  // app_ after the engines.
  kelo::app::testing::TemporaryProfile profile_;
  CComPtr<kelo::app::testing::FakeEngineHost> engines_ = MakeComObject<kelo::app::testing::FakeEngineHost>();
  CComPtr<kelo::app::testing::FakeProtocolEngine> protocol_ = MakeComObject<kelo::app::testing::FakeProtocolEngine>();
  CComPtr<IEngineFileSystem> files_;
  CComPtr<IEngineDatabase> database_;
  kelo::app::CKeloApp app_;
  // The wait hook only notes the seconds, so a test can check a delay without sitting through it.
  std::vector<ULONG> waited_;
  std::vector<std::string> pdfs_told_;
  // Filled by position, so the order of the hooks matters here. The first four start empty; a test
  // that needs someone logged in at the screen sets that hook itself. The lambdas hold this
  // fixture's address, which is fine as hooks_ is a member of it.
  EngineOrderHooks hooks_{nullptr, nullptr, nullptr, nullptr, [this](ULONG seconds) { waited_.push_back(seconds); },
                          [this](const CKeloStorage& record, const std::string& pdf) {
                            EXPECT_TRUE(CKeloStoreRecord::IsKindOf(record));
                            pdfs_told_.push_back(pdf);
                          }};
  std::string records_;
  std::string record_path_;
};

// The right and the wrong order spell the user differently, "Doe, John" and "John Doe", and still
// have to reach the same count of failures.
TEST_F(EngineOrders, VerifyChecksThePasswordThroughTheSecurityEnginesPolicy) {
  const std::string right = Request(std::string("Command=\"Verify\" User=\"Doe, John\" Password=\"") + kUserPassword + "\"");
  const std::string wrong = Request("Command=\"Verify\" User=\"John Doe\" Password=\"wrong\"");
  EXPECT_NE(Answer(right).find(Done()), std::string::npos);
  EXPECT_NE(Answer(wrong).find(Failed()), std::string::npos);
  EXPECT_NE(Answer(Request("Command=\"Verify\" User=\"Nobody\" Password=\"x\"")).find(Failed()), std::string::npos);
  // One wrong password and one unknown user have not caused a delay yet.
  EXPECT_TRUE(waited_.empty());
  // Repeated wrong passwords delay the next attempt as at the log-in.
  for (int attempt = 1; attempt < 5; ++attempt) Answer(wrong);
  EXPECT_NE(Answer(right).find(Done()), std::string::npos);
  // A single entry means that only the last, correct attempt had to wait and none of the wrong
  // ones before it. The correct password is still accepted after the wait.
  EXPECT_EQ(waited_, std::vector<ULONG>{CKeloStoreFilePassWord::DelayForFailures(5)});
}

// A wrong password gives "denied" here, whereas the Verify command answers it with "failed".
TEST_F(EngineOrders, ARecordIsReadByAVerifiedUserOnly) {
  const std::string credentials = std::string("User=\"Doe, John\" Password=\"") + kUserPassword + "\"";
  const std::string read = Answer(Request(credentials + " Type=\"Content\"", Record()));
  EXPECT_NE(read.find("Name=\"" + record_path_ + "\""), std::string::npos) << read;
  EXPECT_NE(read.find("Value=\"STE1\""), std::string::npos) << read;
  EXPECT_EQ(read.find("Meier"), std::string::npos) << "a personal value stays inside";
  EXPECT_NE(Answer(Request("User=\"Doe, John\" Password=\"wrong\"", Record())).find(Denied()), std::string::npos);
}

TEST_F(EngineOrders, TheCompanyIsReadByAVerifiedUserAdministratorOnly) {
  // Doe, the one person with a certificate, always keeps user administration.
  const std::string company = "<KeloStorage Class=\"" + std::string(kClassCompany) + "\"/>";
  // Someone is logged in at the screen throughout, and the company is refused all the same:
  // neither that nor a wrong password replaces a verified administrator.
  hooks_.logged_in = [] { return true; };
  for (const std::string& credentials : {std::string(), std::string("User=\"Doe, John\" Password=\"wrong\"")}) {
    const std::string refused = Answer(Request(credentials + " Type=\"Overview\"", company));
    EXPECT_NE(refused.find(Denied()), std::string::npos) << refused;
    // A refusal must not give away the company's name along with the result.
    EXPECT_EQ(refused.find("Cabinet Test"), std::string::npos);
  }
  const std::string administrator = std::string("User=\"Doe, John\" Password=\"") + kUserPassword + "\"";
  EXPECT_NE(Answer(Request(administrator + " Type=\"Overview\"", company)).find("Cabinet Test"), std::string::npos);
  const std::string whole = Answer(Request(administrator + " Type=\"Content\"", company));
  EXPECT_NE(whole.find("Cabinet Test"), std::string::npos);
  // The sealed key would show up as a stream element, so no stream at all may appear, even in the
  // full content.
  EXPECT_EQ(whole.find("<KeloStream"), std::string::npos) << "the company's sealed key stays inside";
  const std::string users = Answer(Request(administrator + " Type=\"Childs\"",
                                           "<KeloStorage Class=\"" + std::string(kClassUsers) + "\"/>"));
  EXPECT_NE(users.find("Name=\"" + std::string(user_.GetName().GetString()) + "\""), std::string::npos) << users;
}

// The controller's copy of the users: the list names each user, and a
// user's content holds its names as they are, without its keys.
TEST_F(EngineOrders, TheUsersAreReadWithTheirNamesButNotTheirKeysByWhoMayReadTheDevices) {
  const std::string list = "<KeloStorage Class=\"" + std::string(kClassUsers) + "\"";
  const std::string name(user_.GetName().GetString());
  const std::string user = list + "><KeloStorage Class=\"" + std::string(CKeloStoreUser::GetClassId()) +
                           "\" Name=\"" + name + "\"/></KeloStorage>";
  // The same order is sent before and after the hook says someone is logged in; that is the only
  // difference between refusal and answer.
  EXPECT_NE(Answer(Request("Type=\"Childs\"", list + "/>")).find(Denied()), std::string::npos);
  hooks_.logged_in = [] { return true; };
  const std::string users = Answer(Request("Type=\"Childs\"", list + "/>"));
  EXPECT_NE(users.find("Name=\"" + name + "\""), std::string::npos) << users;
  const std::string content = Answer(Request("Type=\"Content\"", user));
  EXPECT_NE(content.find("Value=\"John\""), std::string::npos) << content;
  EXPECT_NE(content.find("Value=\"Doe\""), std::string::npos) << content;
  // The last entry makes sure the content came back as data: an answer with an error result would
  // also lack streams.
  for (const char* inside : {"<KeloStream", "StrongRoom", "<Result"})
    EXPECT_EQ(content.find(inside), std::string::npos) << inside << "\n" << content;
}

TEST_F(EngineOrders, TheDeviceListOfTheDatabaseIsReadByAVerifiedUserOrTheScreensPerson) {
  const std::string devices = "<KeloStorage Class=\"" + std::string(kClassDevices) + "\"/>";
  const std::string credentials = std::string("User=\"Doe, John\" Password=\"") + kUserPassword + "\"";
  // Compares two truth values, so each pass checks both sides: "Content" must show the washer's
  // text, while "Childs" and an empty type must not. The missing result element shows that those
  // two succeeded and just say less.
  for (const char* type : {"Content", "Childs", ""}) {
    const std::string read = Answer(Request(credentials + " Type=\"" + type + "\"", devices));
    EXPECT_EQ(read.find("Value=\"WD 1\"") != std::string::npos, std::string(type) == "Content") << type << read;
    EXPECT_EQ(read.find("<Result"), std::string::npos) << type << read;
  }
  // No credentials and nobody at the screen: refused. Two lines on, the same order passes because
  // of the hook alone.
  EXPECT_NE(Answer(Request("Type=\"Content\"", devices)).find(Denied()), std::string::npos);
  hooks_.logged_in = [] { return true; };
  EXPECT_NE(Answer(Request("Type=\"Content\"", devices)).find("Value=\"WD 1\""), std::string::npos);
}

// The search lists every record file below the records folder; a link in
// it to a file outside is not followed out.
TEST_F(EngineOrders, TheRecordSearchListsTheRecordFilesOfTheRecordsFolderOnly) {
  const fs::path outside = profile_.root() / "outside.vsf";
  { std::ofstream(outside) << "not a record"; }
  // The link carries the record extension and lies inside the folder, so its name alone would let
  // it into the list. The text file is the opposite case: a real file in the right place with
  // another extension.
  fs::create_symlink(outside, fs::path(records_) / "dev" / "link.vsf");
  { std::ofstream(fs::path(records_) / "dev" / "notes.txt") << "no record"; }
  const std::string search = "<KeloStorage Class=\"" + std::string(kClassRecordSearch) + "\"/>";
  const std::string credentials = std::string("User=\"Doe, John\" Password=\"") + kUserPassword + "\"";
  const std::string found = Answer(Request(credentials, search));
  // The hit is an element without content: the search names the file by its full path but does not
  // include the record's data.
  EXPECT_NE(found.find("<KeloStorage Class=\"" + std::string(kClassRecord) + "\" Name=\"" + record_path_ + "\"/>"),
            std::string::npos)
      << found;
  EXPECT_EQ(found.find("link.vsf"), std::string::npos) << found;
  EXPECT_EQ(found.find("notes.txt"), std::string::npos) << found;
  const std::string refused = Answer(Request("User=\"Doe, John\" Password=\"wrong\"", search));
  EXPECT_NE(refused.find(Denied()), std::string::npos) << refused;
  // The refusal must not reveal the path either.
  EXPECT_EQ(refused.find(record_path_), std::string::npos);
}

TEST_F(EngineOrders, TheRegistryMirrorShowsTheSettingsWithoutSecretsOrPersonalValuesToAnAdministrator) {
  // One setting that may be shown, one secret and one personal value. The first has to be found in
  // the answer, as otherwise the absence of the other two would prove nothing.
  ASSERT_TRUE(kelo::app::CProfileSettings::WriteProfileString("General", "StationName", "Station 7"));
  ASSERT_TRUE(kelo::app::CProfileSettings::WriteProfileString("Internet", "Password", "hidden-word"));
  ASSERT_TRUE(kelo::app::CProfileSettings::WriteProfileString("Login", "LastUser", "Jane Roe"));
  const std::string mirror = "<KeloStorage Class=\"" + std::string(kClassRegistryMirror) + "\"/>";
  const std::string administrator = std::string("User=\"Doe, John\" Password=\"") + kUserPassword + "\"";
  const std::string read = Answer(Request(administrator + " Type=\"Content\"", mirror));
  EXPECT_NE(read.find("Station 7"), std::string::npos) << read;
  EXPECT_NE(read.find("General"), std::string::npos) << read;
  for (const char* left_out : {"hidden-word", "Jane Roe"}) EXPECT_EQ(read.find(left_out), std::string::npos) << left_out;
  // A person at the screen is enough for the device list but not for the settings, which need a
  // verified administrator.
  hooks_.logged_in = [] { return true; };
  const std::string refused = Answer(Request("Type=\"Content\"", mirror));
  EXPECT_NE(refused.find(Denied()), std::string::npos) << refused;
  EXPECT_EQ(refused.find("Station 7"), std::string::npos);
}

TEST_F(EngineOrders, SetWritesUserFieldsIntoTheRecordFileAndAuditsEachChange) {
  const std::string credentials = std::string("Command=\"Set\" User=\"Doe, John\" Password=\"") + kUserPassword + "\"";
  // Wraps the properties in the record, its device and the device's user fields, the path on which
  // Set finds the field to change.
  const auto set = [&](const std::string& properties) {
    return Request(credentials, Record("<KeloStorage Class=\"" + std::string(kClassDevice) +
                                       "\"><KeloStorage Class=\"" + kClassUserFields + "\">" + properties +
                                       "</KeloStorage></KeloStorage>"));
  };
  // The field does not exist in the record yet, so the first order creates it and the second
  // changes it from A1 to B2. Both cases have to succeed and be audited.
  EXPECT_NE(Answer(set("<KeloProperty Name=\"Tray\" Value=\"A1\"/>")).find(Done()), std::string::npos);
  EXPECT_NE(Answer(set("<KeloProperty Name=\"Tray\" Value=\"B2\"/>")).find(Done()), std::string::npos);
  // Checks the file itself, not the answer, so a change that was reported but not saved would be
  // noticed.
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(ReadRecord()).GetDevice();
  ASSERT_TRUE(device);
  CManagedObjectPtr<CKeloStoreUserFields> fields = device->GetUserFields(false, false);
  ASSERT_TRUE(fields);
  EXPECT_STREQ(fields->FindFieldByName("Tray").Build(), "B2");
  // Two orders, two entries. This is an ASSERT because the lines below index the second one.
  ASSERT_EQ(protocol_->entries.size(), 2u);
  EXPECT_EQ(protocol_->entries[1].object, CKeloStoreObjectRecord::GetStorageName());
  // The old value of the second entry is what the first order wrote, which shows that the audit
  // takes it from the record.
  EXPECT_STREQ(CString(protocol_->entries[1].old_value.bstrVal), "A1");
}

// A client that names no user changes a field under the session of whoever
// is logged in at the screen, which the order asks of the program.
TEST_F(EngineOrders, AChangeWithoutAUserIsAuditedForTheScreensSession) {
  CComPtr<kelo::app::testing::FakeUserSession> screen = MakeComObject<kelo::app::testing::FakeUserSession>();
  screen->name = "Roe, Jane";
  hooks_.logged_in = [] { return true; };
  // The hook hands out the very session object made above, so that the audit entry can be compared
  // with it by address.
  hooks_.user_session = [&] { return CComPtr<kelo::user::IUserSession>(screen.Get()); };
  const std::string set = Request("Command=\"Set\"", Record("<KeloStorage Class=\"" + std::string(kClassDevice) +
                                                             "\"><KeloStorage Class=\"" + kClassUserFields +
                                                             "\"><KeloProperty Name=\"Tray\" Value=\"C3\"/>"
                                                             "</KeloStorage></KeloStorage>"));
  const std::string answer = Answer(set);
  EXPECT_NE(answer.find(Done()), std::string::npos) << answer;
  ASSERT_EQ(protocol_->entries.size(), 1u);
  // Compares pointers and not names: the entry has to carry the screen's session itself.
  EXPECT_EQ(protocol_->entries[0].session.Get(), static_cast<IDispatch*>(screen.Get()));
}

TEST_F(EngineOrders, ClearingSignsTheRecordSoThatItValidates) {
  // A name without a password signs nothing. The release further down succeeds, so this refused
  // order has left the record unreleased.
  EXPECT_NE(Answer(Request("Command=\"Clearing\" User=\"Doe\"", Record())).find(Denied()), std::string::npos);
  const std::string answer =
      Answer(Request(std::string("Command=\"Clearing\" User=\"Doe, John\" Password=\"") + kUserPassword + "\"", Record()));
  EXPECT_NE(answer.find(Done()), std::string::npos) << answer;
  CComVariant result, hint;
  // Validates the record as read back from the file, against the company of the base fixture, so
  // the signature has to have been saved.
  EXPECT_EQ(engine_->Validate(ReadRecord().GetDispatch(), CComVariant(company_.GetDispatch()), &result, &hint), S_OK);
  // The record's PDF is written where the program's release writes it, and
  // named in the answer and to the order's watcher.
  const std::string pdf = CStringHelpers::ToUtf8(
      kelo::app::RecordOutputFileName(ReadRecord(), kelo::app::CFileSystemHandler::kindPdf).GetString()).GetString();
  ASSERT_FALSE(pdf.empty());
  // Same name as the record file, with the extension changed.
  EXPECT_EQ(fs::path(pdf).filename(), "cycle 42.pdf");
  EXPECT_TRUE(fs::exists(pdf)) << pdf;
  EXPECT_NE(answer.find("<KeloStorage Class=\"" + std::string(kClassRecord) + "\" Name=\"" + pdf + "\"/>"),
            std::string::npos)
      << answer;
  // Exactly one entry: the refused order at the start told the watcher of no PDF.
  EXPECT_EQ(pdfs_told_, std::vector<std::string>{pdf});
  // The password is right this time, so the answer is "failed" and not "denied": the record has
  // been released already.
  EXPECT_NE(Answer(Request(std::string("Command=\"Clearing\" User=\"Doe, John\" Password=\"") + kUserPassword + "\"",
                           Record()))
                .find(Failed()),
            std::string::npos)
      << "a released record";
}

// Goes through the queue and the thread instead of calling ExecuteOrder directly. The lock, the
// condition and the answers are declared before the thread because its callback refers to them, so
// they have to outlive it.
TEST_F(EngineOrders, TheOrderThreadAnswersOverTheEngines) {
  CManagedObjectPtr<OrderQueue> orders = MakeManaged<OrderQueue>();
  std::mutex lock;
  std::condition_variable answered;
  std::vector<std::pair<HostId, std::string>> answers;
  CManagedObjectPtr<OrderThread> thread =
      MakeEngineOrderThread(Context(), orders, hooks_, [&](HostId host, std::string answer) {
        std::lock_guard<std::mutex> hold(lock);
        answers.emplace_back(host, std::move(answer));
        answered.notify_all();
      });
  ASSERT_TRUE(thread->Start(THREAD_PRIORITY_NORMAL));
  orders->Add(7, Request(std::string("Id=\"v\" Command=\"Verify\" User=\"Doe, John\" Password=\"") +
                             kUserPassword + "\""));
  // Sits between two good orders on purpose: the thread has to drop it and still go on to the
  // next.
  orders->Add(8, "<Pramix><Request>");
  orders->Add(9, Request("Id=\"w\" Command=\"Verify\" User=\"Doe, John\" Password=\"wrong\""));
  {
    std::unique_lock<std::mutex> hold(lock);
    // Waits for two answers, not three. Running out of time is not an error here; it shows in the
    // count below. As orders are taken one after another, the answer to host 9 also means that the
    // broken order has been dealt with and is not merely late.
    answered.wait_for(hold, std::chrono::seconds(30), [&] { return answers.size() >= 2; });
  }
  // The answers are read without the lock from here on, so the thread has to be stopped first.
  thread->Stop();
  ASSERT_EQ(answers.size(), 2u) << "the broken order gets no answer";
  EXPECT_EQ(answers[0].first, 7u);
  EXPECT_NE(answers[0].second.find(Done()), std::string::npos);
  EXPECT_EQ(answers[1].first, 9u);
  EXPECT_NE(answers[1].second.find(Failed()), std::string::npos);
}

// Runs through the event numbers 0 to 11, one past the last that names a record. Number 11 still
// has to give a document that passes the schema, with its type named but no storage in it.
TEST_F(EngineOrders, NotificationsNameTheEventAndCarryTheRecordsDeviceDataWhereItMatters) {
  const CKeloStorage record = ReadRecord();
  const std::string device = "<KeloStorage Class=\"" + std::string(kClassDevice) + "\" Name=\"Device\">";
  // Left open after the path on purpose, so that it matches the element both with and without
  // device data inside.
  const std::string record_element = "<KeloStorage Class=\"" + std::string(kClassRecord) + "\" Name=\"" + record_path_;
  for (long type = 0; type <= 11; ++type) {
    const std::string text = WriteRecordNotification(type, record);
    EXPECT_TRUE(testing::PassesSchema(text)) << type;
    EXPECT_NE(text.find(std::string("<Notification Type=\"") + NotificationName(type) + "\">"), std::string::npos);
    // The numbers are written out here instead of shared with the code under test, so a change
    // there is noticed.
    const bool with_data = type == 0 || type == 1 || type == 5;
    EXPECT_EQ(text.find(device) != std::string::npos, with_data) << type << text;
    EXPECT_EQ(text.find("Value=\"STE1\"") != std::string::npos, with_data) << type;
    EXPECT_EQ(text.find(record_element) != std::string::npos, type <= 10) << type;
  }
  // Event 10 does name a record when it gets one, as the loop has shown; here the storage is
  // empty, and the element has to be left out altogether.
  const std::string ended = WriteRecordNotification(10, CKeloStorage());
  EXPECT_EQ(ended.find("KeloStorage"), std::string::npos) << "a session's end names no storage";
}

}  // namespace
}  // namespace kelo::automation
