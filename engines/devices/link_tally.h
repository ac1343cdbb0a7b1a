// CLinkTally: how many of the devices the engine was asked to connect have
// their link up, that is connected or recording as the device's parser
// writes its link state. A module answers Connect once its transport has
// started, long before the device speaks, and a device may come up
// minutes later or drop out at any time; only the link state tells, so the
// tally follows each watched device's link-state property and tells its
// reporter the new count whenever the count changes.
//
// Ownership: the engine holds the tally; each watched property's
// connection point holds it as its sink until the device is forgotten.
//
// Thread safety: link states change on the devices' reader threads. mutex_
// guards the watched devices, their last known states, the count last
// told, the pauses and the reporter; nothing of a storage is read or
// advised under it. The reporter is called without the mutex, since the
// log it writes to may wait on a thread that changes a link.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/mutex.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/devices/event_sink.h"

namespace kelo::devices_engine {

class CLinkTally : public CEventSink {
 public:
  // The devices with their link up, and the devices watched.
  using Reporter = std::function<void(ULONG connected, ULONG watched)>;

  explicit CLinkTally(Reporter reporter);

  // Follows the link state in the device's information section under the
  // device's key, in place of what was followed under that key. A device
  // whose state cannot be followed still counts, as not connected.
  void Watch(const std::string& key, const kelo::corelib::CKeloStorage& information);
  // Stops following the device; the next count leaves it out.
  void Forget(const std::string& key);
  void ForgetAll();
  // While a list is being connected each of its devices' links moves:
  // Pause keeps the count untold until the matching Resume, which tells
  // the count as it stands, changed or not.
  void Pause();
  void Resume();
  // Forgets every device and never tells again: the reporter's owner goes.
  void Detach();

  // A watched property changed: its new state is read here, on the
  // changing thread, and the count told when it moved.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

 private:
  struct Watched {
    CComPtr<IUnknown> identity;  // of the link-state property
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    ULONG state = 0;
  };
  using Count = std::pair<ULONG, ULONG>;

  // Connects this tally to the property's change events; an empty entry
  // (no identity) when the property fires none.
  Watched Follow(const kelo::corelib::CKeloStorage& information);
  static void Unfollow(const Watched& watched);
  Count CountNow() const KELO_REQUIRES(mutex_);
  // The reporter and the count to tell when the count differs from the
  // one told last (or always with force); no reporter otherwise.
  std::pair<Reporter, Count> Due(bool force) KELO_REQUIRES(mutex_);

  mutable kelo::Mutex mutex_;
  std::map<std::string, Watched> watched_ KELO_GUARDED_BY(mutex_);
  std::optional<Count> told_ KELO_GUARDED_BY(mutex_);
  int paused_ KELO_GUARDED_BY(mutex_) = 0;
  Reporter reporter_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::devices_engine
