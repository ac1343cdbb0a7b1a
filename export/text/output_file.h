// COutputFile: the file one export writes, in text mode: every line feed
// written reaches the file as CR LF, every other byte as it is, and no
// byte-order mark is written.
//
// The bytes go to a temporary file beside the target, which Commit renames
// over the target once everything is written, so that a reader never sees a
// half-written export. A write that fails, or an object destroyed without
// Commit, leaves no file at the target: an old file of that name goes too,
// so that the caller, which looks for the file, reports the failure instead
// of taking an old export for the new one. Where not even the temporary
// file can be made (a folder that cannot be written), the folder stays as
// it was.
//
// Owned by the one writer that uses it; not thread-safe.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/atl/cstring.h"

namespace kelo::text_export {

class COutputFile {
 public:
  COutputFile() = default;
  COutputFile(const COutputFile&) = delete;
  COutputFile& operator=(const COutputFile&) = delete;
  ~COutputFile();

  // Creates the missing folders of the path and the temporary file; false
  // when the file cannot be made (nothing is left behind then).
  bool Open(const CString& path);
  // False once any write has failed; later writes are not tried.
  bool Write(std::string_view bytes);
  bool IsGood() const { return file_ != nullptr && good_; }
  // Closes the temporary file and renames it over the target; false (and
  // no file at the target) when anything failed.
  bool Commit();

 private:
  void Discard();

  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool good_ = false;
};

}  // namespace kelo::text_export
