// The version information of a module: its fixed version numbers and its
// descriptive texts.
#pragma once

#include "platform/atl/coledatetime.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/com/module_resources.h"

namespace kelo::corelib {

// The fixed record of a module's version information.
struct VS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

class CFileVersionInfo {
 public:
  CFileVersionInfo() = default;
  virtual ~CFileVersionInfo() = default;

  virtual void Reset();

  // The information of a loaded module (null: the program).
  bool Create(HINSTANCE module);
  // The information of the loaded module read from that file; false for a
  // file that is no loaded module or a module without version information.
  bool CreateFromFile(LPCSTR path);

  // Index 3 is the major version, 0 the last of the four numbers.
  WORD GetFileVersionPart(int index) const;
  WORD GetProductVersionPart(int index) const;
  DWORD GetFileFlagsMask() const { return fixed_.dwFileFlagsMask; }
  DWORD GetFileFlags() const { return fixed_.dwFileFlags; }
  DWORD GetFileOs() const { return fixed_.dwFileOS; }
  DWORD GetFileType() const { return fixed_.dwFileType; }
  DWORD GetFileSubtype() const { return fixed_.dwFileSubtype; }
  // Local time; a null date when the record holds none.
  COleDateTime GetFileDate() const;

  CString GetCompanyName() const { return strings_[kCompanyName]; }
  CString GetFileDescription() const { return strings_[kFileDescription]; }
  CString GetFileVersion() const { return strings_[kFileVersion]; }
  CString GetInternalName() const { return strings_[kInternalName]; }
  CString GetLegalCopyright() const { return strings_[kLegalCopyright]; }
  CString GetOriginalFileName() const { return strings_[kOriginalFileName]; }
  CString GetProductName() const { return strings_[kProductName]; }
  CString GetProductVersion() const { return strings_[kProductVersion]; }
  CString GetComments() const { return strings_[kComments]; }
  CString GetLegalTrademarks() const { return strings_[kLegalTrademarks]; }
  CString GetPrivateBuild() const { return strings_[kPrivateBuild]; }
  CString GetSpecialBuild() const { return strings_[kSpecialBuild]; }

 private:
  enum StringIndex {
    kCompanyName,
    kFileDescription,
    kFileVersion,
    kInternalName,
    kLegalCopyright,
    kOriginalFileName,
    kProductName,
    kProductVersion,
    kComments,
    kLegalTrademarks,
    kPrivateBuild,
    kSpecialBuild,
    kStringCount,
  };

  VS_FIXEDFILEINFO fixed_{};
  CString strings_[kStringCount];
};

}  // namespace kelo::corelib
