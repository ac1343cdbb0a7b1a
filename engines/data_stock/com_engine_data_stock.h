// CComEngineDataStock: the data-stock engine. It keeps the table
// "Calendar" of finished records in the data-stock file, takes each record
// the frame hands it at its end and after its release, rebuilds the table
// from the records folder (asked of the host) when the file was missing or
// damaged, and tells the calendar of every change. Tables and their rows
// are objects of their own that share the store with the engine, so a
// table outlives the engine that gave it.
#pragma once

#include <memory>
#include <span>

#include "platform/contracts/data_stock_interfaces.h"
#include "engines/data_stock/calendar_store.h"
#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/stg/storage.h"

namespace kelo::data_stock {

enum eDispIdEngineDataStock : DISPID {
  DISPID_DATA_STOCK_OPEN = 20,
  DISPID_DATA_STOCK_RECORD = 22,
  DISPID_DATA_STOCK_GET_TABLE = 24,
  DISPID_DATA_STOCK_TABLE_QUERY = 1,
  DISPID_DATA_STOCK_ROWS_GET_FIRST = 1,
  DISPID_DATA_STOCK_ROWS_GET_NEXT = 2,
};

// The store and its lock, shared by the engine and its tables.
class CCalendarBook {
 public:
  CCalendarStore::Opened Open(const std::string& path);
  void Close();
  bool Put(const CalendarEntry& entry);
  bool ReplaceAll(const std::vector<CalendarEntry>& entries);
  std::optional<std::vector<CalendarEntry>> Find(const RangeQuery& query) const;

 private:
  mutable kelo::Mutex lock_;
  CCalendarStore store_ KELO_GUARDED_BY(lock_);
};

class CComEngineDataStock
    : public ComObject<kelo::com::DispatchImpl<CComEngineDataStock, IEngineDataStock>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  CComEngineDataStock();
  ~CComEngineDataStock() override;

  static std::span<const kelo::com::DispatchMember<CComEngineDataStock>> DispatchMembers();

  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  // Rebuilds a table that could not be rebuilt when it was opened.
  HRESULT Maintenance() override;
  HRESULT CheckUp(VARIANT* Result) override;

  HRESULT Open(VARIANT Path) override;
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Record(VARIANT Record) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetTable(VARIANT Name, VARIANT Options, VARIANT* Table) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  // True when the records folder was known and its records were read in.
  bool Rebuild();
  void FireChanged(const std::string& path);

  kelo::com::ConnectionPoint engine_events_{this, kelo::engines::DIID__IEngineEvents};
  kelo::com::ConnectionPoint stock_events_{this, DIID__IEngineDataStockEvents};
  std::shared_ptr<kelo::data_stock::CCalendarBook> book_ = std::make_shared<kelo::data_stock::CCalendarBook>();
  kelo::Mutex state_lock_;
  bool rebuild_due_ KELO_GUARDED_BY(state_lock_) = false;
  CComPtr<IStream> notice_ KELO_GUARDED_BY(state_lock_);
  std::atomic<ULONG> locale_{kelo::engines::kDefaultEngineLocale};
};

}  // namespace kelo::data_stock
