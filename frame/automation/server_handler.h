// The process-wide hub of the automation server and the base of its
// top-level objects.
//
// CPramixServerHandler keeps the live top-level objects (the servers and
// XML hosts clients hold) and fans the program's record events, alarm
// states and session ends out to all of them. The list only observes: an
// object registers itself when it is made and leaves when it goes. A fan-out
// walks a copy of the list and calls an object only while it is still
// registered, so an object that goes, or a new one that comes, while an
// event is out (a client answering it may make or drop objects) is neither
// called after it went nor missed by the lock.
//
// CComPramixServerBase ties such an object to the hub: its constructor
// registers it, its destructor unregisters it; its virtual operations are
// what the hub calls.
//
// Thread safety: the list is guarded by lock_; the objects are called on the
// thread that reports the event (the GUI thread), without the lock.
#pragma once

#include <memory>
#include <vector>

#include "corelib/storage_client/kelo_storage.h"
#include "corelib/system/managed_object.h"
#include "platform/atl/cstring.h"
#include "platform/base/mutex.h"
#include "platform/oleaut/variant.h"

namespace kelo::automation {
class IRecordHost;
}

namespace kelo::app {

class CPramixServerHandler;

class CComPramixServerBase {
 public:
  CComPramixServerBase(const CComPramixServerBase&) = delete;
  CComPramixServerBase& operator=(const CComPramixServerBase&) = delete;

  virtual void OnRecordEvent(const CKeloStorage& record, LONG type) {}
  virtual void OnAlarm(const VARIANT* state) {}
  virtual HRESULT Respond(const CString& text) { return E_NOTIMPL; }
  virtual void DisconnectClients() = 0;

 protected:
  // Without a handler the object works but hears nothing.
  explicit CComPramixServerBase(CPramixServerHandler* handler);
  virtual ~CComPramixServerBase();

  CPramixServerHandler* GetHandler() const { return handler_.Get(); }

 private:
  CManagedObjectPtr<CPramixServerHandler> handler_;
};

class CPramixServerHandler : public CManagedObject {
 public:
  // The host may be null: the objects then find and open no records.
  explicit CPramixServerHandler(std::shared_ptr<kelo::automation::IRecordHost> host);

  bool Start();
  void Stop();
  bool IsStarted() const;

  void Register(CComPramixServerBase* object);
  void Unregister(CComPramixServerBase* object);
  bool IsRegistered(const CComPramixServerBase* object) const;
  bool HasClients() const;

  void NotifyRecordEvent(const CKeloStorage& record, LONG type);
  void NotifyAlarm(bool alarm);
  bool DisconnectClients();

  const std::shared_ptr<kelo::automation::IRecordHost>& GetRecordHost() const { return host_; }

 private:
  std::vector<CComPramixServerBase*> Snapshot() const;
  template <class Call>
  void FanOut(Call&& call);

  const std::shared_ptr<kelo::automation::IRecordHost> host_;
  mutable kelo::Mutex lock_;
  std::vector<CComPramixServerBase*> clients_ KELO_GUARDED_BY(lock_);
  bool started_ KELO_GUARDED_BY(lock_) = false;
};

}  // namespace kelo::app
