// IEnumGUID: the enumerator of class and category identifiers.
#pragma once

#include "platform/com/unknown.h"

struct IEnumGUID : IUnknown {
  KELO_IID(0x0002E000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  virtual HRESULT Next(ULONG celt, GUID* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumGUID** ppenum) = 0;
};

using IEnumCLSID = IEnumGUID;
using IEnumCATID = IEnumGUID;
inline constexpr const IID& IID_IEnumGUID = IEnumGUID::kIid;
inline constexpr const IID& IID_IEnumCLSID = IEnumGUID::kIid;
