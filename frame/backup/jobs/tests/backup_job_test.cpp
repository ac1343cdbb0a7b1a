/*
 * Drives the job base class through a ScriptedJob whose steps do no real work: they log a letter
 * and answer from a script, so the order of a run can be compared as text. A run is started,
 * awaited until idle, triggered and awaited again before its log and result are read. Steps run on
 * the job's worker, so the script, the log and the cancel step share one lock, while the plain
 * fields are set before the start and read once the worker rests. Further tests cover messages,
 * shortened items, percentages and interrupted waits.
 */
#include "frame/backup/jobs/backup_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/com/task_memory.h"
#include "platform/sys/events.h"
#include "platform/sys/kernel_object.h"
#include "platform/sys/waiting.h"

namespace kelo::backup {
namespace {

using Clock = std::chrono::steady_clock;

// In milliseconds; a job that hangs fails its test after this time instead of blocking it.
constexpr DWORD kBound = 30000;
// A step answers this once a script runs away, so that a wrong loop fails
// the test instead of running for ever.
constexpr int kMostSteps = 64;

// A job whose steps answer from a script, one letter per step in the log:
// P prepare, C collect, T transfer, V verify, X clean-up, R check remaining.
class ScriptedJob : public CRazuExecute {
 public:
  // The worker calls the overrides and fields of this class, which are gone by the time the base
  // destructor runs, so it is stopped here.
  ~ScriptedJob() override { Stop(); }

  void Script(char step, std::vector<HRESULT> results) {
    kelo::MutexLock hold(lock_);
    scripts_[step] = std::move(results);
  }
  // The step that raises the cancel flag before it answers.
  void CancelIn(char step) {
    kelo::MutexLock hold(lock_);
    cancel_in_ = step;
  }
  std::string Log() {
    kelo::MutexLock hold(lock_);
    return log_;
  }
  int Count(char step) {
    kelo::MutexLock hold(lock_);
    int count = 0;
    for (char logged : log_) count += logged == step;
    return count;
  }

  HRESULT initialize_result = S_OK;
  // Set by a transfer that waits before it retries.
  DWORD retry_wait = 0;
  // Raised by Transfer just before it waits; manual reset, so it stays raised once set.
  kelo::sys::UniqueHandle waiting{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  bool retry_answer = true;
  HRESULT com_on_worker = E_FAIL;

 protected:
  HRESULT Initialize() override {
    // S_FALSE means the thread was already in such an apartment. It is a success like S_OK, and
    // each success needs its own CoUninitialize.
    com_on_worker = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(com_on_worker)) CoUninitialize();
    return Answer('I', initialize_result);
  }
  HRESULT BeginJob() override { return Answer('B', S_OK); }
  HRESULT PrepareTarget() override { return Answer('P', S_OK); }
  HRESULT CollectFiles() override { return Answer('C', S_OK); }
  HRESULT Transfer() override {
    // Leaves a status, an item and a percentage behind, which EveryStepClearsItsProgress expects
    // to be gone after the run.
    SetStatusText("Please insert writable disk");
    SetCurrentItem("/records/a.vsf", false);
    SetPercent(40);
    if (retry_wait > 0) {
      SetEvent(waiting.Get());
      retry_answer = WaitBeforeRetry(retry_wait);
      return Answer('T', retry_answer ? S_OK : kCancelled);
    }
    return Answer('T', S_OK);
  }
  HRESULT Verify() override { return Answer('V', S_OK); }
  HRESULT Cleanup() override { return Answer('X', S_OK); }
  HRESULT CheckRemaining() override { return Answer('R', kDone); }
  HRESULT Shutdown() override { return Answer('S', S_OK); }

