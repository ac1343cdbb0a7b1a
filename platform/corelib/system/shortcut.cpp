#include "platform/corelib/system/shortcut.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/winerror.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/sys/shell_folders.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

namespace {

constexpr char kGroup[] = "[Desktop Entry]";

std::string Utf8(LPCSTR ansi) { return kelo::text::AnsiToUtf8(ansi ? ansi : ""); }

CString Ansi(const std::string& utf8) {
  std::string ansi = kelo::text::Utf8ToAnsi(utf8);
  return CString(ansi.c_str(), static_cast<int>(ansi.size()));
}

// Values are single lines: a line break in a text must not start a key.
std::string EscapeValue(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case ' ': out += i == 0 ? "\\s" : " "; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeValue(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: out += text[i];
    }
  }
  return out;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

std::string FileUrl(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    if (IsUnreserved(c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Empty for anything but a local file URL.
std::string PathOfUrl(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) return {};
  std::string path;
  for (size_t i = kScheme.size(); i < url.size(); ++i) {
    int high, low;
    if (url[i] == '%' && i + 2 < url.size() && (high = HexDigit(url[i + 1])) >= 0 &&
        (low = HexDigit(url[i + 2])) >= 0) {
      path += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      path += url[i];
    }
  }
  return path.empty() || path[0] != '/' ? std::string() : path;
}

// "%" introduces the launcher's field codes.
std::string DoublePercent(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '%' ? "%%" : std::string(1, c);
  return out;
}

std::string QuoteProgram(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The program of an Exec line: its first word, quoted or not.
std::string ProgramOfExec(const std::string& exec) {
  std::string word;
  size_t i = 0;
  if (!exec.empty() && exec[0] == '"') {
    for (i = 1; i < exec.size() && exec[i] != '"'; ++i) {
      if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
      word += exec[i];
    }
    if (i == exec.size()) return {};  // unterminated
  } else {
    word = exec.substr(0, exec.find(' '));
  }
  std::string out;
  for (size_t k = 0; k < word.size(); ++k) {
    out += word[k];
    if (word[k] == '%' && k + 1 < word.size() && word[k + 1] == '%') ++k;
  }
  return out;
}

std::string FileOf(LPCSTR name, LPCSTR folder) {
  return kelo::corelib::NativePath(folder) + kelo::corelib::NativePath(name) +
         CShortcut::kExtension;
}

bool WriteWhole(const std::string& path, const std::string& content) {
  std::string temporary = path + ".part" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << content;
    out.flush();
    if (!out) {
      ::unlink(temporary.c_str());
      return false;
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The keys of the entry's own group, unescaped.
struct Entry {
  std::string type, url, exec, comment;
  bool grouped = false;
};

Entry ParseEntry(std::istream& in) {
  Entry entry;
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inGroup = line == kGroup;
      entry.grouped |= inGroup;
      continue;
    }
    size_t equals = line.find('=');
    if (!inGroup || equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    size_t start = line.find_first_not_of(' ', equals + 1);
    std::string value = UnescapeValue(start == std::string::npos ? "" : line.substr(start));
    if (key == "Type") entry.type = value;
    else if (key == "URL") entry.url = value;
    else if (key == "Exec") entry.exec = value;
    else if (key == "Comment") entry.comment = value;
  }
  return entry;
}

HRESULT FileError(int error) {
  switch (error) {
    case ENOENT: return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ENOTDIR: return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    default: return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
  }
}

}  // namespace

bool CShortcut::Create(LPCSTR target, LPCSTR name, LPCSTR folder, LPCSTR description,
                       LPCSTR iconPath, int) {
  if (target == nullptr || name == nullptr || folder == nullptr) return false;
  std::string targetPath = kelo::corelib::NativePath(target);
  std::ostringstream content;
  content << kGroup << "\n";
  if (arguments_.IsEmpty()) {
    content << "Type=Link\n" << "URL=" << EscapeValue(FileUrl(targetPath)) << "\n";
  } else {
    content << "Type=Application\n"
            << "Exec="
            << EscapeValue(DoublePercent(QuoteProgram(targetPath)) + " " +
                           DoublePercent(Utf8(arguments_)))
            << "\n";
  }
  content << "Name=" << EscapeValue(Utf8(name)) << "\n";
  content << "Comment=" << EscapeValue(Utf8(description)) << "\n";
  if (iconPath != nullptr && *iconPath != '\0') {
    content << "Icon=" << EscapeValue(kelo::corelib::NativePath(iconPath)) << "\n";
  }
  return WriteWhole(FileOf(name, folder), content.str());
}

bool CShortcut::CreateInSpecialFolder(LPCSTR target, LPCSTR name, int csidl, LPCSTR description,
                                      LPCSTR iconPath, int iconIndex) {
  CString folder;
  return GetSpecialFolderPath(csidl, folder) &&
         Create(target, name, folder, description, iconPath, iconIndex);
}

bool CShortcut::Delete(LPCSTR name, LPCSTR folder) {
  if (name == nullptr || folder == nullptr) return false;
  return ::unlink(FileOf(name, folder).c_str()) == 0;
}

bool CShortcut::DeleteFromSpecialFolder(LPCSTR name, int csidl) {
  CString folder;
  return GetSpecialFolderPath(csidl, folder) && Delete(name, folder);
}

bool CShortcut::Exists(LPCSTR name, LPCSTR folder) {
  if (name == nullptr || folder == nullptr) return false;
  struct stat st {};
  return ::stat(FileOf(name, folder).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CShortcut::ExistsInSpecialFolder(LPCSTR name, int csidl) {
  CString folder;
  return GetSpecialFolderPath(csidl, folder) && Exists(name, folder);
}

HRESULT CShortcut::Resolve(LPCSTR linkPath, HWND, CString& target, CString& description) {
  if (linkPath == nullptr) return E_FAIL;
  std::ifstream in(kelo::corelib::NativePath(linkPath), std::ios::binary);
  if (!in) return FileError(errno);
  Entry entry = ParseEntry(in);
  if (!entry.grouped) return E_FAIL;
  std::string path;
  if (entry.type == "Link") path = PathOfUrl(entry.url);
  else if (entry.type == "Application") path = ProgramOfExec(entry.exec);
  if (path.empty()) return E_FAIL;
  target = kelo::corelib::AnsiPath(path);
  description = Ansi(entry.comment);
  CString longPath;
  if (ExpandLongPath(target, longPath) > target.GetLength()) target = longPath;
  return S_OK;
}

HRESULT CShortcut::ResolveByName(LPCSTR name, LPCSTR folder, HWND window, CString& target,
                                 CString& description) {
  if (name == nullptr || folder == nullptr) return E_FAIL;
  return Resolve(kelo::corelib::AnsiPath(FileOf(name, folder)), window, target, description);
}

HRESULT CShortcut::ResolveInSpecialFolder(LPCSTR name, int csidl, HWND window, CString& target,
                                          CString& description) {
  CString folder;
  if (!GetSpecialFolderPath(csidl, folder)) return E_FAIL;
  return ResolveByName(name, folder, window, target, description);
}

bool CShortcut::GetSpecialFolderPath(int csidl, CString& path) {
  std::string folder = kelo::sys::SpecialFolderPath(csidl);
  if (folder.empty()) return false;
  path = kelo::corelib::AnsiPath(folder + "/");
  return true;
}

int CShortcut::ExpandLongPath(LPCSTR path, CString& longPath) {
  if (path == nullptr || *path == '\0') return longPath.GetLength();
  std::string native = kelo::corelib::NativePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return longPath.GetLength();
  bool absoluteWithName = native.size() > 1 && native[0] == '/' && native.back() != '/';
  longPath = absoluteWithName ? kelo::corelib::AnsiPath(native) : CString();
  return longPath.GetLength();
}

}  // namespace kelo::corelib
