// The installed device modules, walked one class at a time: each Next
// creates the next class of the device module category and lets it
// describe itself. The object has no class registration; it exists only as
// the answer of IEngineDevices3::GetCollection.
#pragma once

#include "platform/com/com_object.h"
#include "platform/com/enum_guid.h"
#include "engines/devices/engine_devices_interfaces.h"

namespace kelo::devices_engine {

class CComEngineDevicesCollection : public ComObject<IEngineDevicesCollection> {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override;
  // There is no type library of the collection: it is used by vtable.
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT Next(VARIANT*) override { return E_NOTIMPL; }
  HRESULT Reserved1(VARIANT) override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
};

class CCollectionDevices : public CComEngineDevicesCollection {
 public:
  // False when the category manager gives no enumeration.
  bool Start();
  HRESULT Next(VARIANT* Description) override;

 private:
  CComPtr<IEnumGUID> classes_;
};

// Out receives the collection as VT_UNKNOWN; E_FAIL leaves it as it was.
HRESULT CreateDevicesCollection(VARIANT* out);

}  // namespace kelo::devices_engine