 private:
  // Takes the next scripted result, or the default once the script is used up: with {S_OK, kDone}
  // for R, the first check answers S_OK, the second kDone, and later ones the default.
  HRESULT Answer(char step, HRESULT otherwise) {
    bool cancel = false;
    HRESULT result = otherwise;
    {
      kelo::MutexLock hold(lock_);
      log_ += step;
      // The letter is logged first, so 64 steps answer normally and the 65th is the first to fail
      // here.
      if (log_.size() > kMostSteps) return E_FAIL;
      std::vector<HRESULT>& script = scripts_[step];
      if (!script.empty()) {
        result = script.front();
        script.erase(script.begin());
      }
      cancel = cancel_in_ == step;
    }
    // Raised after the block has released lock_, which is thus not held during a call into the
    // base class.
    if (cancel) SetCancel(true);
    return result;
  }

  kelo::Mutex lock_;
  std::map<char, std::vector<HRESULT>> scripts_ KELO_GUARDED_BY(lock_);
  std::string log_ KELO_GUARDED_BY(lock_);
  char cancel_in_ KELO_GUARDED_BY(lock_) = 0;
};

// Starts the job and waits until it waits for its first trigger.
void StartIdle(ScriptedJob& job) {
  ASSERT_TRUE(job.Start(0));
  ASSERT_TRUE(job.WaitUntilIdle(kBound));
}

// One triggered run: the steps it took (after I, B) and its result.
struct StepCase {
  const char* name;
  int options;
  std::map<char, std::vector<HRESULT>> scripts;  // R answers kDone unless scripted
  // 0 for no cancel, as no step has that letter.
  char cancel_in;
  const char* steps;
  HRESULT result;
};

class StepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTable, RunsTheStepsInOrder) {
  const StepCase& c = GetParam();
  ScriptedJob job;
  job.SetOptions(c.options);
  for (const auto& [step, results] : c.scripts) job.Script(step, results);
  job.CancelIn(c.cancel_in);
  StartIdle(job);
  ASSERT_TRUE(job.Trigger());
  ASSERT_TRUE(job.WaitUntilIdle(kBound));
  EXPECT_EQ(job.Log(), std::string("IB") + c.steps);
  EXPECT_EQ(job.GetResult(), c.result);
  // A failed or cancelled run goes back to waiting too.
  EXPECT_EQ(job.GetState(), CRazuExecute::kWaiting);
}

const HRESULT kFull = kTargetFull;

// P comes once before C and again for each target, so PCPTVR is one target and PCPTVRPTVR two.
// S_OK from R means that files are left and starts the next target at P, as kTargetFull from T, V
// or R does; from C it ends the run. A cancel is looked at between targets: raised in a T that
// succeeds, it still lets V and R run, while a full T goes straight to the loop's end and leaves
// kTargetFull as the result.
INSTANTIATE_TEST_SUITE_P(
    Sequence, StepTable,
    ::testing::Values(
        StepCase{"DoneEndsTheRun", 0, {}, 0, "PCPTVR", kDone},
        StepCase{"NothingLeftYetRepeatsTheTarget", 0, {{'R', {S_OK, kDone}}}, 0, "PCPTVRPTVR", kDone},
        StepCase{"FullTransferAsksForAnotherTarget", 0, {{'T', {kFull}}}, 0, "PCPTPTVR", kDone},
        StepCase{"FullVerifyAsksForAnotherTarget", 0, {{'V', {kFull}}}, 0, "PCPTVPTVR", kDone},
        StepCase{"FullCheckAsksForAnotherTarget", 0, {{'R', {kFull, kDone}}}, 0, "PCPTVRPTVR", kDone},
        StepCase{"FullWhileCollectingEnds", 0, {{'C', {kFull}}}, 0, "PC", kFull},
        StepCase{"CleanupOnlyWithItsOption", CRazuExecute::kOptionCleanup, {}, 0, "PCPTVXR", kDone},
        StepCase{"FailedCleanupEnds", CRazuExecute::kOptionCleanup, {{'X', {E_FAIL}}}, 0, "PCPTVX", E_FAIL},
        StepCase{"FailedVerifySkipsCleanup", CRazuExecute::kOptionCleanup, {{'V', {E_FAIL}}}, 0, "PCPTV", E_FAIL},
        StepCase{"FailedFirstPrepareEnds", 0, {{'P', {E_FAIL}}}, 0, "P", E_FAIL},
        StepCase{"FailedCollectEnds", 0, {{'C', {E_FAIL}}}, 0, "PC", E_FAIL},
        StepCase{"FailedTargetPrepareEnds", 0, {{'P', {S_OK, E_FAIL}}}, 0, "PCP", E_FAIL},
        StepCase{"CancelEndsAtTheLoopsEnd", 0, {{'R', {S_OK}}}, 'T', "PCPTVR", S_OK},
        StepCase{"CancelStopsTheNextTarget", 0, {{'T', {kFull}}}, 'T', "PCPT", kFull},
        StepCase{"CancelAfterCollectingStillFillsOneTarget", 0, {{'R', {S_OK}}}, 'C', "PCPTVR", S_OK}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(BackupJob, EachTriggerRunsOnceAndStopShutsDown) {
  ScriptedJob job;
  job.initialize_result = E_FAIL;
  // A trigger before the start is refused and not kept for later: the log below holds just the two
  // runs triggered after it.
  EXPECT_FALSE(job.Trigger());
  StartIdle(job);
  // A failed start is kept as the result, and the first trigger runs anyway.
  EXPECT_EQ(job.GetResult(), E_FAIL);
  EXPECT_EQ(job.GetState(), CRazuExecute::kWaiting);
  for (int run = 1; run <= 2; ++run) {
    ASSERT_TRUE(job.Trigger());
    ASSERT_TRUE(job.WaitUntilIdle(kBound));
    EXPECT_EQ(job.Count('B'), run);
    EXPECT_EQ(job.Count('R'), run);
  }
  job.Stop();
  EXPECT_EQ(job.Log(), "IBPCPTVRBPCPTVRS");
  EXPECT_EQ(job.Count('I'), 1);
}

TEST(BackupJob, StepsRunInAComApartmentOnTheWorker) {
  ScriptedJob job;
  StartIdle(job);
  // S_OK would mean that the worker had no apartment before its first step, and E_FAIL that
  // Initialize never ran.
  EXPECT_EQ(job.com_on_worker, S_FALSE);
}

TEST(BackupJob, EveryStepClearsItsProgress) {
  ScriptedJob job;
  StartIdle(job);
  ASSERT_TRUE(job.Trigger());
  ASSERT_TRUE(job.WaitUntilIdle(kBound));
  EXPECT_EQ(job.GetStatusText(), "");
  EXPECT_EQ(job.GetCurrentItem(), "");
  EXPECT_EQ(job.GetPercent(), 0);
}

TEST(BackupJob, CancelIsQueuedOnceWhenRaised) {
  ScriptedJob job;
  EXPECT_EQ(job.PopMessage(), "");
  job.PushMessage("first");
  job.PushMessage(nullptr);
  // Only a change from lowered to raised queues the text: of these calls the first and the last
  // one do, hence two messages after "first". The null message leaves no entry between them.
  job.SetCancel(true);
  job.SetCancel(true);
  job.SetCancel(false);
  job.SetCancel(false);
  EXPECT_FALSE(job.IsCancelled());
  job.SetCancel(true);
  EXPECT_TRUE(job.IsCancelled());
  EXPECT_EQ(job.PopMessage(), "first");
  EXPECT_EQ(job.PopMessage(), "Canceling...");
  EXPECT_EQ(job.PopMessage(), "Canceling...");
  EXPECT_EQ(job.PopMessage(), "");
}

TEST(BackupJob, LongItemsKeepTheirEnds) {
  struct Case {
    int length;
    bool shorten;
    int head;  // characters kept from the front; the whole text when 0
    int tail;
  };
  // Up to 60 characters stay whole. Of 61, 28 and 29 are kept around the three dots, 60 in all; of
  // 62 and of 100, 28 and 28, which makes 59.
  const Case cases[] = {{60, true, 0, 0}, {61, true, 28, 29}, {62, true, 28, 28}, {100, true, 28, 28},
                        {80, false, 0, 0}};
  for (const Case& c : cases) {
    std::string item;
    // Neighbouring letters differ, so a cut that is off by one shows.
    for (int i = 0; i < c.length; ++i) item += static_cast<char>('a' + i % 26);
    ScriptedJob job;
    job.SetCurrentItem(item.c_str(), c.shorten);
    const std::string shown = job.GetCurrentItem().GetString();
    if (c.head == 0) {
      EXPECT_EQ(shown, item) << c.length;
      continue;
    }
    EXPECT_EQ(shown, item.substr(0, c.head) + "..." + item.substr(item.size() - c.tail)) << c.length;
  }
  ScriptedJob job;
  job.SetCurrentItem("x", false);
  job.SetCurrentItem(nullptr, true);
  EXPECT_EQ(job.GetCurrentItem(), "");
}

TEST(BackupJob, PercentOfATotal) {
  struct Case {
    unsigned current, total;
    USHORT percent;
  };
  // A current value above the total is held at 100, and a third is cut to 33. 3000000000 times 100
  // does not fit 32 bits, so the last case needs wider arithmetic.
  const Case cases[] = {{3, 2, 100}, {2, 2, 100}, {1, 3, 33}, {0, 5, 0}, {3000000000u, 4000000000u, 75}};
  for (const Case& c : cases) {
    CRazuPercent percent;
    percent.Init(c.total);
    EXPECT_EQ(percent.Compute(), 0);
    percent.Set(c.current);
    EXPECT_EQ(percent.Compute(), c.percent) << c.current << " of " << c.total;
  }
}

long MillisecondsSince(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// A step that waits for a medium gives up as soon as the user cancels or the
// job is stopped, not when its wait runs out.
TEST(BackupJob, CancelAndStopEndAWaitingStepAtOnce) {
  for (const bool stop : {false, true}) {
    ScriptedJob job;
    // Ten minutes, far beyond both kBound and the second allowed below, so the test passes only
    // when the wait is cut short.
    job.retry_wait = 600000;
    StartIdle(job);
    ASSERT_TRUE(job.Trigger());
    // Makes sure that the worker has reached Transfer before the cancel or stop is sent.
    ASSERT_EQ(WaitForSingleObject(job.waiting.Get(), kBound), WAIT_OBJECT_0);
    const Clock::time_point asked = Clock::now();
    if (stop) {
      job.Stop();
      // The stopped run skips V and R and goes on to S; the cancelled one below logs no S, because
      // its worker lives on.
      EXPECT_EQ(job.Log(), "IBPCPTS");
    } else {
      job.SetCancel(true);
      ASSERT_TRUE(job.WaitUntilIdle(kBound));
      EXPECT_EQ(job.Log(), "IBPCPT");
      EXPECT_EQ(job.GetResult(), kCancelled);
    }
    EXPECT_LT(MillisecondsSince(asked), 1000) << (stop ? "stop" : "cancel");
    EXPECT_FALSE(job.retry_answer);
  }
}

// With nobody cancelling, the 20 ms pass, Transfer answers S_OK and the run goes on to its normal
// end.
TEST(BackupJob, AWaitThatRunsOutAnswersTrue) {
  ScriptedJob job;
  job.retry_wait = 20;
  job.Script('R', {kDone});
  StartIdle(job);
  ASSERT_TRUE(job.Trigger());
  ASSERT_TRUE(job.WaitUntilIdle(kBound));
  EXPECT_TRUE(job.retry_answer);
  EXPECT_EQ(job.GetResult(), kDone);
}

}  // namespace
}  // namespace kelo::backup
