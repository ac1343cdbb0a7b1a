// CComEngineProtocol: the audit-trail engine. It keeps one audit file open,
// appends an entry for each audited action (the entry writers of audit.h
// make its texts), hands entries out by number and neighbour, adds remarks
// and finds the first entry of a date.
//
// Every entry also carries, hidden, the latest date written up to it, so
// that finding by date stays a binary search even where the clock went
// back between two entries. The search dates read or written while a file
// is open are kept by index, so that a search step is one lookup once its
// entry was read: the dates of written entries never change.
//
// Every entry is committed to the file before Add returns: once Add answered
// S_OK, the entry survives a crash, a power cut or a kill. A remark is
// committed when it is set on an entry of the open file.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/atl/coledatetime.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "engines/protocol/engine_protocol_interfaces.h"
#include "store/kelo_store_protocols.h"
#include "platform/stg/storage.h"

namespace kelo::protocol {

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
  static COleDateTime SearchDate(const kelo::store::CKeloStoreProtocol& entry);
  // The search date of the entry at index, from the kept dates when it was
  // read before; empty when the entry cannot be read.
  std::optional<COleDateTime> SearchDateAt(const kelo::store::CKeloStoreProtocols& list, ULONG index);
  // Notes the search date of the entry at index a search read, while there
  // is room for it.
  void KeepSearchDate(ULONG index, const COleDateTime& date);
  // Puts what the new entry and the list hold into the file and commits it;
  // on failure the file goes back to its last commit.
  bool Keep(const kelo::store::CKeloStoreProtocols& list, const kelo::store::CKeloStoreProtocol& entry);
  // Takes the lock itself (it is recursive), since its callers run in
  // closures that the lock analysis does not see as holding it.
  COleDateTime Now();

  kelo::RecursiveMutex lock_;
  ULONG locale_ = kelo::engines::kDefaultEngineLocale;
  CComPtr<IStream> notice_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileProtocol> file_;
  // Search dates of the open file by entry index, as far as known: the few
  // a search reached, however large the count a file states, up to a
  // bound; and that of the entry appended last, which the next append
  // needs, so that appending keeps nothing per entry.
  std::map<ULONG, COleDateTime> search_dates_;
  std::optional<std::pair<ULONG, COleDateTime>> newest_;
  Clock clock_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::protocol
