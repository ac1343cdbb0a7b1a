#include "frame/app/sink_engine.h"

#include "platform/oleaut/variant.h"
#include "platform/atl/ccombstr.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_users.h"

namespace kelo::app {
namespace {

constexpr LONG kTypeStorage = 8;
constexpr LONG kTypeFile = 1;
constexpr LONG kTypeFolderOrUserFile = 2;

CComVariant Storage(const CComPtr<IDispatch>& storage) {
  return storage ? CComVariant(storage.Get()) : CComVariant();
}

template <class Engine, class Operation>
CComVariant StorageOf(const CComPtr<Engine>& engine, Operation operation) {
  if (!engine) return CComVariant();
  CComPtr<IDispatch> storage;
  if (FAILED(((*engine).*operation)(&storage))) return CComVariant();
  return Storage(storage);
}

CComVariant Text(const CString& text) { return text.IsEmpty() ? CComVariant() : CComVariant(text); }

}  // namespace

HRESULT CSinkEngine::OnEvent(DISPID id, DISPPARAMS* params) {
  if (id != kelo::engines::DISPID_ENGINE_EVENT_ON_REQUEST) return S_OK;
  VARIANT* data = Argument(params, 0);
  const VARIANT* class_value = Value(params, 1);
  const VARIANT* type = Value(params, 2);
  if (data == nullptr || class_value == nullptr || type == nullptr) return S_OK;
  if (class_value->vt != VT_BSTR || class_value->bstrVal == nullptr) return S_OK;
  const CString class_text(class_value->bstrVal);
  CComVariant answer;
  if (type->vt == VT_I4)
    answer = AnswerByNumber(class_text, type->lVal);
  else if (type->vt == VT_BSTR)
    answer = AnswerByText(class_text, CString(type->bstrVal));
  else
    return S_OK;
  VariantClear(data);
  answer.Detach(data);
  return S_OK;
}

CComVariant CSinkEngineCheckUp::AnswerByNumber(const CString& class_text, LONG type) {
  if (type != kTypeStorage) return CComVariant();
  CKeloApp* app = CKeloApp::GetApp();
  if (app == nullptr) return CComVariant();
  if (class_text == CString(CKeloStoreCompany::GetClassId()))
    return StorageOf(app->GetEngineUser(), &IEngineUser::GetCompany);
  if (class_text == CString(CKeloStoreUsers::GetClassId()))
    return StorageOf(app->GetEngineUser(), &IEngineUser::GetUsers);
  if (class_text == CString(CKeloStoreDevices::GetClassId()))
    return StorageOf(app->GetEngineDatabase(), &IEngineDatabase::GetDevices);
  if (class_text == CString(CKeloStoreFileUsers::GetClassId()))
    return StorageOf(app->GetEngineUser(), &IEngineUser::GetRoot);
  if (class_text == CString(CKeloStoreLinks::GetClassId()))
    return StorageOf(app->GetEngineDatabase(), &IEngineDatabase::GetLinks);
  return CComVariant();
}

CComVariant CSinkEngineMaintenance::AnswerByNumber(const CString& class_text, LONG type) {
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  if (class_text == CString(CKeloStoreDevices::GetClassId()) && type == kTypeStorage) {
    if (!host_) return CComVariant();
    CComBSTR name(kelo::engines::kProgIdEngineDatabase);
    CComPtr<IDispatch> engine;
    CComPtr<IEngineDatabase> database;
    if (FAILED(host_->GetEngine(name, &engine)) || !engine ||
        FAILED(engine->QueryInterface(IEngineDatabase::kIid, reinterpret_cast<void**>(&database))))
      return CComVariant();
    return StorageOf(database, &IEngineDatabase::GetDevices);
  }
  if (class_text == CString(CKeloStoreFileUsers::GetClassId()) && type == kTypeFolderOrUserFile)
    return Text(files->GetFileName(CFileSystemHandler::kindUsers));
  if (class_text == CString(kDataStockClass) && type == kTypeFile)
    return Text(files->GetFileName(CFileSystemHandler::kindDataStock));
  if (class_text == CString(kDataStockClass) && type == kTypeFolderOrUserFile)
    return Text(files->GetFolder(CFileSystemHandler::kindRecords));
  return CComVariant();
}

}  // namespace kelo::app
