// User and group administration on real user files: validation with the
// name indices (duplicates, renames), deletion, the users' group choice
// lists, the user list by right and the operations an object allows; every
// change is read back from the reopened file.
#include "engines/user/tests/user_engine_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "store/kelo_store_users_indices.h"

using kelo::store::CKeloStore;
using kelo::store::CKeloStorePermissions;

using kelo::store::CKeloStoreUsersIndices;

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroupIndices;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUserIndices;
using kelo::store::CKeloStoreUsers;

namespace kelo::user::test {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantList;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

namespace {

// Names a storage below a group's permissions. The test of the user list by right changes a right
// there and then passes the same name as the object to filter by, so both uses have to agree.
constexpr char kRecords[] = "Rlqthb14FmybutonOlsqn3c1Ff";

class AdministrationTest : public UserEngineTest {
 protected:
  // The base class goes first, because OpenFile works with what it prepares. A fatal failure here
  // keeps the test body from running.
  void SetUp() override {
    UserEngineTest::SetUp();
    ASSERT_EQ(OpenFile(), S_OK);
  }
  // The users' storage names in list order, VT_EMPTY elements as "-".
  std::vector<std::string> UserList(const CComVariant& object = CComVariant(),
                                    const CComVariant& right = CComVariant()) {
    CComVariant list;
    EXPECT_EQ(engine_->GetUserList(&list, object, right), S_OK);
    std::vector<std::string> names;
    CComVariantList elements;
    // A list without elements may come back as VT_EMPTY, which holds no array; it is answered as
    // no names before the conversion, whose success is expected.
    if (list.vt == VT_EMPTY) return names;
    EXPECT_TRUE(CComSafeArrayExt::VariantToVariantArray(list, elements));
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
      names.push_back(elements[i].vt == VT_DISPATCH ? CKeloStorage(elements[i].pdispVal).GetName().str() : "-");
    return names;
  }
  // Reads the choices stored with the user's own group property, so two users can be compared. The
  // conversion's result is not looked at here; a caller tests for an empty list before it reads
  // the first choice.
  std::vector<std::string> Choices(const CKeloStorage& user) {
    CStringArray texts;
    CComSafeArrayExt::VariantToStringArray(user.GetProperty(CKeloStoreUser::GROUP).GetChoices(), texts);
    std::vector<std::string> choices;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) choices.push_back(texts[i].str());
    return choices;
  }
  ULONG Operations(const CKeloStorage& storage) {
    // The start value is not 0, since 0 is a real answer, nothing allowed, and a call that left
    // the variable untouched would pass for it.
    ULONG operations = 0xFF;
    EXPECT_EQ(engine_->GetPossibleOperations(storage.GetDispatch(), &operations), S_OK);
    return operations;
  }
  // Walks the children and compares the names stored in them, without the name index, so it can
  // confirm what the index says. A user is matched by its joined name, such as "Petit Paul".
  // Without a match the result is an invalid storage, which callers test with IsValid.
  static CKeloStorage Named(CKeloStore& list, const std::string& name) {
    CKeloStorageEnumerator children(list.GetStorage().GetStorageEnumerator());
    for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
      if (CKeloStoreUser::IsKindOf(child) && CKeloStoreUser(child).GetIndexName() == name.c_str()) return child;
      if (CKeloStoreGroup::IsKindOf(child) && CKeloStoreGroup(child).GetGroupName() == name.c_str()) return child;
    }
    return CKeloStorage();
  }
  CKeloStorage UserNamed(const std::string& name) {
    // Named takes a reference that is not const, so the list needs a variable of its own; a
    // temporary would not bind.
    CKeloStoreUsers users = Users();
    return Named(users, name);
  }
  CKeloStorage GroupNamed(const std::string& name) {
    CKeloStoreGroups groups = Groups();
    return Named(groups, name);
  }
};

