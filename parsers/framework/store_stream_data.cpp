#include "parsers/framework/store_stream_data.h"

#include "parsers/framework/record_layout.h"

using namespace kelo::parsers;

bool CStoreStreamData::AddText(const char* text) const {
  if (!IsValid() || text == nullptr) return false;
  CKeloStream stream = OpenOwnStream(*this);
  if (!stream.IsValid()) return false;
  stream.SeekToEnd();
  bool written = stream.WriteString(text);
  stream.NotifyClients(layout::kNotifyChanged);
  return written;
}

bool CStoreStreamData::WriteParameter() const {
  if (!IsValid() || m_parameter == 0) return false;
  return GetProperty(layout::stream_data::kParameter).SetValueULong(m_parameter, false, true);
}
