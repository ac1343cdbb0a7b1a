#include "platform/corelib/text/path_parts.h"

#include <cstring>
#include <string>

namespace kelo::corelib {

namespace {

void CopyCut(char* out, size_t size, const std::string& text) {
  size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

void SplitStd(const std::string& path, std::string* drive, std::string* folder, std::string* name,
              std::string* extension) {
  size_t at = 0;
  *drive = path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
  at = drive->size();
  size_t lastSeparator = path.find_last_of("\\/");
  if (lastSeparator != std::string::npos && lastSeparator >= at) {
    *folder = path.substr(at, lastSeparator + 1 - at);
    at = lastSeparator + 1;
  } else {
    folder->clear();
  }
  std::string rest = path.substr(at);
  size_t dot = rest.rfind('.');
  if (dot == std::string::npos) {
    *name = rest;
    extension->clear();
  } else {
    *name = rest.substr(0, dot);
    *extension = rest.substr(dot);
  }
}

}  // namespace

bool CPathParts::Set(LPCSTR path) {
  if (path == nullptr) return false;
  std::string kept(path, strnlen(path, kMaxPath - 1));
  std::string drive, folder, name, extension;
  SplitStd(kept, &drive, &folder, &name, &extension);
  CopyCut(path_, sizeof path_, kept);
  CopyCut(drive_, sizeof drive_, drive);
  CopyCut(folder_, sizeof folder_, folder);
  CopyCut(name_, sizeof name_, name);
  CopyCut(extension_, sizeof extension_, extension);
  return true;
}

void CPathParts::Split(LPCSTR path, CString* drive, CString* folder, CString* name, CString* extension) {
  std::string d, f, n, e;
  SplitStd(path ? path : "", &d, &f, &n, &e);
  *drive = d.c_str();
  *folder = f.c_str();
  *name = n.c_str();
  *extension = e.c_str();
}

}  // namespace kelo::corelib
