/*
 * Subscribes one handler to the change events of several COM objects through their connection
 * points. Advise finds the point for the node's kind, hands it a new sink and keeps the cookie;
 * the sink unpacks each event and calls the handler. Sinks hold a plain pointer to the handler
 * inside CChangeAdvice, so their connections must end before that object does, which is why its
 * destructor calls UnadviseAll.
 */
#include "views/chart/control/change_advice.h"

#include "contracts/storage_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"

namespace kelo::chart {
namespace {

// One sink per connection: OnChanged(…, Type[, Child]) reaches the handler.
class CChangeSink final : public ComObject<IDispatch> {
 public:
  CChangeSink(const IID& events, CChangeAdvice::Node node, const CChangeAdvice::Handler* handler)
      : events_(events), node_(node), handler_(handler) {}

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // Other events and short argument lists are ignored with S_OK, so the source sees no failure.
    if (id != 1 || !params) return S_OK;
    // Arguments arrive last first: the type is the second of the event's.
    const UINT count = params->cArgs;
    if (count < 2) return S_OK;
    // With three arguments the type is at index 1 and the changed node at index 2; the optional
    // child at index 0 is not read.
    const VARIANT& type = params->rgvarg[count - 2];
    LONG value = 0;
    if (type.vt == VT_I4 || type.vt == VT_UI4) value = type.lVal;
    if (type.vt == VT_I2 || type.vt == VT_UI2) value = type.iVal;
    const VARIANT& changed = params->rgvarg[count - 1];
    (*handler_)(node_, value, changed.vt == VT_DISPATCH ? changed.pdispVal : nullptr);
    return S_OK;
  }

 protected:
  // A connection point may ask the sink for the event interface itself, which is answered with its
  // IDispatch.
  void* QueryInterfaceExtra(REFIID riid) override { return riid == events_ ? static_cast<IDispatch*>(this) : nullptr; }

 private:
  const IID events_;
  const CChangeAdvice::Node node_;
  const CChangeAdvice::Handler* handler_;
};

}  // namespace

bool CChangeAdvice::Advise(IUnknown* object, Node node) {
  if (!object) return false;
  CComPtr<IUnknown> identity;
  // COM guarantees the same IUnknown pointer for one object whichever interface it is reached
  // through, so duplicates are found by comparing these.
  object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  for (const Connection& connection : connections_) {
    if (connection.object.Get() == identity.Get()) return false;
  }
  CComPtr<IConnectionPointContainer> container;
  object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  const IID& events = node == Node::kStorage  ? DIID__IKeloStorageEvents
                      : node == Node::kStream ? DIID__IKeloStreamEvents
                                              : DIID__IKeloPropertyEvents;
  CComPtr<IConnectionPoint> point;
  if (!container || FAILED(container->FindConnectionPoint(events, &point))) return false;
  CComPtr<CChangeSink> sink = MakeComObject<CChangeSink>(events, node, &handler_);
  DWORD cookie = 0;
  if (FAILED(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie))) return false;
  // Recorded only after success, so a failed attempt can be repeated.
  connections_.push_back({identity, point, cookie});
  return true;
}

void CChangeAdvice::UnadviseAll() {
  // The list is emptied first: a sink's release may reach back here.
  std::vector<Connection> connections;
  connections.swap(connections_);
  for (Connection& connection : connections) connection.point->Unadvise(connection.cookie);
}

}  // namespace kelo::chart
