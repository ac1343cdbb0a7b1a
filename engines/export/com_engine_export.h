// CComEngineExport: the export engine. It creates export modules by ProgID
// for its callers and keeps nothing of them; besides the engine contract it
// holds only the notification stream and the locale. No operation locks:
// the calls share no state but these two.
#pragma once

#include <atomic>
#include <span>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "engines/export/engine_export_interfaces.h"
#include "platform/stg/storage.h"

namespace kelo::engines {

class CComEngineExport
    : public ComObject<kelo::com::DispatchImpl<CComEngineExport, IEngineExport>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComEngineExport>> DispatchMembers();

  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  HRESULT Maintenance() override;
  HRESULT CheckUp(VARIANT* Result) override;

  HRESULT GetModule(BSTR ProgId, IDispatch** ExportModule) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  kelo::Mutex notice_lock_;  // only for swapping the pointer
  CComPtr<IStream> notice_ KELO_GUARDED_BY(notice_lock_);
  std::atomic<ULONG> locale_{kelo::engines::kDefaultEngineLocale};
};

}  // namespace kelo::engines
