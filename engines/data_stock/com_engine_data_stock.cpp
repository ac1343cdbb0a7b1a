/*
 * Offers the calendar table to COM clients and keeps it filled. Open opens the store and, if the
 * file is new, asks the host for the records folder and rebuilds the rows from it; Record adds or
 * replaces one row. Both then fire the change event. GetTable hands out a table object whose Query
 * parses a clause, searches the store and returns a rows object with a finished copy of the
 * result. The engine and its tables share one CCalendarBook, whose lock guards the store, while
 * state_lock_ guards the engine's own state; the two locks are not held together.
 */
#include "engines/data_stock/com_engine_data_stock.h"

#include <utility>
#include <vector>

#include "platform/contracts/engine_dispatch.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/data_stock/record_reading.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/guard.h"
#include "platform/oleaut/safearray.h"
#include "platform/text/code_page.h"

namespace kelo::data_stock {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;
using kelo::corelib::CKeloStorage;

namespace {

// How the engine names itself when it asks its host, and what it asks for.
constexpr const char* kDataStockClass = "{DF39F389-FBDB-4E4D-ABF8-07FF6DDC2374}";
constexpr LONG kAskRecordsFolder = 2;

// Has to match the number of cells that RowOf fills in.
constexpr LONG kRowCells = 5;

// The variant releases its object when it is cleared, so it needs a reference of its own beside
// the caller's.
CComVariant DispatchVariant(IDispatch* object) {
  CComVariant value;
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  if (object) object->AddRef();
  return value;
}

CComVariant Utf8Text(const std::string& text) { return CComVariant(CComBSTR(text::Utf8ToUtf16(text))); }

// A row as the calendar reads it: file, kind, begin, end, caption.
CComVariant RowOf(const CalendarEntry& entry) {
  CComVariant cells[kRowCells] = {Utf8Text(entry.path), CComVariant(static_cast<ULONG>(entry.state), VT_UI4),
                                  CComVariant(entry.begin), CComVariant(entry.end), Utf8Text(CaptionOf(entry))};
  // SafeArrayPutElement copies each cell, so the local cells can be freed as usual. The row gets
  // its type only once the array is full; until then it is VT_EMPTY, which NextRow takes as the
  // sign of failure.
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, kRowCells);
  CComVariant row;
  if (!array) return row;
  for (LONG i = 0; i < kRowCells; ++i) {
    if (FAILED(SafeArrayPutElement(array, &i, &cells[i]))) {
      SafeArrayDestroy(array);
      return row;
    }
  }
  row.vt = VT_ARRAY | VT_VARIANT;
  row.parray = array;
  return row;
}

// The rows of one query, read in order; the answer fails once none is left.
class CComDataStockRows : public ComObject<kelo::com::DispatchImpl<CComDataStockRows, IDataStockRows>> {
 public:
  // The entries are a copy made by the query: later changes of the table do not show here, and
  // reading them needs no lock on the store.
  explicit CComDataStockRows(std::vector<CalendarEntry> entries) : entries_(std::move(entries)) {}

  static std::span<const DispatchMember<CComDataStockRows>> DispatchMembers() {
    static const DispatchMember<CComDataStockRows> members[] = {
        {u"GetFirst", DISPID_DATA_STOCK_ROWS_GET_FIRST, DISPATCH_METHOD, {VT_BYREF | VT_VARIANT},
         [](CComDataStockRows& r, DispatchCall& c) { return r.GetFirst(c[0].pvarVal); }},
        {u"GetNext", DISPID_DATA_STOCK_ROWS_GET_NEXT, DISPATCH_METHOD, {VT_BYREF | VT_VARIANT},
         [](CComDataStockRows& r, DispatchCall& c) { return r.GetNext(c[0].pvarVal); }},
    };
    return members;
  }

  // Starts over from the first row, also after the end was reached. An empty result gives E_FAIL
  // at once.
  HRESULT GetFirst(VARIANT* Row) override {
    kelo::MutexLock hold(lock_);
    next_ = 0;
    return NextRow(Row);
  }
  HRESULT GetNext(VARIANT* Row) override {
    kelo::MutexLock hold(lock_);
    return NextRow(Row);
  }

 private:
  // With two entries, two calls deliver rows and the third gives E_FAIL, leaving the caller's
  // variant as it was.
  HRESULT NextRow(VARIANT* Row) KELO_REQUIRES(lock_) {
    if (!Row) return E_INVALIDARG;
    if (next_ >= entries_.size()) return E_FAIL;
    CComVariant row = RowOf(entries_[next_++]);
    if (row.vt == VT_EMPTY) return E_OUTOFMEMORY;
    // Frees what the caller's variant held, such as the previous row in a loop, so it must be an
    // initialised VARIANT.
    VariantClear(Row);
    return row.Detach(Row);
  }

