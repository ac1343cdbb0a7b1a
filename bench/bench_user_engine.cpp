// The user engine over user files of 100, 1,000 and 10,000 users in 100
// groups: opening a file (the engine's Open and Close), finding a user by
// name through the engine's user index (the name's key names the user's
// node), and finding a user's group through its group index, as every
// session does,
// and the two changes the engine commits most: a user's failed log-on
// counter, and a new user with its names, validated and committed. Each
// should cost the same whatever the number of users: the */Growth cases run
// the same operation on the files of 100 and of 10,000 users in alternating
// trials (thread CPU time, the machine may be loaded) and print the ratio
// of the time at 10,000 users to that at 100, min and median over the
// trials.
//
//   taskset -c 3 bench_user_engine --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_line.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/user/com_engine_user.h"
#include "engines/user/first_administrator.h"
#include "engines/user/user_administration.h"
#include "engines/user/user_texts.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_users.h"
#include "store/kelo_store_users_indices.h"
#include "platform/stg/testing/durability.h"
#include "platform/sys/testing/temp_folder.h"

using kelo::user::CComEngineUser;

using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroupIndices;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUserIndices;
using kelo::store::CKeloStoreUsers;
using kelo::store::CKeloStoreUsersIndices;

namespace {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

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
    // As in a file in use: its first administrator was made long ago, so no
    // commit looks for one.
    CKeloProperty mark = file.GetStorage().CreateProperty(kelo::user::kFirstAdministratorMade, sofNone);
    mark.SetValueULong(1, false, true);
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

// The engine over a file, for lookups: a user found by name through the
// engine's copy of the user index (the name's key names the user's node),
// and a user's group through its copy of the group index.
struct Lookup {
  explicit Lookup(const UserFile& source) : engine(MakeComObject<CComEngineUser>()) {
    if (engine->Open(CComVariant(source.path().c_str())) != S_OK) engine = nullptr;
  }
  ~Lookup() {
    if (engine) engine->Close();
  }
  CKeloStorage FindUser(const std::string& name) { return engine ? engine->FindUser(name.c_str()) : CKeloStorage(); }
  CManagedObjectPtr<CKeloStoreGroup> GroupOf(const CKeloStoreUser& user) {
    return engine ? engine->FindGroupOfUser(user) : nullptr;
  }

  CComPtr<CComEngineUser> engine;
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
    CManagedObjectPtr<CKeloStoreGroup> group = lookup.GroupOf(user);
    if (!group) state.SkipWithError("group not found");
    benchmark::DoNotOptimize(group);
  }
}
BENCHMARK(BM_FindGroupOfUser)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The engine over a file, as the program holds it: counters and new users
// go through it and its Commit.
class EngineOn {
 public:
  explicit EngineOn(const UserFile& source) : engine_(MakeComObject<CComEngineUser>()) {
    ok_ = engine_->Open(CComVariant(source.path().c_str())) == S_OK;
  }
  ~EngineOn() { engine_->Close(); }
  bool ok() const { return ok_; }

  // One more failed log-on of a user, committed.
  bool CountFailedLogOn(int index) {
    CKeloStoreUser user(engine_->FindUser(UserName(index).c_str()));
    if (!user.HasNode()) return false;
    return user.SetFailedLogons(user.GetFailedLogons() + 1, false) && engine_->Commit() == S_OK;
  }

  // A new user with a name of its own, validated and committed.
  bool AddUser(IDispatch** made) {
    if (engine_->CreateUser(made) != S_OK) return false;
    CKeloStoreUser user{CKeloStorage(*made)};
    const std::string last = "New" + std::to_string(++added_);
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, last.c_str(), false);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "User", false);
    user.SetGroup("Group 1", false);
    CComVariant result, hint;
    return engine_->Validate(*made, &result, &hint) == S_OK && result.vt == VT_UI4 &&
           result.ulVal == kelo::user::vgrNone && engine_->Commit() == S_OK;
  }
  bool Delete(IDispatch* user) { return engine_->Delete(user) == S_OK; }

  // Every user found once, as a program that listed them all holds their
  // storages open; false when one was not found.
  bool FindEveryUser(int users) {
    for (int index = 0; index < users; ++index)
      if (!engine_->FindUser(UserName(index).c_str()).IsValid()) return false;
    return true;
  }

 private:
  CComPtr<CComEngineUser> engine_;
  bool ok_ = false;
  int added_ = 0;
};

