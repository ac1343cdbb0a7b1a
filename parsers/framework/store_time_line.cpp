#include "parsers/framework/store_time_line.h"

bool CStoreTimeLine::Add(ULONG time, bool relative) {
  if (relative) {
    if (m_origin < 0) m_origin = time;
    time -= static_cast<ULONG>(m_origin);
  }
  if (!IsValid()) return false;
  if (!m_stream.IsValid()) m_stream = OpenOwnStream(*this);
  if (!m_stream.IsValid()) return false;
  m_stream.SeekToEnd();
  return m_stream.WriteLong(static_cast<LONG>(time));
}

ULONG CStoreTimeLine::GetAt(ULONG index) const {
  CKeloStream stream = m_stream.IsValid() ? m_stream : GetStream(GetName().GetString());
  if (!stream.IsValid()) return 0;
  CKeloStream reader = stream.Clone();
  ULONG value = 0;
  if (!reader.IsValid() || !reader.ReadULong(value, index * 4)) return 0;
  return value / 100;
}

ULONG CStoreTimeLine::GetCount() const {
  CKeloStream stream = m_stream.IsValid() ? m_stream : GetStream(GetName().GetString());
  return stream.IsValid() ? stream.GetSize() / 4 : 0;
}
