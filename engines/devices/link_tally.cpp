#include "engines/devices/link_tally.h"

#include "platform/com/guard.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "store/kelo_store_device_information.h"

namespace kelo::devices_engine {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::storage::DIID__IKeloPropertyEvents;
using kelo::storage::DISPID_PROPERTY_EVENTS_ON_CHANGED;

namespace {

CComPtr<IUnknown> Identity(IUnknown* object) {
  CComPtr<IUnknown> identity;
  if (object) object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return identity;
}

ULONG StateOf(const CKeloProperty& property) { return property.IsValid() ? property.GetValueULong() : 0; }

bool IsUp(ULONG state) {
  return state == CKeloStoreDeviceInformation::STATE_CONNECTED || state == CKeloStoreDeviceInformation::STATE_RECORDING;
}

}  // namespace

CLinkTally::CLinkTally(Reporter reporter) : CEventSink(DIID__IKeloPropertyEvents), reporter_(std::move(reporter)) {}

CLinkTally::Watched CLinkTally::Follow(const CKeloStorage& information) {
  Watched watched;
  // Not made here when missing: the device's storage stays as it was, and
  // a device without a link state has no module that could connect.
  const CKeloProperty property =
      information.IsValid() ? information.GetProperty(CKeloStoreDeviceInformation::STATE, kelo::storage::sofNoCreate)
                            : CKeloProperty();
  watched.state = StateOf(property);
  if (!property.IsValid()) return watched;
  CComPtr<IConnectionPointContainer> container;
  property.GetInterface()->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  CComPtr<IConnectionPoint> point;
  if (!container || FAILED(container->FindConnectionPoint(DIID__IKeloPropertyEvents, &point)) || !point)
    return watched;
  DWORD cookie = 0;
  if (FAILED(point->Advise(static_cast<IDispatch*>(this), &cookie))) return watched;
  watched.identity = Identity(property.GetInterface());
  watched.point = point;
  watched.cookie = cookie;
  // A change between the first read and the advice would go unheard.
  watched.state = StateOf(property);
  return watched;
}

void CLinkTally::Unfollow(const Watched& watched) {
  if (watched.point) watched.point->Unadvise(watched.cookie);
}

void CLinkTally::Watch(const std::string& key, const CKeloStorage& information) {
  Watched watched = Follow(information);
  Watched replaced;
  {
    kelo::MutexLock hold(mutex_);
    replaced = std::exchange(watched_[key], std::move(watched));
  }
  Unfollow(replaced);
}

void CLinkTally::Forget(const std::string& key) {
  Watched gone;
  {
    kelo::MutexLock hold(mutex_);
    auto found = watched_.find(key);
    if (found == watched_.end()) return;
    gone = std::move(found->second);
    watched_.erase(found);
  }
  Unfollow(gone);
}

void CLinkTally::ForgetAll() {
  std::map<std::string, Watched> gone;
  {
    kelo::MutexLock hold(mutex_);
    gone.swap(watched_);
  }
  for (const auto& [key, watched] : gone) Unfollow(watched);
}

void CLinkTally::Detach() {
  {
    kelo::MutexLock hold(mutex_);
    reporter_ = nullptr;
  }
  ForgetAll();
}

CLinkTally::Count CLinkTally::CountNow() const {
  Count count{0, static_cast<ULONG>(watched_.size())};
  for (const auto& [key, watched] : watched_)
    if (IsUp(watched.state)) ++count.first;
  return count;
}

std::pair<CLinkTally::Reporter, CLinkTally::Count> CLinkTally::Due(bool force) {
  const Count count = CountNow();
  if (!reporter_ || (!force && (paused_ > 0 || told_ == count))) return {nullptr, count};
  told_ = count;
  return {reporter_, count};
}

void CLinkTally::Pause() {
  kelo::MutexLock hold(mutex_);
  ++paused_;
}

void CLinkTally::Resume() {
  std::pair<Reporter, Count> due;
  {
    kelo::MutexLock hold(mutex_);
    if (paused_ > 0) --paused_;
    due = Due(true);
  }
  if (due.first) due.first(due.second.first, due.second.second);
}

HRESULT CLinkTally::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  return kelo::com::Guard([&] {
    // The changed property is the event's first argument, which a dispatch
    // call carries last.
    if (id != DISPID_PROPERTY_EVENTS_ON_CHANGED || params == nullptr || params->cArgs < 1) return S_OK;
    const VARIANT& changed = params->rgvarg[params->cArgs - 1];
    if (changed.vt != VT_DISPATCH || changed.pdispVal == nullptr) return S_OK;
    const CComPtr<IUnknown> identity = Identity(changed.pdispVal);
    const ULONG state = StateOf(CKeloProperty(changed.pdispVal));
    std::pair<Reporter, Count> due;
    {
      kelo::MutexLock hold(mutex_);
      for (auto& [key, watched] : watched_)
        if (watched.identity && watched.identity.Get() == identity.Get()) watched.state = state;
      due = Due(false);
    }
    if (due.first) due.first(due.second.first, due.second.second);
    return S_OK;
  });
}

}  // namespace kelo::devices_engine
