// The course of a process cycle in a record's device copy: the stages the
// device went through and the statistics of every completed stage and
// sensor. Both lists hold numbered entries ("Stage0000000A") and their
// count, as the record format lays them out; readers find an entry by its
// name, never by enumeration.
#pragma once

#include "platform/atl/coledatetimespan.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreStage;
class CKeloStoreStatistic;

class CKeloStoreStages : public CKeloStore {
 public:
  CKeloStoreStages() = default;
  explicit CKeloStoreStages(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();

  // Property 4, read once (or again with refresh); 0 when absent.
  ULONG GetCount(bool refresh);
  kelo::corelib::CManagedObjectPtr<CKeloStoreStage> GetStage(ULONG index);

 private:
  LONG count_ = -1;
};

class CKeloStoreStage : public CKeloStore {
 public:
  CKeloStoreStage() = default;
  explicit CKeloStoreStage(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  ULONG GetCode() const;
  // The stage's line of the stage-name list, or without a list the code as
  // text; empty when the stage has no code.
  CString GetText(LPCSTR stageNames) const;
  // The sample at which the stage began; all ones when unknown.
  ULONG GetStartIndex() const;

  // Line n of a line-feed separated text; a missing or empty line gives the
  // text's last line, so a code beyond the list shows the last name.
  static CString FormatLine(LONG line, LPCSTR text);
};

class CKeloStoreStatistics : public CKeloStore {
 public:
  CKeloStoreStatistics() = default;
  explicit CKeloStoreStatistics(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();

  ULONG GetCount(bool refresh);
  kelo::corelib::CManagedObjectPtr<CKeloStoreStatistic> GetStatistic(ULONG index);
  // Rows of one completed stage each, one column per sensor; an unfinished
  // row is not counted.
  ULONG GetRowCount(ULONG columns);
  kelo::corelib::CManagedObjectPtr<CKeloStoreStatistic> GetStatisticAt(ULONG row, ULONG columns, ULONG column);

 private:
  LONG count_ = -1;
};

class CKeloStoreStatistic : public CKeloStore {
 public:
  CKeloStoreStatistic() = default;
  explicit CKeloStoreStatistic(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  CString GetSensorName() const;
  // All ones when absent.
  ULONG GetStageCode() const;
  // The raw sample, ready for the sensor's Scale. The record keeps the
  // bits of a signed sample in an unsigned property; read as unsigned, a
  // minimum of -1 would show as 4294967295. -1 when absent.
  LONG GetMinimum() const;
  LONG GetMaximum() const;
  // A span with status invalid when absent.
  COleDateTimeSpan GetDuration() const;
};

}  // namespace kelo::store
