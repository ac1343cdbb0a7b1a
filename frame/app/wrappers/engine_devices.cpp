#include "frame/app/wrappers/engine_devices.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "frame/app/wrappers/cipher_data_variant.h"
#include "frame/app/wrappers/engine_attach.h"
#include "frame/app/wrappers/engine_database.h"

namespace kelo::app {

using kelo::devices_engine::IEngineDevices;
using kelo::devices_engine::IEngineDevicesCollection;
using kelo::storage::smfTemporary;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;

bool CEngineDevices::Attach() {
  return AttachAs(engine_, engines_ ? engines_->Devices() : CComPtr<IEngineDevices>());
}

CComPtr<IEngineDevicesCollection> CEngineDevices::GetCollection() {
  if (!Attach()) return nullptr;
  CComVariant out;
  if (FAILED(engine_->GetCollection(CComVariant(), &out))) return nullptr;
  IUnknown* object = out.vt == VT_DISPATCH ? out.pdispVal : out.vt == VT_UNKNOWN ? out.punkVal : nullptr;
  CComPtr<IEngineDevicesCollection> collection;
  if (object) object->QueryInterface(IEngineDevicesCollection::kIid, reinterpret_cast<void**>(&collection));
  return collection;
}

bool CEngineDevices::Construct(const CStringArray& parameters, CKeloStorage& target) {
  if (!Attach()) return false;
  CComVariant texts;
  if (!CComSafeArrayExt::FromStringArray(parameters, &texts)) return false;
  if (!target.IsValid()) target = CKeloStorage::CreateTemporary(smfTemporary);
  CComVariant storage = StorageVariant(target);
  return SUCCEEDED(engine_->Construct(texts, &storage));
}

bool CEngineDevices::CreateAndConnect(const CKeloStorage& device) {
  if (!Attach()) return false;
  const CComVariant storage = StorageVariant(device);
  return SUCCEEDED(engine_->CreateDevices(storage)) && SUCCEEDED(engine_->ConnectDevices(storage));
}

bool CEngineDevices::Destroy(const CKeloStorage& device) {
  return Attach() && SUCCEEDED(engine_->DestroyDevices(StorageVariant(device)));
}

bool CEngineDevices::Config(const VARIANT& source, VARIANT* target, CEngineResult* result) {
  if (result) result->Reset();
  if (!Attach()) return false;
  CComVariant out;
  const HRESULT hr = engine_->Config(source, nullptr, target, &out);
  if (result) {
    result->SetStatus(hr);
    result->SetValue(out);
  }
  return SUCCEEDED(hr);
}

bool CEngineDevices::Config(const std::shared_ptr<kelo::crypto::CCipherData>& data, const CKeloStorage& target,
                            CEngineResult* result) {
  if (result) result->Reset();
  CComVariant source;
  if (!PlainDataVariant(data, source)) return false;
  CComVariant into = target.IsValid() ? StorageVariant(target) : CComVariant();
  return Config(source, &into, result);
}

bool CEngineDevices::ConfigDatabase(const VARIANT& source, CEngineResult* result) {
  CKeloStorage root;
  if (!CEngineDatabase().GetDatabase(root)) {
    if (result) result->Reset();
    return false;
  }
  CComVariant target = StorageVariant(root);
  return Config(source, &target, result);
}

}  // namespace kelo::app
