#include "transports/framework/trace_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/corelib/system/file_helpers.h"
#include "platform/sys/clock.h"

namespace kelo::transports {

namespace fs = std::filesystem;

CString CTraceFile::GetPath() const {
  if (folder_.IsEmpty()) return CString();
  std::string folder(folder_.GetString()), name(name_.GetString());
  for (char& c : folder)
    if (c == '\\') c = '/';
  while (!folder.empty() && folder.back() == '/' && folder.size() > 1) folder.pop_back();
  while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.erase(0, 1);
  return CString((folder + "/" + name).c_str());
}

void CTraceFile::WriteString(int kind, LPCSTR text) {
  if (text != nullptr) Write(kind, text, static_cast<ULONG>(std::strlen(text)));
}

void CTraceFile::Write(int, const void* bytes, ULONG length) {
  if (max_size_ == 0 || bytes == nullptr || length == 0 || folder_.IsEmpty()) return;
  try {
    // The folder is an ANSI text, as every transport hands it.
    const fs::path path = kelo::corelib::NativePath(GetPath());
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (!ec && size + length + 8 > max_size_) {
      fs::path saved = path;
      saved.replace_extension("sav");
      fs::remove(saved, ec);
      fs::rename(path, saved, ec);
    }
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return;
    BYTE head[kHeadSize] = {0xFA, 0xDE, 2};
    DWORD tick = GetTickCount();
    for (int i = 0; i < 4; ++i) {
      head[3 + i] = static_cast<BYTE>(tick >> (8 * i));
      head[7 + i] = static_cast<BYTE>(length >> (8 * i));
    }
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    out.write(static_cast<const char*>(bytes), length);
  } catch (...) {
  }
}

}  // namespace kelo::transports
