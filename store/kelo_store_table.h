// A generic table: column titles are the table's text properties from id 3
// on, each row a child node whose cells are text properties from id 3 on.
// A table and its rows share one class.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreRow : public CKeloStore {
 public:
  CKeloStoreRow() = default;
  explicit CKeloStoreRow(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetCell(LPCSTR text, ULONG column);
  bool GetFirstCell(CString& text);
  bool GetNextCell(CString& text);

 private:
  kelo::corelib::CKeloPropertyEnumerator cells_;
};

class CKeloStoreTable : public CKeloStore {
 public:
  CKeloStoreTable() = default;
  explicit CKeloStoreTable(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // Column titles.
  bool SetCell(LPCSTR text, ULONG column);
  bool GetFirstCell(CString& text);
  bool GetNextCell(CString& text);

  kelo::corelib::CManagedObjectPtr<CKeloStoreRow> AddRow(bool notify);
  bool HasRows() const;
  kelo::corelib::CManagedObjectPtr<CKeloStoreRow> GetFirstRow();
  kelo::corelib::CManagedObjectPtr<CKeloStoreRow> GetNextRow();

 private:
  kelo::corelib::CKeloPropertyEnumerator titles_;
  kelo::corelib::CKeloStorageEnumerator rows_;
};

}  // namespace kelo::store