void BM_CountFailedLogOn(benchmark::State& state) {
  UserFile& file = FileOf(static_cast<int>(state.range(0)));
  EngineOn engine(file);
  std::mt19937 random(13);
  std::uniform_int_distribution<int> pick(0, file.users() - 1);
  for (auto _ : state)
    if (!engine.ok() || !engine.CountFailedLogOn(pick(random))) state.SkipWithError("counter not committed");
}
BENCHMARK(BM_CountFailedLogOn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The new user is deleted again outside the timing, so that every
// iteration adds to a file of the same size.
void BM_AddUser(benchmark::State& state) {
  UserFile& file = FileOf(static_cast<int>(state.range(0)));
  EngineOn engine(file);
  for (auto _ : state) {
    CComPtr<IDispatch> user;
    if (!engine.ok() || !engine.AddUser(&user)) state.SkipWithError("user not added");
    state.PauseTiming();
    if (user && !engine.Delete(user.Get())) state.SkipWithError("user not deleted");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddUser)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// --- growth from 100 to 10,000 users ------------------------------------------

constexpr int kSmall = 100;
constexpr int kLarge = 10000;
constexpr int kTrials = 9;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One operation over one file; answers the thread CPU time of the part
// that is measured, and false in `ok` when it failed.
using Operation = std::function<double(bool* ok)>;

// Runs `per_trial` operations at each size in turn, kTrials times, and
// reports the mean time per operation at each size (medians) and the
// ratio large / small per trial (min and median).
void ReportGrowth(benchmark::State& state, const Operation& small, const Operation& large, int per_trial) {
  std::vector<double> small_times, large_times, ratios;
  for (auto _ : state) {
    for (int trial = 0; trial < kTrials; ++trial) {
      double at_small = 0, at_large = 0;
      bool ok = true;
      for (int i = 0; i < per_trial && ok; ++i) at_small += small(&ok);
      for (int i = 0; i < per_trial && ok; ++i) at_large += large(&ok);
      if (!ok) {
        state.SkipWithError("operation failed");
        return;
      }
      small_times.push_back(at_small / per_trial);
      large_times.push_back(at_large / per_trial);
      ratios.push_back(at_large / at_small);
    }
  }
  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  state.counters["us_at_100"] = median(small_times) * 1e6;
  state.counters["us_at_10000"] = median(large_times) * 1e6;
  state.counters["growth_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["growth_median"] = median(ratios);
}

// The thread CPU time fn took; its answer goes to ok.
template <class Fn>
double Timed(Fn&& fn, bool* ok) {
  const double start = ThreadSeconds();
  *ok = fn();
  return ThreadSeconds() - start;
}

// The growth of an operation on a random user of the file, made on a
// Target (Lookup or EngineOn) of each size: op(target, user index, ok)
// answers the time it took.
// With `same_users` the large file's operations go to 100 of its users
// spread over it, as many as the small file has: what then remains of the
// growth is the cost of the larger structures, without that of touching
// more distinct users (whose objects are then rarely in the processor's
// caches).
template <class Target, class Op>
void ReportGrowthOnRandomUsers(benchmark::State& state, unsigned seed, int per_trial, Op op,
                               bool same_users = false) {
  Target small(FileOf(kSmall)), large(FileOf(kLarge));
  std::mt19937 random(seed);
  auto on = [&random, &op, same_users](Target& target, int users) {
    const int stride = same_users ? users / kSmall : 1;
    return [&random, &op, &target, users, stride](bool* ok) {
      return op(target, std::uniform_int_distribution<int>(0, users / stride - 1)(random) * stride, ok);
    };
  };
  ReportGrowth(state, on(small, kSmall), on(large, kLarge), per_trial);
}

template <class Target = Lookup>
void ReportFindUserGrowth(benchmark::State& state, bool same_users) {
  ReportGrowthOnRandomUsers<Target>(
      state, 7, 2000,
      [](Target& lookup, int index, bool* ok) {
        const std::string name = UserName(index);
        return Timed([&] { return lookup.FindUser(name).IsValid(); }, ok);
      },
      same_users);
}

void BM_FindUserByNameGrowth(benchmark::State& state) { ReportFindUserGrowth(state, false); }
BENCHMARK(BM_FindUserByNameGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FindUserByNameGrowthSameUsers(benchmark::State& state) { ReportFindUserGrowth(state, true); }
BENCHMARK(BM_FindUserByNameGrowthSameUsers)->Iterations(1)->Unit(benchmark::kMillisecond);

template <class Target = Lookup>
void ReportFindGroupOfUserGrowth(benchmark::State& state) {
  ReportGrowthOnRandomUsers<Target>(state, 11, 2000, [](Target& lookup, int index, bool* ok) {
    const CKeloStoreUser user(lookup.FindUser(UserName(index)));
    return Timed([&] { return lookup.GroupOf(user) != nullptr; }, ok);
  });
}

void BM_FindGroupOfUserGrowth(benchmark::State& state) { ReportFindGroupOfUserGrowth(state); }
BENCHMARK(BM_FindGroupOfUserGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// The engine after every user and its group were found once: the file's
// elements they touch are then read, and what remains of the growth is the
// cost of reaching objects that the processor's caches no longer hold.
struct LookupWithEveryUserFound : Lookup {
  explicit LookupWithEveryUserFound(const UserFile& source) : Lookup(source) {
    for (int index = 0; index < source.users() && engine; ++index) {
      const CKeloStoreUser user(FindUser(UserName(index)));
      if (GroupOf(user)) continue;
      engine->Close();
      engine = nullptr;
    }
  }
};

void BM_FindUserByNameGrowthEveryUserFound(benchmark::State& state) {
  ReportFindUserGrowth<LookupWithEveryUserFound>(state, false);
}
BENCHMARK(BM_FindUserByNameGrowthEveryUserFound)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FindGroupOfUserGrowthEveryUserFound(benchmark::State& state) {
  ReportFindGroupOfUserGrowth<LookupWithEveryUserFound>(state);
}
BENCHMARK(BM_FindGroupOfUserGrowthEveryUserFound)->Iterations(1)->Unit(benchmark::kMillisecond);

void ReportCountFailedLogOnGrowth(benchmark::State& state, bool same_users) {
  ReportGrowthOnRandomUsers<EngineOn>(
      state, 13, 50,
      [](EngineOn& engine, int index, bool* ok) {
        return Timed([&] { return engine.ok() && engine.CountFailedLogOn(index); }, ok);
      },
      same_users);
}

void BM_CountFailedLogOnGrowth(benchmark::State& state) { ReportCountFailedLogOnGrowth(state, false); }
BENCHMARK(BM_CountFailedLogOnGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// A user's first failed log-on adds the counter to its properties, later
// ones only change it; at 10,000 users nearly every pick above is a first
// one, at 100 nearly none. Here both files count 100 users each, so that
// both see the same mix.
void BM_CountFailedLogOnGrowthSameUsers(benchmark::State& state) { ReportCountFailedLogOnGrowth(state, true); }
BENCHMARK(BM_CountFailedLogOnGrowthSameUsers)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same after every user of each file was found once: a commit should
// not cost more for the users that were only read.
class EngineWithEveryUserFound : public EngineOn {
 public:
  explicit EngineWithEveryUserFound(const UserFile& source) : EngineOn(source), found_(FindEveryUser(source.users())) {}
  bool ok() const { return found_ && EngineOn::ok(); }

 private:
  bool found_;
};

void BM_CountFailedLogOnGrowthEveryUserFound(benchmark::State& state) {
  ReportGrowthOnRandomUsers<EngineWithEveryUserFound>(
      state, 13, 50, [](EngineWithEveryUserFound& engine, int index, bool* ok) {
        return Timed([&] { return engine.ok() && engine.CountFailedLogOn(index); }, ok);
      });
}
BENCHMARK(BM_CountFailedLogOnGrowthEveryUserFound)->Iterations(1)->Unit(benchmark::kMillisecond);

// A new user added and deleted again, one of the two timed.
void ReportAddOrDeleteGrowth(benchmark::State& state, bool time_delete) {
  EngineOn small(FileOf(kSmall)), large(FileOf(kLarge));
  auto on = [time_delete](EngineOn& engine) {
    return [time_delete, &engine](bool* ok) {
      CComPtr<IDispatch> user;
      const double added = Timed([&] { return engine.ok() && engine.AddUser(&user); }, ok);
      bool deleted = false;
      const double deleting = Timed([&] { return user && engine.Delete(user.Get()); }, &deleted);
      *ok = *ok && deleted;
      return time_delete ? deleting : added;
    };
  };
  ReportGrowth(state, on(small), on(large), 10);
}

void BM_AddUserGrowth(benchmark::State& state) { ReportAddOrDeleteGrowth(state, false); }
BENCHMARK(BM_AddUserGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// Deleting a user validated in this session: its index entry is known.
void BM_DeleteUserGrowth(benchmark::State& state) { ReportAddOrDeleteGrowth(state, true); }
BENCHMARK(BM_DeleteUserGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

KELO_BENCH_MAIN_WITHOUT_PEER(
    "no outside program reads this system's user files; the */Growth cases set the cost at 10,000 users beside that "
    "at 100, thread CPU, min and median over alternating trials");
