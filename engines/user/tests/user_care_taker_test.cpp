// The user engine's jobs, run under a fixed clock: the maintenance of the
// user file the host names (the engine's own file, another one, one that
// must be left alone) and the check-up.
#include "engines/user/tests/user_engine_fixture.h"

#include "engines/user/user_ids.h"
#include "platform/sys/clock.h"
#include "store/kelo_store_users_indices.h"

using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUsersIndices;

namespace kelo::user::test {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

class CareTakerTest : public UserEngineTest {
 protected:
  void SetUp() override {
    UserEngineTest::SetUp();
    host_ = MakeComObject<FakeHost>();
    ASSERT_EQ(engine_->SetNoticeObject(host_.Get()), S_OK);
    ASSERT_NE(Advise(engine_->GetUnknown(), static_cast<IDispatch*>(host_.Get())), 0u);
  }
  void TearDown() override {
    engine_->SetNoticeObject(nullptr);
    UserEngineTest::TearDown();
  }
  // The job of that type with a result, as the host's care-taker runs it.
  HRESULT RunJob(LONG type, VARIANT_BOOL* fine, const CComVariant& notice = CComVariant()) {
    CComVariant result;
    const HRESULT hr = engine_->Run(CComVariant(type), CComVariant(0L), CComVariant(), notice, &result);
    *fine = result.vt == VT_BOOL ? result.boolVal : 2;
    return hr;
  }
  VARIANT_BOOL Maintain() {
    VARIANT_BOOL fine = 2;
    EXPECT_EQ(RunJob(kelo::engines::kCareTakerMaintenance, &fine), S_OK);
    return fine;
  }

  kelo::sys::ManualClock clock_{1000, 133500000000000000ull};  // early 2024
  kelo::sys::ScopedClockOverride clock_override_{clock_};
  CComPtr<FakeHost> host_;
};

TEST_F(CareTakerTest, WithoutAPathTheMaintenanceHasNothingToDo) {
  EXPECT_EQ(Maintain(), VARIANT_TRUE);
  EXPECT_EQ(host_->notices, std::vector<std::string>{Text(IDS_MAINTENANCE)});
  EXPECT_EQ(host_->requests, 1);
  EXPECT_EQ(engine_->Maintenance(), S_OK);

  CComVariant result;
  ASSERT_EQ(engine_->CheckUp(&result), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);
  EXPECT_EQ(engine_->CheckUp(nullptr), S_OK);

  VARIANT_BOOL fine = 2;
  EXPECT_EQ(RunJob(4, &fine), E_NOTIMPL);
  EXPECT_EQ(fine, 2) << "no job ran";

  // A notification object named by the call takes the notices instead.
  CComPtr<FakeHost> other = MakeComObject<FakeHost>();
  EXPECT_EQ(RunJob(kelo::engines::kCareTakerMaintenance, &fine, CComVariant(static_cast<IDispatch*>(other.Get()))),
            S_OK);
  EXPECT_EQ(other->notices.size(), 1u);
  EXPECT_EQ(host_->notices.size(), 2u);
}

TEST_F(CareTakerTest, TheEnginesOwnFileIsMaintainedInPlace) {
  ASSERT_EQ(OpenFile(), S_OK);
  host_->user_file_path = path_.string();
  AddGroup("Hygiene");
  {
    CKeloStoreUser user(AddUser("Durand", "Marie", "Hygiene"));
    // A group indexed behind the engine's back: the user's choices lack it.
    CKeloStoreGroups groups = Groups();
    CManagedObjectPtr<CKeloStoreGroup> added = groups.CreateGroup(3, false);
    added->SetGroupName("Sterilisation", false);
    CManagedObjectPtr<CKeloStoreUsersIndices> indices =
        CKeloStoreFileUsers(Root()).GetUsersIndices(false, false);
    auto entry = indices->GetGroupIndices(false, false)->Find(kelo::store::UserIndexKey("Sterilisation"), true, false);
    entry->SetGroupStorageName(added->GetName());
    entry->SetGroupName("Sterilisation");
    // The engine's file is taken as it is held: a second writer would fail.
    EXPECT_EQ(Maintain(), VARIANT_TRUE);
    const CComVariant choices = user.GetProperty(CKeloStoreUser::GROUP).GetChoices();
    CStringArray texts;
    ASSERT_TRUE(CComSafeArrayExt::VariantToStringArray(choices, texts));
    bool listed = false;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) listed = listed || texts[i] == "Sterilisation";
    EXPECT_TRUE(listed);
  }
  Reopen();
  EXPECT_EQ(Groups().GetCount(), 4);
}

TEST_F(CareTakerTest, AnotherFileIsOpenedOnlyWhenItIsAUserFile) {
  // An older user file without class: maintained and marked.
  const fs::path older = folder_.path() / "older.vus";
  {
    CKeloStorage root = CKeloStorage::CreateFile(older.c_str(), smfSingleWriter);
    root.CreateStorage("Groups").SetClass(CKeloStoreGroups::GetClassId());
    ASSERT_TRUE(root.Commit());
  }
  host_->user_file_path = older.string();
  EXPECT_EQ(Maintain(), VARIANT_TRUE);
  EXPECT_NE(RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR "/engines/protocol/tests/olefile_layout.py '" +
                       older.string() + "'")
                .find("storage / 6425CB5A-A291-4700-A3F2-41F139075912"),
            std::string::npos);

  // Nothing at the path: nothing to maintain, and nothing made.
  host_->user_file_path = (folder_.path() / "missing.vus").string();
  EXPECT_EQ(Maintain(), VARIANT_TRUE);
  EXPECT_FALSE(fs::exists(folder_.path() / "missing.vus"));

  // Something that is no user file: the job fails and leaves it alone.
  const fs::path text = folder_.path() / "text.vus";
  WriteFile(text, "not a user file");
  host_->user_file_path = text.string();
  EXPECT_EQ(Maintain(), VARIANT_FALSE);
  EXPECT_EQ(Bytes(text), "not a user file");

  // A user file another writer holds: the job says it could not open it.
  const fs::path held = folder_.path() / "held.vus";
  CComPtr<CComEngineUser> other = MakeComObject<CComEngineUser>();
  ASSERT_EQ(other->Open(CComVariant(held.c_str())), S_OK);
  host_->user_file_path = held.string();
  EXPECT_EQ(Maintain(), VARIANT_FALSE);
}

}  // namespace
}  // namespace kelo::user::test
