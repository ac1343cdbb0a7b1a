/*
 * Compresses and decompresses byte runs with zlib, passing each filled output buffer to
 * PutSqueezed or PutUnsqueezed. The two directions have separate streams and buffers, so they can
 * be in progress at the same time. A stream opens on the first call, carries its state across
 * further calls, and closes when it ends or fails, after which the next call starts a new one. The
 * buffer subclass appends the results to vectors.
 */
#include "export/pdf_writer/squeezer_zip.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace kelo::pdf {
namespace {

// zlib counts in 32 bits; longer inputs are fed in parts.
constexpr size_t kMaxPart = std::numeric_limits<uInt>::max();

}  // namespace

CSqueezerZip::CSqueezerZip(size_t buffer_size, int level)
    : deflate_buffer_(std::max<size_t>(buffer_size, 1024)),
      inflate_buffer_(std::max<size_t>(buffer_size, 1024)),
      level_(level) {}

CSqueezerZip::~CSqueezerZip() {
  Close(kSqueezeDeflate);
  Close(kSqueezeInflate);
}

bool CSqueezerZip::Open(int kind) {
  std::unique_ptr<z_stream_s>& stream = kind == kSqueezeDeflate ? deflate_ : inflate_;
  if (stream || (kind != kSqueezeDeflate && kind != kSqueezeInflate)) return false;
  // The structure lives on the heap because zlib's internal state points back to it, so its
  // address must not change; moving the unique_ptr keeps it. It starts zeroed, which selects
  // zlib's default allocators.
  auto made = std::make_unique<z_stream_s>();
  const int result = kind == kSqueezeDeflate ? deflateInit(made.get(), level_) : inflateInit(made.get());
  if (result != Z_OK) return false;
  stream = std::move(made);
  return true;
}

bool CSqueezerZip::Close(int kind) {
  std::unique_ptr<z_stream_s>& stream = kind == kSqueezeDeflate ? deflate_ : inflate_;
  if (stream) {
    if (kind == kSqueezeDeflate) {
      deflateEnd(stream.get());
    } else {
      inflateEnd(stream.get());
    }
    stream.reset();
  }
  return true;
}

bool CSqueezerZip::Squeeze(const BYTE* bytes, size_t length, bool finish) {
  if (!deflate_ && !Open(kSqueezeDeflate)) return false;
  // A null pointer counts as no bytes, and the loop below still runs once, so a call can end the
  // stream without adding data.
  if (bytes == nullptr) length = 0;
  z_stream_s& stream = *deflate_;
  do {
    const size_t part = std::min(length, kMaxPart);
    stream.next_in = const_cast<BYTE*>(bytes);
    stream.avail_in = static_cast<uInt>(part);
    bytes = bytes != nullptr ? bytes + part : nullptr;
    length -= part;
    // Only the last part may carry Z_FINISH, as deflate accepts no further input after it.
    const int flush = finish && length == 0 ? Z_FINISH : Z_NO_FLUSH;
    int result = Z_OK;
    do {
      stream.next_out = deflate_buffer_.data();
      stream.avail_out = static_cast<uInt>(deflate_buffer_.size());
      result = deflate(&stream, flush);
      // Z_BUF_ERROR is deliberately not a failure. When output exactly fills the buffer, the loop
      // calls deflate again, and that call may find nothing left to do.
      if (result == Z_STREAM_ERROR) {
        Close(kSqueezeDeflate);
        return false;
      }
      const size_t produced = deflate_buffer_.size() - stream.avail_out;
      if (produced > 0 && !PutSqueezed(deflate_buffer_.data(), produced)) {
        Close(kSqueezeDeflate);
        return false;
      }
    } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
  } while (length > 0);
  if (finish) Close(kSqueezeDeflate);
  return true;
}

bool CSqueezerZip::Unsqueeze(const BYTE* bytes, size_t length, bool* finished) {
  bool done = false;
  if (!inflate_ && !Open(kSqueezeInflate)) return false;
  if (bytes == nullptr || length == 0) return false;
  z_stream_s& stream = *inflate_;
  while (length > 0 && !done) {
    const size_t part = std::min(length, kMaxPart);
    stream.next_in = const_cast<BYTE*>(bytes);
    stream.avail_in = static_cast<uInt>(part);
    bytes += part;
    length -= part;
    do {
      stream.next_out = inflate_buffer_.data();
      stream.avail_out = static_cast<uInt>(inflate_buffer_.size());
      const int result = inflate(&stream, Z_NO_FLUSH);
      // Bytes after the end of the compressed stream are neither decoded nor reported back.
      if (result == Z_STREAM_END) done = true;
      const bool failed = result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR ||
                          result == Z_STREAM_ERROR;
      const size_t produced = inflate_buffer_.size() - stream.avail_out;
      // On an inflate error the output of that last call is discarded, but what earlier calls
      // produced has already been handed on.
      if (failed || (produced > 0 && !PutUnsqueezed(inflate_buffer_.data(), produced))) {
        Close(kSqueezeInflate);
        if (finished != nullptr) *finished = done;
        return false;
      }
    } while (stream.avail_out == 0 && !done);
  }
  if (finished != nullptr) *finished = done;
  // A stream that has not ended stays open, so the next call continues it with the bytes that
  // follow.
  if (done) Close(kSqueezeInflate);
  return true;
}

bool CSqueezerZipBuffer::PutUnsqueezed(const BYTE* bytes, size_t length) {
  // Output is appended, so the results of several streams follow one another in the vector.
  if (bytes != nullptr && length > 0) unsqueezed_.insert(unsqueezed_.end(), bytes, bytes + length);
  return true;
}

bool CSqueezerZipBuffer::PutSqueezed(const BYTE* bytes, size_t length) {
  if (bytes != nullptr && length > 0) squeezed_.insert(squeezed_.end(), bytes, bytes + length);
  return true;
}

}  // namespace kelo::pdf