  const std::vector<CalendarEntry> entries_;
  kelo::Mutex lock_;
  std::size_t next_ KELO_GUARDED_BY(lock_) = 0;
};

// Holds no rows itself: each Query searches the store anew and returns a rows object with its own
// cursor, so several results can be read side by side.
class CComDataStockTable : public ComObject<kelo::com::DispatchImpl<CComDataStockTable, IDataStockTable>> {
 public:
  explicit CComDataStockTable(std::shared_ptr<const CCalendarBook> book) : book_(std::move(book)) {}

  static std::span<const DispatchMember<CComDataStockTable>> DispatchMembers() {
    static const DispatchMember<CComDataStockTable> members[] = {
        {u"Query", DISPID_DATA_STOCK_TABLE_QUERY, DISPATCH_METHOD, {VT_VARIANT, VT_BYREF | VT_VARIANT},
         [](CComDataStockTable& t, DispatchCall& c) { return t.Query(c[0], c[1].pvarVal); }},
    };
    return members;
  }

  // A null BSTR counts as an empty clause and gives all rows. E_INVALIDARG means that the clause
  // was refused, E_FAIL that the store is closed or could not be read.
  HRESULT Query(VARIANT Clause, VARIANT* Rows) override {
    if (!Rows || Clause.vt != VT_BSTR) return E_INVALIDARG;
    return Guard([&] {
      const std::optional<RangeQuery> query =
          ParseRangeClause(Clause.bstrVal ? std::u16string_view(Clause.bstrVal) : std::u16string_view());
      if (!query) return E_INVALIDARG;
      std::optional<std::vector<CalendarEntry>> found = book_->Find(*query);
      if (!found) return E_FAIL;
      CComPtr<CComDataStockRows> rows = MakeComObject<CComDataStockRows>(*std::move(found));
      VariantClear(Rows);
      return DispatchVariant(rows.Get()).Detach(Rows);
    });
  }

 private:
  // Keeps the book alive for as long as the table is, and lets the table search but not write.
  const std::shared_ptr<const CCalendarBook> book_;
};

}  // namespace

// Like the other methods of the book, holds the lock for the whole call, since the store must not
// be used by two threads at once.
CCalendarStore::Opened CCalendarBook::Open(const std::string& path) {
  kelo::MutexLock hold(lock_);
  return store_.Open(path);
}

void CCalendarBook::Close() {
  kelo::MutexLock hold(lock_);
  store_.Close();
}

bool CCalendarBook::Put(const CalendarEntry& entry) {
  kelo::MutexLock hold(lock_);
  return store_.Put(entry);
}

bool CCalendarBook::ReplaceAll(const std::vector<CalendarEntry>& entries) {
  kelo::MutexLock hold(lock_);
  return store_.ReplaceAll(entries);
}

// The rows are returned by value, so the caller works on them after the lock is released.
std::optional<std::vector<CalendarEntry>> CCalendarBook::Find(const RangeQuery& query) const {
  kelo::MutexLock hold(lock_);
  return store_.Find(query);
}

CComEngineDataStock::CComEngineDataStock() {
  AddConnectionPoint(&engine_events_);
  AddConnectionPoint(&stock_events_);
}

// Tables may still hold the book, so releasing the engine's share would not be enough to close the
// file. Their later queries give E_FAIL.
CComEngineDataStock::~CComEngineDataStock() { book_->Close(); }

std::span<const DispatchMember<CComEngineDataStock>> CComEngineDataStock::DispatchMembers() {
  static const auto members = kelo::engines::WithEngineMembers<CComEngineDataStock>({
      {u"Open", kelo::data_stock::DISPID_DATA_STOCK_OPEN, DISPATCH_METHOD, {VT_VARIANT},
       [](CComEngineDataStock& e, DispatchCall& c) { return e.Open(c[0]); }},
      {u"Record", kelo::data_stock::DISPID_DATA_STOCK_RECORD, DISPATCH_METHOD, {VT_VARIANT},
       [](CComEngineDataStock& e, DispatchCall& c) { return e.Record(c[0]); }},
      {u"GetTable", kelo::data_stock::DISPID_DATA_STOCK_GET_TABLE, DISPATCH_METHOD,
       {VT_VARIANT, VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](CComEngineDataStock& e, DispatchCall& c) { return e.GetTable(c[0], c[1], c[2].pvarVal); }},
  });
  return members;
}

