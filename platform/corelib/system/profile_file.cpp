#include "platform/corelib/system/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kelo::corelib {

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Windows-1252 letters fold like ASCII ones: the names are ANSI texts.
unsigned char FoldCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

bool IsHeading(const std::string& trimmed) { return !trimmed.empty() && trimmed[0] == '['; }

std::string HeadingName(const std::string& trimmed) {
  size_t close = trimmed.find(']');
  return CProfileFile::Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

bool IsComment(const std::string& trimmed) { return !trimmed.empty() && trimmed[0] == ';'; }

bool SplitKeyed(const std::string& line, std::string* key, std::string* value) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  *key = CProfileFile::Trim(line.substr(0, eq));
  std::string v = CProfileFile::Trim(line.substr(eq + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  *value = v;
  return true;
}

// [begin, end) of the lines of the first section of that name; begin is the
// heading's index, or npos when there is no such section.
struct Range {
  size_t heading = std::string::npos;
  size_t end = 0;
};

Range FindSection(const std::vector<std::string>& lines, const std::string& section) {
  Range r;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string t = CProfileFile::Trim(lines[i]);
    if (!IsHeading(t)) continue;
    if (r.heading != std::string::npos) {
      r.end = i;
      return r;
    }
    if (CProfileFile::EqualNoCase(HeadingName(t), section)) r.heading = i;
  }
  r.end = lines.size();
  return r;
}

size_t FindKey(const std::vector<std::string>& lines, const Range& r, const std::string& key) {
  if (r.heading == std::string::npos) return std::string::npos;
  for (size_t i = r.heading + 1; i < r.end; ++i) {
    std::string k, v;
    if (IsComment(CProfileFile::Trim(lines[i]))) continue;
    if (SplitKeyed(lines[i], &k, &v) && CProfileFile::EqualNoCase(k, key)) return i;
  }
  return std::string::npos;
}

// The index after the section's last non-blank line.
size_t InsertionPoint(const std::vector<std::string>& lines, const Range& r) {
  size_t at = r.end;
  while (at > r.heading + 1 && CProfileFile::Trim(lines[at - 1]).empty()) --at;
  return at;
}

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t nl = content.find('\n', start);
    std::string line = content.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

bool ReadFd(int fd, std::string* content) {
  content->clear();
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    content->append(buffer, static_cast<size_t>(n));
  }
}

bool WriteFd(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool LockWhole(int fd) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  while (fcntl(fd, F_OFD_SETLKW, &lock) != 0)
    if (errno != EINTR) return false;
  return true;
}

// Opens and locks the file that the path names now: a writer that waited on
// the lock of a file that another writer has meanwhile replaced tries again.
int OpenLocked(const std::string& path, bool create) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    if (fd < 0) return -1;
    struct stat held {}, named {};
    if (LockWhole(fd) && fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
        held.st_ino == named.st_ino && held.st_dev == named.st_dev)
      return fd;
    ::close(fd);
  }
  return -1;
}

}  // namespace

bool CProfileFile::EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string CProfileFile::Trim(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlankChar(text[b])) ++b;
  while (e > b && IsBlankChar(text[e - 1])) --e;
  return text.substr(b, e - b);
}

CProfileFile::Lines CProfileFile::Read() const {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string content;
  bool ok = ReadFd(fd, &content);
  ::close(fd);
  return ok ? SplitLines(content) : Lines{};
}

std::optional<std::string> CProfileFile::GetValue(const std::string& section,
                                                  const std::string& key) const {
  Lines lines = Read();
  size_t at = FindKey(lines, FindSection(lines, section), key);
  if (at == std::string::npos) return std::nullopt;
  std::string k, v;
  SplitKeyed(lines[at], &k, &v);
  return v;
}

std::vector<std::string> CProfileFile::GetSectionNames() const {
  std::vector<std::string> names;
  for (const std::string& line : Read()) {
    std::string t = Trim(line);
    if (IsHeading(t)) names.push_back(HeadingName(t));
  }
  return names;
}

bool CProfileFile::HasSection(const std::string& section) const {
  Lines lines = Read();
  return FindSection(lines, section).heading != std::string::npos;
}

std::vector<std::string> CProfileFile::GetSectionLines(const std::string& section) const {
  Lines lines = Read();
  Range r = FindSection(lines, section);
  std::vector<std::string> result;
  if (r.heading == std::string::npos) return result;
  for (size_t i = r.heading + 1; i < r.end; ++i) {
    std::string t = Trim(lines[i]);
    if (t.empty() || IsComment(t)) continue;
    std::string k, v;
    result.push_back(SplitKeyed(lines[i], &k, &v) ? k + "=" + v : t);
  }
  return result;
}

std::vector<std::string> CProfileFile::GetKeys(const std::string& section) const {
  std::vector<std::string> keys;
  for (const std::string& line : GetSectionLines(section)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    keys.push_back(Trim(line.substr(0, eq)));
  }
  return keys;
}

template <typename Edit>
bool CProfileFile::Modify(bool create, Edit edit) {
  if (path_.empty()) return false;
  int fd = OpenLocked(path_, create);
  if (fd < 0) return !create && errno == ENOENT;
  std::string content;
  bool ok = ReadFd(fd, &content);
  if (ok) {
    Lines lines = SplitLines(content);
    if (edit(lines)) ok = WriteAll(lines);
  }
  ::close(fd);
  return ok;
}

bool CProfileFile::WriteAll(const Lines& lines) const {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  std::string temp = path_ + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
  bool ok = WriteFd(fd, content) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), path_.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool CProfileFile::SetValue(const std::string& section, const std::string& key,
                            const std::string& value) {
  return Modify(true, [&](Lines& lines) {
    Range r = FindSection(lines, section);
    std::string line = key + "=" + value;
    if (r.heading == std::string::npos) {
      lines.push_back("[" + section + "]");
      lines.push_back(line);
      return true;
    }
    size_t at = FindKey(lines, r, key);
    if (at != std::string::npos)
      lines[at] = line;
    else
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(InsertionPoint(lines, r)), line);
    return true;
  });
}

bool CProfileFile::DeleteKey(const std::string& section, const std::string& key) {
  return Modify(false, [&](Lines& lines) {
    size_t at = FindKey(lines, FindSection(lines, section), key);
    if (at == std::string::npos) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  });
}

bool CProfileFile::DeleteSection(const std::string& section) {
  return Modify(false, [&](Lines& lines) {
    Range r = FindSection(lines, section);
    if (r.heading == std::string::npos) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(r.heading),
                lines.begin() + static_cast<std::ptrdiff_t>(r.end));
    return true;
  });
}

bool CProfileFile::WriteSection(const std::string& section, const std::vector<std::string>& body) {
  return Modify(true, [&](Lines& lines) {
    Range r = FindSection(lines, section);
    if (r.heading == std::string::npos) {
      lines.push_back("[" + section + "]");
      lines.insert(lines.end(), body.begin(), body.end());
      return true;
    }
    size_t tail = InsertionPoint(lines, r);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(r.heading + 1),
                lines.begin() + static_cast<std::ptrdiff_t>(tail));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(r.heading + 1), body.begin(), body.end());
    return true;
  });
}

}  // namespace kelo::corelib
