// The version information of a module: its fixed version numbers and its
// descriptive texts.
#pragma once

#include "platform/atl/coledatetime.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/com/module_resources.h"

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
  DWORD GetFileFlagsMask() const { return m_fixed.dwFileFlagsMask; }
  DWORD GetFileFlags() const { return m_fixed.dwFileFlags; }
  DWORD GetFileOs() const { return m_fixed.dwFileOS; }
  DWORD GetFileType() const { return m_fixed.dwFileType; }
  DWORD GetFileSubtype() const { return m_fixed.dwFileSubtype; }
  // Local time; a null date when the record holds none.
  COleDateTime GetFileDate() const;

  CString GetCompanyName() const { return m_strings[kCompanyName]; }
  CString GetFileDescription() const { return m_strings[kFileDescription]; }
  CString GetFileVersion() const { return m_strings[kFileVersion]; }
  CString GetInternalName() const { return m_strings[kInternalName]; }
  CString GetLegalCopyright() const { return m_strings[kLegalCopyright]; }
  CString GetOriginalFileName() const { return m_strings[kOriginalFileName]; }
  CString GetProductName() const { return m_strings[kProductName]; }
  CString GetProductVersion() const { return m_strings[kProductVersion]; }
  CString GetComments() const { return m_strings[kComments]; }
  CString GetLegalTrademarks() const { return m_strings[kLegalTrademarks]; }
  CString GetPrivateBuild() const { return m_strings[kPrivateBuild]; }
  CString GetSpecialBuild() const { return m_strings[kSpecialBuild]; }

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

  VS_FIXEDFILEINFO m_fixed{};
  CString m_strings[kStringCount];
};
