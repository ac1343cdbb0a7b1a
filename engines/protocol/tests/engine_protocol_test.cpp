// The audit-trail engine over real audit files: the layout as a peer reads
// it, the entries of every kind with their texts and change lists, the
// neighbours, remarks, finding by date and files it must leave alone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_ids.h"
#include "engines/protocol/protocol_texts.h"
#include "engines/protocol/tests/fake_session.h"
#include "platform/contracts/user_interfaces.h"
#include "platform/oleaut/bstr.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUser;

namespace {

using kelo::engines::IEngine;
using kelo::engines::IID_IEngine;
using kelo::storage::sofNoCache;
using kelo::storage::sofNoCreate;
using kelo::storage::spdTitle;
using kelo::storage::spfGdpr;
using kelo::storage::spfSecure;
using kelo::storage::sptPassword;
using kelo::user::IUserSession;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
using namespace kelo::protocol;

// --- helpers ------------------------------------------------------------------

CComVariant Text(const char* text) { return CComVariant(text); }

// An empty value creates the property without setting one, which is how the tests make title rows
// and items that have a name but nothing to show. The property is returned so that a caller can go
// on to set its display, type or flags.
CKeloProperty Put(const CKeloStorage& storage, ULONG id, const CComVariant& value, const char* name = nullptr) {
  CKeloProperty property = storage.CreateProperty(id);
  if (name) property.SetName(name);
  if (value.vt != VT_EMPTY) property.SetValue(value, false, true);
  return property;
}

// Gathers standard output only and drops the exit status. A script that fails to start or breaks
// off shows up as lines missing from the result, which is why the callers print the whole layout
// when an expectation fails.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
  }
  return out;
}

// Read in binary so that two calls compare a file byte for byte. A file that cannot be opened
// gives an empty string.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every time lies on the same day, so that only hour and minute decide the order.
COleDateTime At(int hour, int minute) { return COleDateTime(2024, 3, 31, hour, minute, 0); }

// Gives each test a scratch folder, an engine with no file open yet and a session of the user Ann.
// A test starts by opening path_, which does not exist at that point: Open creates it.
class AuditTrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProtocolStoreManager();
    char pattern[] = "/tmp/kelo_engines2_protocol_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    dir_ = pattern;
    path_ = dir_ / "audit.vpl";
    engine_ = MakeComObject<CComEngineProtocol>();
    session_ = MakeComObject<FakeSession>("Ann");
  }
  void TearDown() override {
    // The engine goes first, because a test may end with its audit file still open in the folder
    // that is removed below.
    engine_.Release();
    roots_.clear();
    fs::remove_all(dir_);
  }

  HRESULT OpenFile(const fs::path& path) { return engine_->Open(CComVariant(path.c_str())); }

  // A node named `name` in a memory storage of its own, so that the storages
  // before and after an action compare under the same name.
  CKeloStorage Node(const char* name, const char* classId) {
    CKeloStorage root = CKeloStorage::CreateTemporary(1);
    // The root handle would otherwise end with this function, while the caller goes on using the
    // node beneath it. TearDown lets go of all of them.
    roots_.push_back(root);
    CKeloStorage node = root.CreateStorage(name);
    node.SetClass(classId);
    return node;
  }
  // Holds just what an entry says of a device: property 4 is the name and 10 the serial text, so
  // ("Steri", "SN1") is described as "Steri - SN1".
  CKeloStorage Device(const char* name, const char* id) {
    CKeloStorage device = Node("Device", CKeloStoreDevice::GetClassId());
    CKeloStorage information = device.CreateStorage("0000.Information");
    information.SetClass(CKeloStoreDeviceInformation::GetClassId());
    Put(information, 4, Text(name));
    Put(information, 10, Text(id));
    return device;
  }
  // A record carries its device inside it, and the stage in a second section of that device.
  // Added, it reads "Steri - SN7 - 17 - Drying", from properties 4, 10 and 12 of the information
  // and 7 of the process data; a validation leaves the stage out.
  CKeloStorage Record() {
    CKeloStorage record = Node("Record", CKeloStoreRecord::GetClassId());
    CKeloStorage device = record.CreateStorage("Device");
    device.SetClass(CKeloStoreDevice::GetClassId());
    CKeloStorage information = device.CreateStorage("0000.Information");
    information.SetClass(CKeloStoreDeviceInformation::GetClassId());
    Put(information, 4, Text("Steri"));
    Put(information, 10, Text("SN7"));
    Put(information, 12, Text("17"));
    CKeloStorage process = device.CreateStorage("0020.ProcessData");
    process.SetClass(CKeloStoreProcessData::GetClassId());
    Put(process, 7, Text("Drying"));
    return record;
  }

  // Adds through the engine and reads the entry's four texts back.
  HRESULT AddEntry(IDispatch* session, const char* object, ULONG id, const CComVariant& newValue,
                   const CComVariant& oldValue, std::array<std::string, 4>* texts = nullptr) {
    CComPtr<IDispatch> entry;
    HRESULT hr = engine_->Add(session, CComBSTR(object), id, newValue, oldValue, &entry);
    // The texts come in the order type, action, user, description, which the tests index as 0 to
    // 3. When Add gives no entry the array stays as the caller had it, so the result has to be
    // checked before the texts are.
    if (texts && entry) {
      CKeloStoreProtocol stored{CKeloStorage(entry.Get())};
      *texts = {stored.GetType().str(), stored.GetAction().str(), stored.GetUser().str(),
                stored.GetDescription().str()};
    }
    return hr;
  }

  fs::path dir_;
  fs::path path_;
  CComPtr<CComEngineProtocol> engine_;
  CComPtr<FakeSession> session_;
  std::vector<CKeloStorage> roots_;
};

