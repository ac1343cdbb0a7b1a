// CComEngineProtocol: the audit-trail engine. It keeps one audit file open,
// appends an entry for each audited action (the entry writers of audit.h
// make its texts), hands entries out by number and neighbour, adds remarks
// and finds the first entry of a date.
//
// Every entry also carries, hidden, the latest date written up to it, so
// that finding by date stays a binary search even where the clock went
// back between two entries.
#pragma once

#include <functional>
#include <mutex>
#include <span>

#include "platform/atl/coledatetime.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "engines/protocol/engine_protocol_interfaces.h"
#include "store/kelo_store_protocols.h"
#include "platform/stg/storage.h"

class CComEngineProtocol
    : public ComObject<kelo::com::DispatchImpl<CComEngineProtocol, IEngineProtocol>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  using Clock = std::function<COleDateTime()>;

  CComEngineProtocol();
  ~CComEngineProtocol() override;

  static std::span<const kelo::com::DispatchMember<CComEngineProtocol>> DispatchMembers();

  // The time source of new entries and remarks; the local time by default.
  void SetClock(Clock clock);

  // IEngine
  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  HRESULT Maintenance() override;
  HRESULT CheckUp(VARIANT* Result) override;

  // IEngineProtocol
  HRESULT Open(VARIANT Path) override;
  HRESULT Close() override;
  HRESULT GetProtocols(IDispatch** Storage) override;
  HRESULT GetEntryCount(ULONG* Entries) override;
  HRESULT GetEntry(ULONG Index, IDispatch** Storage) override;
  HRESULT Add(IDispatch* Session, BSTR Object, ULONG Id, VARIANT New, VARIANT Old,
              IDispatch** ProtocolEntry) override;
  HRESULT GetNext(IDispatch* Actual, IDispatch** Storage) override;
  HRESULT GetPrev(IDispatch* Actual, IDispatch** Storage) override;
  HRESULT SetRemark(IDispatch* Session, IDispatch* Actual, BSTR Remark) override;
  HRESULT Find(VARIANT Item, ULONG* Index) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  void CloseFile();
  HRESULT EntryAt(ULONG index, IDispatch** storage);
  HRESULT Neighbour(IDispatch* actual, IDispatch** storage, LONG step);
  // The date an entry is searched by: the latest date up to it.
  static COleDateTime SearchDate(const CKeloStoreProtocol& entry);
  COleDateTime Now() const;

  std::recursive_mutex lock_;
  ULONG locale_ = kelo::engines::kDefaultEngineLocale;
  CComPtr<IStream> notice_;
  CManagedObjectPtr<CKeloStoreFileProtocol> file_;
  Clock clock_;
};
