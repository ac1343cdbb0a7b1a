// The sinks by which windows follow changes of a record: CSinkProperty on
// one property, CSinkStorage on a storage, and CSinkStorageArray, a set
// of storage sinks made and dropped together. Each change is only told to
// the owner by a posted command; the receiver re-reads what it needs.
//
// Each sink is made with its owner (none: nothing is told until SetOwner).
// Thread safety: changes arrive on whichever thread changed the storage;
// lock_ guards the owner, which is not owned and must outlive the sink or
// be cleared first.
#pragma once

#include <vector>

#include "platform/base/mutex.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/command_bus.h"
#include "frame/app/sink_base.h"

namespace kelo::app {

inline constexpr UINT ID_CMD_RECORD_STORAGE_CHANGED = 32791;
inline constexpr UINT ID_CMD_SENSOR_STORAGE_CHANGED = 32864;

// The part both sinks share: an owner and the command posted to it.
class CSinkPosting : public CSinkBase {
 public:
  CSinkPosting(const IID& events, UINT command, ICommandBus* owner);

  void SetOwner(ICommandBus* owner);
  ICommandBus* GetOwner() const;
  UINT GetCommand() const { return command_; }

 protected:
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;

 private:
  const UINT command_;
  mutable kelo::Mutex lock_;
  ICommandBus* owner_ KELO_GUARDED_BY(lock_) = nullptr;
};

class CSinkProperty : public CSinkPosting {
 public:
  explicit CSinkProperty(ICommandBus* owner);
};

class CSinkStorage : public CSinkPosting {
 public:
  explicit CSinkStorage(ICommandBus* owner, UINT command = ID_CMD_RECORD_STORAGE_CHANGED);
};

class CSinkStorageArray : public kelo::corelib::CManagedObject {
 public:
  // Advises the sink to the storage and keeps it when that worked; a sink
  // that could not be advised is dropped. True when kept.
  bool Add(const CComPtr<CSinkStorage>& sink, IUnknown* storage);
  std::size_t GetCount() const { return sinks_.size(); }

 protected:
  ~CSinkStorageArray() override;

 private:
  std::vector<CComPtr<CSinkStorage>> sinks_;
};

}  // namespace kelo::app
