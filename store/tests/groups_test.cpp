// Groups: default rights and password-policy values by group type, defaults
// that keep what users changed, and the audit settings by mode.
#include <gtest/gtest.h>

#include <map>

#include "store/kelo_store_links.h"
#include "store/list_helpers.h"
#include "store/kelo_store_object_device.h"
#include "store/tests/user_file_fixture.h"

namespace kelo::store::test {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::spfReadOnly;
using kelo::storage::sptBoolean;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using GroupsTest = UserFileTest;

CManagedObjectPtr<CKeloStoreGroups> NewGroups(const CKeloStorage& root) {
  CKeloStorage node = root.CreateStorage("Groups");
  node.SetClass(CKeloStoreGroups::GetClassId());
  return CManagedObjectPtr<CKeloStoreGroups>(new CKeloStoreGroups(node));
}

// The settings of every right, keyed by object name and right id.
std::map<std::pair<std::string, ULONG>, Setting> RightsOf(CKeloStoreObjects& list) {
  std::map<std::pair<std::string, ULONG>, Setting> rights;
  for (auto object = list.GetFirst(); object; object = list.GetNext()) {
    ULONG id = 0, value = 0;
    for (bool more = object->GetFirstRight(&id, &value); more; more = object->GetNextRight(&id, &value)) {
      rights[{object->GetName().str(), id}] = SettingOf(object->GetProperty(id));
    }
  }
  return rights;
}

struct GroupCase {
  ULONG type;
  Setting userManagement;  // every right of audit trail, company, groups, user settings, users
  bool nameReadOnly;
  Setting validDays, minLength, characters;
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << "group type " << c.type; }

class GroupDefaultsTest : public UserFileTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupDefaultsTest, TypeGivesRightsAndPolicy) {
  const GroupCase& c = GetParam();
  auto groups = NewGroups(root_);
  ScopedChangeCounter counter(groups->GetStorage());
  auto group = groups->CreateGroup(c.type, true);
  ASSERT_TRUE(group);
  EXPECT_EQ(counter->Count(STORE_CHANGE_TYPE_INSERT), 1);
  EXPECT_EQ(group->GetName().GetLength(), 26);
  EXPECT_EQ(group->GetType(), c.type);
  EXPECT_EQ((group->GetProperty(CKeloStoreGroup::NAME).GetFlags() & spfReadOnly) != 0, c.nameReadOnly);

  auto permissions = group->GetPermissions(false, false, c.type);
  ASSERT_TRUE(permissions);
  EXPECT_EQ(CountChildren(permissions->GetStorage()), 11);
  const auto rights = RightsOf(*permissions);
  const std::pair<LPCSTR, std::vector<ULONG>> userObjects[] = {
      {CKeloStoreObjectAudit::GetStorageName(), {4}},
      {CKeloStoreObjectCompany::GetStorageName(), {5}},
      {CKeloStoreObjectGroup::GetStorageName(), {4, 5, 6}},
      {CKeloStoreObjectUserSettings::GetStorageName(), {4}},
      {CKeloStoreObjectUser::GetStorageName(), {4, 5, 6}},
  };
  for (const auto& [name, ids] : userObjects) {
    for (ULONG id : ids) {
      auto it = rights.find({name, id});
      ASSERT_NE(it, rights.end()) << name << " " << id;
      EXPECT_EQ(it->second, c.userManagement) << name << " " << id;
    }
  }
  // The security object has rows for the audit kinds only, and a group
  // holds no program object.
  auto security = permissions->GetStorage().GetStorage(CKeloStoreObjectSecurity::GetStorageName());
  ASSERT_TRUE(security.IsValid());
  EXPECT_EQ(security.GetAllPropertyIds(), std::vector<ULONG>{3});
  EXPECT_FALSE(permissions->GetStorage().GetStorage(CKeloStoreObjectApplication::GetStorageName()).IsValid());

