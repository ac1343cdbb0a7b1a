// CComEngineDevices: the devices engine. It owns one device module object
// per configured and activated device, connects and disconnects them, and
// passes their requests for a record storage or a folder on to its own
// clients, synchronously on the thread that raised them.
//
// Operations are serialised by one lock, which is never held while a
// device's reader thread is being joined or while a job calls out into
// the host: a client answering an event may call the engine again. The
// notice has a lock of its own, so that jobs read it without the engine's.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/notices/notice.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "engines/devices/map_devices.h"

namespace kelo::store {
class CKeloStore;
}

namespace kelo::devices_engine {

class CDevicesEventRelay;
class CLinkTally;

class CComEngineDevices
    : public ComObject<kelo::com::DispatchImpl<CComEngineDevices, IEngineDevices3>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl, kelo::engines::IKeloCareTaker> {
 public:
  CComEngineDevices();
  ~CComEngineDevices() override;

  static std::span<const kelo::com::DispatchMember<CComEngineDevices>> DispatchMembers();

  // IEngine
  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  HRESULT Maintenance() override;
  HRESULT CheckUp(VARIANT* Result) override;

  // IEngineDevices, IEngineDevices2, IEngineDevices3
  HRESULT GetDeviceCollection(IDispatch* Storage) override;
  HRESULT CreateDevices(VARIANT StorageOrName) override;
  HRESULT DestroyDevices(VARIANT StorageOrName) override;
  HRESULT ConnectDevices(VARIANT StorageOrName) override;
  HRESULT DisconnectDevices(VARIANT StorageOrName) override;
  HRESULT Control(VARIANT StorageOrName, VARIANT Hint, VARIANT In, VARIANT* Out) override;
  HRESULT GetDevice(VARIANT StorageOrName, VARIANT* Out) override;
  HRESULT GetCollection(VARIANT Parent, VARIANT* Out) override;
  HRESULT Construct(VARIANT Parameters, VARIANT* Out) override;
  HRESULT Config(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) override;

  // IKeloCareTaker
  HRESULT Run(VARIANT Type, VARIANT Argument, VARIANT Extra, VARIANT Notice, VARIANT* Result) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // For the jobs: asks the host through OnRequest.
  const kelo::com::ConnectionPoint& RequestEvents() const { return request_events_; }
  // For the relay of the device modules' events.
  const kelo::com::ConnectionPoint& DevicesEvents() const { return devices_events_; }
  // The notification object bound by SetNoticeObject, or none.
  CComPtr<IUnknown> NoticeTarget() const;

 private:
  enum class Step { kCreate, kDestroy, kConnect, kDisconnect, kControl };
  struct ControlArgs {
    const VARIANT* hint;
    const VARIANT* in;
    VARIANT* out;
  };

  HRESULT RunOverDevices(const VARIANT& storageOrName, Step step, const ControlArgs* control);
  HRESULT RunStep(Step step, const kelo::corelib::CKeloStorage& device, const ControlArgs* control);
  HRESULT CreateStep(const kelo::corelib::CKeloStorage& device);
  HRESULT ConnectStep(const kelo::corelib::CKeloStorage& device);
  HRESULT DisconnectStep(const kelo::corelib::CKeloStorage& device);
  HRESULT DestroyStep(const kelo::corelib::CKeloStorage& device);
  HRESULT ControlStep(const kelo::corelib::CKeloStorage& device, const ControlArgs& control);
  kelo::corelib::CManagedObjectPtr<CDevice> CreateDeviceObject(const kelo::corelib::CKeloStorage& device, bool create, bool full)
      KELO_REQUIRES(lock_);
  void WriteLinkStatus(const kelo::corelib::CKeloStorage& device, ULONG status);
  // How many of the devices asked to connect have their link up: once a
  // list's connections are done, so that whoever reads the log sees the
  // start-up's connections done, and again whenever a link comes up or
  // drops. Called on the thread that moved the link; takes only the
  // notice's lock.
  void ReportLinks(ULONG connected, ULONG watched) KELO_EXCLUDES(notice_lock_);
  void Report(UINT id, const CString& argument);
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> CurrentNotice() const KELO_EXCLUDES(notice_lock_);

  kelo::com::ConnectionPoint devices_events_{this, kelo::devices_engine::DIID__IEngineDevicesEvents};
  kelo::com::ConnectionPoint request_events_{this, kelo::engines::DIID__IEngineEvents};
  CComPtr<CDevicesEventRelay> relay_;
  // Follows the link states of the devices asked to connect.
  CComPtr<CLinkTally> links_;
  kelo::RecursiveMutex lock_;
  // Serialises the jobs among themselves, without blocking the engine.
  kelo::Mutex job_lock_;
  // Replaced by SetNoticeObject while jobs and device operations read it.
  mutable kelo::Mutex notice_lock_;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notice_ KELO_GUARDED_BY(notice_lock_);
  kelo::corelib::CManagedObjectPtr<CMapDevices> devices_ KELO_GUARDED_BY(lock_);
  ULONG locale_ = kelo::engines::kDefaultEngineLocale;
};

}  // namespace kelo::devices_engine
