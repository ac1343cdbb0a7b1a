/*
 * Runs whole XML orders through ExecuteOrder against a RecordingServices double and checks the
 * answer document that comes back and the calls the double noted on the way. The fixture keeps
 * handles to the storages it hands to the double, so a test can look at what an order changed.
 * Tests of refusals look for the refusing result, for the absence of the calls that would have
 * read or changed something, or for both. Tests that check calls case by case empty the call list
 * first, because it grows over the life of the fixture.
 */
#include "frame/automation/xml_host/order_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/automation/xml_host/answer_writer.h"
#include "frame/automation/xml_host/testing/recording_services.h"
#include "frame/automation/xml_host/tests/answer_check.h"
#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_user_defined.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUser;

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreUserFields;

namespace kelo::automation {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;

constexpr char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pramix>\n";

// The code stands twice in a result, in decimal in the attribute and in hexadecimal in the text:
// 0x80070005 is 2147942405. Orders that fail because of a record's state expect E_FAIL,
// 2147500037, so the two refusals can be told apart.
std::string Denied() { return "<Result HRESULT=\"2147942405\">" + ResultText(E_ACCESSDENIED) + " (0x80070005)</Result>"; }
std::string Done() { return "<Result HRESULT=\"0\">" + ResultText(S_OK) + " (0x00000000)</Result>"; }

std::string RecordElement(const std::string& path, const std::string& inner = "") {
  return "<KeloStorage Class=\"" + std::string(kClassRecord) + "\" Name=\"" + path + "\">" + inner + "</KeloStorage>";
}

// Nests the user fields in the device and the device in the record, the place where these tests
// expect a Set to be accepted. The credentials are fixed to Doe's, so a test that wants them
// refused has to change the users, not the order.
std::string UserFieldsSet(const std::string& path, const std::string& properties) {
  return "<Pramix><Request Command=\"Set\" User=\"Doe\" Password=\"right\">" +
         RecordElement(path, "<KeloStorage Class=\"" + std::string(kClassDevice) + "\"><KeloStorage Class=\"" +
                                 kClassUserFields + "\">" + properties + "</KeloStorage></KeloStorage>") +
         "</Request></Pramix>";
}

class OrderCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    records_ = folder_.path() / "Records";
    fs::create_directories(records_ / "dev");
    services_.records_folder = records_.string() + "/";
    doe_ = CKeloStorage::CreateTemporary(1);
    doe_.SetClass("{user}");
    admin_ = CKeloStorage::CreateTemporary(1);
    services_.users = {{"Doe", {"right", doe_}}, {"Admin", {"root", admin_}}};
    services_.administrators = {"Admin"};
    record_path_ = (records_ / "dev" / "r1.vsf").string();
    record_ = CKeloStorage::CreateTemporary(1);
    record_.SetClass(CKeloStoreRecord::GetClassId());
    // device_ refers to the storage inside record_, not to a separate one, so fields that an order
    // sets in the record can be read back through it.
    device_ = record_.CreateStorage(CKeloStoreDevice::GetStorageName());
    device_.SetClass(CKeloStoreDevice::GetClassId());
    services_.records[record_path_] = record_;
  }

  // Checks the answer against the schema too, so each test that uses it also covers the format.
  // Without an answer it records the failure and returns an empty text, since dereferencing the
  // empty optional would be undefined behaviour.
  std::string Answer(const std::string& order) {
    std::optional<std::string> answer = ExecuteOrder(order, services_);
    EXPECT_TRUE(answer.has_value()) << order;
    if (!answer) return std::string();
    EXPECT_TRUE(testing::PassesSchema(*answer));
    return *answer;
  }
  // Keeps the order in which the calls were made. rfind with position 0 can match only at the
  // start, so the prefix appearing later in a call, say in a path, does not count.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : services_.calls)
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }
  CManagedObjectPtr<CKeloStoreUserFields> Fields() { return CKeloStoreDevice(device_).GetUserFields(false, false); }

  kelo::sys::testing::TempFolder folder_{"kelo_orders"};
  fs::path records_;
  testing::RecordingServices services_;
  CKeloStorage doe_, admin_, record_, device_;
  std::string record_path_;
};

