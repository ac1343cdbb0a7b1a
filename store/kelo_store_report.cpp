#include "store/kelo_store_report.h"

#include "store/section_table.h"

using kelo::store::Section;

LPCSTR CKeloStoreReport::GetClassId() { return kelo::store::SectionClass(Section::StreamData); }
LPCSTR CKeloStoreReport::GetStorageName() { return kelo::store::SectionName(Section::StreamData); }

bool CKeloStoreReport::Hold(const CKeloStream& stream) {
  if (!stream.IsValid()) return false;
  CKeloStream clone = stream.Clone();
  if (!clone.IsValid()) return false;
  clone.SeekToBegin();
  m_stream = clone;
  return true;
}

bool CKeloStoreReport::OpenStream() {
  if (m_stream.IsValid()) return true;
  if (!HasNode()) return false;
  const CString name = GetName();
  if (name.IsEmpty()) return false;
  return Hold(m_storage.GetStream(name, sofNone));
}

bool CKeloStoreReport::CreateStream() {
  if (m_stream.IsValid()) return true;
  if (!HasNode()) return false;
  const CString name = GetName();
  if (name.IsEmpty()) return Hold(m_storage.CreateStream(nullptr, sofNone));
  CKeloStream existing = m_storage.GetStream(name, sofNone);
  return Hold(existing.IsValid() ? existing : m_storage.CreateStream(name, sofNone));
}

bool CKeloStoreReport::Rewind() { return OpenStream() && m_stream.SeekToBegin(); }

bool CKeloStoreReport::GetText(CString& text, std::optional<ULONG> start) {
  text.Empty();
  if (!OpenStream()) return false;
  return m_stream.ReadString(text, start);
}

bool CKeloStoreReport::SetText(LPCSTR text) {
  if (text == nullptr || !OpenStream()) return false;
  return m_stream.WriteString(text);
}
