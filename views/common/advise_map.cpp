/*
 * Connects view code to COM change events and brings each event to one handler on the GUI thread.
 * Advise() finds the object's connection point and hangs a new CSink on it; the source calls the
 * sink's Invoke(), which unpacks the arguments and passes them to Deliver(), directly or through a
 * posted call. The map owns the handler and the sinks hold it weakly, so a sink that its source
 * still references cannot keep the handler alive. Connections are taken out of the list before
 * they are closed, because closing may call back into the map.
 */
#include "views/common/advise_map.h"

#include <algorithm>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/com/com_object.h"
#include "platform/ui/gui_thread.h"

namespace kelo::views {

using kelo::storage::DIID__IKeloPropertyEvents;
using kelo::storage::DIID__IKeloStorageEvents;
using kelo::storage::DIID__IKeloStreamEvents;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

// COM promises equal pointers for one object only when IID_IUnknown is asked for; two other
// interfaces of the same object may differ in address. Everything stored or compared in the map
// therefore passes through here. Null gives an empty pointer.
CComPtr<IUnknown> Identity(IUnknown* object) {
  CComPtr<IUnknown> identity;
  if (object) object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return identity;
}

const IID& EventsOf(CAdviseMap::Kind kind) {
  switch (kind) {
    case CAdviseMap::Kind::kStorage:
      return DIID__IKeloStorageEvents;
    case CAdviseMap::Kind::kStream:
      return DIID__IKeloStreamEvents;
    case CAdviseMap::Kind::kProperty:
      break;
  }
  return DIID__IKeloPropertyEvents;
}

// Reads the change type from whichever integer form the source used: VT_I4 or VT_I2 holding 3 both
// give 3. Any other type, by-reference values included, gives 0.
LONG TypeOf(const VARIANT& type) {
  switch (type.vt) {
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return type.lVal;
    case VT_I2:
    case VT_UI2:
      return type.iVal;
    default:
      return 0;
  }
}

// Sources may pass an object as VT_DISPATCH or VT_UNKNOWN; the second has to be asked for
// IDispatch. A null or any other value gives an empty pointer.
CComPtr<IDispatch> DispatchOf(const VARIANT& value) {
  CComPtr<IDispatch> object;
  if (value.vt == VT_DISPATCH && value.pdispVal) object = value.pdispVal;
  if (value.vt == VT_UNKNOWN && value.punkVal) {
    value.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
  }
  return object;
}

}  // namespace

// One sink per connection. It forgets the handler when its connection is
// closed, so a notification posted before then is dropped on arrival.
class CAdviseMap::CSink final : public ComObject<IDispatch> {
 public:
  CSink(const IID& events, Kind kind, std::weak_ptr<Handler> handler)
      : events_(events), kind_(kind), handler_(std::move(handler)) {}

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // Other events and calls with too few arguments are ignored with S_OK, so the source does not
    // see a failure.
    if (id != 1 || !params || params->cArgs < 2) return S_OK;
    // Arguments arrive last first.
    const UINT count = params->cArgs;
    // With three arguments the changed object is rgvarg[2], the type rgvarg[1] and the child
    // rgvarg[0]. Counting from the end keeps this right when a source sends more.
    CComPtr<IDispatch> changed = DispatchOf(params->rgvarg[count - 1]);
    const LONG type = TypeOf(params->rgvarg[count - 2]);
    CComPtr<IDispatch> child;
    if (kind_ == Kind::kStorage && count >= 3) child = DispatchOf(params->rgvarg[count - 3]);
    if (kelo::ui::GuiThread::IsGuiThread()) {
      Deliver(type, changed.Get(), child.Get());
      return S_OK;
    }
    // The posted call outlives this one: `self` keeps the sink alive, and the captured pointers
    // keep the objects alive after the caller has released its arguments.
    CComPtr<CSink> self(this);
    const bool posted =
        kelo::ui::GuiThread::Post([self, type, changed, child] { self->Deliver(type, changed.Get(), child.Get()); });
    if (!posted) Deliver(type, changed.Get(), child.Get());
    return S_OK;
  }

  void Forget() { handler_.reset(); }

 protected:
  // A source may ask the sink for the event interface itself and not for IDispatch. A
  // dispinterface adds no functions of its own, so the same pointer serves both.
  void* QueryInterfaceExtra(REFIID riid) override { return riid == events_ ? static_cast<IDispatch*>(this) : nullptr; }

 private:
  void Deliver(LONG type, IDispatch* changed, IDispatch* child) {
    // The locked pointer keeps the function alive during the call, even when the handler closes
    // this very connection.
    if (std::shared_ptr<Handler> handler = handler_.lock()) (*handler)(kind_, type, changed, child);
  }

  const IID events_;
  const Kind kind_;
  std::weak_ptr<Handler> handler_;
};

