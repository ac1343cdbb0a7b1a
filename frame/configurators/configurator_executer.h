// CConfiguratorExecuter: the base of the objects that apply one kind of
// received data, or produce the data a task sends, for the finishing or
// preparing stage of their task. It reports progress through the task's
// notifier, of which it holds one reference (or none). Execute answers the
// result codes of configurator_codes.h.
//
// One thread at a time, like every configurator object.
#pragma once

#include <utility>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_notifier.h"

namespace kelo::configurators {

class CConfiguratorExecuter : public kelo::corelib::CManagedObject {
 public:
  explicit CConfiguratorExecuter(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier = nullptr)
      : notifier_(std::move(notifier)) {}

  // The low byte of the argument is the no-wait flag.
  virtual LONG Execute(LONG argument) { return kResultDone; }
  virtual bool IsBusy() { return false; }
  virtual void Cancel() {}

  bool HasObject() const { return static_cast<bool>(notifier_); }
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> GetObject() const { return notifier_; }
  void SetObject(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier) { notifier_ = std::move(notifier); }

 private:
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier_;
};

}  // namespace kelo::configurators
