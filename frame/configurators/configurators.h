// CConfigurators: the configurator tasks of a driving dialog, one per key
// bit, made on request. Each held task keeps one reference; the list goes
// with its tasks. Keys this program has no task for make none (the
// configuration and release transfer tasks' keys among them, for now).
//
// GUI thread only. The engines, the window side and the rights are handed
// to the tasks and must outlive the list and its tasks; the feed tasks tell
// the online service what `program` says.
#pragma once

#include <utility>

#include <map>
#include <optional>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/collection_rights_needed.h"
#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/app/window_side.h"
#include "frame/configurators/configurator.h"
#include "frame/configurators/configurator_feed_context.h"

namespace kelo::configurators {

// The key bits of the list.
inline constexpr LONG kKeyPullConfig = 2;
inline constexpr LONG kKeyManuallyUsers = 4;
inline constexpr LONG kKeyPullClearing = 16;
inline constexpr LONG kKeyPushClearing = 32;
inline constexpr LONG kKeyPullMsi = 512;
inline constexpr LONG kKeyManuallyCheckUp = 4096;
inline constexpr LONG kKeyManuallyMaintenance = 8192;
inline constexpr LONG kKeyManuallySettings = 65536;
inline constexpr LONG kKeyManuallyMsiInstall = 1048576;

class CConfigurators : public kelo::corelib::CManagedObject {
 public:
  CConfigurators(const kelo::app::CEngineServices& engines, const kelo::app::CWindowSide& window,
                 kelo::app::IUserRights& rights, FeedProgram program)
      : engines_(engines), window_(window), rights_(rights), program_(std::move(program)) {}

  // The task held under the key; with `create`, one is made and held when
  // there is none. None, and nothing held, for a key without a task.
  kelo::corelib::CManagedObjectPtr<CConfigurator> Get(LONG key, bool create);
  // The task of the lowest key, leaving the cursor behind it; GetNext
  // answers the task at the cursor and moves on, none at the end.
  kelo::corelib::CManagedObjectPtr<CConfigurator> GetFirst();
  kelo::corelib::CManagedObjectPtr<CConfigurator> GetNext();
  void Cancel();
  // Every held task done; true for an empty list.
  bool IsDone() const;
  std::size_t GetCount() const { return tasks_.size(); }

 private:
  kelo::corelib::CManagedObjectPtr<CConfigurator> Make(LONG key) const;

  const kelo::app::CEngineServices& engines_;
  const kelo::app::CWindowSide& window_;
  kelo::app::IUserRights& rights_;
  const FeedProgram program_;
  std::map<LONG, kelo::corelib::CManagedObjectPtr<CConfigurator>> tasks_;
  // The key of the task GetFirst or GetNext answered last; the cursor
  // stands behind it, so tasks added meanwhile are met in key order.
  std::optional<LONG> last_key_;
};

// The rights every kind of configurator task needs, so the owner can ask
// beforehand whether the user may run them.
void CollectConfiguratorRights(kelo::app::CCollectionRightsNeeded& rights);

}  // namespace kelo::configurators
