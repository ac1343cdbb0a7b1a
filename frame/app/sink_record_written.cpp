/*
 * Puts a one-shot sink on a storage's change events and passes the first written or not-written
 * change to a handler as true or false. Watch makes the sink and leaves it with the connection
 * point; after that OnEvent filters the changes, and heard_ lets only the first matching one
 * through.
 */
#include "frame/app/sink_record_written.h"

#include <utility>

#include "parsers/framework/record_written.h"
#include "platform/com/connection_point.h"
#include "platform/contracts/storage_interfaces.h"

namespace kelo::app {

using kelo::parsers::kChangeRecordNotWritten;
using kelo::parsers::kChangeRecordWritten;
using kelo::storage::DIID__IKeloStorageEvents;
using kelo::storage::DISPID_STORAGE_EVENTS_ON_CHANGED;

CSinkRecordWritten::CSinkRecordWritten(Handler handler)
    : CSinkBase(DIID__IKeloStorageEvents), handler_(std::move(handler)) {}

bool CSinkRecordWritten::Watch(IUnknown* storage, Handler handler) {
  CComPtr<IConnectionPointContainer> container;
  CComPtr<IConnectionPoint> point;
  // The tests stop at the first failure, so container is used only after QueryInterface succeeded.
  // The sink is made after them, so a refused storage costs no object.
  if (storage == nullptr ||
      FAILED(storage->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))) ||
      FAILED(container->FindConnectionPoint(DIID__IKeloStorageEvents, &point)) || !point)
    return false;
  CComPtr<CSinkRecordWritten> sink = MakeComObject<CSinkRecordWritten>(std::move(handler));
  DWORD cookie = 0;
  // The point goes with this call: the storage keeps the sink, not the
  // other way round.
  return sink && SUCCEEDED(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie));
}

// Arguments in the declared order: the storage, the change type, the child.
HRESULT CSinkRecordWritten::OnEvent(DISPID id, DISPPARAMS* params) {
  const VARIANT* type = Value(params, 1);
  // lVal means something only for VT_I4, so a change type of another variant type is ignored.
  if (id != DISPID_STORAGE_EVENTS_ON_CHANGED || type == nullptr || type->vt != VT_I4) return S_OK;
  const auto change = static_cast<ULONG>(type->lVal);
  if (change != kChangeRecordWritten && change != kChangeRecordNotWritten) return S_OK;
  // The exchange tests and marks in one atomic step, so two changes arriving together cannot both
  // call the handler.
  if (!heard_.exchange(true) && handler_) handler_(change == kChangeRecordWritten);
  return S_OK;
}

}  // namespace kelo::app
