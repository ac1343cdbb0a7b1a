// The user engine over real user files: opening, making and refusing
// files, the sections it hands out, the company copied into a record, the
// engine contract, and the identities of its interfaces.
#include "engines/user/tests/user_engine_fixture.h"

#include <algorithm>

#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "platform/com/guid_text.h"
#include "engines/user/user_ids.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreUsers;

using kelo::store::CKeloStoreAudits;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUserSettings;

namespace kelo::user::test {

using kelo::storage::smfSingleWriter;
using kelo::storage::spdInvisible;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;

namespace {

constexpr char kOtherClass[] = "{11111111-2222-3333-4444-555555555555}";

// The file as a peer reads it, whether or not the engine has it open.
std::string Layout(const fs::path& path) {
  return RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR "/engines/protocol/tests/olefile_layout.py '" +
                    path.string() + "'");
}

std::string ErrorText() {
  CComPtr<IErrorInfo> error;
  if (GetErrorInfo(0, &error) != S_OK || !error) return std::string();
  CComBSTR text;
  error->GetDescription(&text);
  return TextOf(text.m_str);
}

// A compound file of another program, made by the storage layer directly.
void MakeForeignFile(const fs::path& path, const char* classId) {
  CKeloStorage root = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
  ASSERT_TRUE(root.IsValid());
  if (classId != nullptr) {
    ASSERT_TRUE(root.SetClass(classId));
  }
  root.CreateStorage("Content").CreateProperty(4).SetValueString("someone else's", false, true);
  ASSERT_TRUE(root.Commit());
}

using FileTest = UserEngineTest;

TEST_F(FileTest, AMissingFileIsMadeWithTheUserFileClassAndKeptAtOnce) {
  ASSERT_EQ(OpenFile(folder_.path() / "new" / "users.vus"), S_OK);
  EXPECT_TRUE(Root().IsClass(CKeloStoreFileUsers::GetClassId()));
  EXPECT_NE(Layout(folder_.path() / "new" / "users.vus").find("storage / 6425CB5A-A291-4700-A3F2-41F139075912"),
            std::string::npos);

  // A second Open of another path lets the first file go.
  ASSERT_EQ(OpenFile(path_), S_OK);
  EXPECT_EQ(Root().GetPath(), CString(path_.c_str()));
  // A wrong argument leaves the file open.
  EXPECT_EQ(engine_->Open(CComVariant(7L)), E_INVALIDARG);
  EXPECT_EQ(engine_->Open(CComVariant()), E_INVALIDARG);
  EXPECT_TRUE(Root().IsValid());
}

TEST_F(FileTest, FilesThatAreNoUserFileAreLeftByteForByte) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    UINT error;
  } cases[] = {
      {"text.vus", [](const fs::path& p) { WriteFile(p, "Doe;John;Administration\n"); }, IDS_ERROR_DAMAGED_FILE},
      {"empty.vus", [](const fs::path& p) { WriteFile(p, ""); }, IDS_ERROR_DAMAGED_FILE},
      {"record.vus", [](const fs::path& p) { MakeForeignFile(p, CKeloStoreRecord::GetClassId()); },
       IDS_ERROR_FOREIGN_FILE},
      {"other.vus", [](const fs::path& p) { MakeForeignFile(p, kOtherClass); }, IDS_ERROR_FOREIGN_FILE},
      // Another program's compound file carries no class either.
      {"noclass.vus", [](const fs::path& p) { MakeForeignFile(p, nullptr); }, IDS_ERROR_FOREIGN_FILE},
      {"truncated.vus",
       [](const fs::path& p) {
         MakeForeignFile(p, CKeloStoreFileUsers::GetClassId());
         const std::string whole = Bytes(p);
         WriteFile(p, whole.substr(0, 700));
       },
       IDS_ERROR_OPEN_FAILED},
  };
  for (const Case& c : cases) {
    const fs::path path = folder_.path() / c.name;
    c.make(path);
    const std::string before = Bytes(path);
    EXPECT_EQ(OpenFile(path), E_FAIL) << c.name;
    EXPECT_EQ(ErrorText(), Text(c.error)) << c.name;
    CComPtr<IDispatch> root;
    EXPECT_EQ(engine_->GetRoot(&root), E_FAIL) << c.name << ": the engine holds no file";
    EXPECT_EQ(Bytes(path), before) << c.name;
  }
}

