/*
 * Normalizes, joins, compares and splits paths purely as text: the file system is not asked, so
 * links stay unresolved and a path need not exist. Joining, the inside check and the relative path
 * first bring both arguments to one form through NormalizeSeparators, so mixed separators compare
 * alike. Mask and name comparisons ignore case byte by byte, while a folder prefix must match
 * exactly.
 */
#include "transports/file/path_guard.h"

#include <cctype>

namespace kelo::commfile {

namespace {

// tolower is undefined for most negative values, which a plain char above 127 may have.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool MatchFrom(const char* name, const char* mask) {
  while (*mask != '\0') {
    if (*mask == '*') {
      while (*mask == '*') ++mask;
      if (*mask == '\0') return true;
      // Tries the rest of the mask at each position: for "*.txt" and "a.txt.txt" the first dot
      // fails and the second matches. What follows the star needs at least one character, so the
      // end of the name need not be tried.
      for (const char* rest = name; *rest != '\0'; ++rest) {
        if (MatchFrom(rest, mask)) return true;
      }
      return false;
    }
    if (*name == '\0') return false;
    if (*mask != '?' && Lower(*mask) != Lower(*name)) return false;
    ++mask;
    ++name;
  }
  return *name == '\0';
}

}  // namespace

std::string NormalizeSeparators(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
  }
  // A lone "/" stays, as the root would otherwise become empty.
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string JoinPath(const std::string& folder, const std::string& part) {
  std::string head = NormalizeSeparators(folder);
  std::string tail = NormalizeSeparators(part);
  if (tail.empty()) return head;
  if (head.empty()) return tail;
  // A part that starts at the root is still put below the folder: "/w" and "/a" give "/w/a".
  if (tail.front() == '/') tail.erase(0, 1);
  if (head.back() != '/') head.push_back('/');
  return head + tail;
}

bool IsInsideFolder(const std::string& folder, const std::string& path) {
  std::string base = NormalizeSeparators(folder);
  std::string full = NormalizeSeparators(path);
  if (base.empty() || full.size() <= base.size()) return false;
  if (full.compare(0, base.size(), base) != 0) return false;
  // Without this, "/data2/x" would pass as lying inside "/data".
  if (base.back() != '/' && full[base.size()] != '/') return false;
  size_t start = base.size();
  while (start < full.size()) {
    if (full[start] == '/') {
      ++start;
      continue;
    }
    size_t end = full.find('/', start);
    if (end == std::string::npos) end = full.size();
    std::string component = full.substr(start, end - start);
    if (component == "." || component == "..") return false;
    start = end;
  }
  return true;
}

std::string RelativePath(const std::string& folder, const std::string& path) {
  std::string base = NormalizeSeparators(folder);
  std::string full = NormalizeSeparators(path);
  if (full.compare(0, base.size(), base) != 0) return full;
  std::string rest = full.substr(base.size());
  while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  return rest;
}

PathSplit SplitPath(const std::string& path) {
  PathSplit split;
  size_t slash = path.find_last_of("/\\");
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  split.folder = path.substr(0, nameStart);
  std::string file = path.substr(nameStart);
  size_t dot = file.find_last_of('.');
  // A leading dot starts no extension: ".profile" is all name, while "a.tar.gz" splits into
  // "a.tar" and ".gz".
  if (dot == std::string::npos || dot == 0) {
    split.name = file;
  } else {
    split.name = file.substr(0, dot);
    split.extension = file.substr(dot);
  }
  return split;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  // MatchFrom would demand a dot for "*.*", and an empty mask would match only an empty name.
  if (mask.empty() || mask == "*.*" || mask == "*") return true;
  return MatchFrom(name.c_str(), mask.c_str());
}

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
  if (part.empty()) return true;
  if (part.size() > text.size()) return false;
  for (size_t i = 0; i + part.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < part.size() && Lower(text[i + k]) == Lower(part[k])) ++k;
    if (k == part.size()) return true;
  }
  return false;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace kelo::commfile
