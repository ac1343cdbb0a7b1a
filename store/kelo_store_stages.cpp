#include "store/kelo_store_stages.h"

#include "store/section_table.h"

using kelo::store::Section;
using kelo::store::SectionClass;
using kelo::store::SectionName;

namespace {

constexpr ULONG kPropCount = 4;

constexpr ULONG kPropStageCode = 4;
constexpr ULONG kPropStageStart = 5;

constexpr ULONG kPropStatisticSensor = 5;
constexpr ULONG kPropStatisticStage = 6;
constexpr ULONG kPropStatisticMinimum = 7;
constexpr ULONG kPropStatisticMaximum = 8;
constexpr ULONG kPropStatisticDuration = 9;

constexpr ULONG kAllOnes = 0xFFFFFFFF;

// The number of a property that holds a value, else the fallback.
ULONG NumberOr(const CKeloStore& store, ULONG id, ULONG fallback) {
  CKeloProperty property = store.GetProperty(id);
  return property.IsValid() && property.HasValue() ? property.GetValueULong() : fallback;
}

ULONG CachedCount(const CKeloStore& store, LONG& cache, bool refresh) {
  if (cache == -1 || refresh) cache = static_cast<LONG>(NumberOr(store, kPropCount, 0));
  return static_cast<ULONG>(cache);
}

template <class T>
CManagedObjectPtr<T> OpenEntry(const CKeloStorage& list, LPCSTR prefix, ULONG index, ULONG count) {
  if (index >= count) return nullptr;
  CKeloStorage child = list.GetStorage(static_cast<LPCSTR>(KeloEntryName(prefix, index)), sofNone);
  if (!child.IsValid()) return nullptr;
  return new T(child);
}

}  // namespace

CString KeloEntryName(LPCSTR prefix, ULONG index) {
  CString name;
  name.Format("%s%.08lX", prefix, static_cast<unsigned long>(index));
  return name;
}

// --- Stages ----------------------------------------------------------------

LPCSTR CKeloStoreStages::GetClassId() { return SectionClass(Section::Stages); }
LPCSTR CKeloStoreStages::GetStorageName() { return SectionName(Section::Stages); }

ULONG CKeloStoreStages::GetCount(bool refresh) { return CachedCount(*this, m_count, refresh); }

CManagedObjectPtr<CKeloStoreStage> CKeloStoreStages::GetStage(ULONG index) {
  return OpenEntry<CKeloStoreStage>(m_storage, "Stage", index, GetCount(false));
}

ULONG CKeloStoreStage::GetCode() const { return NumberOr(*this, kPropStageCode, 0); }

CString CKeloStoreStage::GetText(LPCSTR stageNames) const {
  CKeloProperty code = GetProperty(kPropStageCode);
  if (!code.IsValid() || !code.HasValue()) return CString();
  if (stageNames != nullptr) return FormatLine(static_cast<LONG>(code.GetValueULong()), stageNames);
  return code.Build();
}

ULONG CKeloStoreStage::GetStartIndex() const { return NumberOr(*this, kPropStageStart, kAllOnes); }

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

LPCSTR CKeloStoreStatistics::GetClassId() { return SectionClass(Section::Statistics); }
LPCSTR CKeloStoreStatistics::GetStorageName() { return SectionName(Section::Statistics); }

ULONG CKeloStoreStatistics::GetCount(bool refresh) { return CachedCount(*this, m_count, refresh); }

CManagedObjectPtr<CKeloStoreStatistic> CKeloStoreStatistics::GetStatistic(ULONG index) {
  return OpenEntry<CKeloStoreStatistic>(m_storage, "Statistic", index, GetCount(false));
}

ULONG CKeloStoreStatistics::GetRowCount(ULONG columns) { return columns == 0 ? 0 : GetCount(false) / columns; }

CManagedObjectPtr<CKeloStoreStatistic> CKeloStoreStatistics::GetStatisticAt(ULONG row, ULONG columns,
                                                                            ULONG column) {
  return GetStatistic(row * columns + column);
}

CString CKeloStoreStatistic::GetSensorName() const { return GetPropertyText(kPropStatisticSensor); }
ULONG CKeloStoreStatistic::GetStageCode() const { return NumberOr(*this, kPropStatisticStage, kAllOnes); }
ULONG CKeloStoreStatistic::GetMinimum() const { return NumberOr(*this, kPropStatisticMinimum, kAllOnes); }
ULONG CKeloStoreStatistic::GetMaximum() const { return NumberOr(*this, kPropStatisticMaximum, kAllOnes); }

COleDateTimeSpan CKeloStoreStatistic::GetDuration() const {
  CKeloProperty property = GetProperty(kPropStatisticDuration);
  if (!property.IsValid() || !property.HasValue()) {
    COleDateTimeSpan none;
    none.SetStatus(COleDateTimeSpan::invalid);
    return none;
  }
  return COleDateTimeSpan(property.GetValueDouble());
}
