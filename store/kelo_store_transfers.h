// What an installation has already exchanged with outside parties: one
// record per kind of transfer and per transferred content, saying when it
// happened, the transfer's identifier and the text that identifies the
// content. The records live in the users file's "KeloTransfers" section.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreTransferType;
class CKeloStoreTransfer;

// The node names of the transfer kinds.
class CKeloStoreTransferTypes {
 public:
  enum Kind : LONG {
    PRODUCT_STATE = 1,
    CLEARING_PULL = 2,
    CLEARING_PUSH = 3,
    MSI = 4,
    CONFIG_STOCK = 5,
    CONFIG_DEVICES = 6,
    CONFIG_LINKS = 7,
  };

  virtual ~CKeloStoreTransferTypes() = default;
  // Null for a kind outside 1 to 7.
  static LPCOLESTR GetName(LONG kind);
};

// What a caller hands in to test or store a transfer.
class CKeloStoreTransferValues {
 public:
  CKeloStoreTransferValues(LONG mode, LONG number) : mode_(mode), number_(number) { time_.SetStatus(COleDateTime::null); }
  // The mode follows from the kind.
  static CKeloStoreTransferValues ForKind(LONG kind, LONG number) {
    return CKeloStoreTransferValues(ModeOfKind(kind), number);
  }
  virtual ~CKeloStoreTransferValues() = default;

  // 2 for kind 3 (keyed by one constant key), 1 for the other kinds 1 to
  // 7, 0 for any other value.
  static LONG ModeOfKind(LONG kind);

  LONG GetMode() const { return mode_; }
  void SetMode(LONG mode) { mode_ = mode; }
  void SetKind(LONG kind) { mode_ = ModeOfKind(kind); }
  LONG GetNumber() const { return number_; }
  void SetNumber(LONG number) { number_ = number; }
  const COleDateTime& GetTime() const { return time_; }
  void SetTime(const COleDateTime& time) { time_ = time; }
  const CString& GetId() const { return id_; }
  void SetId(LPCSTR id) { id_ = id; }
  const CString& GetText() const { return text_; }
  void SetText(LPCSTR text) { text_ = text; }
  void ClearText() { text_.Empty(); }
  const CString& GetText2() const { return text2_; }
  void SetText2(LPCSTR text) { text2_ = text; }

 private:
  LONG mode_;
  LONG number_;
  COleDateTime time_;
  CString id_;
  CString text_;
  CString text2_;
};

class CKeloStoreTransfers : public CKeloStore {
 public:
  CKeloStoreTransfers() = default;
  // Holds the node only when it is of the transfer-list class.
  explicit CKeloStoreTransfers(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }

  kelo::corelib::CManagedObjectPtr<CKeloStoreTransferType> GetTransferType(LONG kind, bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreTransfer> GetTransfer(LONG kind, const CKeloStoreTransferValues* values, bool create,
                                                    bool notify);
  // True when the content has no record yet or differs from it; creates
  // nothing.
  bool TestTransfer(LONG kind, const CKeloStoreTransferValues& values);
  // Records the transfer; false when no record can be made for it.
  bool StoreTransfer(LONG kind, const CKeloStoreTransferValues& values);
};

class CKeloStoreTransferType : public CKeloStore {
 public:
  CKeloStoreTransferType() = default;
  explicit CKeloStoreTransferType(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // The records of a kind below the storage; a kind without a name has none.
  static kelo::corelib::CManagedObjectPtr<CKeloStoreTransferType> GetTransferType(const kelo::corelib::CKeloStorage& storage, LONG kind,
                                                                    bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreTransfer> GetTransfer(LONG kind, const CKeloStoreTransferValues* values, bool create,
                                                    bool notify);
  // The record below the storage named by the values' key; without values
  // the one record named "KeloTransfer".
  static kelo::corelib::CManagedObjectPtr<CKeloStoreTransfer> LookUpTransfer(const kelo::corelib::CKeloStorage& storage, LONG kind,
                                                               const CKeloStoreTransferValues* values, bool create,
                                                               bool notify);
};

class CKeloStoreTransfer : public CKeloStore {
 public:
  enum Property : ULONG { MODE = 4, TIME = 5, ID = 6, TEXT = 7, TEXT2 = 8 };

  CKeloStoreTransfer() = default;
  explicit CKeloStoreTransfer(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return HasNode(); }

  // Without values: mode 1, the current time and a new identifier.
  bool StoreValues(const CKeloStoreTransferValues* values);
  bool Differs(const CKeloStoreTransferValues& values) const;

  // "YYYYMMDDhhmmss"; the null date for a text of 13 characters or fewer.
  static COleDateTime ParseTime(LPCSTR text);

  ULONG GetMode() const { return GetPropertyNumber(MODE); }
  bool SetMode(ULONG mode);
  // The null date when the record has no time stamp.
  COleDateTime GetTime() const;
  bool SetTime(const COleDateTime& time);
  bool SetTimeText(LPCSTR text);
  bool SetTimeNow();
  CString GetId() const { return GetPropertyText(ID); }
  bool SetId(LPCSTR id);
  // A new GUID in braces; nothing is written when none can be made.
  bool NewId();
  CString GetText() const { return GetPropertyText(TEXT); }
  bool SetText(LPCSTR text);
  CString GetText2() const { return GetPropertyText(TEXT2); }
  bool SetText2(LPCSTR text);

 private:
  bool Write(ULONG id, const VARIANT& value);
};

}  // namespace kelo::store
