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
// The hub also carries the XML hosts' orders: Request queues an order for
// the order thread, which queues its answer for the GUI thread and wakes
// it; DeliverResponses, on the GUI thread, hands each answer to the host
// that asked, or drops it when that host is gone. Every registered object
// has an id of its own that is never reused, so an answer never reaches a
// later object that happens to take a gone one's place.
//
// Thread safety: the list, the ids and the queues' owners are guarded by
// lock_; the objects are called on the thread that reports the event (the
// GUI thread), without the lock. The order thread touches only the queues,
// each with its own lock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/automation/xml_host/engine_order_context.h"
#include "frame/automation/xml_host/order_queue.h"
#include "frame/automation/xml_host/order_thread.h"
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

  virtual void OnRecordEvent(const kelo::corelib::CKeloStorage& record, LONG type) {}
  virtual void OnAlarm(const VARIANT* state) {}
  virtual HRESULT Respond(const CString& text) { return E_NOTIMPL; }
  virtual void DisconnectClients() = 0;

 protected:
  // Without a handler the object works but hears nothing.
  explicit CComPramixServerBase(CPramixServerHandler* handler);
  virtual ~CComPramixServerBase();

  CPramixServerHandler* GetHandler() const { return handler_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<CPramixServerHandler> handler_;
};

class CPramixServerHandler : public kelo::corelib::CManagedObject {
 public:
  // The host may be null: the objects then find and open no records. The
  // orders are carried out over the context's engines.
  CPramixServerHandler(std::shared_ptr<kelo::automation::IRecordHost> host,
                       kelo::automation::EngineOrderContext context);
  ~CPramixServerHandler() override;

  // Makes the order thread over the order queue, handing each answer to
  // `deliver` on that thread.
  using OrderThreadMaker = std::function<kelo::corelib::CManagedObjectPtr<kelo::automation::OrderThread>(
      kelo::corelib::CManagedObjectPtr<kelo::automation::OrderQueue> orders, kelo::automation::OrderThread::Deliver deliver)>;
  // Both before Start. Without a maker the orders are carried out over the
  // context's engines; `wake` is called on the order thread after each
  // answer is queued, and must only post.
  void SetOrderThreadMaker(OrderThreadMaker maker);
  void SetResponseWake(std::function<void()> wake);

  // Makes the queues and starts the order thread; without a thread the
  // orders are queued and never answered.
  bool Start();
  // Stops the order thread and drops the queues: later orders are refused.
  void Stop();
  bool IsStarted() const;

  // Queues the text of XmlIn (a BSTR, else E_FAIL) as an order whose answer
  // goes to `host`; E_FAIL when the hub takes no orders.
  HRESULT Request(const CComPramixServerBase* host, const VARIANT& xml_in);
  // GUI thread: hands every queued answer to its host, letting waiting
  // window messages run between two.
  void DeliverResponses();

  void Register(CComPramixServerBase* object);
  void Unregister(CComPramixServerBase* object);
  bool IsRegistered(const CComPramixServerBase* object) const;
  bool HasClients() const;

  void NotifyRecordEvent(const kelo::corelib::CKeloStorage& record, LONG type);
  // From another thread (the order thread): the GUI thread tells the
  // event, and the caller waits for it up to a bound; false when it was
  // not told in time.
  bool NotifyRecordEventFromWorker(const kelo::corelib::CKeloStorage& record, LONG type);
  void NotifyAlarm(bool alarm);
  bool DisconnectClients();

  const std::shared_ptr<kelo::automation::IRecordHost>& GetRecordHost() const { return host_; }

 private:
  struct Client {
    CComPramixServerBase* object;
    kelo::automation::HostId id;
  };
  std::vector<CComPramixServerBase*> Snapshot() const;
  template <class Call>
  void FanOut(Call&& call);
  // The registered object with the id, or null.
  CComPramixServerBase* Find(kelo::automation::HostId id) const;
  kelo::corelib::CManagedObjectPtr<kelo::automation::OrderThread> MakeOrderThread(
      kelo::corelib::CManagedObjectPtr<kelo::automation::OrderQueue> orders, kelo::automation::OrderThread::Deliver deliver);

  const std::shared_ptr<kelo::automation::IRecordHost> host_;
  const kelo::automation::EngineOrderContext context_;
  mutable kelo::Mutex lock_;
  std::vector<Client> clients_ KELO_GUARDED_BY(lock_);
  kelo::automation::HostId next_id_ KELO_GUARDED_BY(lock_) = 1;
  bool started_ KELO_GUARDED_BY(lock_) = false;
  OrderThreadMaker make_order_thread_;
  std::function<void()> wake_;
  kelo::corelib::CManagedObjectPtr<kelo::automation::OrderQueue> orders_ KELO_GUARDED_BY(lock_);
  kelo::corelib::CManagedObjectPtr<kelo::automation::OrderQueue> responses_ KELO_GUARDED_BY(lock_);
  kelo::corelib::CManagedObjectPtr<kelo::automation::OrderThread> order_thread_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::app
