// Fake configurator tasks whose steps answer what a test lined up, their
// set, and the facts of a user file the test sets by hand.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurators.h"
#include "frame/dialogs/assistant/fitter_passes.h"

namespace kelo::dialogs::assistant::fakes {

using configurators::CConfigurator;
using configurators::kResultDone;
using configurators::kResultNotYet;

using StepLog = std::vector<LONG>;

// A task whose steps answer the lined-up results (`otherwise` once the line
// is used up). A step that answers done reaches the target state and, as
// the real task does, answers "not yet" when that holds it before finishing.
class FakeTask : public CConfigurator {
 public:
  FakeTask(LONG key, StepLog& log) : key_(key), log_(log) {}
  // The kind of the program's task under the key.
  LONG GetKind() const override {
    static const std::map<LONG, LONG> kinds = {
        {configurators::kKeyPullConfig, configurators::kKindPullConfig},
        {configurators::kKeyManuallyUsers, configurators::kKindManuallyUsers},
        {configurators::kKeyPullClearing, configurators::kKindPullClearing},
        {configurators::kKeyPushClearing, configurators::kKindPushClearing},
        {configurators::kKeyPullMsi, configurators::kKindPullMsi},
        {configurators::kKeyManuallyCheckUp, configurators::kKindManuallyCheckUp},
        {configurators::kKeyManuallyMaintenance, configurators::kKindManuallyMaintenance},
        {configurators::kKeyManuallySettings, configurators::kKindManuallySettings},
        {configurators::kKeyManuallyMsiInstall, configurators::kKindManuallyMsiInstall},
    };
    const auto found = kinds.find(key_);
    return found != kinds.end() ? found->second : 0;
  }
  LONG GetKey() const { return key_; }
  LONG Step(LONG) override {
    log_.push_back(key_);
    if (on_step) on_step();
    LONG answer = otherwise;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (answer != kResultDone) return answer;
    SetState(GetTargetState());
    return GetTargetState() < configurators::kStateFinishing ? kResultNotYet : kResultDone;
  }
  void Cancel() override { ++cancels; }
  bool HasPending(LONG) override { return pending; }

  std::deque<LONG> answers;
  LONG otherwise = kResultDone;
  bool pending = true;
  int cancels = 0;
  std::function<void()> on_step;

 private:
  const LONG key_;
  StepLog& log_;
};

class FakeTasks : public IFitterTasks {
 public:
  kelo::corelib::CManagedObjectPtr<CConfigurator> Get(LONG key, bool create) override {
    auto found = tasks_.find(key);
    if (found != tasks_.end()) return found->second;
    if (!create) return nullptr;
    kelo::corelib::CManagedObjectPtr<FakeTask> task = Make(key);
    return task;
  }
  std::vector<kelo::corelib::CManagedObjectPtr<CConfigurator>> All() override {
    std::vector<kelo::corelib::CManagedObjectPtr<CConfigurator>> all;
    for (const auto& [key, task] : tasks_) all.push_back(task);
    return all;
  }
  // The task under the key, made now when the test prepares it.
  FakeTask& Task(LONG key) {
    auto found = tasks_.find(key);
    return found != tasks_.end() ? *found->second : *Make(key);
  }
  bool Has(LONG key) const { return tasks_.count(key) != 0; }

  StepLog steps;
  // Lined up for a task before the passes make it.
  std::map<LONG, std::deque<LONG>> answers;
  std::map<LONG, LONG> otherwise;
  std::map<LONG, std::function<void()>> on_step;

 private:
  kelo::corelib::CManagedObjectPtr<FakeTask> Make(LONG key) {
    kelo::corelib::CManagedObjectPtr<FakeTask> task = kelo::corelib::MakeManaged<FakeTask>(key, steps);
    if (answers.count(key)) task->answers = answers[key];
    if (otherwise.count(key)) task->otherwise = otherwise[key];
    if (on_step.count(key)) task->on_step = on_step[key];
    tasks_[key] = task;
    return task;
  }

  std::map<LONG, kelo::corelib::CManagedObjectPtr<FakeTask>> tasks_;
};

class FakeFacts : public IFitterFacts {
 public:
  bool CompanyHasCertificate() override { return certificate; }
  bool HasUser() override { return user; }
  bool IsSourceEnabled() override { return source; }
  bool IsTargetEnabled() override { return target; }
  bool IsInstallationNameKnown() override { return name; }
  bool HasInstallerPackage() override { return package; }
  bool HasProgramToRunAtExit() override { return run_at_exit; }
  bool HasClearingTransfer() override { return transfer; }
  bool IsClearingPushDue() override { return push_due; }
  HRESULT StoreEmptyClearingTransfer() override {
    ++empty_transfers_stored;
    return S_OK;
  }

  bool certificate = false, user = false, source = false, target = false, name = false, package = false,
       run_at_exit = false, transfer = false, push_due = false;
  int empty_transfers_stored = 0;
};

}  // namespace kelo::dialogs::assistant::fakes
