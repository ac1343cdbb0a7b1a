// The conditions under which a service note falls due: after a device
// counter advanced by an amount, after a period since the note was last
// carried out, or after each new cycle. Each condition remembers the value
// of its quantity when the note was last carried out (the start value).
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreDevice;
class CKeloStoreCounter;
class CKeloStoreServiceNoteCondition;

class CKeloStoreServiceNoteConditions : public CKeloStore {
 public:
  CKeloStoreServiceNoteConditions() = default;
  // Holds the node only when it is of the condition-list class.
  explicit CKeloStoreServiceNoteConditions(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();

  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNoteCondition> AddCondition(bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNoteCondition> AddIntervalCondition(ULONG kind, const VARIANT& value,
                                                                         USHORT valueFormat, USHORT valueMask,
                                                                         USHORT startFormat, USHORT startMask,
                                                                         USHORT currentFormat, USHORT currentMask,
                                                                         bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNoteCondition> AddCounterCondition(ULONG kind, const VARIANT& value,
                                                                        CKeloStoreCounter* counter, bool notify);
  // A failed copy leaves no child behind.
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNoteCondition> AddCopy(const CKeloStoreServiceNoteCondition* source,
                                                            bool notify);
  bool RemoveCondition(const CKeloStoreServiceNoteCondition* condition, bool notify);

  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNoteCondition> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNoteCondition> GetNext();
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNoteCondition> GetByName(LPCSTR name) const;
  bool HasConditions() const;
  LONG GetCount() const;

  // Due as soon as one condition is due; false for an empty list.
  bool IsDue(CKeloStoreDevice* device);
  // which: bit 0 the start values, bit 1 the current values.
  bool Reset(CKeloStoreDevice* device, ULONG which);
  void ApplyMode(ULONG mode);

 private:
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNoteCondition> Wrap(const kelo::corelib::CKeloStorage& child) const;

  kelo::corelib::CKeloStorageEnumerator conditions_;
};

class CKeloStoreServiceNoteCondition : public CKeloStore {
 public:
  enum Property : ULONG {
    CAPTION = 3,
    INTERVAL = 4,
    VALUE = 5,
    START_VALUE = 6,
    CURRENT_VALUE = 7,
    COUNTER_NAME = 8,
    NAME = 9,
    OPTIONS = 10,
  };
  enum Interval : ULONG {
    INTERVAL_COUNTER = 0,
    INTERVAL_HOURS = 1,
    INTERVAL_DAYS = 2,
    INTERVAL_WEEKS = 3,
    INTERVAL_MONTHS = 4,
    INTERVAL_YEARS = 5,
    INTERVAL_CYCLE = 6,
    INTERVAL_UNKNOWN = 7,
  };
  enum Which : ULONG { RESET_START = 1, RESET_CURRENT = 2 };
  enum Option : ULONG { OPTION_FIXED = 1 };

  CKeloStoreServiceNoteCondition() = default;
  explicit CKeloStoreServiceNoteCondition(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  ULONG GetInterval() const { return GetPropertyNumber(INTERVAL); }
  CString GetIntervalText(CString* out = nullptr) const;

  bool SetValue(const VARIANT& value, bool notify) { return SetVariant(VALUE, value, notify); }
  bool SetStartValue(const VARIANT& value, bool notify) { return SetVariant(START_VALUE, value, notify); }
  bool SetCurrentValue(const VARIANT& value, bool notify) { return SetVariant(CURRENT_VALUE, value, notify); }
  CComVariant GetValue() const;
  CComVariant GetStartValue() const;
  CComVariant GetCurrentValue() const;
  CString GetValueText() const { return GetPropertyText(VALUE); }
  bool SetValueFromText(LPCSTR text, bool notify) { return ParseInto(VALUE, text, notify); }
  bool SetStartFromText(LPCSTR text, bool notify) { return ParseInto(START_VALUE, text, notify); }
  bool SetCurrentFromText(LPCSTR text, bool notify) { return ParseInto(CURRENT_VALUE, text, notify); }

  bool SetCounterName(LPCOLESTR name, bool notify);
  CString GetCounterName() const { return GetPropertyText(COUNTER_NAME); }
  bool SetName(LPCSTR text, bool notify) { return SetPropertyText(NAME, text, notify); }
  ULONG GetOptions() const { return GetPropertyNumber(OPTIONS); }
  bool SetOptions(ULONG value, bool notify);

  // Binds the kind and, for a counter condition, the counter; the value
  // types follow the kind. False when the kind cannot be written.
  bool SetInterval(ULONG kind, CKeloStoreCounter* counter);

  bool SetPropertyType(ULONG id, ULONG type);
  ULONG GetPropertyType(ULONG id) const { return GetProperty(id).GetType(); }
  // A value of type sptNone gets an empty format and mask, whatever is given.
  bool SetFormatAndMask(ULONG id, LPCSTR format, LPCSTR mask);
  bool SetFormatAndMaskIds(ULONG id, USHORT formatId, USHORT maskId);
  bool SetFormatsAndMasks(USHORT valueFormat, USHORT valueMask, USHORT startFormat, USHORT startMask,
                          USHORT currentFormat, USHORT currentMask);
  bool CopyFormatsFrom(const CKeloStoreCounter* counter);
  CString GetPropertyFormat(ULONG id) const { return GetProperty(id).GetFormat(); }
  CString GetPropertyMask(ULONG id) const { return GetProperty(id).GetMask(); }
  // Empty for a property without a value.
  CString GetPropertyText(ULONG id) const;
  void SetDisplayAndFlags(ULONG id, ULONG display, ULONG flags);

  bool IsDue(CKeloStoreDevice* device) const;
  bool Reset(CKeloStoreDevice* device, ULONG which);
  void ApplyMode(ULONG mode);

  bool SetDefaults();

 private:
  bool SetVariant(ULONG id, const VARIANT& value, bool notify);
  bool ParseInto(ULONG id, LPCSTR text, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreCounter> FindCounter(CKeloStoreDevice* device) const;
  bool IsDueCounter(CKeloStoreDevice* device) const;
  bool IsDuePeriod(ULONG kind) const;
  bool IsDueCycle(CKeloStoreDevice* device) const;
  bool ResetCounter(CKeloStoreDevice* device, ULONG which);
  bool ResetPeriod(ULONG which);
  bool ResetCycle(CKeloStoreDevice* device, ULONG which);
  // Writes the value into the start and/or current value; the result of
  // the last write made, false when which names neither.
  bool WriteResetValue(const VARIANT& value, ULONG which);
};

}  // namespace kelo::store