// Expected texts are built from the module's own string table, so that the tests hold in whichever
// language it answers.
std::string Caption(UINT id) {
  CString text;
  text.LoadString(id);
  return text.str();
}

// --- the file -----------------------------------------------------------------

TEST_F(AuditTrailTest, FileLayoutAsAPeerReadsIt) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  // A start value other than 0 tells a count left alone from a count of 0 that was written.
  ULONG count = 99;
  EXPECT_EQ(engine_->GetEntryCount(&count), S_OK);
  EXPECT_EQ(count, 99u) << "no entry list yet: the count is left alone";
  // With 27 entries the last number is 26, which is 1A in the eight hexadecimal digits of a name.
  // Fewer than eleven entries could not tell hexadecimal names from decimal ones.
  for (int i = 0; i < 27; ++i) ASSERT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), S_OK);
  ASSERT_EQ(engine_->GetEntryCount(&count), S_OK);
  EXPECT_EQ(count, 27u);
  // The script below is another process, so the engine lets go of the file before it is read.
  ASSERT_EQ(engine_->Close(), S_OK);

  const std::string layout =
      RunCommand(std::string(KELO_PYTHON3) + " " KELO_SOURCE_DIR "/engines/protocol/tests/olefile_layout.py '" +
          path_.string() + "'");
  EXPECT_NE(layout.find("storage / 00A97591-18A3-4BE4-8248-6B653D740763\n"), std::string::npos) << layout;
  EXPECT_NE(layout.find("storage Protocols 2C10E090-B2FF-4126-AB3E-11881DD58C9B\n"), std::string::npos);
  EXPECT_NE(layout.find("storage Protocols/Protocol00000000 58A90ACF-D5C9-43C3-AC42-F0A0D0D1C511\n"),
            std::string::npos);
  EXPECT_NE(layout.find("storage Protocols/Protocol0000001A 58A90ACF-D5C9-43C3-AC42-F0A0D0D1C511\n"),
            std::string::npos);
  // 1B would be number 27, the 28th entry: nothing may lie beyond the count.
  EXPECT_EQ(layout.find("Protocol0000001B"), std::string::npos);
  // The count is itself stored, as property 4 of the list, and must agree with the entry storages
  // checked above. Property 8 of an entry, below, is its user.
  EXPECT_NE(layout.find("property Protocols 4 27\n"), std::string::npos) << layout;
  EXPECT_NE(layout.find("property Protocols/Protocol00000005 8 Ann\n"), std::string::npos) << layout;

  // Open again: the entries are there and new ones follow them.
  ASSERT_EQ(OpenFile(path_), S_OK);
  // The new entry goes on from the stored count of 27 instead of starting again at 0.
  ASSERT_EQ(AddEntry(session_, kObjectLabels, 4, CComVariant(), CComVariant()), S_OK);
  ASSERT_EQ(engine_->GetEntryCount(&count), S_OK);
  EXPECT_EQ(count, 28u);
}

