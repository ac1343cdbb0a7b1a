#include "platform/com/connection_point.h"

#include "platform/com/enumerator.h"

namespace kelo::com {
namespace {

struct ConnectionItem {
  static void Copy(const CONNECTDATA& from, CONNECTDATA* to) {
    *to = from;
    if (to->pUnk) to->pUnk->AddRef();
  }
  static void Release(CONNECTDATA& item) {
    if (item.pUnk) item.pUnk->Release();
  }
};

struct PointItem {
  static void Copy(IConnectionPoint* const& from, IConnectionPoint** to) {
    *to = from;
    from->AddRef();
  }
  static void Release(IConnectionPoint*& item) { item->Release(); }
};

using ConnectionEnum = EnumOver<IEnumConnections, CONNECTDATA, ConnectionItem>;
using PointEnum = EnumOver<IEnumConnectionPoints, IConnectionPoint*, PointItem>;

}  // namespace

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* container, const IID& iid)
    : container_(container), iid_(iid) {}

ConnectionPoint::~ConnectionPoint() = default;

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IUnknown::kIid || riid == IConnectionPoint::kIid) {
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG ConnectionPoint::AddRef() { return container_->AddRef(); }
ULONG ConnectionPoint::Release() { return container_->Release(); }

HRESULT ConnectionPoint::GetConnectionInterface(IID* pIID) {
  if (!pIID) return E_POINTER;
  *pIID = iid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
  if (!ppCPC) return E_POINTER;
  *ppCPC = container_;
  container_->AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
  if (!pdwCookie) return E_POINTER;
  *pdwCookie = 0;
  if (!pUnkSink) return E_POINTER;
  return Guard([&] {
    CComPtr<IUnknown> sink;
    if (FAILED(pUnkSink->QueryInterface(iid_, reinterpret_cast<void**>(&sink))) || !sink)
      return CONNECT_E_CANNOTCONNECT;
    kelo::MutexLock lock(mutex_);
    std::size_t slot = 0;
    while (slot < slots_.size() && slots_[slot]) ++slot;
    if (slot == slots_.size()) slots_.emplace_back();
    slots_[slot] = std::move(sink);
    *pdwCookie = static_cast<DWORD>(slot + 1);
    return S_OK;
  });
}

HRESULT ConnectionPoint::Unadvise(DWORD dwCookie) {
  CComPtr<IUnknown> gone;  // released outside the lock: the sink may call back
  {
    kelo::MutexLock lock(mutex_);
    if (dwCookie == 0 || dwCookie > slots_.size() || !slots_[dwCookie - 1])
      return CONNECT_E_NOCONNECTION;
    gone = std::move(slots_[dwCookie - 1]);
    while (!slots_.empty() && !slots_.back()) slots_.pop_back();
  }
  return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** ppEnum) {
  if (!ppEnum) return E_POINTER;
  *ppEnum = nullptr;
  return Guard([&] {
    std::vector<CONNECTDATA> items;
    {
      kelo::MutexLock lock(mutex_);
      for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        items.push_back({slots_[i].Get(), static_cast<DWORD>(i + 1)});
        slots_[i]->AddRef();
      }
    }
    auto e = ConnectionEnum::Create(std::move(items));
    if (!e) return E_OUTOFMEMORY;
    *ppEnum = e.Detach();
    return S_OK;
  });
}

std::vector<CComPtr<IUnknown>> ConnectionPoint::Sinks() const {
  kelo::MutexLock lock(mutex_);
  std::vector<CComPtr<IUnknown>> sinks;
  for (const auto& s : slots_)
    if (s) sinks.push_back(s);
  return sinks;
}

bool ConnectionPoint::HasSinks() const {
  kelo::MutexLock lock(mutex_);
  return !slots_.empty();
}

HRESULT ConnectionPoint::FireInvoke(DISPID dispid, DISPPARAMS* params) const {
  return Guard([&] {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    HRESULT first_failure = S_OK;
    // The stored pointer answers the dispatch event interface, whose table is IDispatch's.
    for (const auto& sink : Sinks()) {
      auto* dispatch = reinterpret_cast<IDispatch*>(sink.Get());
      HRESULT hr = dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                    params ? params : &none, nullptr, nullptr, nullptr);
      if (FAILED(hr) && SUCCEEDED(first_failure)) first_failure = hr;
    }
    return first_failure;
  });
}

void ConnectionPoint::DisconnectAll() {
  std::vector<CComPtr<IUnknown>> gone;
  kelo::MutexLock lock(mutex_);
  gone.swap(slots_);
}

HRESULT ConnectionPointContainerImpl::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (!ppEnum) return E_POINTER;
  *ppEnum = nullptr;
  return Guard([&] {
    std::vector<IConnectionPoint*> items;
    for (ConnectionPoint* p : points_) {
      items.push_back(p);
      p->AddRef();
    }
    auto e = PointEnum::Create(std::move(items));
    if (!e) return E_OUTOFMEMORY;
    *ppEnum = e.Detach();
    return S_OK;
  });
}

HRESULT ConnectionPointContainerImpl::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (!ppCP) return E_POINTER;
  *ppCP = nullptr;
  for (ConnectionPoint* p : points_) {
    if (p->iid() == riid) {
      p->AddRef();
      *ppCP = p;
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

}  // namespace kelo::com