CAdviseMap::CAdviseMap(Handler handler) : handler_(std::make_shared<Handler>(std::move(handler))) {}

CAdviseMap::~CAdviseMap() { UnadviseAll(); }

bool CAdviseMap::IsAdvised(IUnknown* object) const {
  const CComPtr<IUnknown> identity = Identity(object);
  return identity && std::any_of(connections_.begin(), connections_.end(),
                                 [&](const Connection& c) { return c.object.Get() == identity.Get(); });
}

bool CAdviseMap::Advise(IUnknown* object, Kind kind) {
  const CComPtr<IUnknown> identity = Identity(object);
  if (!identity) return false;
  // Only the object counts here, not the kind: a second call with another kind also answers true
  // and keeps the first connection.
  if (IsAdvised(identity.Get())) return true;
  CComPtr<IConnectionPointContainer> container;
  object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  CComPtr<IConnectionPoint> point;
  if (!container || FAILED(container->FindConnectionPoint(EventsOf(kind), &point)) || !point) return false;
  CComPtr<CSink> sink = MakeComObject<CSink>(EventsOf(kind), kind, handler_);
  DWORD cookie = 0;
  if (FAILED(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie))) return false;
  // Recorded only once the source has accepted the sink, so each entry has a cookie that Close()
  // can hand back.
  connections_.push_back({identity, kind, point, sink, cookie});
  return true;
}

void CAdviseMap::Close(Connection& connection) {
  // Forgetting comes first, so an event that arrives during Unadvise() or is still waiting in the
  // queue finds no handler.
  connection.sink->Forget();
  connection.point->Unadvise(connection.cookie);
}

void CAdviseMap::UnadviseAll() {
  // The list is emptied first: a sink's release may reach back here.
  std::vector<Connection> connections;
  connections.swap(connections_);
  for (Connection& connection : connections) Close(connection);
}

bool CAdviseMap::Unadvise(IUnknown* object) {
  const CComPtr<IUnknown> identity = Identity(object);
  // A null object has no identity and matches nothing, so the answer is false.
  auto found = std::find_if(connections_.begin(), connections_.end(),
                            [&](const Connection& c) { return identity && c.object.Get() == identity.Get(); });
  if (found == connections_.end()) return false;
  // Out of the list first: a sink's release may reach back here.
  Connection closing = std::move(*found);
  connections_.erase(found);
  Close(closing);
  return true;
}

bool CAdviseMap::UnadviseChildProperties(IUnknown* storage) {
  const CComPtr<IUnknown> owner = Identity(storage);
  if (!owner) return true;
  std::vector<Connection> closing;
  for (auto it = connections_.begin(); it != connections_.end();) {
    bool below = false;
    if (it->kind == Kind::kProperty) {
      // From property to section to the section's parent. If storage A holds section B with
      // property P, passing A closes P; a property lying directly in A stays connected.
      const CKeloStorage grandparent = CKeloProperty(it->object.Get()).GetParent().GetParent();
      below = grandparent.IsValid() && Identity(grandparent.GetUnknown()).Get() == owner.Get();
    }
    if (below) {
      closing.push_back(std::move(*it));
      it = connections_.erase(it);
    } else {
      ++it;
    }
  }
  // Closing waits until the loop is over, since a call back into the map could change connections_
  // and invalidate the iterator.
  for (Connection& connection : closing) Close(connection);
  return true;
}

}  // namespace kelo::views
