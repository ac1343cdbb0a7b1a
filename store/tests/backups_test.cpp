// Backups by copy and by move roll back completely when a step fails, and
// the small file stores get their classes and sections.
#include <gtest/gtest.h>

#include "store/kelo_store_backups.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_links.h"
#include "store/list_helpers.h"
#include "store/tests/user_file_fixture.h"

namespace kelo::store::test {

using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

class BackupsTest : public UserFileTest {
 protected:
  void SetUp() override {
    UserFileTest::SetUp();
    ASSERT_TRUE(file_.Create(smfSingleWriter));
    company_ = file_.GetCompany(true, false);
    company_->SetCity("Basel", false);
    backups_ = file_.GetBackups(true, false);
    ASSERT_TRUE(company_ && backups_);
  }

  LONG Entries() const { return CountChildren(backups_->GetStorage()); }

  CKeloStoreFileUsers file_;
  CManagedObjectPtr<CKeloStoreCompany> company_;
  CManagedObjectPtr<CKeloStoreBackups> backups_;
};

TEST_F(BackupsTest, CopyKeepsTheSourceAndMoveTakesIt) {
  auto first = backups_->AddBackup(company_, false);
  auto second = backups_->AddBackup(company_, false);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->GetName(), second->GetName());
  EXPECT_EQ(first->GetName().GetLength(), 26);
  CKeloStorage copy = first->GetStorage().GetStorage("Company");
  EXPECT_TRUE(copy.IsClass(CKeloStoreCompany::GetClassId()));
  EXPECT_EQ(CKeloStoreCompany(copy).GetCity(), "Basel");
  EXPECT_EQ(company_->GetCity(), "Basel") << "a copy leaves the section";

  auto moved = backups_->AddBackup(company_, true);
  ASSERT_TRUE(moved);
  EXPECT_FALSE(file_.GetStorage().GetStorage("Company").IsValid());
  EXPECT_EQ(CKeloStoreCompany(moved->GetStorage().GetStorage("Company")).GetCity(), "Basel");
  EXPECT_EQ(Entries(), 3);
}

TEST_F(BackupsTest, FailedBackupsLeaveNoEntryAndTheSourceInPlace) {
  EXPECT_FALSE(backups_->AddBackup(nullptr, false));
  CKeloStoreCompany empty;
  EXPECT_FALSE(backups_->AddBackup(&empty, true));
  // The root has no parent that could give it up.
  CKeloStore root(file_.GetStorage());
  EXPECT_FALSE(backups_->AddBackup(&root, true));
  EXPECT_EQ(Entries(), 0);
  EXPECT_EQ(company_->GetCity(), "Basel");
}

TEST_F(BackupsTest, ReadOnlyUserFileTakesNoBackup) {
  const std::string path = TempPath("users.vus");
  {
    CKeloStoreFileUsers file;
    ASSERT_TRUE(file.Open(path.c_str(), smfSingleWriter, true));
    file.GetCompany(true, false)->SetCity("Chur", false);
    file.GetBackups(true, false);
    ASSERT_TRUE(file.Commit());
  }
  CKeloStoreFileUsers file;
  ASSERT_TRUE(file.Open(path.c_str(), smfSingleReader, false));
  auto company = file.GetCompany(false, false);
  auto backups = file.GetBackups(false, false);
  ASSERT_TRUE(company && backups);
  EXPECT_FALSE(backups->AddBackup(company, true));
  EXPECT_FALSE(backups->AddBackup(company, false));
  EXPECT_EQ(CountChildren(backups->GetStorage()), 0);
  EXPECT_EQ(company->GetCity(), "Chur");
}

TEST_F(BackupsTest, FileStoresGetTheirClassesAndSections) {
  CKeloStoreFileDatabase database;
  ASSERT_TRUE(database.Create(smfSingleWriter));
  EXPECT_TRUE(CKeloStoreFileDatabase::IsKindOf(database.GetStorage()));
  EXPECT_FALSE(database.GetLinks(false, false));
  auto links = database.GetLinks(true, false);
  ASSERT_TRUE(links);
  EXPECT_EQ(links->GetName(), "Links");
  EXPECT_TRUE(CKeloStoreLinks::IsKindOf(links->GetStorage()));
  EXPECT_TRUE(database.GetDevices(true, false));

  auto evidence = CKeloStoreFileEvidenceOfTraining::Create();
  ASSERT_TRUE(evidence);
  EXPECT_TRUE(evidence->GetStorage().IsClass(CKeloStoreFileEvidenceOfTraining::GetClassId()));
  ASSERT_TRUE(evidence->AddCopy(company_->GetStorage()));
  EXPECT_TRUE(evidence->GetStorage().GetStorage("Company").IsClass(CKeloStoreCompany::GetClassId()));
}

}  // namespace
}  // namespace kelo::store::test
