// A read-only stream over a file on disk, a leaf of the backup's staging
// tree: nothing is copied while the tree is built, and the file is read
// when a consumer reads the stream.
//
// The file is opened when it is read, not when it is staged, so a file
// that changes or goes between staging and reading fails then (E_FAIL).
// A read keeps the file open for the reads that follow it until one
// reaches the end of the file (its size when it was opened), fails or
// comes up short, and the stream's release closes it too: a consumer that
// reads a stream through opens its file once, and a tree of thousands of
// streams read one after the other holds one descriptor at a time. Every
// other call opens the file anew and closes it before it returns. Only a regular file is read: a pipe or a device
// staged by mistake answers E_FAIL rather than blocking the reader. No
// copy of the file is ever made: nothing here takes mandatory locks, so a
// file another program holds open is read where it is.
//
// Reference counts change atomically; the position is not guarded, so one
// thread at a time uses a stream (the job's worker, or the burner on its
// behalf).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "frame/backup/staging/file_stream_interface.h"
#include "platform/com/com_object.h"
#include "platform/stg/storage.h"

namespace kelo::backup {

class CFileStream : public ComObject<IStream, IFileStream> {
 public:
  explicit CFileStream(std::filesystem::path path);
  ~CFileStream() override;

  // The name Stat reports (UTF-8); empty for the file name of the path.
  void SetName(std::string name) { name_ = std::move(name); }
  const std::filesystem::path& path() const { return path_; }

  // Reads from the position; E_POINTER for a null buffer, E_FAIL (position
  // unchanged) when the file cannot be opened or read.
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  // Origins set, current and end; any other STG_E_INVALIDFUNCTION. E_FAIL
  // when the file cannot be opened or the result would be negative.
  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
  // Copies up to cb bytes from the position in chunks of at most 1024:
  // STG_E_INVALIDPOINTER for a null target or the stream itself, E_FAIL
  // when the file cannot be opened or read, STG_E_WRITEFAULT when the
  // target refuses a write and STG_E_MEDIUMFULL when it takes fewer bytes
  // than it was given. The read count is what came from the file (the
  // position moves by it), the written count what the target took; both
  // are set whatever the result.
  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override;
  // Size and times of the file, the name unless STATFLAG_NONAME;
  // E_POINTER for null, E_FAIL when the file cannot be opened.
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

  // The stream is read-only and cannot be cloned: E_NOTIMPL.
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
  HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
  HRESULT Commit(DWORD grfCommitFlags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
  HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
  HRESULT Clone(IStream** ppstm) override;

  HRESULT GetPath(LPOLESTR* path) override;

 private:
  class OpenFile;

  std::string ReportedName() const;

  std::filesystem::path path_;
  // Open from a read until the reads reach the end of the file.
  std::unique_ptr<OpenFile> reading_;
  ULONGLONG position_ = 0;
  std::string name_;
};

}  // namespace kelo::backup
