/*
 * Appends device text to the section's own stream and stores one numeric parameter; both return
 * false when the section is not valid.
 */
#include "parsers/framework/store_stream_data.h"

#include "record_format/stream_data.h"

namespace kelo::parsers {

using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::corelib::CKeloStream;

namespace format = kelo::record_format;

bool CStoreStreamData::AddText(const char* text) const {
  if (!IsValid() || text == nullptr) return false;
  CKeloStream stream = OpenOwnStream(*this);
  if (!stream.IsValid()) return false;
  // The seek comes first so that the text goes behind what is there; when it fails, nothing is
  // written.
  bool written = Checked(stream.SeekToEnd() && stream.WriteString(text));
  stream.NotifyClients(STORE_CHANGE_TYPE_UPDATE);
  return written;
}

bool CStoreStreamData::WriteParameter() const {
  if (!IsValid() || parameter_ == 0) return false;
  const format::UnsignedField field = format::stream_data::kParameter;
  return Checked(format::Store(GetProperty(field.id), field, parameter_, false, true));
}

}  // namespace kelo::parsers
