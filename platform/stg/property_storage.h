// The property-set interfaces over a storage.
#pragma once

#include "platform/stg/storage.h"

// clang-format off
constexpr ULONG PRSPEC_LPWSTR = 0;
constexpr ULONG PRSPEC_PROPID = 1;

// Each flag other than the default is a bit of its own, so they combine with |:
// PROPSETFLAG_NONSIMPLE with PROPSETFLAG_ANSI is 3.
constexpr DWORD PROPSETFLAG_DEFAULT   = 0;
constexpr DWORD PROPSETFLAG_NONSIMPLE = 1;
constexpr DWORD PROPSETFLAG_ANSI      = 2;
constexpr DWORD PROPSETFLAG_UNBUFFERED = 4;
constexpr DWORD PROPSETFLAG_CASE_SENSITIVE = 8;

// Ids 0 and 1 describe the section itself; ordinary properties start at PID_FIRST_USABLE.
constexpr PROPID PID_DICTIONARY        = 0;
constexpr PROPID PID_CODEPAGE          = 1;
constexpr PROPID PID_FIRST_USABLE      = 2;
constexpr PROPID PID_FIRST_NAME_DEFAULT = 4095;
// This equals PID_MIN_READONLY, so a range test alone counts the locale as read-only. Code that
// lets callers set it must check for it before the range.
constexpr PROPID PID_LOCALE            = 0x80000000;
constexpr PROPID PID_MODIFY_TIME       = 0x80000001;
constexpr PROPID PID_SECURITY          = 0x80000002;
constexpr PROPID PID_BEHAVIOR          = 0x80000003;
constexpr PROPID PID_ILLEGAL           = 0xFFFFFFFF;
// Both bounds are part of the range: 0x80000003 is inside it, 0xC0000000 is not.
constexpr PROPID PID_MIN_READONLY      = 0x80000000;
constexpr PROPID PID_MAX_READONLY      = 0xBFFFFFFF;

// The terminating zero is not counted, so a buffer for a name needs 32 characters.
constexpr int CCH_MAX_PROPSTG_NAME = 31;
// clang-format on

struct PROPSPEC {
  // Selects the union member in use: lpwstr for PRSPEC_LPWSTR, propid for PRSPEC_PROPID. Check it
  // before reading either.
  ULONG ulKind;
  union {
    PROPID propid;
    LPOLESTR lpwstr;
  };
};

// Names handed out are task memory, freed by the caller with CoTaskMemFree.
struct STATPROPSTG {
  // Null when the property has an id but no name.
  LPOLESTR lpwstrName;
  PROPID propid;
  VARTYPE vt;
};

// Holds plain values and no pointers, so copies need no cleanup, unlike STATPROPSTG.
struct STATPROPSETSTG {
  FMTID fmtid;
  CLSID clsid;
  DWORD grfFlags;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD dwOSVersion;
};

struct IEnumSTATPROPSTG : IUnknown {
  KELO_IID(0x00000139, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  // S_OK means that all celt items were delivered, S_FALSE that the end came first; pceltFetched
  // then tells how many are valid.
  virtual HRESULT Next(ULONG celt, STATPROPSTG* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumSTATPROPSTG** ppenum) = 0;
};

struct IEnumSTATPROPSETSTG : IUnknown {
  KELO_IID(0x0000013B, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  virtual HRESULT Next(ULONG celt, STATPROPSETSTG* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumSTATPROPSETSTG** ppenum) = 0;
};

struct IPropertyStorage : IUnknown {
  KELO_IID(0x00000138, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  // The arrays of a call run in parallel: entry i of one belongs to entry i of the other, and the
  // count covers both.
  virtual HRESULT ReadMultiple(ULONG cpspec, const PROPSPEC rgpspec[], PROPVARIANT rgpropvar[]) = 0;
  // New names get ids from propidNameFirst upwards; it plays no part for properties given by id.
  virtual HRESULT WriteMultiple(ULONG cpspec, const PROPSPEC rgpspec[],
                                const PROPVARIANT rgpropvar[], PROPID propidNameFirst) = 0;
  virtual HRESULT DeleteMultiple(ULONG cpspec, const PROPSPEC rgpspec[]) = 0;
  virtual HRESULT ReadPropertyNames(ULONG cpropid, const PROPID rgpropid[],
                                    LPOLESTR rglpwstrName[]) = 0;
  virtual HRESULT WritePropertyNames(ULONG cpropid, const PROPID rgpropid[],
                                     const LPOLESTR rglpwstrName[]) = 0;
  virtual HRESULT DeletePropertyNames(ULONG cpropid, const PROPID rgpropid[]) = 0;
  // Changes may stay in memory until this is called, so its result matters to a caller that needs
  // them stored.
  virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT Enum(IEnumSTATPROPSTG** ppenum) = 0;
  virtual HRESULT SetTimes(const FILETIME* pctime, const FILETIME* patime,
                           const FILETIME* pmtime) = 0;
  virtual HRESULT SetClass(REFCLSID clsid) = 0;
  virtual HRESULT Stat(STATPROPSETSTG* pstatpsstg) = 0;
};

struct IPropertySetStorage : IUnknown {
  KELO_IID(0x0000013A, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  // Each interface handed back carries a reference that the caller must release.
  virtual HRESULT Create(REFFMTID rfmtid, const CLSID* pclsid, DWORD grfFlags, DWORD grfMode,
                         IPropertyStorage** ppprstg) = 0;
  virtual HRESULT Open(REFFMTID rfmtid, DWORD grfMode, IPropertyStorage** ppprstg) = 0;
  virtual HRESULT Delete(REFFMTID rfmtid) = 0;
  virtual HRESULT Enum(IEnumSTATPROPSETSTG** ppenum) = 0;
};

// These refer to the kIid of each interface, so an id is spelled out in one place only.
inline constexpr const IID& IID_IEnumSTATPROPSTG = IEnumSTATPROPSTG::kIid;
inline constexpr const IID& IID_IEnumSTATPROPSETSTG = IEnumSTATPROPSETSTG::kIid;
inline constexpr const IID& IID_IPropertyStorage = IPropertyStorage::kIid;
inline constexpr const IID& IID_IPropertySetStorage = IPropertySetStorage::kIid;