TEST_F(AdministrationTest, ANameIsTakenOnceAndARenameFreesTheOldOne) {
  const CKeloStorage first = AddUser("Martin", "Anne", "Administration");
  CComPtr<IDispatch> made;
  ASSERT_EQ(engine_->CreateUser(&made), S_OK);
  CKeloStoreUser second{CKeloStorage(made.Get())};
  CKeloStorage hint;
  // A user fresh from CreateUser has no names yet, and the hint leads to the user that caused the
  // objection.
  EXPECT_EQ(Validate(second.GetStorage(), &hint), vgrEmpty);
  EXPECT_EQ(hint.GetName(), second.GetName());
  second.SetPropertyText(CKeloStoreUser::LAST_NAME, "Martin", false);
  second.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Anne", false);
  EXPECT_EQ(Validate(second.GetStorage(), &hint), vgrDuplicate);
  // The hint is the newcomer, not the user who had the name first.
  EXPECT_EQ(hint.GetName(), second.GetName());
  EXPECT_EQ(Validate(first), vgrNone) << "a user never collides with itself";
  // Names differ in letter case: two names.
  second.SetPropertyText(CKeloStoreUser::FIRST_NAME, "anne", false);
  EXPECT_EQ(Validate(second.GetStorage()), vgrNone);

  // The first user is renamed: the old name is free again.
  CKeloStoreUser(first).SetPropertyText(CKeloStoreUser::FIRST_NAME, "Annie", false);
  EXPECT_EQ(Validate(first), vgrNone);
  // This is the very name that clashed above. It can be taken now because validating the renamed
  // user moved its index entry to "Martin Annie".
  const CKeloStorage third = AddUser("Martin", "Anne", "Administration");
  EXPECT_EQ(Validate(third), vgrNone);
  made.Release();
  second.Attach(CKeloStorage());
  hint = CKeloStorage();

  // Only the first name: the user is indexed under it alone.
  const CKeloStorage single = AddUser("", "Zoé", "Administration");
  // The key is made from "Zoé" itself: with no last name there is no leading blank in the indexed
  // name.
  EXPECT_EQ(CKeloStoreUser(single).GetIndexKey(), kelo::store::UserIndexKey("Zoé"));
}

