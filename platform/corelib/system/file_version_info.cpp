#include "platform/corelib/system/file_version_info.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/corelib/system/file_helpers.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

namespace {

constexpr DWORD kFixedSignature = 0xFEEF04BD;
constexpr DWORD kFixedStructVersion = 0x00010000;

DWORD Pack(WORD high, WORD low) { return (static_cast<DWORD>(high) << 16) | low; }

WORD Part(DWORD ms, DWORD ls, int index) {
  switch (index) {
    case 0: return static_cast<WORD>(ls & 0xFFFF);
    case 1: return static_cast<WORD>(ls >> 16);
    case 2: return static_cast<WORD>(ms & 0xFFFF);
    case 3: return static_cast<WORD>(ms >> 16);
    default: return 0;
  }
}

CString Narrow(const char16_t* text) {
  if (text == nullptr) return CString();
  std::string ansi = kelo::text::FromUtf16(text, CP_ACP);
  return CString(ansi.c_str(), static_cast<int>(ansi.size()));
}

std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// The version of the module loaded from the file. A file that is not loaded
// is not loaded now: reading its version must not run its code.
std::optional<kelo::com::ModuleVersion> VersionOfFile(const std::string& native) {
  std::string wanted = Canonical(native);
  if (wanted.empty()) return std::nullopt;
  if (wanted == Canonical(kelo::com::ModulePath(nullptr))) return kelo::com::GetModuleVersion(nullptr);
  void* handle = ::dlopen(wanted.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return std::nullopt;
  auto version = kelo::com::GetModuleVersion(static_cast<HINSTANCE>(handle));
  ::dlclose(handle);
  return version;
}

}  // namespace

void CFileVersionInfo::Reset() {
  fixed_ = VS_FIXEDFILEINFO{};
  for (CString& text : strings_) text.Empty();
}

bool CFileVersionInfo::Create(HINSTANCE module) {
  return CreateFromFile(kelo::corelib::AnsiPath(kelo::com::ModulePath(module)));
}

bool CFileVersionInfo::CreateFromFile(LPCSTR path) {
  Reset();
  if (path == nullptr || *path == '\0') return false;
  std::optional<kelo::com::ModuleVersion> version = VersionOfFile(kelo::corelib::NativePath(path));
  if (!version) return false;
  fixed_.dwSignature = kFixedSignature;
  fixed_.dwStrucVersion = kFixedStructVersion;
  fixed_.dwFileVersionMS = Pack(version->major, version->minor);
  fixed_.dwFileVersionLS = Pack(version->build, version->revision);
  fixed_.dwProductVersionMS = fixed_.dwFileVersionMS;
  fixed_.dwProductVersionLS = fixed_.dwFileVersionLS;
  CString number;
  number.Format("%u.%u.%u.%u", version->major, version->minor, version->build, version->revision);
  strings_[kCompanyName] = Narrow(version->company);
  strings_[kProductName] = Narrow(version->product);
  strings_[kFileVersion] = number;
  strings_[kProductVersion] = number;
  return true;
}

WORD CFileVersionInfo::GetFileVersionPart(int index) const {
  return Part(fixed_.dwFileVersionMS, fixed_.dwFileVersionLS, index);
}

WORD CFileVersionInfo::GetProductVersionPart(int index) const {
  return Part(fixed_.dwProductVersionMS, fixed_.dwProductVersionLS, index);
}

COleDateTime CFileVersionInfo::GetFileDate() const {
  COleDateTime date;
  if (fixed_.dwFileDateMS == 0 && fixed_.dwFileDateLS == 0) {
    date.SetStatus(COleDateTime::null);
    return date;
  }
  FILETIME utc{fixed_.dwFileDateLS, fixed_.dwFileDateMS};
  return COleDateTime(utc);
}

}  // namespace kelo::corelib