TEST_F(AuditTrailTest, FilesThatAreNoAuditTrailAreLeftAlone) {
  // A compound file of another kind.
  const fs::path foreign = dir_ / "foreign.vpl";
  {
    CKeloStorage other = CKeloStorage::CreateFile(foreign.c_str(), 1);
    ASSERT_TRUE(other.IsValid());
    other.SetClass("{D1B61976-7713-4340-92D8-E3C3932977F6}");
    other.CreateStorage("Devices");
    // Without the commit the file might not hold the foreign class and section yet. The block then
    // ends the handle, so that the engine meets a finished file.
    other.Commit();
  }
  // A valid audit file cut short, and a file of plain text.
  ASSERT_EQ(OpenFile(path_), S_OK);
  ASSERT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), S_OK);
  engine_->Close();
  const fs::path truncated = dir_ / "truncated.vpl";
  {
    const std::string whole = Bytes(path_);
    // The first 512 bytes of a compound file are its header. A cut at 700 keeps that whole and
    // leaves 188 bytes of what follows, so the file still looks like the right kind at its start.
    std::ofstream(truncated, std::ios::binary) << whole.substr(0, 700);
  }
  const fs::path text = dir_ / "text.vpl";
  std::ofstream(text) << "these are not the entries you are looking for";
  const fs::path empty = dir_ / "empty.vpl";
  // A file of no bytes is a case of its own: a missing path is created as a new trail, but an
  // existing empty file must be refused.
  std::ofstream(empty).close();

  for (const fs::path& path : {foreign, truncated, text, empty}) {
    SCOPED_TRACE(path.filename().string());
    // A good trail is opened first in each round. Were it still open after the refused Open, the
    // Add below would succeed and write into it; E_FAIL shows that the earlier file was let go
    // too.
    ASSERT_EQ(OpenFile(path_), S_OK);
    const std::string before = Bytes(path);
    EXPECT_EQ(OpenFile(path), E_FAIL);
    EXPECT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), E_FAIL)
        << "a failed open leaves the engine closed";
    engine_->Close();
    // Compared only after Close, so that a write made while closing would be noticed as well.
    EXPECT_EQ(Bytes(path), before);
  }
  // A number is no path at all, which is told apart from a path whose file is refused.
  EXPECT_EQ(engine_->Open(CComVariant(7)), E_INVALIDARG);
}

// A trail whose entry list cannot be found where the store looks for it:
// opened as it was, it read as empty and took an entry it could not give
// back. Each is refused with what is damaged named, and left as it is.
TEST_F(AuditTrailTest, ATrailWhoseListIsDamagedIsRefusedAndLeftAsItIs) {
  // Makes a sound trail of three entries and closes it, ready to be damaged. The checks are EXPECT
  // because ASSERT returns without a value, which a lambda that returns a path does not allow.
  const auto trail = [&](const char* name) {
    const fs::path path = dir_ / name;
    EXPECT_EQ(OpenFile(path), S_OK);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), S_OK);
    engine_->Close();
    return path;
  };
  // One bit of the list's name flipped, as the fuzzer found it: "Protoc/ls".
  const fs::path flipped = trail("flipped.vpl");
  {
    std::string bytes = Bytes(flipped);
    // Names are stored in UTF-16, low byte first: nine characters and the terminator make 20
    // bytes. The length is given because the text would otherwise end at its first zero byte, and
    // the terminator keeps a longer name with the same beginning from matching.
    const std::string name("P\0r\0o\0t\0o\0c\0o\0l\0s\0\0\0", 20);
    const std::size_t at = bytes.find(name);
    ASSERT_NE(at, std::string::npos);
    // Byte 12 is the low byte of the seventh character, the last "o". From 0x6F to 0x2F, "/", only
    // the bit 0x40 changes.
    bytes[at + 2 * 6] = '/';
    std::ofstream(flipped, std::ios::binary) << bytes;
  }
  // A second list of the class beside the first.
  const fs::path twice = trail("twice.vpl");
  {
    CKeloStorage root = CKeloStorage::OpenFile(twice.c_str(), 1);
    ASSERT_TRUE(root.IsValid());
    CKeloStorage second = root.CreateStorage("Protocols2");
    // The class makes this a second list, not the name, which differs from the first. The error
    // must give both names, since nothing tells which of the two is the real one.
    ASSERT_TRUE(second.SetClass(CKeloStoreProtocols::GetClassId()));
    second.CreateStorage("Protocol00000000").SetClass(CKeloStoreProtocol::GetClassId());
    ASSERT_TRUE(root.Commit());
  }

  // The fragment in named takes in the section names filled into the error text, so a general
  // message about a damaged file would not pass.
  struct Case {
    fs::path path;
    const char* named;
  };
  for (const Case& c : {Case{flipped, "section \"Protoc/ls\" cannot be read"},
                        Case{twice, "sections \"Protocols\" and \"Protocols2\" are of one kind"}}) {
    SCOPED_TRACE(c.path.filename().string());
    const std::string before = Bytes(c.path);
    EXPECT_EQ(OpenFile(c.path), E_FAIL);
    CComPtr<IErrorInfo> error;
    // Read straight after the failed Open: fetching the error also clears it for this thread, and
    // the Add further down could leave one of its own.
    ASSERT_EQ(GetErrorInfo(0, &error), S_OK);
    CComBSTR text;
    error->GetDescription(&text);
    EXPECT_NE(CString(text.m_str).str().find(c.named), std::string::npos) << CString(text.m_str).str();
    EXPECT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), E_FAIL) << "nothing is appended";
    // With no file open the call still answers S_OK and leaves the count alone, so the return
    // value by itself does not show that a trail is open.
    ULONG count = 77;
    EXPECT_EQ(engine_->GetEntryCount(&count), S_OK);
    EXPECT_EQ(count, 77u);
    engine_->Close();
    EXPECT_EQ(Bytes(c.path), before);
  }
}

