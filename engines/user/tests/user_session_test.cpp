// User sessions on real user files: the rights words by group kind (rights
// low, audits high), the session of nobody, the lock-out guard, the proof
// of a log-on and what a session answers.
#include "engines/user/tests/user_engine_fixture.h"

#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "engines/user/user_ids.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_object_users.h"

using kelo::store::CKeloStorePermissions;

using kelo::store::CKeloStoreAudits;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUsers;

namespace kelo::user::test {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr char kRecords[] = "Rlqthb14FmybutonOlsqn3c1Ff";
constexpr char kDevices[] = "U6r3zuapAjmqqmm5Pz177tjxFi";
constexpr char kUsers[] = "Qxc3qvhqK2gguwclYk3w00bx1f";
constexpr char kGroups[] = "Fdisajnq3upeu34kBypcd5rhJg";
constexpr char kCompany[] = "AnkwgpswGdfsuywvMm1zh2myKb";
constexpr char kProgram[] = "N32ouu4pMqf3egsoAqx30g11Id";
constexpr char kUserSettings[] = "2bt140ghD3fgucc1UbfvpxxqIe";

std::string ErrorText() {
  CComPtr<IErrorInfo> error;
  if (GetErrorInfo(0, &error) != S_OK || !error) return std::string();
  CComBSTR text;
  error->GetDescription(&text);
  return TextOf(text.m_str);
}

std::string NameOf(IUserSession* session) {
  CComBSTR name;
  EXPECT_EQ(session->GetUserName(&name), S_OK);
  return TextOf(name.m_str);
}

struct RightCase {
  const char* object;
  ULONG right;
};
constexpr RightCase kChecked[] = {{kUsers, 5}, {kGroups, 4}, {kDevices, 4}, {kRecords, 4},
                                  {kRecords, 5}, {kCompany, 5}, {kProgram, 4}};

class SessionTest : public UserEngineTest {
 protected:
  void SetUp() override {
    UserEngineTest::SetUp();
    ASSERT_EQ(OpenFile(), S_OK);
  }
  // A user that can log on: the shared test certificate in its strong room.
  CKeloStorage AddPerson(const char* last, const char* first, const CString& group) {
    CKeloStorage user = AddUser(last, first, group);
    CKeloStoreUser store(user);
    PutCertificate(store, Keys().user);
    EXPECT_EQ(engine_->Commit(), S_OK);
    return user;
  }
  CComPtr<IUserSession> LogOn(const CKeloStorage& person) {
    return SessionOf(person, CKeloStoreUser::IsKindOf(person) ? Keys().user : Keys().company);
  }
  std::vector<ULONG> Words(IUserSession* session) {
    std::vector<ULONG> words;
    for (const RightCase& c : kChecked) words.push_back(Word(session, c.object, c.right));
    return words;
  }
  // The rights of the users object: add, modify, delete.
  std::vector<ULONG> UserRightsOf(IUserSession* session) {
    std::vector<ULONG> rights;
    for (ULONG right : {4u, 5u, 6u}) rights.push_back(RightOf(Word(session, kUsers, right)));
    return rights;
  }
  // Sets a right of a group's permission object.
  static void SetRight(const CKeloStorage& group, const char* object, ULONG right, ULONG value) {
    CKeloStorage permissions = group.GetStorage(CKeloStorePermissions::GetClassId());
    CKeloProperty property = permissions.GetStorage(object).GetProperty(right);
    ASSERT_TRUE(property.IsValid()) << object << " " << right;
    ASSERT_TRUE(property.SetValueULong(value, false, true));
  }
};

constexpr ULONG Both(ULONG right, ULONG audit) { return right | (audit << 16); }

TEST_F(SessionTest, RightsWordsFollowTheGroupKindsWithTheAuditsAbove) {
  const CKeloStorage company = AddCompany();
  Section(&CComEngineUser::GetAudits);  // level 2: every audit of the defaults is on
  AddGroup(CString(u"Hygiène"));
  const CString administration = CString(u"Administration");
  const CString operators = CString(u"Opérateurs");
  const CKeloStorage admin = AddPerson("Martin", "Anne", administration);
  const CKeloStorage operatorUser = AddPerson("Petit", "Luc", operators);
  const CKeloStorage ownGroup = AddPerson("Durand", "Marie", CString(u"Hygiène"));
  const CKeloStorage noGroup = AddPerson("Leroy", "Paul", "No such group");

  // Rights per checked (object, right) of kChecked, for kinds 1, 2, 3, 4
  // (a user whose group is unknown) and 5 (the company); the audit half is
  // that of audit level 2.
  struct Case {
    const char* who;
    CKeloStorage person;
    std::vector<ULONG> rights;
  } cases[] = {
      {"kind 1", admin, {1, 1, 1, 0, 1, 1, 0}},
      {"kind 2", operatorUser, {0, 0, 0, 0, 1, 0, 0}},
      {"kind 3", ownGroup, {1, 1, 1, 0, 1, 1, 0}},
      {"kind 4", noGroup, {0, 0, 0, 0, 0, 0, 0}},
      {"kind 5", company, {1, 1, 1, 0, 1, 1, 0}},
  };
  const std::vector<ULONG> audits = {1, 1, 1, 1, 1, 1, 1};
  for (const Case& c : cases) {
    CComPtr<IUserSession> session = LogOn(c.person);
    ASSERT_TRUE(session) << c.who;
    std::vector<ULONG> expected;
    for (size_t i = 0; i < c.rights.size(); ++i) expected.push_back(Both(c.rights[i], audits[i]));
    EXPECT_EQ(Words(session), expected) << c.who;
  }
  EXPECT_EQ(NameOf(LogOn(admin)), "Martin, Anne");
  EXPECT_EQ(NameOf(LogOn(company)), "Cabinet Test");
}

TEST_F(SessionTest, NobodyAddsAndModifiesUsersOnlyUntilTheFirstAdministratorExists) {
  AddCompany();
  // No user yet: the kind-5 rights; of user administration only adding and
  // modifying users, for the first administrator.
  CComPtr<IUserSession> nobody = Session(nullptr);
  ASSERT_TRUE(nobody);
  EXPECT_EQ(NameOf(nobody), "Cabinet Test");
  EXPECT_EQ(UserRightsOf(nobody), (std::vector<ULONG>{1, 1, 0}));
  for (ULONG right : {4u, 5u, 6u}) EXPECT_EQ(RightOf(Word(nobody, kGroups, right)), 0u) << right;
  EXPECT_EQ(RightOf(Word(nobody, kUserSettings, 4)), 0u);
  EXPECT_EQ(RightOf(Word(nobody, kDevices, 4)), 1u);
  EXPECT_EQ(RightOf(Word(nobody, kCompany, 5)), 1u);
  // Without audit settings in the file the session audits at level 1, and
  // the file gets none.
  EXPECT_EQ(AuditOf(Word(nobody, kRecords, 4)), 1u);
  EXPECT_EQ(AuditOf(Word(nobody, kDevices, 4)), 0u);
  EXPECT_FALSE(Root().GetStorage(CKeloStoreAudits::GetClassId()).IsValid());

  {
    // A first user who is cancelled before it can log on leaves the path
    // open; one who can log on is put in the administrators' group and
    // closes it with the commit that keeps the user.
    const CKeloStorage cancelled = AddUser("Essai", "Annule", CString());
    EXPECT_EQ(UserRightsOf(Session(nullptr)), (std::vector<ULONG>{0, 0, 0})) << "a user is in the file";
    ASSERT_EQ(engine_->Delete(cancelled.GetDispatch()), S_OK);
    ASSERT_EQ(engine_->Commit(), S_OK);
    EXPECT_EQ(UserRightsOf(Session(nullptr)), (std::vector<ULONG>{1, 1, 0}));
    CComPtr<IDispatch> made;
    ASSERT_EQ(engine_->CreateUser(&made), S_OK);
    CKeloStoreUser first{CKeloStorage(made.Get())};
    EXPECT_EQ(first.GetGroupName(), CString(u"Administration"));
    first.SetPropertyText(CKeloStoreUser::LAST_NAME, "Martin", false);
    first.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Anne", false);
    PutCertificate(first, Keys().user);
    ASSERT_EQ(engine_->Commit(), S_OK);
    nobody = Session(nullptr);
    ASSERT_TRUE(nobody);
    EXPECT_EQ(RightOf(Word(nobody, kDevices, 4)), 0u) << "with a user the kind-4 rights";
    EXPECT_EQ(UserRightsOf(nobody), (std::vector<ULONG>{0, 0, 0})) << "no lock-out guard for nobody";
    EXPECT_EQ(UserRightsOf(LogOn(first.GetStorage())), (std::vector<ULONG>{1, 1, 1})) << "every right";

    // Closed for good: with every user gone, nobody still administers
    // none, in the file as it is kept.
    ASSERT_EQ(engine_->Delete(first.GetStorage().GetDispatch()), S_OK);
    ASSERT_EQ(engine_->Commit(), S_OK);
  }
  nobody = nullptr;
  Reopen();
  EXPECT_EQ(UserRightsOf(Session(nullptr)), (std::vector<ULONG>{0, 0, 0}));
  CComPtr<IDispatch> next;
  ASSERT_EQ(engine_->CreateUser(&next), S_OK);
  EXPECT_EQ(CKeloStoreUser(CKeloStorage(next.Get())).GetGroupName(), "Inconnu") << "no administrator by default";
}

TEST_F(SessionTest, AProvenPersonIsNeverLockedOutOfUserAdministration) {
  AddCompany();
  const CKeloStorage restricted = AddGroup(CString("Restreint"));
  SetRight(restricted, kUsers, 5, 0);
  const CKeloStorage operatorUser = AddPerson("Petit", "Luc", "Restreint");
  // An administrator without a certificate cannot log on: it does not count.
  AddUser("Martin", "Anne", CString(u"Administration"));
  ASSERT_EQ(engine_->Commit(), S_OK);

  EXPECT_EQ(RightOf(Word(LogOn(operatorUser), kUsers, 5)), 1u);
  EXPECT_EQ(RightOf(Word(Session(nullptr), kUsers, 5)), 0u);

  // Once an administrator can log on, the guard lets go.
  AddPerson("Roux", "Eve", CString(u"Administration"));
  EXPECT_EQ(RightOf(Word(LogOn(operatorUser), kUsers, 5)), 0u);
}

TEST_F(SessionTest, ASessionForAPersonNeedsAProvenLogOn) {
  const CKeloStorage company = AddCompany();
  const CKeloStorage user = AddPerson("Martin", "Anne", CString(u"Administration"));
  ASSERT_TRUE(LogOn(user));
  ASSERT_TRUE(LogOn(company));

  // The person's storage alone is no log-on.
  for (const CKeloStorage& storage : {user, company}) {
    EXPECT_FALSE(Session(storage.GetDispatch(), E_ACCESSDENIED));
    EXPECT_EQ(ErrorText(), Text(IDS_ERROR_LOG_ON_REQUIRED));
  }
  // A key that is not the person's.
  EXPECT_FALSE(SessionOf(user, Keys().stranger, E_ACCESSDENIED));
  EXPECT_FALSE(SessionOf(company, Keys().user, E_ACCESSDENIED));
  EXPECT_EQ(ErrorText(), Text(IDS_ERROR_LOG_ON_UNPROVEN));

  // A signature that answered another challenge.
  CComPtr<TestLogOn> first = MakeComObject<TestLogOn>(user, &Keys().user);
  ASSERT_TRUE(Session(static_cast<IDispatch*>(first.Get())));
  CComPtr<TestLogOn> replayed = MakeComObject<TestLogOn>(user, &Keys().user);
  replayed->replay = first->last_signature;
  EXPECT_FALSE(Session(static_cast<IDispatch*>(replayed.Get()), E_ACCESSDENIED));
  ASSERT_EQ(replayed->challenges.size(), 1u);
  EXPECT_NE(replayed->challenges[0], first->challenges[0]);

  // A certificate of someone's own put into the user's strong room: it is
  // not the company's, so its key proves nothing.
  {
    CKeloStoreUser store(user);
    PutCertificate(store, Keys().stranger);
  }
  EXPECT_FALSE(SessionOf(user, Keys().stranger, E_ACCESSDENIED));

  // A user of another file, and a log-on that names nobody.
  CKeloStorage elsewhere = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage users = elsewhere.CreateStorage("Users");
  users.SetClass(CKeloStoreUsers::GetClassId());
  CKeloStorage stranger = users.CreateStorage("Stranger");
  stranger.SetClass(CKeloStoreUser::GetClassId());
  EXPECT_FALSE(SessionOf(stranger, Keys().user, E_ACCESSDENIED));
  EXPECT_FALSE(SessionOf(CKeloStorage(), Keys().user, E_ACCESSDENIED));
}

// A user file made by an installation of another page keys its names by
// their bytes in that page; an installation in UTF-8 opens it, logs its
// users on with their group's rights and still refuses their names twice.
TEST_F(SessionTest, AUserFileOfALegacyPageServesAUtf8Installation) {
  struct Case {
    UINT page;
    const char* last;   // UTF-8
    const char* group;  // UTF-8
    const char* same_bytes;  // another name, whose bytes in another page are those of `last`
  } cases[] = {
      {1252, "M\xC3\xBCller", "St\xC3\xA9rilisation", "M\xD1\x8Cller"},             // Müller, Stérilisation, Mьller
      {1250, "\xC5\x81ucja", "Sterylizacja \xC5\x81\xC3\xB3""d\xC5\xBA", "\xC2\xA3ucja"},  // Łucja, …Łódź, £ucja
  };
  ASSERT_EQ(engine_->Close(), S_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const fs::path path = folder_.path() / ("legacy-" + std::to_string(c.page) + ".vus");
    std::vector<ULONG> words_then;
    {
      const kelo::text::testing::ScopedAnsiCodePage legacy(c.page);
      ASSERT_TRUE(legacy.switched());
      const CString last(kelo::text::Utf8ToAnsi(c.last).c_str());
      const CString group(kelo::text::Utf8ToAnsi(c.group).c_str());
      ASSERT_EQ(OpenFile(path), S_OK);
      AddCompany();
      SetRight(AddGroup(group), kDevices, 4, 1);
      const CKeloStorage user = AddPerson(last, "", group);
      ASSERT_EQ(engine_->Commit(), S_OK);
      words_then = Words(LogOn(user));
      ASSERT_EQ(engine_->Close(), S_OK);
    }
    const kelo::text::testing::ScopedAnsiCodePage utf8(CP_UTF8);
    ASSERT_EQ(OpenFile(path), S_OK);
    const CKeloStorage user = engine_->FindUser(c.last);
    ASSERT_TRUE(user.IsValid());
    CComPtr<IUserSession> session = LogOn(user);
    ASSERT_TRUE(session);
    EXPECT_EQ(NameOf(session), c.last);
    EXPECT_EQ(Words(session), words_then);
    EXPECT_EQ(RightOf(Word(session, kDevices, 4)), 1u);
    CManagedObjectPtr<CKeloStoreGroup> group = engine_->FindGroupOfUser(CKeloStoreUser(user));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetGroupName().str(), c.group);

    // The names are taken: neither a second user nor a second group may
    // have them, while a name that only shares their bytes is free.
    CComPtr<IDispatch> made;
    ASSERT_EQ(engine_->CreateUser(&made), S_OK);
    CKeloStoreUser twin{CKeloStorage(made.Get())};
    twin.SetPropertyText(CKeloStoreUser::LAST_NAME, c.last, false);
    EXPECT_EQ(Validate(twin.GetStorage()), vgrDuplicate);
    EXPECT_FALSE(engine_->FindUser(c.same_bytes).IsValid());
    twin.SetPropertyText(CKeloStoreUser::LAST_NAME, c.same_bytes, false);
    EXPECT_EQ(Validate(twin.GetStorage()), vgrNone);
    CComPtr<IDispatch> made_group;
    ASSERT_EQ(engine_->CreateGroup(&made_group), S_OK);
    CKeloStoreGroup twin_group{CKeloStorage(made_group.Get())};
    twin_group.SetGroupName(c.group, false);
    EXPECT_EQ(Validate(twin_group.GetStorage()), vgrDuplicate);
    made.Release();
    made_group.Release();
    ASSERT_EQ(engine_->Close(), S_OK);
  }
  ASSERT_EQ(OpenFile(), S_OK);
}

