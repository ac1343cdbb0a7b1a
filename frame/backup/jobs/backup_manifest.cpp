#include "frame/backup/jobs/backup_manifest.h"

#include <cstddef>

namespace kelo::backup {

namespace {

constexpr char kComplete[] = "# complete";
constexpr char kIncomplete[] = "# incomplete";
constexpr char kHex[] = "0123456789abcdef";
constexpr std::size_t kDigestSize = 16;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseDigest(const std::string& hex, std::vector<unsigned char>* digest) {
  if (hex.size() != 2 * kDigestSize) return false;
  digest->clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]), low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    digest->push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return true;
}

bool Unescape(const std::string& escaped, std::string* path) {
  path->clear();
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      path->push_back(escaped[i]);
      continue;
    }
    if (++i == escaped.size()) return false;
    if (escaped[i] == '\\') path->push_back('\\');
    else if (escaped[i] == 'n') path->push_back('\n');
    else return false;
  }
  return true;
}

}  // namespace

std::string ManifestText(bool complete, const ManifestDigests& digests) {
  std::string text = std::string(complete ? kComplete : kIncomplete) + "\n";
  for (const auto& [path, digest] : digests) {
    const bool escaped = path.find_first_of("\\\n") != std::string::npos;
    if (escaped) text += '\\';
    for (unsigned char byte : digest) text += {kHex[byte >> 4], kHex[byte & 15]};
    text += "  ";
    for (char c : path) {
      if (c == '\\') text += "\\\\";
      else if (c == '\n') text += "\\n";
      else text += c;
    }
    text += '\n';
  }
  return text;
}

bool ParseManifest(const std::string& text, bool* complete, ManifestDigests* digests) {
  digests->clear();
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) return false;
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (first) {
      if (line != kComplete && line != kIncomplete) return false;
      *complete = line == kComplete;
      first = false;
      continue;
    }
    const bool escaped = !line.empty() && line[0] == '\\';
    if (escaped) line.erase(0, 1);
    const std::size_t gap = 2 * kDigestSize;
    std::vector<unsigned char> digest;
    std::string path;
    if (line.size() <= gap + 2 || line.compare(gap, 2, "  ") != 0 || !ParseDigest(line.substr(0, gap), &digest))
      return false;
    if (!escaped) path = line.substr(gap + 2);
    if (escaped && !Unescape(line.substr(gap + 2), &path)) return false;
    if (!digests->emplace(path, digest).second) return false;
  }
  return !first;
}

}  // namespace kelo::backup
