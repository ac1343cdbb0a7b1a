// The working sets over a storage: commit, snapshot, discard and the
// rights they answer, against a stand-in audit trail.
#include <string>
#include <vector>

#include "frame/configurators/auditors.h"
#include "frame/configurators/tests/audit_fixture.h"
#include "frame/configurators/working_set_storage.h"
#include "store/kelo_store_object_device.h"

using kelo::store::CKeloStoreObjectDevice;

namespace kelo::configurators::test {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

constexpr ULONG kName = 4;
constexpr ULONG kTitle = 7;

// The tests edit through device_ while a working set holds the same storage, so an edit made after
// the set was built is what Commit, GetChanges and Discard find.
class WorkingSet : public AuditFixture {
 protected:
  void SetUp() override {
    AuditFixture::SetUp();
    // Rights 4, 5 and 6 stand for add, modify and delete: a commit of a changed object is recorded
    // under 5, and the permission cases lose only delete when 6 is withdrawn.
    rights_.Set(CKeloStoreObjectDevice::GetStorageName(), {4, 5, 6}, kGrantedAndAudited);
    device_ = Object("Steriliser", {{kName, "Steriliser 7"}, {kTitle, "Hall"}});
    device_.CreateStorage("0000.Information").CreateProperty(kName).SetValueString("kept", false, true);
  }
  // Each call builds a new set with its own auditor. Unless kNoSnapshot is passed, the snapshot
  // holds the state at this call, so call it before the edits a test wants to see as changes.
  CManagedObjectPtr<CWorkingSetStorage> Audited(int options = 0) {
    return MakeManaged<CWorkingSetStorage>(device_, MakeManagedAs<CAuditor, CAuditorDevice>(engines_, rights_),
                                           options);
  }

  CKeloStorage device_;
};

// Three commits and one Store run here, yet two entries are expected, one for each edit.
TEST_F(WorkingSet, EachCommitAuditsOnlyItsOwnChangeAndAnUnchangedCommitNothing) {
  CManagedObjectPtr<CWorkingSetStorage> working_set = Audited();
  EXPECT_TRUE(working_set->IsWritable());
  EXPECT_TRUE(working_set->Commit());
  EXPECT_TRUE(Entries().empty()) << "nothing changed";

  ASSERT_TRUE(device_.GetProperty(kName).SetValueString("Steriliser 8", false, true));
  EXPECT_TRUE(working_set->Commit());
  ASSERT_TRUE(device_.GetProperty(kTitle).SetValueString("Basement", false, true));
  // Store and the Commit after it may add only one entry between them, because the title changed
  // once.
  EXPECT_TRUE(working_set->Store());
  EXPECT_TRUE(working_set->Commit()) << "committed again unchanged";

  // ASSERT rather than EXPECT, since the lines below index both entries and would read past the
  // end if one were missing.
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_EQ(Entries()[0].right, 5u);
  EXPECT_EQ(Text(Entries()[0].old_value, kName), "Steriliser 7");
  EXPECT_EQ(Text(Entries()[0].new_value, kName), "Steriliser 8");
  EXPECT_EQ(Text(Entries()[1].old_value, kName), "Steriliser 8") << "the snapshot followed the commit";
  EXPECT_EQ(Text(Entries()[1].old_value, kTitle), "Hall");
  EXPECT_EQ(Text(Entries()[1].new_value, kTitle), "Basement");
  EXPECT_EQ(Text(CComVariant(working_set->GetSnapshot().GetDispatch()), kTitle), "Basement");
}

// Three kinds of edit are undone at once: a changed property, a removed child and an added child.
TEST_F(WorkingSet, DiscardPutsTheSnapshotsStateBack) {
  CManagedObjectPtr<CWorkingSetStorage> working_set = Audited();
  ASSERT_TRUE(device_.GetProperty(kName).SetValueString("edited", false, true));
  ASSERT_TRUE(device_.RemoveStorage("0000.Information"));
  ASSERT_TRUE(device_.CreateStorage("0001.Added").IsValid());

  CCollectionChanges changes;
  working_set->GetChanges(changes);
  // The edited name is not in this count; GetChanges reports the two children only.
  EXPECT_EQ(changes.GetCount(), 2u) << "one child added, one removed";

  EXPECT_TRUE(working_set->Discard());
  // The lookups pass sofNoCreate so that reading cannot itself bring back the item whose presence
  // is being checked.
  EXPECT_EQ(std::string(device_.GetProperty(kName, sofNoCreate).Build().GetString()), "Steriliser 7");
  EXPECT_EQ(std::string(device_.GetStorage("0000.Information", sofNoCreate).GetProperty(kName, sofNoCreate).Build().GetString()),
            "kept");
  EXPECT_FALSE(device_.GetStorage("0001.Added", sofNoCreate).IsValid());
  // After Discard the storage equals the snapshot again, so this commit succeeds without writing
  // an entry.
  EXPECT_TRUE(working_set->Commit());
  EXPECT_TRUE(Entries().empty()) << "nothing left to audit";
}

// With no snapshot there is nothing to compare with, so the first commit is audited although
// nobody edited the object, and its old value stays VT_EMPTY.
TEST_F(WorkingSet, ANewObjectKeepsNoSnapshotAndIsAuditedAgainstNoState) {
  CManagedObjectPtr<CWorkingSetStorage> working_set = Audited(kNoSnapshot);
  EXPECT_FALSE(working_set->GetSnapshot().IsValid());
  EXPECT_TRUE(working_set->Commit());
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Text(Entries()[0].new_value, kName), "Steriliser 7");
  EXPECT_EQ(Entries()[0].old_value.vt, VT_EMPTY);
  EXPECT_FALSE(MakeManaged<CWorkingSetStorage>(CKeloStorage(), 0)->Commit()) << "no storage";
}