// --- entries by kind -------------------------------------------------------------

TEST_F(AuditTrailTest, EntriesOfEveryKind) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  // Property 4 is the first name and 5 the last; the log-on case below expects them the other way
  // round, as "Berg, Eva".
  CKeloStorage user = Node("User", CKeloStoreUser::GetClassId());
  Put(user, 4, Text("Eva"));
  Put(user, 5, Text("Berg"));
  CKeloStorage group = Node("Group", CKeloStoreGroup::GetClassId());
  Put(group, 4, Text("Nurses"));
  CKeloStorage link = Node("Link", CKeloStoreLink::GetClassId());
  Put(link, 10, Text("Maker"));
  Put(link, 11, Text("Product"));
  Put(link, 12, Text("Viewer"));
  CKeloStorage company = Node("Company", "{12019620-B4D2-4D12-9062-C0F0EE90EC34}");
  // This storage is described by a plain listing of its properties, where an item needs both a
  // name and a value to appear. Of the four made here, only "Name: Clinic" and "City: Oslo"
  // remain.
  Put(company, 4, Text("Clinic"), "Name");
  Put(company, 5, CComVariant(), "Street");  // no value: left out of a listing
  Put(company, 6, Text("unnamed"));           // no name: left out of a listing
  Put(company, 7, Text("Oslo"), "City");

  const CComVariant none;
  const std::string yes = Caption(IDS_SUCCEEDED);
  const std::string no = Caption(IDS_FAILED);
  const std::string changed = Caption(IDS_CHANGED);
  // The fields after and before are handed to Add as New and Old, in that order.
  struct Case {
    const char* what;
    const char* object;
    ULONG id;
    CComVariant after;
    CComVariant before;
    std::string user;
    std::string description;
  };
  // Old is not an earlier storage in every case. For a record validation and a log-on it is a
  // boolean, the outcome: false gives the failed text and true the succeeded one. The id means
  // something only together with its object, since 5 is a change for a device, a validation for a
  // record and a log-off for security. The last case compares two equal storages, and its entry is
  // still written, with an empty description.
  const Case cases[] = {
      {"device added", kObjectDevices, 4, CComVariant(Device("Steri", "SN1").GetDispatch()), none, "Ann",
       "Steri - SN1"},
      {"device deleted", kObjectDevices, 6, none, CComVariant(Device("Steri", "SN1").GetDispatch()), "Ann",
       "Steri - SN1"},
      {"device changed", kObjectDevices, 5, CComVariant(Device("Washer", "SN1").GetDispatch()),
       CComVariant(Device("Steri", "SN1").GetDispatch()), "Ann", "Washer - SN1, " + changed + "Steri -> Washer"},
      {"record validated, failed", kObjectRecords, 5, CComVariant(Record().GetDispatch()), CComVariant(false),
       "Ann", no + " - Steri - SN7 - 17"},
      {"record added, with its stage", kObjectRecords, 4, CComVariant(Record().GetDispatch()), none, "Ann",
       "Steri - SN7 - 17 - Drying"},
      {"log-on names the user logged on", kObjectSecurity, 4, CComVariant(user.GetDispatch()), CComVariant(true),
       "Berg, Eva", yes},
      {"log-off", kObjectSecurity, 5, none, none, "Ann", ""},
      {"label reprint", kObjectLabels, 4, none, none, "Ann", ""},
      {"group added", kObjectGroups, 4, CComVariant(group.GetDispatch()), none, "Ann", "Nurses"},
      {"link added", kObjectLink, 4, CComVariant(link.GetDispatch()), none, "Ann", "Maker - Product - Viewer"},
      {"company listed", kObjectCompany, 5, CComVariant(company.GetDispatch()), none, "Ann",
       "Name: Clinic - City: Oslo"},
      {"options unchanged", kObjectOptions, 4, CComVariant(Device("A", "1").GetDispatch()),
       CComVariant(Device("A", "1").GetDispatch()), "Ann", ""},
  };
  // All cases go into one trail, one after the other, so an entry must not pick up anything from
  // the one before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<std::string, 4> texts;
    ASSERT_EQ(AddEntry(session_, c.object, c.id, c.after, c.before, &texts), S_OK);
    // Type and action carry the object and the id of the call, so a case entered under another
    // object or right fails here even where its description is empty.
    EXPECT_EQ(texts[0], std::string("Type ") + c.object);
    EXPECT_EQ(texts[1], "Action " + std::to_string(c.id));
    EXPECT_EQ(texts[2], c.user);
    EXPECT_EQ(texts[3], c.description);
  }
}

