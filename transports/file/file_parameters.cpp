#include "transports/file/file_parameters.h"

#include "transports/file/path_guard.h"

namespace kelo::commfile {

std::string FileParameterValues::WatchPath() const {
  return subDir.empty() ? NormalizeSeparators(mainPath) : JoinPath(mainPath, subDir);
}

FileParameterValues CFileParameters::Get() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_values;
}

void CFileParameters::Set(const FileParameterValues& values) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_values = values;
}

}  // namespace kelo::commfile
