// What the parser framework records of one cycle: its start and end, the
// stage, the charge (batch) number and the program, read by the record
// format's ids.
#pragma once

#include "record_format/field.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreProcessData : public CKeloStore {
 public:
  CKeloStoreProcessData();
  explicit CKeloStoreProcessData(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // Read once and then answered from the store until refresh is asked for;
  // a missing date reads as the null date.
  COleDateTime GetStartDateTime(bool refresh = false);
  COleDateTime GetEndDateTime(bool refresh = false);

  // The stage's display text and the list of stage names.
  CString GetStage() const;
  CString GetStageFormat() const;
  CString GetChargeNumber() const;
  // Writes the number and locks it against later edits.
  bool SetChargeNumber(LPCSTR text, bool notify);
  CString GetProgramName() const;

 private:
  COleDateTime CachedDate(COleDateTime& cache, kelo::record_format::DateField field, bool refresh);

  COleDateTime start_;
  COleDateTime end_;
};

}  // namespace kelo::store
