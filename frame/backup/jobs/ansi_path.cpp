#include "frame/backup/jobs/ansi_path.h"

#include "platform/corelib/system/file_helpers.h"
#include "platform/text/code_page.h"

namespace kelo::backup {

std::optional<CString> AnsiPathOf(const std::filesystem::path& native) {
  const CString ansi = kelo::corelib::AnsiPath(native.string());
  // Read back as the ANSI calls read it, the text must name the same file.
  if (kelo::corelib::NativePath(ansi) != native.string()) return std::nullopt;
  return ansi;
}

std::string ShownPath(const std::filesystem::path& native) {
  return kelo::corelib::AnsiPath(native.string()).GetString();
}

std::string UnheldPathReason() { return "the ANSI code page " + std::to_string(GetACP()) + " cannot hold its name"; }

}  // namespace kelo::backup