TEST_F(FileTest, AnOlderUserFileWithoutClassIsTakenAndMarked) {
  {
    CKeloStorage root = CKeloStorage::CreateFile(path_.c_str(), smfSingleWriter);
    CKeloStorage users = root.CreateStorage("Users");
    users.SetClass(CKeloStoreUsers::GetClassId());
    ASSERT_TRUE(root.Commit());
  }
  ASSERT_EQ(OpenFile(), S_OK);
  EXPECT_TRUE(Root().IsClass(CKeloStoreFileUsers::GetClassId()));
  EXPECT_NE(Layout(path_).find("storage / 6425CB5A-A291-4700-A3F2-41F139075912"), std::string::npos);
}

TEST_F(FileTest, SectionsAreMadeOnceAndKept) {
  ASSERT_EQ(OpenFile(), S_OK);
  VARIANT_BOOL has = -1;
  ASSERT_EQ(engine_->HasCompany(&has), S_OK);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(Layout(path_).find("Company"), std::string::npos) << "HasCompany makes no company";

  ASSERT_TRUE(Company().HasNode());
  ASSERT_EQ(engine_->HasCompany(&has), S_OK);
  EXPECT_EQ(has, VARIANT_TRUE);

  // Two default groups, made once.
  std::vector<std::pair<std::string, ULONG>> made;
  {
    CKeloStoreGroups groups = Groups();
    EXPECT_EQ(groups.GetCount(), 2);
    EXPECT_EQ(Groups().GetCount(), 2);
    for (auto group = groups.GetFirst(); group; group = groups.GetNext())
      made.emplace_back(group->GetGroupName().str(), group->GetType());
  }
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, (std::vector<std::pair<std::string, ULONG>>{{"Administration", 1}, {CString(u"Opérateurs").str(), 2}}));

  EXPECT_EQ(CKeloStoreAudits(Section(&CComEngineUser::GetAudits)).GetMode(), 2u);
  EXPECT_TRUE(Section(&CComEngineUser::GetSettings).IsClass(CKeloStoreUserSettings::GetClassId()));
  EXPECT_TRUE(Section(&CComEngineUser::GetTransfers).IsValid());
  EXPECT_TRUE(Users().HasNode());

  // What the getters made is in the file before it is closed.
  const std::string layout = Layout(path_);
  for (const char* line : {"storage Company 12019620-B4D2-4D12-9062-C0F0EE90EC34",
                           "storage Groups 5C1CB679-4A68-49DB-A734-7B8D1E5CAE53",
                           "storage Audits E646F2DD-F8D8-47AE-9BEB-F1651C417280",
                           "storage Settings 7AC39D24-CBB6-4048-A478-756A27DCC32B",
                           "storage KeloTransfers 86731AF7-85B2-43CB-AD6C-CE498D4E9929",
                           "storage Users F6CA7404-EE46-49FD-9656-F3C000CAE104",
                           "storage UsersIndices/GroupIndices 81B1C706-2E00-4AD6-95E0-E74F411FD7BB"})
    EXPECT_NE(layout.find(line), std::string::npos) << line << "\n" << layout;

  Reopen();
  EXPECT_EQ(Groups().GetCount(), 2);
  EXPECT_EQ(CKeloStoreAudits(Section(&CComEngineUser::GetAudits)).GetMode(), 2u);
}