// A new user or group reaches the file in one commit with its names: a
// process that ends before that commit (killed: no destructor runs) leaves
// nothing nameless behind.
TEST_F(AdministrationTest, ANewUserOrGroupIsStoredOnlyWithItsNames) {
  AddUser("Martin", "Anne", "Administration");
  // A file has groups of its own from the start, so the count is compared with this one instead of
  // a fixed number.
  const ULONG groups_before = Groups().GetStorage().GetChildCount();
  // The file is closed before the fork, so the child inherits no open engine and can open the file
  // as its one writer.
  ASSERT_EQ(engine_->Close(), S_OK);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must not return from this block, or two processes would run the rest of the test. It
  // makes no test assertions either and reports through its exit code.
  if (child == 0) {
    CComPtr<CComEngineUser> engine = MakeComObject<CComEngineUser>();
    CComPtr<IDispatch> user, group;
    const bool made = engine->Open(CComVariant(path_.c_str())) == S_OK && engine->CreateUser(&user) == S_OK &&
                      engine->CreateGroup(&group) == S_OK;
    // _exit runs no destructors, so the new user and group are dropped without Commit or Close.
    // The code 0 tells the parent that both were really made; without that an unchanged file would
    // prove nothing.
    _exit(made ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(OpenFile(), S_OK);
  EXPECT_EQ(UserList().size(), 1u);
  // A user without names would make the list answer vgrEmpty, as a single one does.
  EXPECT_EQ(Validate(Section(&CComEngineUser::GetUsers)), vgrNone) << "no nameless user";
  EXPECT_EQ(Groups().GetStorage().GetChildCount(), groups_before);

  // The file has to stay usable after the killed session: another user is added, and both are
  // there after reopening.
  AddUser("Petit", "Paul", "Administration");
  Reopen();
  EXPECT_EQ(UserList().size(), 2u);
  EXPECT_TRUE(UserNamed("Petit Paul").IsValid());
}

// The names a new user held are free again once it is renamed or deleted,
// whether it was made in this session (whose first validation needs no walk
// over the index) or is read from the reopened file.
TEST_F(AdministrationTest, ANewUsersFormerNamesAreFreedByRenameAndDelete) {
  // Sets the names but does not validate, so the caller decides when the user meets the index. The
  // first name is the same for everyone, which leaves the last name to decide a clash.
  auto make = [&](const char* last) {
    CComPtr<IDispatch> made;
    EXPECT_EQ(engine_->CreateUser(&made), S_OK);
    CKeloStoreUser user{CKeloStorage(made.Get())};
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, last, false);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "A", false);
    return user.GetStorage();
  };
  // The new name reaches the index through Validate; the property alone is just the user's own
  // data.
  auto rename = [&](const CKeloStorage& user, const char* last) {
    CKeloStoreUser(user).SetPropertyText(CKeloStoreUser::LAST_NAME, last, false);
    return Validate(user);
  };
  {
    const CKeloStorage first = make("Alpha");
    ASSERT_EQ(Validate(first), vgrNone);
    const CKeloStorage clash = make("Alpha");
    EXPECT_EQ(Validate(clash), vgrDuplicate);
    // The clashing user bears the name, but the index entry belongs to the first one. A delete
    // that went by the name alone would free a name still in use.
    ASSERT_EQ(engine_->Delete(clash.GetDispatch()), S_OK);
    EXPECT_EQ(Validate(first), vgrNone) << "deleting a clashing user leaves the name's owner indexed";
    EXPECT_EQ(rename(first, "Beta"), vgrNone);
    EXPECT_EQ(Validate(make("Alpha")), vgrNone) << "the rename freed the first name";
    // The first user is indexed as "Beta A" by now, so the delete has to take that entry, not the
    // one it was made with.
    ASSERT_EQ(engine_->Delete(first.GetDispatch()), S_OK);
    EXPECT_EQ(Validate(make("Beta")), vgrNone) << "the delete freed the second name";
    ASSERT_EQ(engine_->Commit(), S_OK);
  }
  // The storages of the old session went out of scope with the block above. The file now holds
  // "Alpha A" and "Beta A", the two users made after the rename and the delete.
  Reopen();
  EXPECT_EQ(rename(UserNamed("Alpha A"), "Gamma"), vgrNone);
  EXPECT_EQ(Validate(make("Alpha")), vgrNone) << "a rename after reopening frees the name too";
}

TEST_F(AdministrationTest, TheUserListValidatesUntilTheFirstObjection) {
  AddUser("Martin", "Anne", "Administration");
  // The twin is added under a name of its own and gets the taken one afterwards without being
  // validated, so the clash is first met when the whole list is.
  const CKeloStorage twin = AddUser("Petit", "Luc", "Administration");
  CKeloStoreUser(twin).SetPropertyText(CKeloStoreUser::LAST_NAME, "Martin", false);
  CKeloStoreUser(twin).SetPropertyText(CKeloStoreUser::FIRST_NAME, "Anne", false);
  CKeloStorage hint;
  EXPECT_EQ(Validate(Section(&CComEngineUser::GetUsers), &hint), vgrDuplicate);
  // The entry in the index still names the first user, so the objection falls on the twin.
  EXPECT_EQ(hint.GetName(), twin.GetName());
  EXPECT_EQ(Validate(Section(&CComEngineUser::GetGroups)), vgrNone);
  EXPECT_EQ(Validate(Section(&CComEngineUser::GetCompany)), vgrNone);

  CComVariant result;
  EXPECT_EQ(engine_->Validate(Section(&CComEngineUser::GetSettings).GetDispatch(), &result, nullptr), E_NOTIMPL);
  EXPECT_EQ(result.ulVal, 0u);
  // A user of another file is not indexed into this one.
  CKeloStorage elsewhere = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage list = elsewhere.CreateStorage("Users");
  list.SetClass(CKeloStoreUsers::GetClassId());
  CKeloStorage stranger = list.CreateStorage("Stranger");
  stranger.SetClass(CKeloStoreUser::GetClassId());
  stranger.CreateProperty(CKeloStoreUser::LAST_NAME).SetValueString("Stranger", false, true);
  EXPECT_EQ(engine_->Validate(stranger.GetDispatch(), &result, nullptr), E_FAIL);
  EXPECT_EQ(engine_->Delete(stranger.GetDispatch()), E_FAIL);
  // The refused delete must not have touched the other file.
  EXPECT_TRUE(list.GetStorage("Stranger").IsValid());
}

