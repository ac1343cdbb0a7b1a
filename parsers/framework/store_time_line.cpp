/*
 * Appends one time per sample set to the section's stream and reads times and their count back,
 * through the stream Add keeps open or else one opened by name.
 */
#include "parsers/framework/store_time_line.h"

#include "record_format/sensors.h"

namespace kelo::parsers {

using kelo::corelib::CKeloStream;

namespace time_line = kelo::record_format::time_line;

bool CStoreTimeLine::Add(ULONG time, bool relative) {
  if (relative) {
    // -1 marks that there is no origin yet, as no ULONG equals it. A first time of 5000 is written
    // as 0, a later 5250 as 250.
    if (origin_ < 0) origin_ = time;
    time -= static_cast<ULONG>(origin_);
  }
  if (!IsValid()) return false;
  if (!stream_.IsValid()) stream_ = OpenOwnStream(*this);
  if (!stream_.IsValid()) return false;
  return Checked(time_line::Append(stream_, time));
}

CKeloStream CStoreTimeLine::OpenedStream() const {
  return stream_.IsValid() ? stream_ : GetStream(GetName().GetString());
}

ULONG CStoreTimeLine::GetAt(ULONG index) const {
  CKeloStream stream = OpenedStream();
  ULONG seconds = 0;
  if (!stream.IsValid() || !time_line::ReadSeconds(stream.Clone(), index, seconds)) return 0;
  return seconds;
}

ULONG CStoreTimeLine::GetCount() const {
  CKeloStream stream = OpenedStream();
  return stream.IsValid() ? stream.GetSize() / time_line::kEntryBytes : 0;
}

}  // namespace kelo::parsers
