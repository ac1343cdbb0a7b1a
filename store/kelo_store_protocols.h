// The protocol: the system's event log. A protocol file holds the entry
// list "Protocols", which counts its entries and names each after its
// number ("Protocol" and eight upper-case hexadecimal digits), so that an
// entry is found by number without walking the list.
#pragma once

#include "store/kelo_store_file.h"

namespace kelo::store {

class CKeloStoreProtocols;
class CKeloStoreProtocol;

class CKeloStoreFileProtocol : public CKeloStoreFile {
 public:
  CKeloStoreFileProtocol() = default;
  // Holds the node only when it is of the protocol-file class.
  explicit CKeloStoreFileProtocol(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  kelo::corelib::CManagedObjectPtr<CKeloStoreProtocols> GetProtocols(bool create, bool notify);
};

class CKeloStoreProtocols : public CKeloStore {
 public:
  enum Property : ULONG { CAPTION = 3, ENTRY_COUNT = 4 };

  CKeloStoreProtocols() = default;
  explicit CKeloStoreProtocols(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();

  // One more than the highest entry number handed out.
  ULONG GetEntryCount() const;
  bool SetEntryCount(ULONG value, bool notify);
  // Never creates; empty for a number at or above the count.
  kelo::corelib::CManagedObjectPtr<CKeloStoreProtocol> GetEntry(ULONG number) const;
  // A new entry under the first free number from the count on; the count
  // then stands one above it. A failure leaves the count unchanged.
  kelo::corelib::CManagedObjectPtr<CKeloStoreProtocol> AddEntry(bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreProtocol> AddCopy(const CKeloStoreProtocol* source, bool notify);

  // "Protocol" and the number as eight upper-case hexadecimal digits.
  static CString EntryName(ULONG number);

 private:
  // The new child and the count that follows it, or an empty child.
  kelo::corelib::CKeloStorage CreateEntryNode(ULONG* nextCount);
  // Sets the count that takes in the new child; when it cannot be set the
  // child is removed and false returned.
  bool CountEntry(const kelo::corelib::CKeloStorage& child, ULONG nextCount);
};

class CKeloStoreProtocol : public CKeloStore {
 public:
  enum Property : ULONG {
    CAPTION = 3,
    DATE = 4,
    ACTION = 5,
    TYPE = 6,
    DESCRIPTION = 7,
    USER = 8,
    COMMENTS = 9,
    REMARK = 10,
    REMARK_DATE = 11,
  };

  CKeloStoreProtocol() = default;
  explicit CKeloStoreProtocol(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // The null date when the entry has no date.
  COleDateTime GetDate(COleDateTime* out = nullptr) const;
  CString GetDateText(CString* out = nullptr) const;
  bool SetDate(const COleDateTime& date, bool notify);
  CString GetAction() const { return Text(ACTION); }
  bool SetAction(LPCSTR text, bool notify) { return SetText(ACTION, text, notify); }
  CString GetType() const { return Text(TYPE); }
  bool SetType(LPCSTR text, bool notify) { return SetText(TYPE, text, notify); }
  CString GetDescription() const { return Text(DESCRIPTION); }
  bool SetDescription(LPCSTR text, bool notify) { return SetText(DESCRIPTION, text, notify); }
  CString GetUser() const { return Text(USER); }
  bool SetUser(LPCSTR text, bool notify) { return SetText(USER, text, notify); }
  CString GetComments() const { return Text(COMMENTS); }
  bool SetComments(LPCSTR text, bool notify) { return SetText(COMMENTS, text, notify); }
  CString GetRemark() const { return Text(REMARK); }
  bool SetRemark(LPCSTR text, bool notify) { return SetText(REMARK, text, notify); }
  bool SetRemarkDate(const COleDateTime& date, bool notify);
  // The remark date in the format of the entry's date; empty without either.
  CString GetRemarkDateText() const;

  // The number in the node's name; -1 for a name shorter than 8 characters.
  LONG GetNumber() const;
  // The entry's texts and dates as shown, one after the other.
  CString GetFingerprint() const;
  bool IsSameAs(const CKeloStoreProtocol* other) const;

  bool SetDefaults();

 private:
  kelo::corelib::CKeloProperty Find(ULONG id) const;
  CString Text(ULONG id) const;
  bool SetText(ULONG id, LPCSTR text, bool notify);
  bool SetValue(ULONG id, const VARIANT& value, bool notify);
};

}  // namespace kelo::store
