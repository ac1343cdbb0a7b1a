// CComEngineDatabase: the record database engine. It keeps one database
// file open (the configured devices and the links to other products), adds
// and removes devices and links, and configures and verifies links from
// XML documents. Every operation of the database interfaces runs under one
// lock, including the requests it fires to the host.
//
// What the engine changes itself is committed before the call returns: the
// class and device list of a database it opens, the edits of devices and
// links (unless the caller asks for no commit and commits later), and what
// a configuration run changes in the open database.
#pragma once

#include <span>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "engines/database/engine_database_interfaces.h"
#include "store/kelo_store_backups.h"

namespace kelo::database {

class CComEngineDatabase
    : public ComObject<kelo::com::DispatchImpl<CComEngineDatabase, IEngineDatabase3>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  CComEngineDatabase();
  ~CComEngineDatabase() override;

  static std::span<const kelo::com::DispatchMember<CComEngineDatabase>> DispatchMembers();

  // IEngine
  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  HRESULT Maintenance() override;
  HRESULT CheckUp(VARIANT* Result) override;

  // IEngineDatabase
  HRESULT Open(VARIANT Path) override;
  HRESULT Close() override;
  HRESULT GetDatabase(IDispatch** Storage) override;
  HRESULT Commit() override;
  HRESULT AddDevice(VARIANT Device, VARIANT Connection, VARIANT Flags, VARIANT* Result) override;
  HRESULT DeleteDevice(VARIANT Device, VARIANT Flags, VARIANT* Result) override;
  HRESULT AddLink(VARIANT Link, VARIANT Flags, VARIANT* Result) override;
  HRESULT DeleteLink(VARIANT Link, VARIANT Flags, VARIANT* Result) override;
  HRESULT GetDevices(IDispatch** Storage) override;
  HRESULT GetLinks(IDispatch** Storage) override;
  HRESULT Exists(VARIANT Storage) override;
  // IEngineDatabase2
  HRESULT Config(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) override;
  // IEngineDatabase3
  HRESULT Verify(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) override;
  HRESULT GetObject(ULONG Type, ULONG Format, VARIANT* Object) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  // Fires OnRequest to every connected sink; what they left in Data.
  CComVariant Request(LPCSTR classId, LPCSTR type);
  // The storage a Config or Verify call works on; false when there is none.
  bool TargetOf(const VARIANT* target, kelo::corelib::CKeloStorage& storage) const;
  bool CommitUnless(ULONG flags);

  kelo::RecursiveMutex lock_;
  ULONG locale_ = kelo::engines::kDefaultEngineLocale;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileDatabase> database_;
  kelo::com::ConnectionPoint engine_events_{this, kelo::engines::DIID__IEngineEvents};
};

}  // namespace kelo::database