TEST_F(AuditTrailTest, EntriesThatSayNothingAreNotWritten) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  EXPECT_EQ(AddEntry(session_, "NoSuchObjectNameAtAllXXXXX", 4, CComVariant(), CComVariant()), E_FAIL);
  EXPECT_EQ(AddEntry(nullptr, kObjectProgram, 4, CComVariant(), CComVariant()), E_FAIL) << "no session";
  // A missing object is a wrong argument, while an unknown object or a missing session is a
  // failure; the two codes are kept apart.
  EXPECT_EQ(engine_->Add(session_, nullptr, 4, CComVariant(), CComVariant(), nullptr), E_INVALIDARG);
  // The list comes into being with the first entry. The refused calls must not leave an empty one
  // behind, and the last line shows that they did not stop the engine from taking a proper entry.
  CComPtr<IDispatch> root;
  ASSERT_EQ(engine_->GetProtocols(&root), S_OK);
  EXPECT_FALSE(CKeloStorage(root.Get()).GetStorage("Protocols").IsValid()) << "no entry list was made";
  EXPECT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), S_OK);
}

TEST_F(AuditTrailTest, ChangeListsNameEveryChangeButNoSecret) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  // Builds the same person before and after a change. The e-mail exists only before and the phone
  // only after, so one is deleted and the other added; the remaining named items exist in both
  // with different values.
  auto person = [&](bool after) {
    CKeloStorage user = Node("User", CKeloStoreUser::GetClassId());
    // The title has no value and is not listed itself. Its name is put in front of the items that
    // follow, as in "[Person] Phone".
    Put(user, 3, CComVariant(), "Person").SetDisplay(spdTitle);
    Put(user, 4, Text(after ? "Eve" : "Eva"), "First name");
    if (!after) Put(user, 11, Text("eva@example.org"), "E-mail");
    if (after) Put(user, 22, Text("555-123"), "Phone");
    // The password is marked by its type and the PIN by a flag, and either mark must be enough to
    // hide the value. The blood group is marked as personal data, which does not hide it.
    Put(user, 20, Text(after ? "new-secret" : "old-secret"), "Password").SetType(sptPassword);
    Put(user, 21, Text(after ? "9999" : "1234"), "PIN").SetFlags(spfSecure);
    Put(user, 23, Text(after ? "B+" : "A-"), "Blood group").SetFlags(spfGdpr);
    return user;
  };
  const CKeloStorage before = person(false);
  const CKeloStorage after = person(true);

  std::array<std::string, 4> texts;
  ASSERT_EQ(AddEntry(session_, kObjectUsers, 5, CComVariant(after.GetDispatch()), CComVariant(before.GetDispatch()),
                     &texts),
            S_OK);
  // The parts come as added, changed, deleted, parted by commas, with " - " between the items of
  // one part. A hidden item that changed is named without its values. The first name, id 4, stands
  // after the ids 20 to 23, so items are not listed by the numeric order of their ids.
  EXPECT_EQ(texts[3], Caption(IDS_ADDED) + "[Person] Phone: 555-123, " + Caption(IDS_CHANGED) +
                          "[Person] Password - [Person] PIN - "
                          "[Person] Blood group: A- -> [Person] Blood group: B+ - "
                          "[Person] First name: Eva -> [Person] First name: Eve, " +
                          Caption(IDS_DELETED) + "[Person] E-mail: eva@example.org");

  // With no earlier storage there is nothing to compare: the items are listed without the heading
  // for added ones.
  ASSERT_EQ(AddEntry(session_, kObjectUsers, 4, CComVariant(after.GetDispatch()), CComVariant(), &texts), S_OK);
  EXPECT_EQ(texts[3],
            "[Person] Password - [Person] PIN - [Person] Phone: 555-123 - [Person] Blood group: B+ - "
            "[Person] First name: Eve");
  // Looks at the second entry only; the first is covered by its exact text above. "secret" is part
  // of both the old and the new password.
  for (const char* secret : {"secret", "1234", "9999"}) EXPECT_EQ(texts[3].find(secret), std::string::npos);

  // A user added, as the user store makes her: her names are personal
  // data, and the entry says whom it adds.
  CKeloStorage added = Node("User", CKeloStoreUser::GetClassId());
  Put(added, 3, CComVariant(), "User").SetDisplay(spdTitle);
  // The names carry the personal data flag and must be shown all the same, or the entry would not
  // say who was added.
  Put(added, 4, Text("Lucja"), "First name").SetFlags(spfGdpr);
  Put(added, 5, Text("Zolc"), "Last name").SetFlags(spfGdpr);
  Put(added, 8, Text("Administrators"), "Group");
  ASSERT_EQ(AddEntry(session_, kObjectUsers, 4, CComVariant(added.GetDispatch()), CComVariant(), &texts), S_OK);
  EXPECT_EQ(texts[3], "[User] First name: Lucja - [User] Last name: Zolc - [User] Group: Administrators");

  // Unnamed items of the options show their values alone.
  CKeloStorage oldOptions = Node("Options", "{11111111-2222-3333-4444-555555555555}");
  // Neither version gives the property a name. A listing such as the company's leaves such an item
  // out, but a comparison shows it, here as "1 -> 2".
  Put(oldOptions, 4, CComVariant(1));
  CKeloStorage newOptions = Node("Options", "{11111111-2222-3333-4444-555555555555}");
  Put(newOptions, 4, CComVariant(2));
  ASSERT_EQ(AddEntry(session_, kObjectOptions, 4, CComVariant(newOptions.GetDispatch()),
                     CComVariant(oldOptions.GetDispatch()), &texts),
            S_OK);
  EXPECT_EQ(texts[3], Caption(IDS_CHANGED) + "1 -> 2");
}