TEST_F(AdministrationTest, ARenamedGroupTakesItsUsersAlongAndFreesItsOldName) {
  {
    const CKeloStorage group = AddGroup("Hygiene");
    const CKeloStorage user = AddUser("Durand", "Marie", "Hygiene");
    const CKeloStorage other = AddUser("Petit", "Luc", "Administration");
    std::vector<std::string> choices = Choices(user);
    ASSERT_FALSE(choices.empty());
    // "Inconnu" comes first in the list. The choices after it are sorted before they are compared,
    // so their order is left open.
    EXPECT_EQ(choices[0], "Inconnu");
    std::sort(choices.begin() + 1, choices.end());
    EXPECT_EQ(choices, (std::vector<std::string>{"Inconnu", "Administration", "Hygiene", CString(u"Opérateurs").str()}));

    CKeloStoreGroup(group).SetGroupName("Sterilisation", false);
    // A user refers to its group by name, so validating the renamed group also has to rewrite the
    // name in its users; the user of another group keeps its own.
    EXPECT_EQ(Validate(group), vgrNone);
    EXPECT_EQ(CKeloStoreUser(user).GetGroupName(), "Sterilisation");
    EXPECT_EQ(CKeloStoreUser(other).GetGroupName(), "Administration");
    // The choices are kept per user, so the rename has to reach users outside the group too: the
    // new name is in, the old one out.
    choices = Choices(other);
    EXPECT_NE(std::find(choices.begin(), choices.end(), "Sterilisation"), choices.end());
    EXPECT_EQ(std::find(choices.begin(), choices.end(), "Hygiene"), choices.end());
    AddGroup("Hygiene");  // the old name is free again

    // A second group of a taken name holds nobody: it can go again, and the
    // users of the name stay with their group.
    CComPtr<IDispatch> made;
    ASSERT_EQ(engine_->CreateGroup(&made), S_OK);
    CKeloStoreGroup twin{CKeloStorage(made.Get())};
    EXPECT_EQ(twin.GetType(), 3u);
    twin.SetGroupName("Sterilisation", false);
    EXPECT_EQ(Validate(twin.GetStorage()), vgrDuplicate);
    // Its name has a user, yet this group may be deleted: the user belongs to the group that owns
    // the name. If use were judged by the name alone, the answer would be 0.
    EXPECT_EQ(Operations(twin.GetStorage()), static_cast<ULONG>(gueoDelete));
    EXPECT_EQ(engine_->Delete(twin.GetStorage().GetDispatch()), S_OK);
    EXPECT_EQ(CKeloStoreUser(user).GetGroupName(), "Sterilisation");
  }
  Reopen();
  EXPECT_EQ(CKeloStoreUser(UserNamed("Durand Marie")).GetGroupName(), "Sterilisation");
  EXPECT_TRUE(GroupNamed("Hygiene").IsValid());
  EXPECT_TRUE(GroupNamed("Sterilisation").IsValid());
  // Deleting the twin left a single group of this name, so the reopened file shows no duplicate.
  EXPECT_EQ(Validate(GroupNamed("Sterilisation")), vgrNone);
}