// The locale is atomic, so setting and reading it need no lock.
HRESULT CComEngineDataStock::put_LocaleID(ULONG LocaleID) {
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngineDataStock::get_LocaleID(ULONG* LocaleID) {
  if (!LocaleID) return E_INVALIDARG;
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngineDataStock::SetNoticeObject(IDispatch* NoticeObject) {
  if (!NoticeObject) return E_INVALIDARG;
  return Guard([&] {
    CComPtr<IStream> stream;
    NoticeObject->QueryInterface(&stream);
    kelo::MutexLock hold(state_lock_);
    notice_ = stream;
    return S_OK;
  });
}

// There is nothing to prepare here; the store is opened by Open, which brings the path.
HRESULT CComEngineDataStock::BootUp() { return S_OK; }

// Afterwards Record and the queries of existing tables fail until Open is called again.
HRESULT CComEngineDataStock::ShutDown() {
  book_->Close();
  return S_OK;
}

// Answers S_OK even if the rebuild fails again; the flag then stays set for the next call.
HRESULT CComEngineDataStock::Maintenance() {
  return Guard([&] {
    bool due = false;
    {
      // Held only to copy the flag, because Rebuild calls out to the host and takes this lock
      // itself.
      kelo::MutexLock hold(state_lock_);
      due = rebuild_due_;
    }
    if (due && Rebuild()) FireChanged(std::string());
    return S_OK;
  });
}

HRESULT CComEngineDataStock::CheckUp(VARIANT*) { return E_NOTIMPL; }

HRESULT CComEngineDataStock::Open(VARIANT Path) {
  if (Path.vt != VT_BSTR || !Path.bstrVal || !*Path.bstrVal) return E_INVALIDARG;
  return Guard([&] {
    const CCalendarStore::Opened opened = book_->Open(kelo::text::Utf16ToUtf8(Path.bstrVal));
    if (opened == CCalendarStore::Opened::kFailed) return E_FAIL;
    const bool fresh = opened == CCalendarStore::Opened::kNew;
    {
      // Set before Rebuild runs, as Rebuild clears the flag when it succeeds. A file that was kept
      // also cancels a rebuild still due from an earlier Open.
      kelo::MutexLock hold(state_lock_);
      rebuild_due_ = fresh;
    }
    if (fresh) static_cast<void>(Rebuild());  // not rebuilt now: the next maintenance tries again
    // An empty path reports a change of the whole table, where Record names the one file.
    FireChanged(std::string());
    return S_OK;
  });
}

// A record handed in again after its release has the same path, so its row is replaced and its
// state goes from kRecorded to kReleased. Nothing is fired if the record gives no entry or cannot
// be stored.
HRESULT CComEngineDataStock::Record(VARIANT Record) {
  return Guard([&] {
    const std::optional<kelo::data_stock::CalendarEntry> entry =
        kelo::data_stock::EntryOfRecord(CKeloStorage(Record));
    if (!entry || !book_->Put(*entry)) return E_FAIL;
    FireChanged(entry->path);
    return S_OK;
  });
}

// The name must match exactly, including case, and the second argument is ignored. The store need
// not be open yet: the table shares the book, so its queries fail before Open and work after it.
HRESULT CComEngineDataStock::GetTable(VARIANT Name, VARIANT, VARIANT* Table) {
  if (!Table) return E_INVALIDARG;
  if (Name.vt != VT_BSTR || !Name.bstrVal ||
      kelo::text::Utf16ToUtf8(Name.bstrVal) != std::string(kDataStockCalendarTable))
    return E_INVALIDARG;
  return Guard([&] {
    CComPtr<kelo::data_stock::CComDataStockTable> table = MakeComObject<kelo::data_stock::CComDataStockTable>(book_);
    VariantClear(Table);
    return kelo::data_stock::DispatchVariant(table.Get()).Detach(Table);
  });
}

HRESULT CComEngineDataStock::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngineDataStock>(riid);
}

bool CComEngineDataStock::Rebuild() {
  CComVariant folder;
  const CComVariant what{CComBSTR(kDataStockClass)};
  const CComVariant how(static_cast<int>(kAskRecordsFolder), VT_I4);
  kelo::engines::FireEngineRequest(engine_events_, &folder, what, how);
  // The folder stays empty if no sink answers the request; the rebuild then remains due.
  if (folder.vt != VT_BSTR || !folder.bstrVal || !*folder.bstrVal) return false;
  // Read outside the store's lock: the calendar keeps its old rows meanwhile.
  const std::vector<kelo::data_stock::CalendarEntry> entries =
      kelo::data_stock::EntriesOfFolder(kelo::text::Utf16ToUtf8(folder.bstrVal));
  if (!book_->ReplaceAll(entries)) return false;
  // The flag is cleared only after the rows were replaced, so a failure on the way leaves it set.
  kelo::MutexLock hold(state_lock_);
  rebuild_due_ = false;
  return true;
}

// Call it without holding a lock, as a sink may query the table from within its handler.
void CComEngineDataStock::FireChanged(const std::string& path) {
  // DISPPARAMS lists arguments from last to first, so the handler receives the table name first
  // and the path second.
  CComVariant arguments[2] = {kelo::data_stock::Utf8Text(path), CComVariant(CComBSTR(kDataStockCalendarTable))};
  DISPPARAMS params{arguments, nullptr, 2, 0};
  static_cast<void>(stock_events_.FireInvoke(DISPID_DATA_STOCK_EVENTS_ON_CHANGED, &params));  // sinks' answers are theirs
}

}  // namespace kelo::data_stock