// --- walking, remarks, finding -------------------------------------------------------

TEST_F(AuditTrailTest, NeighboursAndNumbering) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), S_OK);
  // Turns a missing entry into "none", so that a step beyond either end compares like any other
  // name.
  auto name = [](IDispatch* entry) { return entry ? CKeloStorage(entry).GetName().str() : std::string("none"); };
  CComPtr<IDispatch> first, last, next, previous, beyond;
  ASSERT_EQ(engine_->GetEntry(0, &first), S_OK);
  ASSERT_EQ(engine_->GetEntry(2, &last), S_OK);
  // With three entries, index 3 is one too far. That is no error: the call answers S_OK and gives
  // no entry, just as GetPrev does at the first entry and GetNext at the last.
  EXPECT_EQ(engine_->GetEntry(3, &beyond), S_OK);
  EXPECT_EQ(name(beyond), "none");
  EXPECT_EQ(engine_->GetNext(first, &next), S_OK);
  EXPECT_EQ(name(next), "Protocol00000001");
  EXPECT_EQ(engine_->GetPrev(first, &previous), S_OK);
  EXPECT_EQ(name(previous), "none");
  CComPtr<IDispatch> afterLast;
  EXPECT_EQ(engine_->GetNext(last, &afterLast), S_OK);
  EXPECT_EQ(name(afterLast), "none");
  CComPtr<IDispatch> root, notAnEntry;
  ASSERT_EQ(engine_->GetProtocols(&root), S_OK);
  // The root is a valid storage but no entry, so it has no neighbours; this one is an error,
  // unlike a step past the end.
  EXPECT_EQ(engine_->GetNext(root, &notAnEntry), E_FAIL);

  // An entry written past the count is never replaced.
  CKeloStorage list = CKeloStorage(root.Get()).GetStorage("Protocols");
  // Put into the list behind the engine's back: the count stays 3 while number 3 is taken.
  CKeloStorage stray = list.CreateStorage("Protocol00000003");
  stray.SetClass(kEntryClass);
  CComPtr<IDispatch> added;
  ASSERT_EQ(engine_->Add(session_, CComBSTR(kObjectProgram), 4, CComVariant(), CComVariant(), &added), S_OK);
  // Add would use number 3, finds it occupied and moves on to 4. The count becomes 5 and so takes
  // in the stray as well.
  EXPECT_EQ(name(added), "Protocol00000004");
  ULONG count = 0;
  ASSERT_EQ(engine_->GetEntryCount(&count), S_OK);
  EXPECT_EQ(count, 5u);
}

