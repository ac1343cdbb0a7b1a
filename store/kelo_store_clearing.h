// The release ("clearing") of a record, a routine-test file or a service
// note: the rating of the process, the release of the product, who released
// it and when.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreClearing : public CKeloStore {
 public:
  enum Property : ULONG {
    CAPTION = 3,
    RATING = 4,
    PASSED = 5,
    RELEASED_BY = 6,
    RELEASED_AT = 7,
    ROUTINE_TEST_RESULT = 8,
    SERVICE_NOTE_RESULT = 9,
  };
  // Kinds of release the defaults are made for.
  enum Type : ULONG { TYPE_RECORD = 1, TYPE_ROUTINE_TEST = 2, TYPE_SERVICE_NOTE = 3 };

  CKeloStoreClearing() = default;
  explicit CKeloStoreClearing(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults(ULONG type);
  ULONG GetRating() const { return GetPropertyNumber(RATING); }
  bool SetRating(ULONG value, bool notify) { return SetPropertyNumber(RATING, value, notify); }
  ULONG GetPassed() const { return GetPropertyNumber(PASSED); }
  bool SetPassed(ULONG value, bool notify) { return SetPropertyNumber(PASSED, value, notify); }
  // The release fields become visible once they are filled.
  bool SetReleasedBy(LPCSTR text, bool notify);
  bool SetReleasedAt(const COleDateTime& date, bool notify);
  bool IsReleased() const;
  ULONG GetResult() const { return GetPropertyNumber(ROUTINE_TEST_RESULT); }
  bool SetResultName(LPCSTR textOrId);

 private:
  void Show(kelo::corelib::CKeloProperty& property);
};

}  // namespace kelo::store
