// FakeExportModule: the base of a test's own export module. The automation
// and option members answer nothing; the test writes Export (and SetLogo
// where it cares).
#pragma once

#include "platform/com/com_object.h"
#include "engines/export/export_interfaces.h"

namespace kelo::app::testing {

class FakeExportModule : public ComObject<kelo::exports::IExport> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT put_Value(LONG) override { return S_OK; }
  HRESULT get_Value(LONG*) override { return E_NOTIMPL; }
  HRESULT GetGuiClassId(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCapability(LONG*) override { return E_NOTIMPL; }
  HRESULT SetLogo(kelo::exports::IPictureDisp*) override { return S_OK; }
};

}  // namespace kelo::app::testing
