// The running totals of a device (programme hours, number of loads,
// remaining lifetimes of parts) in its "Counters" section. A counter store
// made from a definition (kind and texts) describes the node that
// CKeloStoreCounters::AddCounter makes for it; a counter store over an
// existing node reads everything from the node.
#pragma once

#include "record_format/counters.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreCounter;

class CKeloStoreCounters : public CKeloStore {
 public:
  CKeloStoreCounters() = default;
  // Holds the node only when it is of the counter-list class.
  explicit CKeloStoreCounters(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // The section's caption.
  bool SetDefaults();

  // Makes the counter's node under the name and describes it from the
  // counter's definition. True without change when a counter of that name
  // exists (the given counter then stays without a node); false for a
  // counter that already holds a node.
  bool AddCounter(LPCOLESTR name, CKeloStoreCounter* counter, bool notify);
  bool HasCounters() const;
  // Counted again on every call.
  LONG GetCount() const;
  kelo::corelib::CManagedObjectPtr<CKeloStoreCounter> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreCounter> GetNext();
  kelo::corelib::CManagedObjectPtr<CKeloStoreCounter> GetCounter(LPCSTR name) const;
  kelo::corelib::CManagedObjectPtr<CKeloStoreCounter> GetCounter(LPCOLESTR name) const;

 private:
  kelo::corelib::CKeloStorageEnumerator counters_;
};

class CKeloStoreCounter : public CKeloStore {
 public:
  enum Kind : ULONG {
    OPERATING_TIME = kelo::record_format::counters::kOperatingTime,
    REMAINING_TIME = kelo::record_format::counters::kRemainingTime,
    COUNT = kelo::record_format::counters::kCount,
    EVENTS = kelo::record_format::counters::kEvents,
  };

  CKeloStoreCounter() = default;
  // A definition; a null text stays empty.
  CKeloStoreCounter(ULONG kind, LPCSTR name, LPCSTR format, LPCSTR mask);
  // A definition whose texts come from the module's string table.
  CKeloStoreCounter(ULONG kind, UINT nameId, UINT formatId, UINT maskId);
  explicit CKeloStoreCounter(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // Describes a new node: caption, the value's texts, control and type,
  // and the kind.
  bool Init();

  CString GetName() const { return CKeloStore::GetName(); }
  CString GetValueText() const;
  // A copy of the value; VT_EMPTY when absent.
  CComVariant GetValue() const;
  // Forced; a missing value property is created.
  bool SetValueText(LPCSTR text, bool notify);
  CString GetValueName() const;
  ULONG GetKind() const;
  CString GetFormatOf(ULONG id) const;
  CString GetMaskOf(ULONG id) const;

 private:
  ULONG kind_ = 0;
  CString name_text_;
  CString format_text_;
  CString mask_text_;
};

}  // namespace kelo::store