TEST_F(FileTest, WithoutAFileEveryDataOperationFails) {
  CComPtr<IDispatch> out;
  for (auto getter : {&CComEngineUser::GetRoot, &CComEngineUser::GetCompany, &CComEngineUser::GetUsers,
                      &CComEngineUser::GetGroups, &CComEngineUser::GetAudits, &CComEngineUser::GetSettings,
                      &CComEngineUser::GetTransfers, &CComEngineUser::CreateUser, &CComEngineUser::CreateGroup}) {
    EXPECT_EQ((engine_.Get()->*getter)(&out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ((engine_.Get()->*getter)(nullptr), E_INVALIDARG);
  }
  EXPECT_EQ(engine_->GetSession(nullptr, &out), E_FAIL);
  CComVariant list;
  EXPECT_EQ(engine_->GetUserList(&list, CComVariant(), CComVariant()), E_FAIL);
  VARIANT_BOOL has = -1;
  EXPECT_EQ(engine_->HasCompany(&has), S_OK);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(engine_->Close(), S_OK);
  EXPECT_EQ(engine_->Commit(), S_OK);
  EXPECT_EQ(engine_->Assign(nullptr, CComVariant()), E_FAIL);
  EXPECT_EQ(engine_->Create(0, nullptr, nullptr, nullptr), E_FAIL);
}

TEST_F(FileTest, TheCompanyGoesIntoARecordWithoutItsStrongRoomAndReadOnly) {
  ASSERT_EQ(OpenFile(), S_OK);
  CKeloStoreCompany company(AddCompany("Cabinet Dupont"));
  company.SetPropertyText(CKeloStoreCompany::CITY, "Lyon", false);

  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(record.SetClass(CKeloStoreRecord::GetClassId()));
  ASSERT_EQ(engine_->AddCompany(record.GetDispatch()), S_OK);
  CKeloStorage copied = record.GetStorage(CKeloStoreCompany::GetClassId());
  ASSERT_TRUE(copied.IsValid());
  EXPECT_FALSE(copied.GetStorage("StrongRoom").IsValid());
  EXPECT_EQ(CKeloStoreCompany(copied).GetName(), "Cabinet Dupont");
  CKeloPropertyEnumerator properties(copied.GetPropertyEnumerator());
  int count = 0;
  for (CKeloProperty p = properties.GetFirst(); p.IsValid(); p = properties.GetNext(), ++count) {
    EXPECT_NE(p.GetFlags() & spfReadOnly, 0u) << p.GetId();
    EXPECT_NE(p.GetDisplay() & spdInvisible, 0u) << p.GetId();
  }
  EXPECT_GT(count, 5);
  // The user file's own company is as it was.
  EXPECT_TRUE(company.GetStrongRoom(false, false));
  EXPECT_EQ(company.GetProperty(CKeloStoreCompany::CITY).GetFlags() & spfReadOnly, 0u);

  CKeloStorage routineTest = CKeloStorage::CreateTemporary(smfSingleWriter);
  routineTest.SetClass(CKeloStoreFileRoutineTest::GetClassId());
  EXPECT_EQ(engine_->AddCompany(routineTest.GetDispatch()), S_OK);
  CKeloStorage other = CKeloStorage::CreateTemporary(smfSingleWriter);
  other.SetClass(kOtherClass);
  EXPECT_EQ(engine_->AddCompany(other.GetDispatch()), E_FAIL);
  EXPECT_FALSE(other.GetStorage(CKeloStoreCompany::GetClassId()).IsValid());
  EXPECT_EQ(engine_->AddCompany(nullptr), E_INVALIDARG);
}

TEST_F(FileTest, TheEngineContract) {
  ULONG locale = 0;
  ASSERT_EQ(engine_->get_LocaleID(&locale), S_OK);
  EXPECT_EQ(locale, 0x400u);
  ASSERT_EQ(engine_->put_LocaleID(0x40C), S_OK);
  ASSERT_EQ(engine_->get_LocaleID(&locale), S_OK);
  EXPECT_EQ(locale, 0x40Cu);
  EXPECT_EQ(engine_->BootUp(), S_OK);

  // The host's object is held until the host takes it back with none.
  CComPtr<FakeHost> host = MakeComObject<FakeHost>();
  ASSERT_EQ(engine_->SetNoticeObject(host.Get()), S_OK);
  EXPECT_GT(host->AddRef(), 2u);
  const ULONG held = host->Release();
  ASSERT_EQ(engine_->SetNoticeObject(nullptr), S_OK);
  EXPECT_EQ(host->AddRef(), held);
  host->Release();

  ASSERT_EQ(OpenFile(), S_OK);
  EXPECT_EQ(engine_->ShutDown(), S_OK);
  CComPtr<IDispatch> root;
  EXPECT_EQ(engine_->GetRoot(&root), E_FAIL);

  // Through the dispatch face, by the system's dispatch ids.
  CComVariant path(path_.c_str());
  DISPPARAMS open{&path, nullptr, 1, 0};
  EXPECT_EQ(engine_->Invoke(DISPID_USER_OPEN, IID_NULL, 0, DISPATCH_METHOD, &open, nullptr, nullptr, nullptr), S_OK);
  VARIANT_BOOL has = -1;
  VARIANT out;
  out.vt = VT_BYREF | VT_BOOL;
  out.pboolVal = &has;
  DISPPARAMS ask{&out, nullptr, 1, 0};
  EXPECT_EQ(engine_->Invoke(DISPID_USER_HAS_COMPANY, IID_NULL, 0, DISPATCH_METHOD, &ask, nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(has, 0);
  // The holding program's version is a text, by either face.
  CComVariant version("7.1.2");
  DISPPARAMS tell{&version, nullptr, 1, 0};
  EXPECT_EQ(engine_->Invoke(DISPID_USER_SET_VERSION, IID_NULL, 0, DISPATCH_METHOD, &tell, nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(engine_->SetVersion(CComVariant(7L)), E_INVALIDARG);
  EXPECT_EQ(engine_->SetVersion(CComVariant()), E_INVALIDARG);
}

TEST_F(FileTest, ThePlugInServesTheEngineByItsProgId) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Engine.User", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_ComEngineUser);
  CComPtr<IEngineUser3> engine;
  ASSERT_EQ(kelo::com::CreateInstance(clsid, engine), S_OK);
  ASSERT_EQ(engine->Open(CComVariant(path_.c_str())), S_OK);
  CComPtr<IDispatch> groups;
  ASSERT_EQ(engine->GetGroups(&groups), S_OK);
  // The plug-in's own texts name the default groups.
  CKeloStoreGroups list{CKeloStorage(groups.Get())};
  std::vector<std::string> names;
  for (auto group = list.GetFirst(); group; group = list.GetNext()) names.push_back(group->GetGroupName().str());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Administration", CString(u"Opérateurs").str()}));
  EXPECT_EQ(engine->ShutDown(), S_OK);
}

TEST_F(FileTest, IdentitiesAreThoseOfTheSystem) {
  struct Id {
    GUID guid;
    const char* text;
  } ids[] = {
      {IID_IEngineUser, "{6791357E-F602-452B-AFC5-6B8D4232D1F2}"},
      {IID_IEngineUser2, "{70959DF1-631C-4D69-B8B3-729C98B2524A}"},
      {IID_IEngineUser3, "{61F56B3F-A7A9-424B-8A4E-B3741BE58ECD}"},
      {IID_IUserSession, "{E17215DE-C190-42F6-AC40-4FD5D5CFCAB7}"},
      {DIID__IEngineUserEvents, "{58ECD7D0-F243-4941-88A7-A34AEEEEB832}"},
      {DIID__IUserSessionEvents, "{0DC16EA6-6648-41BB-B5A7-7327F5BCD71F}"},
      {GUID_EngineUserCreateType, "{03FE792D-BFD3-426B-8268-FADAFD0DFB67}"},
      {kelo::engines::DIID__IEngineEvents, "{6B379FA2-090D-406F-A5E9-19C1DD5325CC}"},
  };
  for (const Id& id : ids) {
    OLECHAR text[40] = {};
    ASSERT_EQ(StringFromGUID2(id.guid, text, 40), 39);
    EXPECT_EQ(CString(static_cast<LPCWSTR>(text)).str(), id.text);
  }
}

}  // namespace
}  // namespace kelo::user::test