TEST_F(OrderCommands, TheShapeOfTheAnswerFollowsTheRequests) {
  // Whole texts are compared, so line breaks and attribute order count. Without a request only the
  // root element comes back. An unknown command gets a Response that repeats its Id and Command
  // but holds no Result. Of two requests, the failing second one leaves the answer to the first
  // intact.
  const struct {
    const char* what;
    std::string order;
    std::string answer;
  } cases[] = {
      {"no request", "<Pramix><KeloStorage/></Pramix>", std::string(kHead) + "</Pramix>\n"},
      {"an unknown command", "<Pramix><Request Id=\"1\" Command=\"Dance\"/></Pramix>",
       std::string(kHead) + "<Response Id=\"1\" Command=\"Dance\">\n</Response>\n</Pramix>\n"},
      {"two requests in their order",
       "<Pramix><Request Id=\"a\" Command=\"Verify\" User=\"Doe\" Password=\"right\"/>"
       "<Request Id=\"b\" Command=\"Verify\" User=\"Doe\" Password=\"wrong\"/></Pramix>",
       std::string(kHead) + "<Response Id=\"a\" Command=\"Verify\">\n" + Done() +
           "\n</Response>\n<Response Id=\"b\" Command=\"Verify\">\n<Result HRESULT=\"2147500037\">" +
           ResultText(E_FAIL) + " (0x80004005)</Result>\n</Response>\n</Pramix>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Answer(c.order), c.answer) << c.what;
}

TEST_F(OrderCommands, ABrokenDocumentRunsNothing) {
  services_.logged_in = true;
  // Only the closing root tag is missing; the Gui request itself is complete and the session is
  // logged in. The empty call list therefore shows that no request runs until the whole document
  // has been read.
  const std::string order = "<Pramix><Request Command=\"Gui\">" + RecordElement(record_path_) + "</Request>";
  EXPECT_FALSE(ExecuteOrder(order, services_).has_value());
  EXPECT_TRUE(services_.calls.empty());
}

TEST_F(OrderCommands, GetAsksForTheRightsOfWhatItReads) {
  CKeloStorage company = CKeloStorage::CreateTemporary(1);
  services_.roots[RootKind::kCompany] = company;
  services_.roots[RootKind::kDevices] = CKeloStorage::CreateTemporary(1);
  services_.roots[RootKind::kUsers] = CKeloStorage::CreateTemporary(1);
  const std::string company_get = std::string("<KeloStorage Class=\"") + kClassCompany + "\"/>";
  const std::string devices_get = std::string("<KeloStorage Class=\"") + kClassDevices + "\"/>";
  const std::string users_get = std::string("<KeloStorage Class=\"") + kClassUsers + "\"/>";
  // Devices and the user list open to a verified user or to the session at the screen, while the
  // company needs credentials that verify as an administrator. The company case with Doe has
  // logged_in set, to show that a session does not make up for the missing right.
  const struct {
    const char* what;
    std::string credentials;
    bool logged_in;
    // The path that climbs out, Records/dev/../../x.vsf, leads to x.vsf beside Records although
    // its text begins with the folder.
    std::string storage;
    bool granted;
  } cases[] = {
      {"devices to nobody", "", false, devices_get, false},
      {"devices to a wrong password", "User=\"Doe\" Password=\"wrong\"", false, devices_get, false},
      {"devices to a verified user", "User=\"Doe\" Password=\"right\"", false, devices_get, true},
      {"devices to the screen's session", "", true, devices_get, true},
      {"a record to the screen's session", "", true, RecordElement(record_path_), true},
      {"a record outside the records folder", "", true, RecordElement(folder_.path().string() + "/x.vsf"), false},
      {"a record that climbs out", "", true, RecordElement(records_.string() + "/dev/../../x.vsf"), false},
      {"the company to the screen's session", "", true, company_get, false},
      {"the company to a user without the right", "User=\"Doe\" Password=\"right\"", true, company_get, false},
      {"the company to an administrator", "User=\"Admin\" Password=\"root\"", false, company_get, true},
      {"the users to nobody", "", false, users_get, false},
      {"the users to a wrong password", "User=\"Doe\" Password=\"wrong\"", false, users_get, false},
      {"the users to the screen's session", "", true, users_get, true},
      {"the users to a verified user", "User=\"Doe\" Password=\"right\"", false, users_get, true},
  };
  for (const auto& c : cases) {
    services_.logged_in = c.logged_in;
    services_.calls.clear();
    const std::string answer =
        Answer("<Pramix><Request Command=\"Get\" " + c.credentials + ">" + c.storage + "</Request></Pramix>");
    EXPECT_EQ(answer.find(Denied()) == std::string::npos, c.granted) << c.what << "\n" << answer;
    EXPECT_EQ(!Calls("StorageXml").empty(), c.granted) << c.what;
    // A denied request has to be turned down before a storage is opened, not after it was read.
    if (!c.granted) {
      EXPECT_TRUE(Calls("OpenRecord").empty() && Calls("GetRoot").empty()) << c.what;
    }
  }
}

TEST_F(OrderCommands, GetReadsByTheModesFlagsAndNamesARecordByItsPath) {
  services_.logged_in = true;
  const struct {
    const char* type;
    // The calls carry the flags in decimal: 23 | 64 is 87, 3 | 64 is 67 and 31 | 64 is 95. An
    // empty Type gives the largest of these sets. The requests have no Command and are still
    // expected to read.
    ULONG flags;
  } cases[] = {{"Overview", 23 | 64}, {"Content", 3 | 64}, {"", 31 | 64}};
  for (const auto& c : cases) {
    services_.calls.clear();
    const std::string answer = Answer(std::string("<Pramix><Request Type=\"") + c.type + "\">" +
                                      RecordElement(record_path_) + "</Request></Pramix>");
    EXPECT_EQ(Calls("StorageXml"), std::vector<std::string>{"StorageXml " + std::to_string(c.flags)}) << c.type;
    EXPECT_NE(answer.find("<KeloStorage Class=\"" + std::string(kClassRecord) + "\" Name=\"" + record_path_ + "\">"),
              std::string::npos)
        << answer;
  }
  services_.calls.clear();
  // Childs writes the storages in the record instead of the record itself. The fixture's record
  // holds just the device, so a single call is expected.
  Answer("<Pramix><Request Type=\"Childs\">" + RecordElement(record_path_) + "</Request></Pramix>");
  EXPECT_EQ(Calls("StorageXml"), std::vector<std::string>{"StorageXml " + std::to_string(31 | 64)})
      << "one child, the device";
}

// Of the user list only the list and each user's own properties are
// written, the names unmasked and without storages or streams; nothing
// below a user is reached, and what is no user is not written.
TEST_F(OrderCommands, TheUserListGivesItsUsersPropertiesAndNothingBelowThem) {
  services_.logged_in = true;
  CKeloStorage list = CKeloStorage::CreateTemporary(1);
  CKeloStorage user = list.CreateStorage("u1");
  ASSERT_TRUE(user.SetClass(CKeloStoreUser::GetClassId()));
  // The storage has to exist, otherwise the last case could fail for an unknown name and not for
  // reaching below a user.
  ASSERT_TRUE(user.CreateStorage("StrongRoom").IsValid());
  ASSERT_TRUE(list.CreateStorage("other").SetClass(CKeloStoreDevice::GetClassId()));
  services_.roots[RootKind::kUsers] = list;
  const auto below = [](const std::string& inner) {
    return std::string("<KeloStorage Class=\"") + kClassUsers + "\">" + inner + "</KeloStorage>";
  };
  const std::string user_get = below("<KeloStorage Class=\"{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}\" Name=\"u1\"/>");
  // An empty written list has two meanings, which denied keeps apart: asking for a user's storages
  // or for an entry that is no user writes nothing, while naming a storage below a user is
  // answered with a denial. A user's properties expect 3 | 4 | 16, which is 23, without the 64
  // that both calls for the list carry.
  const struct {
    const char* what;
    const char* type;
    std::string storage;
    std::vector<std::string> written;
    bool denied;
  } cases[] = {
      {"the list's users by name", "Childs", below(""), {"StorageXml " + std::to_string(31 | 64)}, false},
      {"the list alone", "Content", below(""), {"StorageXml " + std::to_string(3 | 4 | 16 | 64)}, false},
      {"a user's properties", "Content", user_get, {"StorageXml " + std::to_string(3 | 4 | 16)}, false},
      {"a user's overview", "Overview", user_get, {"StorageXml " + std::to_string(23)}, false},
      {"a user's storages", "Childs", user_get, {}, false},
      {"what is no user", "Content", below("<KeloStorage Name=\"other\"/>"), {}, false},
      {"below a user", "Content", below("<KeloStorage Name=\"u1\"><KeloStorage Name=\"StrongRoom\"/></KeloStorage>"),
       {}, true},
  };
  for (const auto& c : cases) {
    services_.calls.clear();
    const std::string answer =
        Answer(std::string("<Pramix><Request Type=\"") + c.type + "\">" + c.storage + "</Request></Pramix>");
    EXPECT_EQ(Calls("StorageXml"), c.written) << c.what;
    EXPECT_EQ(answer.find(Denied()) != std::string::npos, c.denied) << c.what << "\n" << answer;
  }
}

TEST_F(OrderCommands, SetAddsUserFieldsAndThenChangesThemByName) {
  EXPECT_NE(Answer(UserFieldsSet(record_path_, "<KeloProperty Name=\"Tray\" Value=\"A1\"/>"
                                               "<KeloProperty Name=\"Nurse\" Value=\"M\xC3\xBCller\"/>"))
                .find(Done()),
            std::string::npos);
  // This order names only Tray, so Nurse has to survive it unchanged.
  EXPECT_NE(Answer(UserFieldsSet(record_path_, "<KeloProperty Name=\"Tray\" Value=\"B2\"/>")).find(Done()),
            std::string::npos);
  ASSERT_TRUE(Fields());
  EXPECT_EQ(std::string(Fields()->FindFieldByName("Tray").Build().GetString()), "B2");
  EXPECT_TRUE(Fields()->FindFieldByName("Nurse").IsValid());
  // Each audit line gives the old and the new value. A field that is new has an empty old value,
  // hence the two spaces before the arrow.
  EXPECT_EQ(Calls("Audit"), (std::vector<std::string>{"Audit Tray:  -> A1", "Audit Nurse:  -> M\xC3\xBCller",
                                                       "Audit Tray: A1 -> B2"}));
  // Three fields were written by two orders, so two commits mean one per request and not one per
  // field.
  EXPECT_EQ(Calls("CommitRecord").size(), 2u);
}

TEST_F(OrderCommands, SetRefusesAnythingButTheUserFieldsOfAnOpenRecord) {
  const std::string field = "<KeloProperty Name=\"Tray\" Value=\"A1\"/>";
  const std::string device_property =
      "<Pramix><Request Command=\"Set\" User=\"Doe\" Password=\"right\">" +
      RecordElement(record_path_, "<KeloStorage Class=\"" + std::string(kClassDevice) +
                                      "\"><KeloProperty Id=\"4\" Value=\"x\"/></KeloStorage>") +
      "</Request></Pramix>";
  const std::string company = "<Pramix><Request Command=\"Set\" User=\"Admin\" Password=\"root\"><KeloStorage Class=\"" +
                              std::string(kClassCompany) + "\">" + field + "</KeloStorage></Request></Pramix>";
  // The password in this order is the valid one. The order is refused at the end of the test
  // because Doe has been taken out of the users by then.
  const std::string wrong_password = UserFieldsSet(record_path_, field);
  // Verified credentials are not enough: a device property is denied, and so is the company, even
  // to the administrator. A record that is released or being recorded gives E_FAIL instead,
  // because there the record's state stands in the way and not a missing right.
  const struct {
    const char* what;
    std::string order;
    bool released;
    bool recording;
    std::string result;
  } cases[] = {
      {"a device property", device_property, false, false, Denied()},
      {"the company", company, false, false, Denied()},
      {"a released record", UserFieldsSet(record_path_, field), true, false, "HRESULT=\"2147500037\""},
      {"a record being recorded", UserFieldsSet(record_path_, field), false, true, "HRESULT=\"2147500037\""},
  };
  for (const auto& c : cases) {
    if (c.released) {
      CManagedObjectPtr<CKeloStoreClearing> clearing = CKeloStoreDevice(device_).GetClearing(true, false);
      ASSERT_TRUE(clearing);
      clearing->SetDefaults(CKeloStoreClearing::TYPE_RECORD);
      clearing->SetReleasedAt(COleDateTime(2024, 2, 1, 10, 0, 0), false);
    }
    services_.recording = c.recording ? std::vector<std::string>{record_path_} : std::vector<std::string>{};
    services_.calls.clear();
    EXPECT_NE(Answer(c.order).find(c.result), std::string::npos) << c.what;
    EXPECT_TRUE(Calls("Audit").empty() && Calls("CommitRecord").empty()) << c.what;
    // Having no user fields at all and having user fields without Tray both pass; the pointer is
    // tested first so that a null one is not followed.
    EXPECT_FALSE(Fields() && Fields()->FindFieldByName("Tray").IsValid()) << c.what;
  }
  services_.users.erase("Doe");
  EXPECT_NE(Answer(wrong_password).find(Denied()), std::string::npos) << "nobody verified, nobody at the screen";
}

TEST_F(OrderCommands, ClearingNeedsAVerifiedUserAndARecordThatMayBeReleased) {
  // The session stays logged in for every case, so the denials show that a person at the screen
  // cannot stand in for a name and password here, unlike for reading.
  services_.logged_in = true;
  const auto order = [&](const std::string& credentials) {
    return "<Pramix><Request Command=\"Clearing\" " + credentials + ">" + RecordElement(record_path_) +
           "</Request></Pramix>";
  };
  const struct {
    const char* what;
    std::string credentials;
    bool recording;
    std::string expected;
    bool released;
  } cases[] = {
      {"the screen's person", "", false, Denied(), false},
      {"no password", "User=\"Doe\"", false, Denied(), false},
      {"a wrong password", "User=\"Doe\" Password=\"wrong\"", false, Denied(), false},
      {"a record being recorded", "User=\"Doe\" Password=\"right\"", true, "HRESULT=\"2147500037\"", false},
      {"a verified user", "User=\"Doe\" Password=\"right\"", false,
       "<KeloStorage Class=\"" + std::string(kClassRecord) + "\" Name=\"/pdf/r1.pdf\"/>\n" + Done(), true},
  };
  services_.pdf_written = "/pdf/r1.pdf";
  for (const auto& c : cases) {
    services_.recording = c.recording ? std::vector<std::string>{record_path_} : std::vector<std::string>{};
    services_.calls.clear();
    EXPECT_NE(Answer(order(c.credentials)).find(c.expected), std::string::npos) << c.what;
    EXPECT_EQ(Calls("ReleaseRecord").size(), c.released ? 1u : 0u) << c.what;
  }
  // The release is entered only after the loop, because the verified user's case needs a record
  // that is still open. The credentials are those that just succeeded, so E_FAIL comes from the
  // release alone.
  CManagedObjectPtr<CKeloStoreClearing> clearing = CKeloStoreDevice(device_).GetClearing(true, false);
  ASSERT_TRUE(clearing);
  clearing->SetDefaults(CKeloStoreClearing::TYPE_RECORD);
  clearing->SetReleasedAt(COleDateTime(2024, 2, 1, 10, 0, 0), false);
  services_.calls.clear();
  EXPECT_NE(Answer(order("User=\"Doe\" Password=\"right\"")).find("HRESULT=\"2147500037\""), std::string::npos);
  EXPECT_TRUE(Calls("ReleaseRecord").empty()) << "a released record";
}

TEST_F(OrderCommands, ClearingWithoutAPdfNamesNone) {
  const std::string answer = Answer("<Pramix><Request Command=\"Clearing\" User=\"Doe\" Password=\"right\">" +
                                    RecordElement(record_path_) + "</Request></Pramix>");
  // pdf_written was not set, yet the order succeeds; a client must not count on a storage element
  // after every successful release.
  EXPECT_NE(answer.find(Done()), std::string::npos) << answer;
  EXPECT_EQ(answer.find("<KeloStorage"), std::string::npos) << answer;
}

TEST_F(OrderCommands, TheRecordSearchAnswersTheRecordsFoundInsideTheRecordsFolderToThoseWhoMayRead) {
  const std::string search = "<KeloStorage Class=\"" + std::string(kClassRecordSearch) + "\"/>";
  // The second path lies beside the records folder and has to be missing from the answer, while
  // the other two keep the order in which they were found.
  services_.found_records = {record_path_, folder_.path().string() + "/elsewhere.vsf", (records_ / "b.vsf").string()};
  const auto reference = [](const std::string& path) {
    return "<KeloStorage Class=\"" + std::string(kClassRecord) + "\" Name=\"" + path + "\"/>\n";
  };
  EXPECT_EQ(Answer("<Pramix><Request User=\"Doe\" Password=\"right\">" + search + "</Request></Pramix>"),
            std::string(kHead) + "<Response>\n" + reference(record_path_) +
                               reference((records_ / "b.vsf").string()) + "</Response>\n</Pramix>\n");
  services_.calls.clear();
  const std::string refused = Answer("<Pramix><Request>" + search + "</Request></Pramix>");
  EXPECT_NE(refused.find(Denied()), std::string::npos) << refused;
  // Rights are checked before the search starts, not on its results.
  EXPECT_TRUE(Calls("FindRecords").empty());
}

TEST_F(OrderCommands, GuiShowsAndClosesOnlyRecordsInsideTheRecordsFolder) {
  services_.logged_in = true;
  const std::string outside = folder_.path().string() + "/elsewhere.vsf";
  // Gui without an Action shows a record, and with Close it closes it. The third request names a
  // path outside the folder, so a second ShowRecord call would mean that it got through.
  Answer("<Pramix><Request Command=\"Gui\">" + RecordElement(record_path_) + "</Request>"
         "<Request Command=\"Gui\" Action=\"Close\">" + RecordElement(record_path_) + "</Request>"
         "<Request Command=\"Gui\">" + RecordElement(outside) + "</Request></Pramix>");
  EXPECT_EQ(Calls("ShowRecord"), std::vector<std::string>{"ShowRecord " + record_path_});
  EXPECT_EQ(Calls("CloseRecord"), std::vector<std::string>{"CloseRecord " + record_path_});
}

TEST(RecordsFolder, APathBelongsToItOnlyBelowIt) {
  // The folder itself is not inside, with or without the slash, nor is /data/RecordsX, which only
  // shares its leading letters. A path counts by where it leads: /data/Records/../a.vsf is
  // /data/a.vsf and so outside.
  const struct {
    const char* path;
    bool inside;
  } cases[] = {
      {"/data/Records/dev/a.vsf", true},  {"/data/Records/a.vsf", true},   {"/data/Records", false},
      {"/data/Records/", false},          {"/data/RecordsX/a.vsf", false}, {"/data/Records/../a.vsf", false},
      {"relative/a.vsf", false},          {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInsideFolder(c.path, "/data/Records/"), c.inside) << c.path;
}

}  // namespace
}  // namespace kelo::automation
