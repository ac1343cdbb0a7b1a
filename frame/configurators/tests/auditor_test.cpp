// The change auditor against a stand-in audit trail: which changes give an
// entry, with which right and states, and who may change what.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/configurators/auditors.h"
#include "frame/configurators/tests/audit_fixture.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_object_users.h"

using kelo::store::CKeloStoreObjectAudit;
using kelo::store::CKeloStoreObjectCompany;
using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreObjectGroup;
using kelo::store::CKeloStoreObjectLink;
using kelo::store::CKeloStoreObjectUser;
using kelo::store::CKeloStoreObjectUserSettings;

namespace kelo::configurators::test {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

constexpr ULONG kName = 4;
constexpr ULONG kTitle = 7;
constexpr ULONG kSecret = 40;

using MakeAuditor = std::function<CManagedObjectPtr<CAuditor>(const kelo::app::CEngineServices&,
                                                              kelo::app::IUserRights&)>;
template <class T>
MakeAuditor Maker() {
  return [](const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights) {
    return CManagedObjectPtr<CAuditor>(MakeManagedAs<CAuditor, T>(engines, rights));
  };
}

class Auditor : public AuditFixture {
 protected:
  // The users Alder (unchanged), Birch (removed), Cedar (changed) and,
  // after the change, Abbot (added).
  void MakeUsers(CKeloStorage& now, CKeloStorage& before) {
    before = Object("Users", {});
    for (LPCSTR name : {"Alder", "Birch", "Cedar"}) before.CreateStorage(name).CreateProperty(kName).SetValueString(name, false, true);
    CKeloStorage holder = CKeloStorage::CreateTemporary(smfSingleWriter);
    ASSERT_TRUE(holder.AddCopyOf(before, true));
    now = holder.GetStorage("Users", sofNoCreate);
    ASSERT_TRUE(now.RemoveStorage("Birch"));
    ASSERT_TRUE(now.GetStorage("Cedar", sofNoCreate).GetProperty(kName).SetValueString("Cedar, Dr.", false, true));
    now.CreateStorage("Abbot").CreateProperty(kName).SetValueString("Abbot", false, true);
  }
};

TEST_F(Auditor, AddedRemovedAndChangedUsersGiveOneEntryEachInNameOrderAndUnchangedOnesNone) {
  rights_.Set(CKeloStoreObjectUser::GetStorageName(), {4, 5, 6}, kGrantedAndAudited);
  CKeloStorage now, before;
  ASSERT_NO_FATAL_FAILURE(MakeUsers(now, before));
  CManagedObjectPtr<CAuditor> users = MakeManagedAs<CAuditor, CAuditorUsers>(engines_, rights_);
  EXPECT_TRUE(users->AuditStorages(now, before));

  struct Expected {
    ULONG right;
    std::string new_name, old_name;
  };
  const std::vector<Expected> expected = {
      {4, "Abbot", "<none>"}, {6, "<none>", "Birch"}, {5, "Cedar, Dr.", "Cedar"}};
  ASSERT_EQ(Entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const AuditEntry& entry = Entries()[i];
    EXPECT_EQ(entry.object, CKeloStoreObjectUser::GetStorageName());
    EXPECT_EQ(entry.right, expected[i].right) << i;
    EXPECT_EQ(Text(entry.new_value, kName), expected[i].new_name) << i;
    EXPECT_EQ(Text(entry.old_value, kName), expected[i].old_name) << i;
  }
  EXPECT_EQ(NameOf(Entries()[2].new_value), "Cedar") << "the entry names the object as stored";
}

TEST_F(Auditor, AuditSwitchedOffInTheUserAdministrationWritesNothing) {
  rights_.Set(CKeloStoreObjectUser::GetStorageName(), {4, 5, 6}, kGranted);
  rights_.Set(CKeloStoreObjectDevice::GetStorageName(), {5}, kGranted);
  CKeloStorage now, before;
  ASSERT_NO_FATAL_FAILURE(MakeUsers(now, before));
  CManagedObjectPtr<CAuditor> users = Maker<CAuditorUsers>()(engines_, rights_);
  CManagedObjectPtr<CAuditor> device = Maker<CAuditorDevice>()(engines_, rights_);
  EXPECT_FALSE(users->AuditStorages(now, before));
  EXPECT_FALSE(device->AuditStorages(Object("D", {{kName, "new"}}), Object("D", {{kName, "old"}})));
  EXPECT_TRUE(Entries().empty());
}

struct KindCase {
  const char* label;
  MakeAuditor make;
  LPCSTR (*object)();
  ULONG modify_right;
};

class AuditorKinds : public AuditFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AuditorKinds, AChangeGivesOneEntryWithBothStatesAndTheSecretLeftOut) {
  const KindCase& kind = GetParam();
  rights_.Set(kind.object(), {kind.modify_right}, kGrantedAndAudited);
  const CKeloStorage before = Object("Entry", {{kTitle, "before"}});
  const CKeloStorage now = Object("Entry", {{kTitle, "after"}});
  for (const CKeloStorage& state : {before, now}) {
    CKeloProperty secret = state.CreateProperty(kSecret);
    ASSERT_TRUE(secret.SetName("Password") && secret.SetValueString("s3cret", false, true));
  }
  CManagedObjectPtr<CAuditor> auditor = kind.make(engines_, rights_);
  EXPECT_FALSE(auditor->AuditStorages(before, before)) << "unchanged";
  EXPECT_TRUE(auditor->AuditStorages(now, before));
  ASSERT_EQ(Entries().size(), 1u);
  const AuditEntry& entry = Entries()[0];
  EXPECT_EQ(entry.object, kind.object());
  EXPECT_EQ(entry.right, kind.modify_right);
  EXPECT_EQ(Text(entry.new_value, kTitle), "after");
  EXPECT_EQ(Text(entry.old_value, kTitle), "before");
  for (const CComVariant* state : {&entry.new_value, &entry.old_value})
    EXPECT_FALSE(CKeloStorage(state->pdispVal).GetProperty(kSecret, sofNoCreate).IsValid());
  EXPECT_EQ(Text(CComVariant(now.GetDispatch()), kSecret), "s3cret") << "the object keeps its secret";
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, AuditorKinds,
    ::testing::Values(
        KindCase{"Company", Maker<CAuditorCompany>(), &CKeloStoreObjectCompany::GetStorageName, 5},
        KindCase{"Device", Maker<CAuditorDevice>(), &CKeloStoreObjectDevice::GetStorageName, 5},
        KindCase{"Link", Maker<CAuditorLink>(), &CKeloStoreObjectLink::GetStorageName, 5},
        KindCase{"Settings", Maker<CAuditorSettings>(), &CKeloStoreObjectUserSettings::GetStorageName, 4},
        KindCase{"Audit", Maker<CAuditorAudit>(), &CKeloStoreObjectAudit::GetStorageName, 4},
        KindCase{"Group", Maker<CAuditorGroup>(), &CKeloStoreObjectGroup::GetStorageName, 5},
        KindCase{"User", Maker<CAuditorUser>(), &CKeloStoreObjectUser::GetStorageName, 5}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.label); });

