#include "engines/devices/device_construct.h"

#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/contracts/device_interfaces.h"

namespace kelo::devices_engine {

using kelo::devices::IDevice3;
using kelo::corelib::CComSafeArrayExt;

HRESULT ConstructDevice(const CStringArray& strings, VARIANT* target) {
  if (strings.GetSize() < 2) return E_INVALIDARG;
  std::optional<GUID> clsid = kelo::com::ParseGuid(std::string_view(strings[0].GetString()));
  if (!clsid) return E_INVALIDARG;
  CComPtr<IDevice3> module;
  if (FAILED(kelo::com::CreateInstance(*clsid, module)) || !module) return E_INVALIDARG;
  CStringArray rest;
  for (int i = 1; i < strings.GetSize(); ++i) rest.Add(strings[i]);
  CComVariant parameters;
  if (!CComSafeArrayExt::FromStringArray(rest, &parameters)) return E_INVALIDARG;
  return module->Construct(parameters, target);
}

}  // namespace kelo::devices_engine
