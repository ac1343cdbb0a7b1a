// CPdfSpoutFile: the sink that puts a document into a file.
//
// The caller opens the file for reading and writing (the signature is read
// back and patched in after the whole file has been written) and hands over
// its descriptor; with `owns` the sink closes it when it is destroyed.
//
// Writes are gathered in a buffer that goes to the file when it is full and
// before every seek, read and flush. An error of the file is kept: from then
// on every write and the flush fail, so that a document that did not reach
// the disk is never reported as written.
#pragma once

#include <vector>

#include "export/pdf_writer/pdf_spout.h"

namespace kelo::pdf {

class CPdfSpoutFile : public CPdfSpout {
 public:
  CPdfSpoutFile(int descriptor, bool owns);
  ~CPdfSpoutFile() override;

  size_t Read(void* buffer, size_t length) override;
  ULONGLONG GetPosition() override { return position_; }
  bool Seek(ULONGLONG position) override;
  bool Flush() override;

 protected:
  bool Put(const void* bytes, size_t length) override;

 private:
  bool WriteBuffer();

  const int descriptor_;
  const bool owns_;
  bool failed_ = false;
  // The file position of buffer_[0].
  ULONGLONG buffer_start_ = 0;
  ULONGLONG position_ = 0;
  std::vector<BYTE> buffer_;
};

}  // namespace kelo::pdf