TEST_F(SessionTest, WithoutACompanyThereIsNoSession) {
  CComPtr<IDispatch> made;
  EXPECT_EQ(engine_->GetSession(nullptr, &made), E_FAIL);
  const CKeloStorage user = AddUser("Martin", "Anne", CString(u"Administration"));
  CComPtr<TestLogOn> logOn = MakeComObject<TestLogOn>(user, &Keys().user);
  EXPECT_EQ(engine_->GetSession(static_cast<IDispatch*>(logOn.Get()), &made), E_FAIL);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(engine_->GetSession(nullptr, nullptr), E_INVALIDARG);
}

TEST_F(SessionTest, WhatASessionAnswers) {
  AddCompany();
  Section(&CComEngineUser::GetAudits);
  CComPtr<IUserSession> session = Session(nullptr);
  ASSERT_TRUE(session);
  ULONG word = 0xDEADBEEF;
  EXPECT_EQ(session->Get(nullptr, 5, &word), S_OK);
  EXPECT_EQ(word, 0u) << "no object names no right";
  EXPECT_EQ(Word(session, kUsers, 7), 0u);
  EXPECT_EQ(session->Get(CComBSTR(kUsers), 5, nullptr), E_INVALIDARG);

  CComBSTR object, right;
  ASSERT_EQ(session->GetAuditNames(CComBSTR(kUsers), 5, &object, &right), S_OK);
  EXPECT_EQ(TextOf(object.m_str), CString(u"Utilisateurs").str());
  EXPECT_EQ(TextOf(right.m_str), "Modifier");
  CComBSTR none;
  ASSERT_EQ(session->GetAuditNames(CComBSTR(kRecords), 0, nullptr, &none), S_OK);
  EXPECT_EQ(TextOf(none.m_str), "");
  EXPECT_EQ(session->GetAuditNames(CComBSTR("NoSuchObject"), 4, &object, nullptr), E_FAIL);
  EXPECT_EQ(session->GetAuditNames(CComBSTR(kUsers), 4, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(session->GetAuditNames(nullptr, 4, &object, nullptr), E_INVALIDARG);

  // By the system's dispatch ids.
  VARIANT args[3];
  ULONG byDispatch = 0;
  args[0].vt = VT_BYREF | VT_UI4;
  args[0].pulVal = &byDispatch;
  args[1].vt = VT_UI4;
  args[1].ulVal = 4;
  CComBSTR devices(kDevices);
  args[2].vt = VT_BSTR;
  args[2].bstrVal = devices.m_str;
  DISPPARAMS params{args, nullptr, 3, 0};
  ASSERT_EQ(session->Invoke(DISPID_USER_SESSION_GET, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                            nullptr),
            S_OK);
  EXPECT_EQ(byDispatch, Word(session, kDevices, 4));

  // A session from the plug-in's class factory holds nothing.
  CComPtr<IUserSession> empty;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComUserSession, empty), S_OK);
  EXPECT_EQ(Word(empty, kDevices, 4), 0u);
  EXPECT_EQ(empty->GetAuditNames(CComBSTR(kUsers), 4, &object, nullptr), E_FAIL);
}

TEST_F(SessionTest, AChangedRightReachesTheNextSessionAfterTheFileIsReopened) {
  AddCompany();
  CComPtr<IUserSession> before;
  {
    const CKeloStorage group = AddGroup(CString(u"Hygiène"));
    const CKeloStorage user = AddPerson("Durand", "Marie", CString(u"Hygiène"));
    before = LogOn(user);
    ASSERT_EQ(RightOf(Word(before, kDevices, 4)), 1u);
    SetRight(group, kDevices, 4, 0);
    ASSERT_EQ(engine_->Commit(), S_OK);
  }
  EXPECT_EQ(RightOf(Word(before, kDevices, 4)), 1u) << "a session never changes";
  // A session does not keep the file: it opens again while the session lives.
  Reopen();
  CKeloStorage user;
  {
    CKeloStoreUsers users = Users();
    user = users.GetFirst()->GetStorage();
  }
  CComPtr<IUserSession> after = LogOn(user);
  ASSERT_TRUE(after);
  EXPECT_EQ(RightOf(Word(after, kDevices, 4)), 0u);
  EXPECT_EQ(NameOf(after), "Durand, Marie");
}

}  // namespace
}  // namespace kelo::user::test
