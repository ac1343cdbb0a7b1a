// The user file: new files get their class, foreign and damaged files are
// refused untouched, a file written through the stores reads back from
// disk, and maintenance re-applies what the module's manager describes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "store/kelo_store_backups.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_transfers.h"
#include "store/kelo_store_users_indices.h"
#include "store/tests/user_file_fixture.h"

namespace kelo::store::test {

using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

using UserFileStoreTest = UserFileTest;

// Binary mode keeps the bytes as they are on disk, so two results can be compared exactly. A file
// that cannot be opened reads as empty.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(UserFileStoreTest, NewFilesGetTheUserFileClass) {
  CKeloStoreFileUsers inMemory;
  ASSERT_TRUE(inMemory.Create(smfSingleWriter));
  EXPECT_TRUE(CKeloStoreFileUsers::IsKindOf(inMemory.GetStorage()));

  const std::string path = TempPath("new/folder/users.vus");
  CKeloStoreFileUsers onDisk;
  // A failed Open leaves the object usable, and the next call opens the same path with creation
  // allowed.
  EXPECT_FALSE(onDisk.Open(path.c_str(), smfSingleWriter, false)) << "missing, not to be created";
  ASSERT_TRUE(onDisk.Open(path.c_str(), smfSingleWriter, true));
  EXPECT_TRUE(CKeloStoreFileUsers::IsKindOf(onDisk.GetStorage()));
}

TEST_F(UserFileStoreTest, ForeignAndDamagedFilesAreRefusedUntouched) {
  const std::string garbage = TempPath("garbage.vus");
  // The temporary stream is closed at the end of the statement, so the text is on disk before
  // anything reads it.
  std::ofstream(garbage, std::ios::binary) << "not a compound file at all";
  const std::string truncated = TempPath("truncated.vus");
  const std::string foreign = TempPath("record.vsf");
  {
    // This is a well-formed storage file with another class. Its refusal must therefore come from
    // the class check and not from damage.
    CKeloStorage record = CKeloStorage::CreateFile(foreign.c_str(), smfSingleWriter);
    record.SetClass("{9F9703FC-BE65-4876-BC96-1B6E38B83508}");
    record.CreateStorage("Device");
    ASSERT_TRUE(record.Commit());
    CKeloStoreFileUsers valid;
    ASSERT_TRUE(valid.Open(truncated.c_str(), smfSingleWriter, true));
    ASSERT_TRUE(valid.GetCompany(true, false));
    ASSERT_TRUE(valid.Commit());
  }
  // The block above has ended, so the writers are gone and the file is complete when it is read.
  // Keeping a third of it, say 1000 of 3000 bytes, leaves the beginning intact and loses the rest.
  const std::string whole = Contents(truncated);
  std::ofstream(truncated, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 3);

  for (const std::string& path : {garbage, truncated, foreign}) {
    const std::string before = Contents(path);
    CKeloStoreFileUsers users;
    // Creation is allowed here on purpose: it applies to a missing file and must not replace one
    // that exists but cannot be used.
    EXPECT_FALSE(users.Open(path.c_str(), smfSingleWriter, true)) << path;
    EXPECT_FALSE(users.HasNode());
    EXPECT_EQ(Contents(path), before) << path;
  }
}

TEST_F(UserFileStoreTest, WrittenFileReadsBackFromDisk) {
  const std::string path = TempPath("users.vus");
  // Declared outside the block because the name is needed again after the file has been closed and
  // reopened.
  CString groupStorageName;
  {
    CKeloStoreFileUsers file;
    ASSERT_TRUE(file.Open(path.c_str(), smfSingleWriter, true));
    auto group = file.GetGroups(true, false)->CreateGroup(1, false);
    group->SetGroupName("Administrators", false);
    groupStorageName = group->GetName();
    auto user = file.GetUsers(true, false)->CreateUser(false);
    user->SetGroup("Administrators", false);
    // The index entry pairs the user's group key with the storage name of the group. After
    // reopening, the user must lead to the group of exactly that name.
    auto entry = file.GetUsersIndices(true, false)->GetGroupIndices(true, false)->Find(user->GetGroupKey(), true, false);
    entry->SetGroupStorageName(groupStorageName);
    ASSERT_TRUE(file.GetAudits(true, false, 2));
    ASSERT_TRUE(file.GetTransfers(true, false));
    ASSERT_TRUE(file.GetBackups(true, false));
    ASSERT_TRUE(file.Commit());
  }
  CKeloStoreFileUsers file;
  ASSERT_TRUE(file.Open(path.c_str(), smfSingleReader, false));
  auto users = file.GetUsers(false, false);
  ASSERT_TRUE(users);
  auto user = users->GetFirst();
  ASSERT_TRUE(user);
  auto group = user->GetGroup();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetName(), groupStorageName);
  auto permissions = group->GetPermissions(false, false, 1);
  ASSERT_TRUE(permissions);
  auto rights = permissions->GetStorage().GetStorage(CKeloStoreObjectUser::GetStorageName());
  // The test sets no rights itself, so the granted and read-only value comes from creating the
  // group with type 1.
  EXPECT_EQ(SettingOf(rights.GetProperty(CKeloStoreObjectUser::ADD)), (Setting{1, true}));
  // The stored mode 2 wins over the 0 passed in this lookup.
  EXPECT_EQ(file.GetAudits(false, false, 0)->GetMode(), 2u);
  EXPECT_TRUE(file.GetTransfers(false, false));
}

TEST_F(UserFileStoreTest, MaintenanceFixesANullClassAndRestoresDefaults) {
  // The constructor checks the class and refuses the bare root, whereas Attach accepts it. That is
  // how Maintain gets the chance to set the missing class.
  CKeloStoreFileUsers empty(root_);
  EXPECT_FALSE(empty.HasNode()) << "a root without the class is not taken as a user file";
  CKeloStoreFileUsers file;
  file.Attach(root_);
  ASSERT_TRUE(file.Maintain(nullptr));
  EXPECT_TRUE(CKeloStoreFileUsers::IsKindOf(root_));
  EXPECT_EQ(root_.GetChildCount(), 0u) << "maintenance makes no sections";

  auto company = file.GetCompany(true, false);
  // One property is removed and another is given a value, to show that maintenance fills in what
  // is missing without resetting what is there.
  company->GetStorage().RemoveProperty(CKeloStoreCompany::STREET);
  company->SetCity("Bern", false);
  ASSERT_TRUE(file.Maintain(nullptr, 1));
  EXPECT_TRUE(company->GetProperty(CKeloStoreCompany::STREET).IsValid());
  EXPECT_EQ(company->GetCity(), "Bern");
}

TEST_F(UserFileStoreTest, ChildrenOfAnotherClassUnderTheSectionNameAreNotTaken) {
  CKeloStoreFileUsers file;
  ASSERT_TRUE(file.Create(smfSingleWriter));
  // The section name is taken by a node of another class. Even with creation allowed, GetCompany
  // must return nothing and must neither reuse the node nor change its class.
  file.GetStorage().CreateStorage("Company").SetClass(CKeloStoreUsers::GetClassId());
  EXPECT_FALSE(file.GetCompany(true, false));
  EXPECT_TRUE(file.GetStorage().GetStorage("Company").IsClass(CKeloStoreUsers::GetClassId()));
}

}  // namespace
}  // namespace kelo::store::test
