// CStreamWordReader: the 4-byte words of a stream that its writers only
// append to (a sensor's samples, a record's time line), read through a
// window of the stream's bytes, so that reading sample after sample costs
// one read of the file per window instead of one per word.
//
// What a word reads stays what the stream holds: the window is kept only
// while the stream still reaches its end (the size is asked on every read,
// which the storage answers without reading the file), so that a stream
// cut short or reverted is read anew and answers no word beyond its end,
// and a word past the window (appended since, or elsewhere) is read from
// the stream. Bytes rewritten in place inside the window would not be seen;
// the record's writers never do that.
//
// Not thread-safe: one reader belongs to one channel.
#pragma once

#include <vector>

#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/base/wintypes.h"

namespace kelo::channels {

class CStreamWordReader {
 public:
  CStreamWordReader() = default;
  explicit CStreamWordReader(kelo::corelib::CKeloStream stream);

  bool IsValid() const { return stream_.IsValid(); }
  // The stream's size in bytes, as CKeloStream::GetSize answers it.
  ULONG GetSize() const { return stream_.GetSize(); }
  // The word at the byte position in the host's order, as
  // CKeloStream::ReadULong reads it; false unless all four bytes lie within
  // the stream.
  bool ReadULong(ULONG& value, ULONG position);

 private:
  bool WindowHolds(ULONG position) const;
  bool Fill(ULONG position);

  kelo::corelib::CKeloStream stream_;
  std::vector<unsigned char> window_;  // the stream's bytes from window_start_
  ULONG window_start_ = 0;
};

}  // namespace kelo::channels
