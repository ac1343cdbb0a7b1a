#include "export/text/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/corelib/system/file_helpers.h"

namespace kelo::text_export {

using kelo::corelib::CFileHelpers;

COutputFile::~COutputFile() { Discard(); }

bool COutputFile::Open(const CString& path) {
  Discard();
  if (path.IsEmpty()) return false;
  // Its result does not matter: opening the file tells.
  CFileHelpers::CreateFolderPath(path, true);
  target_ = kelo::corelib::NativePath(path);
  const std::size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  // Hidden and unique, in the target's folder so that the rename stays on
  // one file system.
  std::string pattern = folder + "." + name + ".XXXXXX";
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) {
    target_.clear();
    return false;
  }
  temporary_ = pattern;
  // mkostemp makes the file for its owner alone; an export is a document
  // like any other the user writes.
  ::fchmod(descriptor, 0644);
  file_ = ::fdopen(descriptor, "wb");
  if (file_ == nullptr) {
    ::close(descriptor);
    Discard();
    return false;
  }
  good_ = true;
  return true;
}

bool COutputFile::Write(std::string_view bytes) {
  if (!IsGood()) return false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t feed = bytes.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
    if (end > start && std::fwrite(bytes.data() + start, 1, end - start, file_) != end - start) good_ = false;
    if (feed != std::string_view::npos && std::fwrite("\r\n", 1, 2, file_) != 2) good_ = false;
    if (!good_) return false;
    start = end + 1;
  }
  return true;
}

bool COutputFile::Commit() {
  if (file_ == nullptr) return false;
  bool ok = good_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  ok = ok && ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (ok) temporary_.clear();
  Discard();
  return ok;
}

void COutputFile::Discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  target_.clear();
  good_ = false;
}

}  // namespace kelo::text_export
