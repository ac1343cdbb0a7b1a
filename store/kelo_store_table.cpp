#include "store/kelo_store_table.h"

#include "record_format/section_table.h"

using kelo::record_format::Section;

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
  return CManagedObjectPtr<CKeloStoreRow>(new CKeloStoreRow(child));
}

}  // namespace

CKeloStoreRow::CKeloStoreRow(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreRow::GetClassId() { return kelo::record_format::SectionClass(Section::RecordsTable); }

bool CKeloStoreRow::SetCell(LPCSTR text, ULONG column) { return SetCellOf(m_storage, text, column); }

bool CKeloStoreRow::GetFirstCell(CString& text) {
  if (!HasNode()) return false;
  m_cells = CKeloPropertyEnumerator(m_storage.GetPropertyEnumerator());
  return CellText(m_cells.GetFirst(), text);
}

bool CKeloStoreRow::GetNextCell(CString& text) { return HasNode() && CellText(m_cells.GetNext(), text); }

CKeloStoreTable::CKeloStoreTable(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreTable::GetClassId() { return kelo::record_format::SectionClass(Section::RecordsTable); }
LPCSTR CKeloStoreTable::GetStorageName() { return kelo::record_format::SectionName(Section::RecordsTable); }

bool CKeloStoreTable::SetCell(LPCSTR text, ULONG column) { return SetCellOf(m_storage, text, column); }

bool CKeloStoreTable::GetFirstCell(CString& text) {
  if (!HasNode()) return false;
  m_titles = CKeloPropertyEnumerator(m_storage.GetPropertyEnumerator());
  return CellText(m_titles.GetFirst(), text);
}

bool CKeloStoreTable::GetNextCell(CString& text) { return HasNode() && CellText(m_titles.GetNext(), text); }

CManagedObjectPtr<CKeloStoreRow> CKeloStoreTable::AddRow(bool notify) {
  if (!HasNode()) return nullptr;
  CKeloStorage child = m_storage.CreateUniqueStorage(sofNone);
  if (!child.IsValid()) return nullptr;
  if (!child.SetClass(CKeloStoreRow::GetClassId())) {
    m_storage.RemoveStorage(child.GetName());
    return nullptr;
  }
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  return Row(child);
}

bool CKeloStoreTable::HasRows() const {
  if (!HasNode()) return false;
  CKeloStorageEnumerator rows(m_storage.GetStorageEnumerator());
  return rows.GetFirst().IsValid();
}

CManagedObjectPtr<CKeloStoreRow> CKeloStoreTable::GetFirstRow() {
  if (!HasNode()) return nullptr;
  m_rows = CKeloStorageEnumerator(m_storage.GetStorageEnumerator());
  return Row(m_rows.GetFirst());
}

CManagedObjectPtr<CKeloStoreRow> CKeloStoreTable::GetNextRow() {
  if (!HasNode()) return nullptr;
  return Row(m_rows.GetNext());
}
