// CComEngines: the engine host. It finds the engines of the engine
// category, boots them, keeps those that booted and hands them out by class
// id or ProgID until ShutDown.
#pragma once

#include <span>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/contracts/engine_interfaces.h"
#include "engines/host/map_engines.h"
#include "platform/stg/storage.h"

namespace kelo::engines {

class CComEngines : public ComObject<kelo::com::DispatchImpl<CComEngines, IEngines>, ISupportErrorInfo,
                                     kelo::com::ConnectionPointContainerImpl> {
 public:
  CComEngines() = default;
  ~CComEngines() override;

  static std::span<const kelo::com::DispatchMember<CComEngines>> DispatchMembers();

  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  HRESULT Maintenance() override;
  HRESULT GetEngine(BSTR ClassIdOrAppName, IDispatch** Engine) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  void BootEngine(REFCLSID clsid);
  void ShutDownAll();

  kelo::RecursiveMutex lock_;
  CComPtr<IStream> notice_;
  CMapEngines engines_;
  std::atomic<ULONG> locale_{kelo::engines::kDefaultEngineLocale};
};

}  // namespace kelo::engines
