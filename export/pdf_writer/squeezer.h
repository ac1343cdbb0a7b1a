// CSqueezer: the interface of a compressor. Squeeze compresses, Unsqueeze
// decompresses; what they produce is handed to PutSqueezed and
// PutUnsqueezed, which a subclass overrides to keep it.
#pragma once

#include <cstddef>

#include "platform/base/wintypes.h"

namespace kelo::pdf {

class CSqueezer {
 public:
  CSqueezer() = default;
  CSqueezer(const CSqueezer&) = delete;
  CSqueezer& operator=(const CSqueezer&) = delete;
  virtual ~CSqueezer() = default;

  // `finished` is set when the end of the compressed stream was reached.
  virtual bool Unsqueeze(const BYTE* bytes, size_t length, bool* finished) { return false; }
  // With `finish` the compressed stream is ended after the bytes (which may
  // be none); the next bytes then start a new one.
  virtual bool Squeeze(const BYTE* bytes, size_t length, bool finish) { return false; }
  virtual bool PutUnsqueezed(const BYTE* bytes, size_t length) { return false; }
  virtual bool PutSqueezed(const BYTE* bytes, size_t length) { return false; }
};

}  // namespace kelo::pdf