// A list whose count cannot be written takes no entry: the entry would be
// stored past the count, where nothing lists it, while Add said it was kept.
TEST_F(AuditTrailTest, AnEntryThatCannotBeCountedIsRefused) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), S_OK);
  CComPtr<IDispatch> root;
  ASSERT_EQ(engine_->GetProtocols(&root), S_OK);
  const CKeloStorage list = CKeloStorage(root.Get()).GetStorage("Protocols");
  // Taken from the list of the open file, so that the next Add meets a list that has entries but
  // no count.
  ASSERT_TRUE(list.RemoveProperty(CKeloStoreProtocols::ENTRY_COUNT));
  // Any failure will do, as the code is not fixed here. What matters is the line below: the entry
  // would have been number 3, and no storage of that name may remain.
  EXPECT_NE(engine_->Add(session_, CComBSTR(kObjectProgram), 4, CComVariant(), CComVariant(), nullptr), S_OK);
  EXPECT_FALSE(list.GetStorage("Protocol00000003", sofNoCache).IsValid());
}

// A damaged count far beyond the entries: what is added lands at the count
// and is found and stepped through without the engine keeping anything for
// the entries in between; past the last number nothing is added.
TEST_F(AuditTrailTest, AHugeCountCostsNoMemoryAndACountPastTheLastNumberTakesNothing) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  ASSERT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), S_OK);
  CComPtr<IDispatch> root;
  ASSERT_EQ(engine_->GetProtocols(&root), S_OK);
  CKeloStoreProtocols list{CKeloStorage(root.Get()).GetStorage("Protocols")};
  // Only entry 0 exists, so nearly the whole range below the count is empty.
  ASSERT_TRUE(list.SetEntryCount(0x70000000, false));
  CComPtr<IDispatch> added, previous;
  ASSERT_EQ(engine_->Add(session_, CComBSTR(kObjectProgram), 4, CComVariant(), CComVariant(), &added), S_OK);
  EXPECT_EQ(CKeloStoreProtocol{CKeloStorage(added.Get())}.GetNumber(), 0x70000000);
  ULONG found = 0;
  // Find and GetPrev meet numbers that have no entry: the one before 0x70000000 was not written.
  // Only S_OK is asked of them, not what they found.
  EXPECT_EQ(engine_->Find(CComVariant(At(23, 59)), &found), S_OK);
  EXPECT_EQ(engine_->GetPrev(added, &previous), S_OK);
  // One more than 0x7FFFFFFF, the largest signed 32-bit number. The next entry would have to take
  // this as its number, so Add refuses and the count stays as it was set.
  ASSERT_TRUE(list.SetEntryCount(0x80000000u, false));
  EXPECT_NE(engine_->Add(session_, CComBSTR(kObjectProgram), 4, CComVariant(), CComVariant(), nullptr), S_OK);
  ULONG count = 0;
  ASSERT_EQ(engine_->GetEntryCount(&count), S_OK);
  EXPECT_EQ(count, 0x80000000u);
}

TEST_F(AuditTrailTest, RemarksNeedNoOpenFile) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  CComPtr<IDispatch> entry;
  ASSERT_EQ(engine_->Add(session_, CComBSTR(kObjectProgram), 4, CComVariant(), CComVariant(), &entry), S_OK);
  // This engine has no file open. It reaches the entry through the storage it is handed, which
  // belongs to the trail of the first engine.
  CComPtr<CComEngineProtocol> other = MakeComObject<CComEngineProtocol>();
  other->SetClock([] { return At(8, 15); });
  CComPtr<FakeSession> reviewer = MakeComObject<FakeSession>("Bob");
  ASSERT_EQ(other->SetRemark(reviewer, entry, CComBSTR("checked")), S_OK);
  CKeloStoreProtocol stored{CKeloStorage(entry.Get())};
  // Mind the names: GetComments gives the text of the remark, and GetRemark the user who made it.
  EXPECT_EQ(stored.GetComments().str(), "checked");
  EXPECT_EQ(stored.GetRemark().str(), "Bob");
  // Property 11 is the time of the remark, taken from the clock of the engine that set it.
  EXPECT_EQ(COleDateTime(stored.GetStorage().GetProperty(11, sofNoCreate).GetValue()), At(8, 15));
  EXPECT_EQ(other->SetRemark(reviewer, CKeloStorage::CreateTemporary(1).GetDispatch(), CComBSTR("x")), E_FAIL);
  // A missing session is a wrong argument here, whereas Add answers it with E_FAIL.
  EXPECT_EQ(other->SetRemark(nullptr, entry, CComBSTR("x")), E_INVALIDARG);
}

