// IDispatch members of the test plug-ins, which are called by vtable only.
#pragma once

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/variant.h"

// Fills in the four IDispatch methods so that a class using the macro is not left abstract. It
// belongs in the public part of the class. A type info count of zero agrees with GetTypeInfo
// returning E_NOTIMPL, and Invoke fails for whatever id it is given.
#define KELO_TEST_NO_DISPATCH                                                            \
  HRESULT GetTypeInfoCount(UINT* count) override {                                       \
    if (count) *count = 0;                                                               \
    return S_OK;                                                                         \
  }                                                                                      \
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }            \
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; } \
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
