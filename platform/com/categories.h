// Component categories: what a class is (an engine, a device module, a
// parser ...), read from the classes' "Implemented Categories" keys.
//
// The category manager is built into this library and created like any
// class: CoCreateInstance(CLSID_StdComponentCategoriesMgr, ..., IID_ICatInformation).
#pragma once

#include "platform/com/enum_guid.h"
#include "platform/com/export.h"

inline constexpr CLSID CLSID_StdComponentCategoriesMgr = {
    0x0002E005, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct CATEGORYINFO {
  CATID catid;
  LCID lcid;
  OLECHAR szDescription[128];
};

struct IEnumCATEGORYINFO : IUnknown {
  KELO_IID(0x0002E011, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  virtual HRESULT Next(ULONG celt, CATEGORYINFO* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumCATEGORYINFO** ppenum) = 0;
};

struct ICatInformation : IUnknown {
  KELO_IID(0x0002E013, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  // Not offered: E_NOTIMPL.
  virtual HRESULT EnumCategories(LCID lcid, IEnumCATEGORYINFO** ppenumCategoryInfo) = 0;
  // The description registered for the locale; CAT_E_NODESCRIPTION or CAT_E_CATIDNOEXIST otherwise.
  virtual HRESULT GetCategoryDesc(REFCATID rcatid, LCID lcid, LPWSTR* pszDesc) = 0;
  // The classes that implement every one of rgcatidImpl and require none
  // outside rgcatidReq, in ascending order of class id. A count of
  // (ULONG)-1 drops that condition.
  virtual HRESULT EnumClassesOfCategories(ULONG cImplemented, const CATID rgcatidImpl[], ULONG cRequired,
                                          const CATID rgcatidReq[], IEnumGUID** ppenumClsid) = 0;
  // S_OK when the class meets the same conditions, S_FALSE when not.
  virtual HRESULT IsClassOfCategories(REFCLSID rclsid, ULONG cImplemented, const CATID rgcatidImpl[],
                                      ULONG cRequired, const CATID rgcatidReq[]) = 0;
  virtual HRESULT EnumImplCategoriesOfClass(REFCLSID rclsid, IEnumGUID** ppenumCatid) = 0;
  virtual HRESULT EnumReqCategoriesOfClass(REFCLSID rclsid, IEnumGUID** ppenumCatid) = 0;
};

inline constexpr const IID& IID_ICatInformation = ICatInformation::kIid;

namespace kelo::com::detail {
HRESULT GetCategoryManagerFactory(REFIID riid, void** ppv);
}