struct PermissionCase {
  // Becomes part of the test's name, for which googletest takes only letters, digits and
  // underscores, and it must be unique among the cases.
  const char* label;
  bool auditor;
  int flags;
  int operation;
  bool with_storage;
  // The user engine's answer as a bit mask: 0x1 allows add, 0x2 delete, 0x4 the engine-only
  // operation. It counts only in cases with both an auditor and a storage.
  ULONG engine_allows;
  bool expected;
};

class WorkingSetPermissions : public WorkingSet, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(WorkingSetPermissions, TheAuditorsRightAndTheEnginesConsentDecide) {
  const PermissionCase& check = GetParam();
  users_->allowed = check.engine_allows;
  // Withdraws right 6 and leaves 4 and 5 as SetUp granted them. Delete is therefore refused even
  // with an engine answer of 0x7, while modify and add still pass the auditor.
  rights_.Set(CKeloStoreObjectDevice::GetStorageName(), {6}, 0);
  CManagedObjectPtr<CWorkingSetStorage> working_set =
      check.auditor ? Audited() : MakeManaged<CWorkingSetStorage>(device_, 0);
  // The flags decide only where there is no auditor; the cases with one pass 0.
  working_set->SetFlags(check.flags);
  EXPECT_EQ(working_set->IsPermitted(check.operation, check.with_storage ? &device_ : nullptr), check.expected);
}

// Each refusal has one cause. Add with 0x6 has its right but lacks bit 0x1, engine-only with 0x3
// lacks 0x4, and operation 7 is refused as unknown before any storage or engine is considered.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkingSetPermissions,
    ::testing::Values(PermissionCase{"DraftWithoutFlag", false, 0, kOperationModify, false, 0x7, false},
                      PermissionCase{"DraftWithFlag", false, kPermitWithoutAuditor, kOperationDelete, true, 0, true},
                      PermissionCase{"ModifyNeedsNoEngineBit", true, 0, kOperationModify, true, 0, true},
                      PermissionCase{"AddNeedsBit1", true, 0, kOperationAdd, true, 0x6, false},
                      PermissionCase{"AddWithBit1", true, 0, kOperationAdd, true, 0x1, true},
                      PermissionCase{"DeleteWithoutRight", true, 0, kOperationDelete, true, 0x7, false},
                      PermissionCase{"EngineOnlyIgnoresRights", true, 0, kOperationEngineOnly, true, 0x4, true},
                      PermissionCase{"EngineOnlyNeedsBit4", true, 0, kOperationEngineOnly, true, 0x3, false},
                      PermissionCase{"UnknownOperation", true, 0, 7, false, 0x7, false}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.label); });

// The grants are those of the first test, where the set is writable, so the empty session name
// alone makes the difference.
TEST_F(WorkingSet, WithNobodyLoggedInAndUsersInTheFileTheSetIsReadOnly) {
  rights_.session->name.clear();
  EXPECT_FALSE(Audited()->IsWritable());
}

}  // namespace
}  // namespace kelo::configurators::test
