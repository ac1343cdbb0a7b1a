#include "store/kelo_store_stages.h"

#include "record_format/stages.h"

namespace kelo::store {

using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace format = kelo::record_format;
namespace stages = kelo::record_format::stages;
namespace statistics = kelo::record_format::statistics;

namespace {

ULONG CachedCount(const CKeloStorage& list, format::UnsignedField count, LONG& cache, bool refresh) {
  if (cache == -1 || refresh) cache = static_cast<LONG>(format::Read(list, count));
  return static_cast<ULONG>(cache);
}

template <class T>
CManagedObjectPtr<T> OpenEntry(const CKeloStorage& list, LPCSTR prefix, ULONG index, ULONG count) {
  if (index >= count) return nullptr;
  CKeloStorage child = list.GetStorage(static_cast<LPCSTR>(format::EntryName(prefix, index)), sofNone);
  if (!child.IsValid()) return nullptr;
  return MakeManaged<T>(child);
}

}  // namespace

// --- Stages ----------------------------------------------------------------

LPCSTR CKeloStoreStages::GetClassId() { return format::SectionClass(stages::kSection); }
LPCSTR CKeloStoreStages::GetStorageName() { return format::SectionName(stages::kSection); }

ULONG CKeloStoreStages::GetCount(bool refresh) { return CachedCount(storage_, stages::kCount, count_, refresh); }

CManagedObjectPtr<CKeloStoreStage> CKeloStoreStages::GetStage(ULONG index) {
  return OpenEntry<CKeloStoreStage>(storage_, stages::kEntryPrefix, index, GetCount(false));
}

ULONG CKeloStoreStage::GetCode() const { return format::Read(storage_, stages::kCode); }

CString CKeloStoreStage::GetText(LPCSTR stageNames) const {
  CKeloProperty code = GetProperty(stages::kCode.id);
  if (!code.IsValid() || !code.HasValue()) return CString();
  if (stageNames != nullptr) return FormatLine(static_cast<LONG>(code.GetValueULong()), stageNames);
  return code.Build();
}

ULONG CKeloStoreStage::GetStartIndex() const { return format::Read(storage_, stages::kFirstSample); }

CString CKeloStoreStage::FormatLine(LONG line, LPCSTR text) {
  if (text == nullptr) return CString();
  CString all(text);
  CString result;
  if (line >= 0) {
    int start = 0;
    for (LONG n = 0; n < line && start >= 0; ++n) {
      int next = all.Find('\n', start);
      start = next < 0 ? -1 : next + 1;
    }
    if (start >= 0) {
      int end = all.Find('\n', start);
      result = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    }
  }
  if (result.IsEmpty()) {
    int last = all.ReverseFind('\n');
    if (last >= 0 && last + 1 < all.GetLength()) result = all.Mid(last + 1);
  }
  return result;
}

// --- Statistics ------------------------------------------------------------

LPCSTR CKeloStoreStatistics::GetClassId() { return format::SectionClass(statistics::kSection); }
LPCSTR CKeloStoreStatistics::GetStorageName() { return format::SectionName(statistics::kSection); }

ULONG CKeloStoreStatistics::GetCount(bool refresh) {
  return CachedCount(storage_, statistics::kCount, count_, refresh);
}

CManagedObjectPtr<CKeloStoreStatistic> CKeloStoreStatistics::GetStatistic(ULONG index) {
  return OpenEntry<CKeloStoreStatistic>(storage_, statistics::kEntryPrefix, index, GetCount(false));
}

ULONG CKeloStoreStatistics::GetRowCount(ULONG columns) { return columns == 0 ? 0 : GetCount(false) / columns; }

CManagedObjectPtr<CKeloStoreStatistic> CKeloStoreStatistics::GetStatisticAt(ULONG row, ULONG columns,
                                                                            ULONG column) {
  return GetStatistic(row * columns + column);
}

CString CKeloStoreStatistic::GetSensorName() const { return format::Read(storage_, statistics::kSensorName); }
ULONG CKeloStoreStatistic::GetStageCode() const { return format::Read(storage_, statistics::kStageCode); }
LONG CKeloStoreStatistic::GetMinimum() const {
  return static_cast<LONG>(format::Read(storage_, statistics::kMinimum));
}
LONG CKeloStoreStatistic::GetMaximum() const {
  return static_cast<LONG>(format::Read(storage_, statistics::kMaximum));
}
COleDateTimeSpan CKeloStoreStatistic::GetDuration() const { return format::Read(storage_, statistics::kDuration); }

}  // namespace kelo::store
