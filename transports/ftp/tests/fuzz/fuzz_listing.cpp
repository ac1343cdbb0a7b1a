// Fuzz target of what the FTP transport reads from a server: the first
// line is a mask, the second a PWD reply, the rest a folder listing.
// Caps: every entry has a name within one line that stands in the listing,
// no more entries come than lines, a safe name is no path, and the mask
// match takes time bounded by mask times name (the names are at most a
// line each).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "transports/ftp/ftp_listing.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::sys::testing::Require;

std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string mask(TakeLine(text));
  const std::string_view pwd = TakeLine(text);
  const std::string folder = kelo::ftp::FolderFromPwdReply(pwd);
  Require(folder.size() <= pwd.size());
  const auto entries = kelo::ftp::ParseListing(text);
  Require(entries.size() <= static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for (const kelo::ftp::FtpEntry& entry : entries) {
    Require(!entry.name.empty() && entry.name.find('\n') == std::string::npos);
    Require(text.find(entry.name) != std::string_view::npos);
    if (kelo::ftp::IsSafeRemoteName(entry.name)) {
      Require(entry.name.find('/') == std::string::npos && entry.name != "." && entry.name != "..");
      // A stray carriage return inside a line stays in the name; such a
      // name must never reach a command line.
      Require(std::none_of(entry.name.begin(), entry.name.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
    }
    kelo::ftp::MatchesMask(mask, entry.name);
  }
  kelo::ftp::IsSafeRemotePath(folder);
  return 0;
}
