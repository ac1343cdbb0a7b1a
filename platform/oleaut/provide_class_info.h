// IProvideClassInfo and IProvideClassInfo2: a COM object's class information
// and the GUIDs that go with it (here: its default event interface).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "platform/oleaut/dispatch.h"

struct IProvideClassInfo : IUnknown {
  KELO_IID(0xB196B283, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
  using Base = IUnknown;

  virtual HRESULT GetClassInfo(ITypeInfo** ppTI) = 0;
};

struct IProvideClassInfo2 : IProvideClassInfo {
  KELO_IID(0xA6BC3AC0, 0xDBAA, 0x11CE, 0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51);
  using Base = IProvideClassInfo;

  virtual HRESULT GetGUID(DWORD dwGuidKind, GUID* pGUID) = 0;
};

inline constexpr const IID& IID_IProvideClassInfo = IProvideClassInfo::kIid;
inline constexpr const IID& IID_IProvideClassInfo2 = IProvideClassInfo2::kIid;
inline constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;
