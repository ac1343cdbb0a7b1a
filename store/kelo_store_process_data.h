// What the parser framework records of one cycle: its start and end, the
// stage, the charge (batch) number and the program.
#pragma once

#include "store/kelo_store.h"

class CKeloStoreProcessData : public CKeloStore {
 public:
  enum Property : ULONG { START = 4, END = 5, STAGE = 7, CHARGE_NUMBER = 8, PROGRAM_NAME = 9 };

  CKeloStoreProcessData();
  explicit CKeloStoreProcessData(const CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // Read once and then answered from the store until refresh is asked for;
  // a missing date reads as the null date.
  COleDateTime GetStartDateTime(bool refresh = false);
  COleDateTime GetEndDateTime(bool refresh = false);

  CString GetStage() const { return GetPropertyText(STAGE); }
  CString GetStageFormat() const { return GetProperty(STAGE).GetFormat(); }
  CString GetChargeNumber() const { return GetPropertyText(CHARGE_NUMBER); }
  // Writes the number and locks it against later edits.
  bool SetChargeNumber(LPCSTR text, bool notify);
  CString GetProgramName() const { return GetPropertyText(PROGRAM_NAME); }

 private:
  COleDateTime CachedDate(COleDateTime& cache, ULONG id, bool refresh);

  COleDateTime m_start;
  COleDateTime m_end;
};