// The engine knows the entry its validation made; when the index was
// changed past it (here through the handed-out root, as another program
// could), deleting or renaming the user still finds every entry that names
// it, and no name stays taken by a user who is gone.
TEST_F(AdministrationTest, AnIndexChangedPastTheEngineIsStillCleanedUp) {
  // Starts from the root on each call, since the index is needed again after Reopen, when an older
  // storage would belong to the closed file.
  auto userIndex = [&] {
    return CKeloStoreUserIndices(
        Root().GetStorage(CKeloStoreUsersIndices::GetClassId()).GetStorage(CKeloStoreUserIndices::GetClassId()));
  };
  // The user's entry moves to another name's key, as an older program left it.
  auto move_entry = [&](const CKeloStorage& user, const char* to) {
    // The entry under the user's present key goes first, then Find with true makes one under the
    // other key, which is pointed at the user's storage name. The user's own names stay as they
    // are, so name and index now disagree.
    CKeloStoreUserIndices index = userIndex();
    ASSERT_TRUE(index.Remove(CKeloStoreUser(user).GetIndexKey()));
    auto entry = index.Find(kelo::store::UserIndexKey(to), true, false);
    ASSERT_TRUE(entry && entry->SetUserStorageName(user.GetName()));
  };
  {
    const CKeloStorage deleted = AddUser("Durand", "Marie", "Administration");
    move_entry(deleted, "Old Marie");
    // The user is called "Durand Marie" but is indexed under "Old Marie". The delete finds the
    // entry by the storage name in it, since the key made from the user's name leads nowhere.
    ASSERT_EQ(engine_->Delete(deleted.GetDispatch()), S_OK);
    EXPECT_FALSE(userIndex().Find(kelo::store::UserIndexKey("Old Marie"), false, false));

    const CKeloStorage renamed = AddUser("Petit", "Paul", "Administration");
    move_entry(renamed, "Old Paul");
    CKeloStoreUser(renamed).SetPropertyText(CKeloStoreUser::FIRST_NAME, "Pierre", false);
    // Here there are three names: "Petit Paul", which the engine indexed, "Old Paul", where the
    // entry is, and "Petit Pierre", which is new. Validation has to clear the second to index the
    // third.
    EXPECT_EQ(Validate(renamed), vgrNone);
    EXPECT_FALSE(userIndex().Find(kelo::store::UserIndexKey("Old Paul"), false, false));
    ASSERT_EQ(engine_->Commit(), S_OK);
  }

  Reopen();
  EXPECT_EQ(Validate(Section(&CComEngineUser::GetUsers)), vgrNone);
  EXPECT_FALSE(userIndex().Find(kelo::store::UserIndexKey("Old Marie"), false, false));
  EXPECT_FALSE(userIndex().Find(kelo::store::UserIndexKey("Old Paul"), false, false));
  // The deleted user's own name must be free in the reopened file as well.
  AddUser("Durand", "Marie", "Administration");
}

TEST_F(AdministrationTest, DeletingAUserOrAGroupTakesItsIndexEntryAlong) {
  AddGroup("Hygiene");
  {
    const CKeloStorage user = AddUser("Durand", "Marie", "Hygiene");
    // The order matters: the same delete is refused while the user is in the group and goes
    // through two steps later, when the user is gone.
    EXPECT_EQ(engine_->Delete(GroupNamed("Hygiene").GetDispatch()), E_FAIL) << "a group in use stays";
    ASSERT_EQ(engine_->Delete(user.GetDispatch()), S_OK);
    EXPECT_EQ(engine_->Delete(GroupNamed("Hygiene").GetDispatch()), S_OK);
    // The default group without users may go; the pages are never offered it.
    const CKeloStorage administration = GroupNamed("Administration");
    EXPECT_EQ(Operations(administration), 0u);
    EXPECT_EQ(engine_->Delete(administration.GetDispatch()), S_OK);
    EXPECT_EQ(engine_->Delete(Section(&CComEngineUser::GetSettings).GetDispatch()), E_FAIL);
    EXPECT_EQ(engine_->Delete(nullptr), E_INVALIDARG);
  }

  Reopen();
  EXPECT_FALSE(UserNamed("Durand Marie").IsValid());
  EXPECT_FALSE(GroupNamed("Hygiene").IsValid());
  // The index storages are read directly, by the key made from the name, so a leftover entry shows
  // even if the engine would pass over it.
  const CKeloStorage indices = Root().GetStorage(CKeloStoreUsersIndices::GetClassId());
  EXPECT_FALSE(indices.GetStorage(CKeloStoreUserIndices::GetClassId())
                   .GetStorage(kelo::store::UserIndexKey("Durand Marie"))
                   .IsValid());
  EXPECT_FALSE(indices.GetStorage(CKeloStoreGroupIndices::GetClassId())
                   .GetStorage(kelo::store::UserIndexKey("Hygiene"))
                   .IsValid());
  // Both names can be taken again.
  AddGroup("Hygiene");
  AddUser("Durand", "Marie", "Hygiene");
}

