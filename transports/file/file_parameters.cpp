#include "transports/file/file_parameters.h"

#include "transports/file/path_guard.h"

namespace kelo::commfile {

std::string FileParameterValues::WatchPath() const {
  return subDir.empty() ? NormalizeSeparators(mainPath) : JoinPath(mainPath, subDir);
}

FileParameterValues CFileParameters::Get() const {
  kelo::MutexLock hold(lock_);
  return values_;
}

void CFileParameters::Set(const FileParameterValues& values) {
  kelo::MutexLock hold(lock_);
  values_ = values;
}

}  // namespace kelo::commfile