struct PermissionCase {
  const char* label;
  MakeAuditor make;
  int operation;
  bool granted;  // the session holds every right of the object
  bool expected;
};

class AuditorPermissions : public AuditFixture, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(AuditorPermissions, AnOperationIsPermittedOnlyWithItsRight) {
  const PermissionCase& check = GetParam();
  CManagedObjectPtr<CAuditor> auditor = check.make(engines_, rights_);
  if (check.granted) rights_.Set(auditor->GetObjectName(), {4, 5, 6}, kGranted);
  EXPECT_EQ(auditor->IsPermitted(check.operation), check.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuditorPermissions,
    ::testing::Values(PermissionCase{"DeviceModify", Maker<CAuditorDevice>(), kOperationModify, true, true},
                      PermissionCase{"DeviceDeleteWithout", Maker<CAuditorDevice>(), kOperationDelete, false, false},
                      PermissionCase{"UsersAdd", Maker<CAuditorUsers>(), kOperationAdd, true, true},
                      PermissionCase{"CompanyAdd", Maker<CAuditorCompany>(), kOperationAdd, true, false},
                      PermissionCase{"SettingsDelete", Maker<CAuditorSettings>(), kOperationDelete, true, false},
                      PermissionCase{"UnknownOperation", Maker<CAuditorLink>(), 7, true, false},
                      PermissionCase{"NoObject", Maker<CAuditor>(), kOperationModify, false, false}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.label); });

// Nobody logged in: the session of nobody may only do what the first
// administrator's path needs, and only while the user file has no user.
TEST_F(Auditor, NobodyMayChangeOnlyWhileTheUserFileAwaitsItsFirstAdministratorAndIsThenAudited) {
  rights_.session->name.clear();
  const LPCSTR users = CKeloStoreObjectUser::GetStorageName();
  rights_.Set(users, {4, 5, 6}, kGranted);
  CManagedObjectPtr<CAuditor> auditor = MakeManagedAs<CAuditor, CAuditorUser>(engines_, rights_);
  EXPECT_FALSE(auditor->IsPermitted(kOperationAdd)) << "the file holds John";

  ASSERT_TRUE(users_->users_.RemoveStorage("John"));
  EXPECT_TRUE(auditor->IsPermitted(kOperationAdd));
  EXPECT_TRUE(auditor->Audit(kOperationAdd, Object("First", {{kName, "Admin"}}), CKeloStorage()))
      << "written by nobody, audited although the settings audit nothing";
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].right, 4u);

  rights_.session = nullptr;
  EXPECT_FALSE(auditor->IsPermitted(kOperationAdd)) << "no session grants nothing";
}

TEST_F(Auditor, CollectedChangesListChildrenInNameOrderAndReadEachFromItsState) {
  CKeloStorage now, before;
  ASSERT_NO_FATAL_FAILURE(MakeUsers(now, before));
  CCollectionChanges changes;
  CAuditor::CollectChanges(now, before, changes, 0);
  std::vector<std::pair<std::string, int>> listed;
  for (const CCollectionChanges::Entry* entry = changes.GetFirst(); entry; entry = changes.GetNext())
    listed.emplace_back(entry->name.GetString(), entry->change);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, int>>{
                        {"Abbot", 0}, {"Alder", 2}, {"Birch", 1}, {"Cedar", 2}}));
  EXPECT_EQ(std::string(changes.GetStorageAt(2, true).GetProperty(kName, sofNoCreate).Build().GetString()), "Birch")
      << "a removed child comes from the old state";
  EXPECT_EQ(std::string(changes.GetStorageAt(3, false).GetProperty(kName, sofNoCreate).Build().GetString()), "Cedar");
  EXPECT_EQ(std::string(changes.GetStorageAt(3, true).GetProperty(kName, sofNoCreate).Build().GetString()), "Cedar, Dr.");
  EXPECT_FALSE(changes.GetStorageAt(4, true).IsValid());
  EXPECT_FALSE(changes.GetStorage(nullptr, true).IsValid());

  CAuditor::CollectChanges(now, before, changes, kCollectOmitKept);
  EXPECT_EQ(changes.GetCount(), 2u) << "only the added and the removed";
}

}  // namespace
}  // namespace kelo::configurators::test