// Finding a user by name, and a user's group, answers what the file's
// indices say after every change the engine makes, and for the file it
// holds now.
TEST_F(AdministrationTest, FindingByNameFollowsEveryChange) {
  // A user not found is an invalid storage, whose name is empty, so "" stands for nobody in the
  // checks below.
  auto found = [&](const char* name) { return engine_->FindUser(name).GetName().str(); };
  // A null group reads as "-", which no group here is called.
  auto group_of = [&](const CKeloStorage& user) {
    CManagedObjectPtr<CKeloStoreGroup> group = engine_->FindGroupOfUser(CKeloStoreUser(user));
    return group ? group->GetGroupName().str() : std::string("-");
  };
  // The storage name is kept as plain text outside the blocks, so it can be compared after the
  // file was closed and opened again.
  std::string node;
  {
    const CKeloStorage group = AddGroup("Hygiene");
    const CKeloStorage user = AddUser("Durand", "Marie", "Hygiene");
    node = user.GetName().str();
    EXPECT_EQ(found("Durand Marie"), node);
    // An unknown name and an empty one both end in an answer without a user, not in an error.
    EXPECT_EQ(found("Nobody"), "");
    EXPECT_EQ(found(""), "");
    EXPECT_EQ(group_of(user), "Hygiene");

    const CKeloStorage later = AddUser("Petit", "Luc", "Administration");
    EXPECT_EQ(found("Petit Luc"), later.GetName().str()) << "a user added after a look-up";
    CKeloStoreUser(user).SetPropertyText(CKeloStoreUser::FIRST_NAME, "Anne", false);
    EXPECT_EQ(Validate(user), vgrNone);
    // Both directions are checked: the old name must find nobody, and the new one the same storage
    // as before.
    EXPECT_EQ(found("Durand Marie"), "") << "a rename frees the old name";
    EXPECT_EQ(found("Durand Anne"), node);

    CKeloStoreGroup(group).SetGroupName("Sterilisation", false);
    EXPECT_EQ(Validate(group), vgrNone);
    EXPECT_EQ(group_of(user), "Sterilisation");
    // The user's own group name decides, also before it is validated.
    CKeloStoreUser(user).SetGroup("Administration", false);
    EXPECT_EQ(group_of(user), "Administration");
    CKeloStoreUser(user).SetGroup("No such group", false);
    // The group's name is looked up as it stands in the user, so a name that no group has gives
    // null instead of the former group.
    EXPECT_EQ(group_of(user), "-");

    ASSERT_EQ(engine_->Delete(later.GetDispatch()), S_OK);
    EXPECT_EQ(found("Petit Luc"), "");
    // The changes are committed before the engine turns to another file, because the last check
    // reads them from the first file again.
    ASSERT_EQ(engine_->Commit(), S_OK);
  }
  {
    // Another file: its own users only.
    ASSERT_EQ(OpenFile(folder_.path() / "other.vus"), S_OK);
    // The new file has no such user. An answer kept from the file before would show up here.
    EXPECT_EQ(found("Durand Anne"), "");
    const CKeloStorage stranger = AddUser("Leroy", "Paul", "Administration");
    EXPECT_EQ(found("Leroy Paul"), stranger.GetName().str());
  }
  ASSERT_EQ(engine_->Close(), S_OK);
  EXPECT_EQ(found("Leroy Paul"), "") << "without a file";
  ASSERT_EQ(OpenFile(), S_OK);
  // Back in the first file the rename still holds, under the storage name noted at the start.
  EXPECT_EQ(found("Durand Anne"), node);
}

