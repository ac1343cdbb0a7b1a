// The user engine over user files of 100, 1,000 and 10,000 users in 100
// groups: opening a file (the engine's Open and Close), finding a user by
// name through the user index (the name's key names the user's node), and
// finding a user's group through the group index, as every session does.
// Both finds should cost the same whatever the number of users.
//
//   bench_user_engine --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "corelib/storage_client/kelo_storage.h"
#include "engines/user/com_engine_user.h"
#include "engines/user/user_administration.h"
#include "engines/user/user_texts.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_users.h"
#include "store/kelo_store_users_indices.h"
#include "platform/stg/testing/durability.h"
#include "platform/sys/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGroups = 100;

std::string UserName(int index) { return "Name" + std::to_string(index) + " First" + std::to_string(index % 97); }

// A user file of that many users, made once per size through the store model.
class UserFile {
 public:
  explicit UserFile(int users) : users_(users) {
    ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
    kelo::user::InstallUserStoreManager();
    path_ = dir_ / "users.vus";
    Build();
  }
  const fs::path& path() const { return path_; }
  int users() const { return users_; }

 private:
  void Build() {
    kelo::stg::testing::SetDurableWrites(false);
    CKeloStoreFileUsers file;
    file.Open(path_.c_str(), smfSingleWriter, true);
    CManagedObjectPtr<CKeloStoreGroups> groups = file.GetGroups(true, false);
    CManagedObjectPtr<CKeloStoreUsers> users = file.GetUsers(true, false);
    CManagedObjectPtr<CKeloStoreUsersIndices> indices = file.GetUsersIndices(true, false);
    CManagedObjectPtr<CKeloStoreGroupIndices> groupIndex = indices->GetGroupIndices(true, false);
    CManagedObjectPtr<CKeloStoreUserIndices> userIndex = indices->GetUserIndices(true, false);
    for (int g = 0; g < kGroups; ++g) {
      const CString name(("Group " + std::to_string(g)).c_str());
      CManagedObjectPtr<CKeloStoreGroup> group = groups->CreateGroup(3, false);
      group->SetGroupName(name, false);
      auto entry = groupIndex->Find(kelo::store::UserIndexKey(name), true, false);
      entry->SetGroupStorageName(group->GetName());
      entry->SetGroupName(name);
    }
    for (int u = 0; u < users_; ++u) {
      CManagedObjectPtr<CKeloStoreUser> user = users->CreateUser(false);
      const std::string name = UserName(u);
      const size_t blank = name.find(' ');
      user->SetPropertyText(CKeloStoreUser::LAST_NAME, name.substr(0, blank).c_str(), false);
      user->SetPropertyText(CKeloStoreUser::FIRST_NAME, name.substr(blank + 1).c_str(), false);
      user->SetGroup(("Group " + std::to_string(u % kGroups)).c_str(), false);
      auto entry = userIndex->Find(user->GetIndexKey(), true, false);
      entry->SetUserStorageName(user->GetName());
    }
    file.Commit();
    kelo::stg::testing::SetDurableWrites(true);
  }

  int users_;
  kelo::sys::testing::TempFolder dir_{"kelo_bench_users"};
  fs::path path_;
};

UserFile& FileOf(int users) {
  static std::map<int, std::unique_ptr<UserFile>> files;
  std::unique_ptr<UserFile>& file = files[users];
  if (!file) file = std::make_unique<UserFile>(users);
  return *file;
}

void BM_OpenUserFile(benchmark::State& state) {
  UserFile& file = FileOf(static_cast<int>(state.range(0)));
  CComPtr<CComEngineUser> engine = MakeComObject<CComEngineUser>();
  const CComVariant path(file.path().c_str());
  for (auto _ : state) {
    if (engine->Open(path) != S_OK) state.SkipWithError("Open failed");
    engine->Close();
  }
}
BENCHMARK(BM_OpenUserFile)->Arg(1000)->Unit(benchmark::kMillisecond);

// A file opened for lookups, and a user found by name through the index.
struct Lookup {
  explicit Lookup(const UserFile& source) {
    file.Open(source.path().c_str(), smfSingleWriter, false);
    index = file.GetUsersIndices(false, false)->GetUserIndices(false, false);
    list = file.GetUsers(false, false)->GetStorage();
  }
  CKeloStorage FindUser(const std::string& name) {
    CManagedObjectPtr<CKeloStoreUserIndex> entry = index->Find(kelo::store::UserIndexKey(name.c_str()), false, false);
    return entry ? list.GetStorage(entry->GetUserStorageName(), sofNone) : CKeloStorage();
  }

  CKeloStoreFileUsers file;
  CManagedObjectPtr<CKeloStoreUserIndices> index;
  CKeloStorage list;
};

// A user looked up by a random name each time.
void BM_FindUserByName(benchmark::State& state) {
  UserFile& file = FileOf(static_cast<int>(state.range(0)));
  Lookup lookup(file);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(0, file.users() - 1);
  for (auto _ : state) {
    const CKeloStorage user = lookup.FindUser(UserName(pick(random)));
    if (!user.IsValid()) state.SkipWithError("user not found");
    benchmark::DoNotOptimize(user);
  }
}
BENCHMARK(BM_FindUserByName)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The group of a user, as a session and the user list find it.
void BM_FindGroupOfUser(benchmark::State& state) {
  UserFile& file = FileOf(static_cast<int>(state.range(0)));
  Lookup lookup(file);
  std::mt19937 random(11);
  std::uniform_int_distribution<int> pick(0, file.users() - 1);
  for (auto _ : state) {
    state.PauseTiming();
    const CKeloStoreUser user(lookup.FindUser(UserName(pick(random))));
    state.ResumeTiming();
    CManagedObjectPtr<CKeloStoreGroup> group = kelo::user::GroupOfUser(lookup.file, user);
    if (!group) state.SkipWithError("group not found");
    benchmark::DoNotOptimize(group);
  }
}
BENCHMARK(BM_FindGroupOfUser)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
