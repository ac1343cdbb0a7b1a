// A compound file's bytes in a file on disk, with the share modes of the roots
// that have it open kept as open-file-description locks (between processes
// and between roots of one process alike).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/pass_key.h"
#include "platform/stg/byte_array.h"

namespace kelo::stg {

class FileByteArray final : public ByteArray {
 public:
  // Opens (or with create, makes) the file at path for a root in mode. A new
  // file is emptied only after the share locks are held, so that a refused
  // create never harms a file that another root has open.
  static HRESULT Open(const std::u16string& path, DWORD mode, bool create,
                      std::unique_ptr<FileByteArray>* out);
  ~FileByteArray() override;

  HRESULT ReadAt(std::uint64_t offset, void* buffer, std::size_t size, std::size_t* read) override;
  HRESULT WriteAt(std::uint64_t offset, const void* buffer, std::size_t size) override;
  HRESULT GetSize(std::uint64_t* size) override;
  HRESULT SetSize(std::uint64_t size) override;
  HRESULT Flush() override;
  bool OthersMayWrite() const override { return !deny_write_; }
  HRESULT LockForReading(bool lock) override;
  HRESULT LockForCommit(bool lock) override;
  std::u16string Name() const override { return path_; }
  void Times(FILETIME* ctime, FILETIME* mtime, FILETIME* atime) const override;

  void DeleteOnRelease() { delete_on_release_ = true; }

  // Made only by the class's own factories, which hold the key.
  FileByteArray(kelo::PassKey<FileByteArray>, int fd, std::u16string path, std::string native_path);

 private:
  HRESULT TakeShareLocks(DWORD mode);

  int fd_;
  std::u16string path_;
  std::string native_path_;
  bool deny_write_ = false;
  // The size measured at the open, for a file read with writers shut out,
  // whose size no root can change while it is open.
  std::optional<std::uint64_t> fixed_size_;
  bool delete_on_release_ = false;
};

}  // namespace kelo::stg