// An index written through a handed-out storage: a key the engine's copy
// lacks is answered by the file, and an entry that names no user finds none.
TEST_F(AdministrationTest, FindingByNameFollowsAnIndexChangedPastTheEngine) {
  auto found = [&](const char* name) { return engine_->FindUser(name).GetName().str(); };
  const CKeloStorage user = AddUser("Durand", "Marie", "Administration");
  const std::string node = user.GetName().str();
  // Looked up before the index is changed, so the engine has already answered from it once when
  // the new keys are written.
  EXPECT_EQ(found("Durand Marie"), node);
  CKeloStoreUserIndices index(
      Root().GetStorage(CKeloStoreUsersIndices::GetClassId()).GetStorage(CKeloStoreUserIndices::GetClassId()));
  const struct {
    const char* name;
    // "Alias Marie" is a second key to a user that exists; "Ghost" leads to a storage name that
    // does not, so its entry is found but gives no user.
    const char* names_node;
  } kEntries[] = {{"Alias Marie", node.c_str()}, {"Ghost", "NoSuchNode"}};
  for (const auto& made : kEntries) {
    auto entry = index.Find(kelo::store::UserIndexKey(made.name), true, false);
    ASSERT_TRUE(entry && entry->SetUserStorageName(made.names_node)) << made.name;
  }
  EXPECT_EQ(found("Alias Marie"), node);
  EXPECT_EQ(found("Ghost"), "");
  // The added keys must not disturb the one the user was indexed under.
  EXPECT_EQ(found("Durand Marie"), node);
}

// Look-ups from several threads while users are added: each finds the
// users that were validated before it, and the engine lock keeps its copy
// of the index whole.
TEST_F(AdministrationTest, LookUpsFromManyThreadsSeeTheUsersAdded) {
  constexpr int kUsers = 12;
  constexpr int kReaders = 3;
  // The writer raises this count after AddUser has returned, so a reader that sees 5 may rely on
  // users 0 to 4. A miss is then a real error and not a matter of timing.
  std::atomic<int> validated{0};
  std::atomic<int> missed{0};
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    for (int u = 0; u < kUsers; ++u) {
      AddUser("Thread", ("User" + std::to_string(u)).c_str(), "Administration");
      validated = u + 1;
    }
  });
  for (int r = 0; r < kReaders; ++r) {
    threads.emplace_back([&] {
      // The count is read once per pass, and the pass looks up the users below it. The loop ends
      // after a pass that read 12, so each reader has asked for the full set at least once.
      for (int seen = 0; seen < kUsers;) {
        seen = validated;
        for (int u = 0; u < seen; ++u)
          if (!engine_->FindUser(("Thread User" + std::to_string(u)).c_str()).IsValid()) ++missed;
      }
    });
  }
  // The threads use the locals by reference, so they are joined before the count is read and
  // before those locals go.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(missed, 0);
}

TEST_F(AdministrationTest, TheUserListByRight) {
  const CKeloStorage administrator = AddUser("Martin", "Anne", "Administration");
  const CKeloStorage restricted = AddGroup("Lecture");
  // Property 5 holds the right that is asked for below as ULONG{5}. Set to 0, it takes that right
  // from the group "Lecture".
  restricted.GetStorage(CKeloStorePermissions::GetClassId())
      .GetStorage(kRecords)
      .GetProperty(5)
      .SetValueULong(0, false, true);
  const CKeloStorage reader = AddUser("Petit", "Luc", "Lecture");
  // This user's group does not exist, so there is nothing to grant a right from.
  const CKeloStorage lost = AddUser("Leroy", "Paul", "No such group");
  EXPECT_EQ(UserList().size(), 3u);
  // Filtering keeps the length of the list: a user without the right leaves an empty element. Of
  // the three, the administrator stays, while the reader and the user without a group become "-".
  const std::vector<std::string> validators = UserList(CComVariant(kRecords), CComVariant(ULONG{5}));
  ASSERT_EQ(validators.size(), 3u);
  // The position of the administrator is not assumed; whatever element is not empty has to be that
  // user.
  for (size_t i = 0; i < validators.size(); ++i) {
    if (validators[i] == "-") continue;
    EXPECT_EQ(validators[i], administrator.GetName().str());
  }
  EXPECT_EQ(std::count(validators.begin(), validators.end(), "-"), 2);
  // A right given as another type is no filter.
  EXPECT_EQ(UserList(CComVariant(kRecords), CComVariant(5L)).size(), 3u);
}

