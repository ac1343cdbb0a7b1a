// COutputFile: the file one export writes, in text mode: every line feed
// written reaches the file as CR LF, every other byte as it is, and no
// byte-order mark is written.
//
// The bytes go to a temporary file beside the target, which Commit renames
// over the target once everything is written, so that a reader never sees a
// half-written export. A write that fails, or an object destroyed without
// Commit, leaves the target as it was: an earlier export of that name is
// kept whole, and the failure is the caller's to report (the export answers
// it, and the frame checks the answer, not whether a file exists).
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
  // the target as it was) when anything failed.
  bool Commit();

 private:
  void Discard();

  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool good_ = false;
};

}  // namespace kelo::text_export
