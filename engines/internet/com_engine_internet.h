// CComEngineInternet: the internet engine. One lock serialises its three
// methods; an exchange holds it until it is over. Progress goes to the sinks
// of _IEngineInternetEvents on the calling thread.
#pragma once

#include <atomic>
#include <memory>
#include <span>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/corelib/notices/notice.h"
#include "engines/internet/engine_internet_interfaces.h"
#include "engines/internet/internet_agent.h"
#include "engines/internet/web_progress.h"

namespace kelo::internet {

class CComEngineInternet
    : public ComObject<kelo::com::DispatchImpl<CComEngineInternet, kelo::engines::IEngineInternet>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  CComEngineInternet();

  static std::span<const kelo::com::DispatchMember<CComEngineInternet>> DispatchMembers();

  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  HRESULT Maintenance() override;
  HRESULT CheckUp(VARIANT* Result) override;

  HRESULT SetRegistry(VARIANT Registry) override;
  HRESULT Upload(LONG Type, LONG Mode, VARIANT Parameters, VARIANT Upload, VARIANT* Download,
                 VARIANT* Result) override;
  HRESULT Download(LONG Type, LONG Mode, VARIANT Parameters, VARIANT* Download, VARIANT* Result) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  // OnProgress to every sink; false when a sink answered false.
  bool FireProgress(LONG type, ULONG value);

  kelo::RecursiveMutex lock_;
  std::atomic<ULONG> locale_{kelo::engines::kDefaultEngineLocale};
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notice_;
  kelo::com::ConnectionPoint progress_events_{this, kelo::engines::DIID__IEngineInternetEvents};
  kelo::com::ConnectionPoint engine_events_{this, kelo::engines::DIID__IEngineEvents};
  kelo::internet::CWebProgress progress_;
  std::unique_ptr<kelo::internet::CInternetAgent> agent_;
};

}  // namespace kelo::internet