  auto policy = group->GetPasswordPolicies(false, false);
  ASSERT_TRUE(policy);
  EXPECT_EQ(SettingOf(policy->GetProperty(4)), c.validDays);
  EXPECT_EQ(SettingOf(policy->GetProperty(5)), c.minLength);
  for (ULONG id : {6u, 7u, 8u}) {
    EXPECT_EQ(SettingOf(policy->GetProperty(id)), c.characters) << id;
    EXPECT_EQ(policy->GetProperty(id).GetType(), static_cast<ULONG>(sptBoolean));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(GroupTypes, GroupDefaultsTest, ::testing::Values(
    GroupCase{1, {1, true},  true,  {0, true},  {6, true},  {1, true}},
    GroupCase{2, {0, true},  true,  {0, true},  {0, true},  {0, true}},
    GroupCase{3, {1, false}, false, {0, false}, {0, false}, {0, false}},
    GroupCase{4, {0, true},  false, {0, true},  {0, true},  {0, true}},
    GroupCase{5, {1, true},  false, {0, true},  {6, true},  {1, true}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return "Type" + std::to_string(info.param.type); });
// clang-format on

TEST_F(GroupsTest, DefaultsAgainKeepWhatUsersChanged) {
  auto groups = NewGroups(root_);
  auto group = groups->CreateGroup(3, false);
  auto permissions = group->GetPermissions(false, false, 3);
  auto users = permissions->GetObject(CKeloStoreObjectUser::GetStorageName(), 3);
  ASSERT_TRUE(users);
  users->GetProperty(CKeloStoreObjectUser::DELETE_).SetValueULong(0, false, true);
  auto policy = group->GetPasswordPolicies(false, false);
  policy->GetProperty(5).SetValueULong(12, false, true);

  ASSERT_TRUE(group->SetDefaults(3));
  ASSERT_TRUE(groups->Maintain(nullptr));
  EXPECT_EQ(users->GetRight(CKeloStoreObjectUser::DELETE_), 0u);
  EXPECT_EQ(users->GetRight(CKeloStoreObjectUser::ADD), 1u);
  EXPECT_EQ(policy->GetMinLength(), 12u);

  // A type-1 policy keeps its values and read-only flags through maintenance.
  auto admins = groups->CreateGroup(1, false);
  auto strict = admins->GetPasswordPolicies(false, false);
  ASSERT_TRUE(strict->Maintain(nullptr));
  EXPECT_EQ(SettingOf(strict->GetProperty(5)), (Setting{6, true}));
  EXPECT_TRUE(strict->GetDigitsRequired());
}

TEST_F(GroupsTest, GroupTypeOutsideTheTableGetsNoRights) {
  auto group = NewGroups(root_)->CreateGroup(9, false);
  ASSERT_TRUE(group);
  auto permissions = group->GetPermissions(false, false, 9);
  EXPECT_TRUE(RightsOf(*permissions).empty());
  EXPECT_EQ(group->GetPasswordPolicies(false, false)->GetMinLength(), 0u);
}

TEST_F(GroupsTest, AuditModeIsWrittenOnceAndSelectsTheAuditRows) {
  CKeloStorage node = root_.CreateStorage("Audits");
  node.SetClass(CKeloStoreAudits::GetClassId());
  CKeloStoreAudits audits(node);
  ASSERT_TRUE(audits.SetDefaults(2));
  EXPECT_EQ(audits.GetMode(), 2u);
  EXPECT_EQ(CountChildren(node), 12);
  auto audited = RightsOf(audits);
  EXPECT_EQ(audited.at({CKeloStoreObjectApplication::GetStorageName(), 4}), (Setting{1, true}));
  EXPECT_EQ(audited.at({CKeloStoreObjectSecurity::GetStorageName(), 5}), (Setting{1, true}));
  EXPECT_EQ(audited.at({CKeloStoreObjectGroup::GetStorageName(), 6}), (Setting{1, true}));

  ASSERT_TRUE(audits.SetDefaults(1));
  EXPECT_EQ(audits.GetMode(), 2u) << "the mode of a made node stays";

  CKeloStorage fresh = root_.CreateStorage("Audits2");
  fresh.SetClass(CKeloStoreAudits::GetClassId());
  CKeloStoreAudits optional(fresh);
  ASSERT_TRUE(optional.SetDefaults(1));
  for (const auto& [key, setting] : RightsOf(optional)) {
    if (key.first == CKeloStoreObjectRecord::GetStorageName()) continue;  // its own table
    if (key.first == CKeloStoreObjectDevice::GetStorageName()) continue;
    EXPECT_EQ(setting, (Setting{0, false})) << key.first << " " << key.second;
  }
}

TEST_F(GroupsTest, LookupsAreCheckedByClass) {
  auto groups = NewGroups(root_);
  root_.GetStorage("Groups").CreateStorage("Stranger").SetClass(CKeloStoreUsers::GetClassId());
  auto stranger = groups->GetGroup("Stranger");
  ASSERT_TRUE(stranger);
  EXPECT_FALSE(stranger->HasNode());
  EXPECT_FALSE(groups->GetGroup("Missing"));
  auto made = groups->CreateGroup(3, false);
  auto found = groups->GetGroup(made->GetName());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetType(), 3u);
  EXPECT_EQ(groups->GetCount(), 2);
}

}  // namespace
}  // namespace kelo::store::test
