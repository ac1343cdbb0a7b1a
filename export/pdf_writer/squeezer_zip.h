// CSqueezerZip: compression in the zlib format (two-byte header, deflate
// data, Adler-32 trailer), as the FlateDecode filter of PDF reads it, at
// zlib's default level or its fastest one. Output is produced through work
// buffers of a fixed size, so memory does not grow with the data.
#pragma once

#include <memory>
#include <vector>

#include "export/pdf_writer/squeezer.h"

struct z_stream_s;

namespace kelo::pdf {

inline constexpr int kSqueezeDeflate = 1;
inline constexpr int kSqueezeInflate = 2;

// zlib's compression levels: its default, and the fastest, which costs a
// third of the time for a tenth more bytes on the text of page contents.
inline constexpr int kSqueezeLevelDefault = -1;
inline constexpr int kSqueezeLevelFastest = 1;

class CSqueezerZip : public CSqueezer {
 public:
  // Work buffers of at least 1024 bytes; one of the levels above.
  explicit CSqueezerZip(size_t buffer_size, int level = kSqueezeLevelDefault);
  ~CSqueezerZip() override;

  bool Unsqueeze(const BYTE* bytes, size_t length, bool* finished) override;
  bool Squeeze(const BYTE* bytes, size_t length, bool finish) override;

  // False when that stream is already open or cannot be set up.
  bool Open(int kind);
  bool Close(int kind);

 private:
  std::unique_ptr<z_stream_s> deflate_;
  std::unique_ptr<z_stream_s> inflate_;
  std::vector<BYTE> deflate_buffer_;
  std::vector<BYTE> inflate_buffer_;
  int level_;
};

// CSqueezerZipBuffer: keeps what it produces in two growing buffers.
class CSqueezerZipBuffer : public CSqueezerZip {
 public:
  explicit CSqueezerZipBuffer(int level = kSqueezeLevelDefault) : CSqueezerZip(8192, level) {}

  bool PutUnsqueezed(const BYTE* bytes, size_t length) override;
  bool PutSqueezed(const BYTE* bytes, size_t length) override;

  std::vector<BYTE>& GetSqueezed() { return squeezed_; }
  std::vector<BYTE>& GetUnsqueezed() { return unsqueezed_; }

 private:
  std::vector<BYTE> squeezed_;
  std::vector<BYTE> unsqueezed_;
};

}  // namespace kelo::pdf
