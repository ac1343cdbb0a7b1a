#include "store/kelo_store_table.h"

#include "record_format/section_table.h"

namespace kelo::store {

using kelo::record_format::Section;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kFirstCell = 3;

bool SetCellOf(const CKeloStorage& storage, LPCSTR text, ULONG column) {
  if (!storage.IsValid() || text == nullptr) return false;
  CKeloProperty cell = storage.CreateProperty(column + kFirstCell, sofNone);
  return cell.IsValid() && cell.SetValueString(text, false, true);
}

bool CellText(const CKeloProperty& cell, CString& text) {
  if (!cell.IsValid()) return false;
  text = cell.Build();
  return true;
}

CManagedObjectPtr<CKeloStoreRow> Row(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreRow>(child);
}

}  // namespace

CKeloStoreRow::CKeloStoreRow(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreRow::GetClassId() { return kelo::record_format::SectionClass(Section::RecordsTable); }

bool CKeloStoreRow::SetCell(LPCSTR text, ULONG column) { return SetCellOf(storage_, text, column); }

bool CKeloStoreRow::GetFirstCell(CString& text) {
  if (!HasNode()) return false;
  cells_ = CKeloPropertyEnumerator(storage_.GetPropertyEnumerator());
  return CellText(cells_.GetFirst(), text);
}

bool CKeloStoreRow::GetNextCell(CString& text) { return HasNode() && CellText(cells_.GetNext(), text); }

CKeloStoreTable::CKeloStoreTable(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreTable::GetClassId() { return kelo::record_format::SectionClass(Section::RecordsTable); }
LPCSTR CKeloStoreTable::GetStorageName() { return kelo::record_format::SectionName(Section::RecordsTable); }

bool CKeloStoreTable::SetCell(LPCSTR text, ULONG column) { return SetCellOf(storage_, text, column); }

bool CKeloStoreTable::GetFirstCell(CString& text) {
  if (!HasNode()) return false;
  titles_ = CKeloPropertyEnumerator(storage_.GetPropertyEnumerator());
  return CellText(titles_.GetFirst(), text);
}

bool CKeloStoreTable::GetNextCell(CString& text) { return HasNode() && CellText(titles_.GetNext(), text); }

CManagedObjectPtr<CKeloStoreRow> CKeloStoreTable::AddRow(bool notify) {
  if (!HasNode()) return nullptr;
  CKeloStorage child = storage_.CreateUniqueStorage(sofNone);
  if (!child.IsValid()) return nullptr;
  if (!child.SetClass(CKeloStoreRow::GetClassId())) {
    storage_.RemoveStorage(child.GetName());
    return nullptr;
  }
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  return Row(child);
}

bool CKeloStoreTable::HasRows() const {
  if (!HasNode()) return false;
  CKeloStorageEnumerator rows(storage_.GetStorageEnumerator());
  return rows.GetFirst().IsValid();
}

CManagedObjectPtr<CKeloStoreRow> CKeloStoreTable::GetFirstRow() {
  if (!HasNode()) return nullptr;
  rows_ = CKeloStorageEnumerator(storage_.GetStorageEnumerator());
  return Row(rows_.GetFirst());
}

CManagedObjectPtr<CKeloStoreRow> CKeloStoreTable::GetNextRow() {
  if (!HasNode()) return nullptr;
  return Row(rows_.GetNext());
}

}  // namespace kelo::store
