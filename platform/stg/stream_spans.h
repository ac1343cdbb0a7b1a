// IStreamSpans: what a stream of a compound file answers beside IStream for
// a reader that only looks at the bytes (a digest over them): the bytes are
// handed over where they lie in memory instead of being copied into the
// reader's buffer, and only bytes not in memory are read into a buffer of
// the stream's own first.
#pragma once

#include <cstddef>

#include "platform/base/wintypes.h"
#include "platform/com/unknown.h"

namespace kelo::stg {

// Receives the bytes in order; they are the sink's to read during the call
// only. An answer that fails stops the reading with that answer.
class IStreamSpanSink {
 public:
  virtual HRESULT OnBytes(const BYTE* bytes, std::size_t count) = 0;

 protected:
  ~IStreamSpanSink() = default;
};

struct IStreamSpans : IUnknown {
  KELO_IID(0x50C7B34D, 0x9152, 0x4175, 0xBB, 0xBC, 0xDB, 0xD4, 0x54, 0x6A, 0xE3, 0x4A);
  using Base = IUnknown;

  // The bytes [offset, offset + count), cut at the end of the stream; the
  // seek pointer stays where it is. The file's lock is held while the sink
  // is called: the sink must not use the file.
  virtual HRESULT ReadSpans(ULONGLONG offset, ULONGLONG count, IStreamSpanSink* sink) = 0;
};

}  // namespace kelo::stg