TEST_F(AdministrationTest, PossibleOperationsByKindOfObject) {
  const CKeloStorage group = AddGroup("Hygiene");
  // Asked while the group is still empty; with the first user in it the answer turns to 0.
  EXPECT_EQ(Operations(group), static_cast<ULONG>(gueoDelete));
  const CKeloStorage user = AddUser("Durand", "Marie", "Hygiene");
  EXPECT_EQ(Operations(group), 0u) << "a group in use";
  // This group has no users here and still may not be deleted through the pages: it is one the
  // file came with, like "Administration".
  EXPECT_EQ(Operations(GroupNamed(CString(u"Opérateurs").str())), 0u);
  EXPECT_EQ(Operations(user), static_cast<ULONG>(gueoCreate | gueoDelete));
  EXPECT_EQ(Operations(Section(&CComEngineUser::GetUsers)), static_cast<ULONG>(gueoCreate));
  EXPECT_EQ(Operations(Section(&CComEngineUser::GetGroups)), static_cast<ULONG>(gueoCreate));

  // The company may release once its certificate has a known state.
  CKeloStoreCompany company(AddCompany());
  // Asked before any state is set, as the base for the states below.
  EXPECT_EQ(Operations(company.GetStorage()), 0u);
  CManagedObjectPtr<CKeloStoreCertificate> certificate = company.GetStrongRoom(false, false)->GetCertificate(false, false);
  // State 9 stands between two states that allow clearing, so the answer has to go away and come
  // back: it follows the present state and not an earlier one.
  for (const auto& [state, operations] : std::vector<std::pair<ULONG, ULONG>>{{1, gueoClearing}, {9, 0}, {4, gueoClearing}}) {
    certificate->SetState(state, false);
    EXPECT_EQ(Operations(company.GetStorage()), operations) << state;
  }
  ULONG operations = 0;
  EXPECT_EQ(engine_->GetPossibleOperations(Section(&CComEngineUser::GetSettings).GetDispatch(), &operations),
            E_NOTIMPL);
  // The group itself is valid here, so E_INVALIDARG is due to the missing result pointer.
  EXPECT_EQ(engine_->GetPossibleOperations(group.GetDispatch(), nullptr), E_INVALIDARG);
}

TEST_F(AdministrationTest, CallsFromManyThreadsAreSerialised) {
  constexpr int kThreads = 4;
  constexpr int kUsersEach = 5;
  std::vector<std::thread> threads;
  std::atomic<int> refused{0};
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is copied, because the loop variable changes and ends while the threads
    // still run; the rest is shared by reference.
    threads.emplace_back([&, t] {
      for (int u = 0; u < kUsersEach; ++u) {
        CComPtr<IDispatch> made;
        // Without a user there is nothing to name or validate, so the failure is counted and the
        // thread goes on with the next one.
        if (engine_->CreateUser(&made) != S_OK) {
          ++refused;
          continue;
        }
        CKeloStoreUser user{CKeloStorage(made.Get())};
        user.SetPropertyText(CKeloStoreUser::LAST_NAME, ("Thread" + std::to_string(t)).c_str(), false);
        user.SetPropertyText(CKeloStoreUser::FIRST_NAME, ("User" + std::to_string(u)).c_str(), false);
        CComVariant result;
        // Names such as "Thread2 User3" differ between the threads, so a duplicate reported here
        // would come from the calls getting in each other's way.
        if (engine_->Validate(made, &result, nullptr) != S_OK || result.ulVal != vgrNone) ++refused;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(UserList().size(), static_cast<size_t>(kThreads * kUsersEach));
  EXPECT_EQ(Validate(Section(&CComEngineUser::GetUsers)), vgrNone);
  const CKeloStorage index =
      Root().GetStorage(CKeloStoreUsersIndices::GetClassId()).GetStorage(CKeloStoreUserIndices::GetClassId());
  // Four threads with five users make 20 entries. The list alone could be right while the index
  // lost an entry or kept one too many, so its children are counted as well.
  EXPECT_EQ(index.GetChildCount(), static_cast<ULONG>(kThreads * kUsersEach));
}

}  // namespace
}  // namespace kelo::user::test