TEST_F(AuditTrailTest, FindByDateWhenTheClockWentBack) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  ULONG index = 0;
  EXPECT_EQ(engine_->Find(CComVariant(At(9, 0)), &index), E_FAIL) << "no entry list";
  // Summer time ended between the second and the third entry.
  const COleDateTime written[] = {At(10, 0), At(11, 0), At(9, 30), At(10, 30), At(12, 0)};
  int next = 0;
  // Each call of the clock uses up one date. The five Adds match the five dates only as long as an
  // Add asks for the time once; one call more would read past the array.
  engine_->SetClock([&] { return written[next++]; });
  for (int i = 0; i < 5; ++i) ASSERT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), S_OK);

  struct Case {
    CComVariant wanted;
    ULONG index;
  };
  // The entries are searched by the latest date up to each: 10:00, 11:00, 11:00, 11:00, 12:00. So
  // 10:15 finds entry 1, although entry 3 was written at 10:30, and 11:00 finds the first of the
  // three equal ones. After the last date the answer is -1, which reads 0xFFFFFFFF in an unsigned
  // index. A text that is no date finds entry 0.
  const Case cases[] = {
      {CComVariant(At(9, 0)), 0},   {CComVariant(At(9, 45)), 0},  {CComVariant(At(10, 15)), 1},
      {CComVariant(At(11, 0)), 1},  {CComVariant(At(11, 30)), 4}, {CComVariant(At(12, 0)), 4},
      {CComVariant(At(12, 30)), 0xFFFFFFFFu}, {CComVariant("no date at all"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CComVariant(c.wanted).vt);
    ASSERT_EQ(engine_->Find(c.wanted, &index), S_OK);
    EXPECT_EQ(index, c.index);
  }
  CComPtr<IDispatch> third;
  ASSERT_EQ(engine_->GetEntry(2, &third), S_OK);
  // Entry 2 is searched by 11:00, but that date is kept beside its own and must not replace it.
  EXPECT_EQ(CKeloStoreProtocol(CKeloStorage(third.Get())).GetDate(), At(9, 30)) << "entries keep their own date";
}

TEST_F(AuditTrailTest, CallsFromManyThreadsAreSerialised) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&] {
      // All four threads share one engine and one session.
      for (int i = 0; i < 25; ++i) EXPECT_EQ(AddEntry(session_, kObjectProgram, 4, CComVariant(), CComVariant()), S_OK);
    });
  for (auto& writer : writers) writer.join();
  ULONG count = 0;
  ASSERT_EQ(engine_->GetEntryCount(&count), S_OK);
  // Four times 25. If two Adds took the same number, an entry would be overwritten and the count
  // would fall short; the last one must then be number 99.
  EXPECT_EQ(count, 100u);
  CComPtr<IDispatch> last;
  ASSERT_EQ(engine_->GetEntry(99, &last), S_OK);
  EXPECT_TRUE(last);
}

// --- the registered class ----------------------------------------------------------

// The engine asks the session it is given for this face (the fake sessions of
// these tests answer it), so a security engine's session must answer this id.
TEST(AuditTrailEngine, SessionsAreAskedForTheUserSessionByItsKnownId) {
  EXPECT_EQ(kelo::com::GuidToString(IUserSession::kIid), "{E17215DE-C190-42F6-AC40-4FD5D5CFCAB7}");
}

TEST(AuditTrailEngine, RegisteredAsAnEngine) {
  CLSID clsid{};
  // Goes the way a client does, from the ProgID to the class id to an object, so it also covers
  // the registration and not just the class.
  ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Engine.Protocol", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_ComEngineProtocol);
  CComPtr<IEngine> engine;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IEngine, reinterpret_cast<void**>(&engine)), S_OK);
  CComPtr<IEngineProtocol> protocol;
  ASSERT_EQ(engine->QueryInterface(&protocol), S_OK);
  ULONG locale = 0;
  EXPECT_EQ(engine->get_LocaleID(&locale), S_OK);
  // The default, as no locale was set before.
  EXPECT_EQ(locale, 0x0400u);
  EXPECT_EQ(engine->SetNoticeObject(nullptr), E_INVALIDARG);
  EXPECT_EQ(engine->BootUp(), S_OK);
  EXPECT_EQ(engine->Maintenance(), E_NOTIMPL);
  // Not implemented is the answer even to a null result pointer.
  EXPECT_EQ(engine->CheckUp(nullptr), E_NOTIMPL);
  CComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(engine->QueryInterface(&container), S_OK);
  CComPtr<IConnectionPoint> point;
  // The object is a connection point container, but it offers no point for the general engine
  // events.
  EXPECT_NE(container->FindConnectionPoint(kelo::engines::DIID__IEngineEvents, &point), S_OK);
  CComPtr<ISupportErrorInfo> errors;
  ASSERT_EQ(engine->QueryInterface(&errors), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IEngineProtocol), S_OK);
  EXPECT_EQ(engine->ShutDown(), S_OK);
}

}  // namespace
