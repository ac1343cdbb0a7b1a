// Connection points: how a component fires events into the sinks of its
// clients.
//
// A component answers IConnectionPointContainer by listing
// ConnectionPointContainerImpl among its interfaces and owning one
// ConnectionPoint per event interface:
//
//   class CComWidget : public ComObject<IWidget, kelo::com::ConnectionPointContainerImpl> {
//     kelo::com::ConnectionPoint events_{this, DIID__IWidgetEvents};
//    public:
//     CComWidget() { AddConnectionPoint(&events_); }
//     void Ping() { events_.FireInvoke(DISPID_ON_PING, args); }
//   };
//
// Cookies are 1, 2, 3 ...: Advise takes the first free slot. Events run on
// the firing thread over a snapshot of the sinks, so a sink may unadvise
// (or a new one advise) while an event is being delivered.
#pragma once

#include <vector>

#include "platform/base/mutex.h"
#include "platform/com/com_ptr.h"
#include "platform/com/export.h"
#include "platform/oleaut/dispatch.h"

struct IConnectionPointContainer;

struct CONNECTDATA {
  IUnknown* pUnk;
  DWORD dwCookie;
};

struct IEnumConnections : IUnknown {
  KELO_IID(0xB196B287, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
  using Base = IUnknown;

  virtual HRESULT Next(ULONG cConnections, CONNECTDATA* rgcd, ULONG* pcFetched) = 0;
  virtual HRESULT Skip(ULONG cConnections) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumConnections** ppEnum) = 0;
};

struct IConnectionPoint : IUnknown {
  KELO_IID(0xB196B286, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
  using Base = IUnknown;

  virtual HRESULT GetConnectionInterface(IID* pIID) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
  virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
  virtual HRESULT Unadvise(DWORD dwCookie) = 0;
  virtual HRESULT EnumConnections(IEnumConnections** ppEnum) = 0;
};

struct IEnumConnectionPoints : IUnknown {
  KELO_IID(0xB196B285, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
  using Base = IUnknown;

  virtual HRESULT Next(ULONG cConnections, IConnectionPoint** ppCP, ULONG* pcFetched) = 0;
  virtual HRESULT Skip(ULONG cConnections) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumConnectionPoints** ppEnum) = 0;
};

struct IConnectionPointContainer : IUnknown {
  KELO_IID(0xB196B284, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
  using Base = IUnknown;

  virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) = 0;
  virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;
};

inline constexpr const IID& IID_IConnectionPointContainer = IConnectionPointContainer::kIid;
inline constexpr const IID& IID_IConnectionPoint = IConnectionPoint::kIid;

namespace kelo::com {

// One event interface of a component. It lives inside the component and
// counts its references on the component's container face, so a client
// holding the point keeps the whole component alive.
class KELO_COM_API ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IConnectionPointContainer* container, const IID& iid);
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;
  ~ConnectionPoint();

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT GetConnectionInterface(IID* pIID) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
  HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
  HRESULT Unadvise(DWORD dwCookie) override;
  HRESULT EnumConnections(IEnumConnections** ppEnum) override;

  const IID& iid() const { return iid_; }

  // The connected sinks as the event interface, in cookie order.
  std::vector<CComPtr<IUnknown>> Sinks() const;
  bool HasSinks() const;

  // Calls Invoke(dispid, IID_NULL, 0x0400, DISPATCH_METHOD, params) on each
  // sink of a dispatch event interface, with no result, exception or
  // argument-error out values. Answers S_OK, or the first sink failure
  // after every sink was called.
  HRESULT FireInvoke(DISPID dispid, DISPPARAMS* params) const;

  // Lets go of every sink, for a component that is shutting down.
  void DisconnectAll();

 private:
  IConnectionPointContainer* container_;
  IID iid_;
  mutable kelo::Mutex mutex_;
  std::vector<CComPtr<IUnknown>> slots_ KELO_GUARDED_BY(mutex_);  // cookie = index + 1
};

// The IConnectionPointContainer face of a component; list it among the
// interfaces of ComObject.
class KELO_COM_API ConnectionPointContainerImpl : public IConnectionPointContainer {
 public:
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

 protected:
  // Points are registered by the component's constructor and live as long as it.
  void AddConnectionPoint(ConnectionPoint* point) { points_.push_back(point); }
  ~ConnectionPointContainerImpl() = default;

 private:
  std::vector<ConnectionPoint*> points_;
};

}  // namespace kelo::com
