/*
 * Gathers output in memory and writes it with pwrite at explicit offsets, so the descriptor's own
 * offset is read once at the start and not used afterwards. Put extends the buffer, while Seek,
 * Read and Flush first empty it through WriteBuffer. As long as the file has not failed, position_
 * equals buffer_start_ plus the bytes still buffered.
 */
#include "export/pdf_writer/pdf_spout_file.h"

#include <cerrno>
#include <cstring>

#include <sys/types.h>
#include <unistd.h>

namespace kelo::pdf {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

CPdfSpoutFile::CPdfSpoutFile(int descriptor, bool owns) : descriptor_(descriptor), owns_(owns) {
  buffer_.reserve(kBufferSize);
  // Output begins at the descriptor's current offset, which need not be zero. A descriptor that
  // cannot seek, such as a pipe, counts as failed from the start.
  const off_t start = descriptor_ >= 0 ? ::lseek(descriptor_, 0, SEEK_CUR) : -1;
  if (start < 0) {
    failed_ = true;
  } else {
    buffer_start_ = position_ = static_cast<ULONGLONG>(start);
  }
}

CPdfSpoutFile::~CPdfSpoutFile() {
  // The result is dropped here, so a caller that must know whether the last bytes arrived has to
  // call Flush first.
  WriteBuffer();
  if (owns_ && descriptor_ >= 0) ::close(descriptor_);
}

bool CPdfSpoutFile::Put(const void* bytes, size_t length) {
  if (failed_) return false;
  // With 65,000 bytes held, 1,000 more would pass 65,536, so the held bytes go out first.
  if (buffer_.size() + length > kBufferSize && !WriteBuffer()) return false;
  const BYTE* from = static_cast<const BYTE*>(bytes);
  buffer_.insert(buffer_.end(), from, from + length);
  position_ += length;
  if (buffer_.size() >= kBufferSize) return WriteBuffer();
  return true;
}

bool CPdfSpoutFile::WriteBuffer() {
  if (failed_) return false;
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = ::pwrite(descriptor_, buffer_.data() + done, buffer_.size() - done,
                                     static_cast<off_t>(buffer_start_ + done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  buffer_start_ += buffer_.size();
  buffer_.clear();
  return true;
}

bool CPdfSpoutFile::Seek(ULONGLONG position) {
  if (!WriteBuffer()) return false;
  buffer_start_ = position_ = position;
  return true;
}

size_t CPdfSpoutFile::Read(void* buffer, size_t length) {
  if (buffer == nullptr || length == 0 || !WriteBuffer()) return 0;
  size_t done = 0;
  while (done < length) {
    const ssize_t read = ::pread(descriptor_, static_cast<BYTE*>(buffer) + done, length - done,
                                 static_cast<off_t>(position_ + done));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    done += static_cast<size_t>(read);
  }
  position_ += done;
  buffer_start_ = position_;
  return done;
}

bool CPdfSpoutFile::Flush() { return WriteBuffer(); }

}  // namespace kelo::pdf
