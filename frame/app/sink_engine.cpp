/*
 * Answers an engine's requests with a storage, a path or an empty variant. OnEvent unpacks the
 * arguments, picks AnswerByNumber or AnswerByText by the variant type of the third one and moves
 * the result into the first. The overrides compare the class text with known class ids and fetch
 * the answer at the time of the request, from an engine or from CFileSystemHandler.
 */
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

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreUsers;
using kelo::user::IEngineUser;

using kelo::database::IEngineDatabase;
namespace {

constexpr LONG kTypeStorage = 8;
constexpr LONG kTypeFile = 1;
// What 2 means depends on the class: for the file users it is the users' file, for the data stock
// the records folder.
constexpr LONG kTypeFolderOrUserFile = 2;

CComVariant Storage(const CComPtr<IDispatch>& storage) {
  return storage ? CComVariant(storage.Get()) : CComVariant();
}

// The operation is a member function that hands out a storage through its pointer argument. A
// missing engine, a failed call and a null storage all end as an empty variant, so callers need no
// checks of their own.
template <class Engine, class Operation>
CComVariant StorageOf(const CComPtr<Engine>& engine, Operation operation) {
  if (!engine) return CComVariant();
  CComPtr<IDispatch> storage;
  if (FAILED(((*engine).*operation)(&storage))) return CComVariant();
  return Storage(storage);
}

// An empty path becomes an empty variant, not an empty string, so "no answer" looks the same for
// paths and storages.
CComVariant Text(const CString& text) { return text.IsEmpty() ? CComVariant() : CComVariant(text); }

// The folder each port type of a link asks for.
struct LinkFolder {
  const char* type;
  int kind;
};
// The types are compared as text, braces included; a type that is not in the table gets an empty
// answer.
constexpr LinkFolder kLinkFolders[] = {
    {"{37D7544B-4D3A-43C7-9080-194E84155A97}", CFileSystemHandler::kindImport},
    {"{87031CA9-EFFF-48CD-80DB-DF5BB20E8575}", CFileSystemHandler::kindXml},
    {"{E32888F5-0E7E-45C4-9CED-0B272981BBF8}", CFileSystemHandler::kindTxt},
    {"{8E1A1516-2729-449E-9F9C-130F9F2134A6}", CFileSystemHandler::kindCsv},
    {"{1462DB49-1DBE-4C21-A307-509BAF86D3C9}", CFileSystemHandler::kindLinkFolder},
};

}  // namespace

HRESULT CSinkEngine::OnEvent(DISPID id, DISPPARAMS* params) {
  if (id != kelo::engines::DISPID_ENGINE_EVENT_ON_REQUEST) return S_OK;
  // Argument has already followed a VARIANT passed by reference, so what is written to data below
  // reaches the caller's own variant.
  VARIANT* data = Argument(params, 0);
  const VARIANT* class_value = Value(params, 1);
  const VARIANT* type = Value(params, 2);
  if (data == nullptr || class_value == nullptr || type == nullptr) return S_OK;
  if (class_value->vt != VT_BSTR || class_value->bstrVal == nullptr) return S_OK;
  const CString class_text(class_value->bstrVal);
  CComVariant answer;
  // Only VT_I4 and VT_BSTR are taken as a type. With another one data keeps what it held, whereas
  // a request that an override does not know still sets data to empty.
  if (type->vt == VT_I4)
    answer = AnswerByNumber(class_text, type->lVal);
  else if (type->vt == VT_BSTR)
    answer = AnswerByText(class_text, CString(type->bstrVal));
  else
    return S_OK;
  // The old content is released first; Detach then hands the answer's string or reference to data,
  // so the local variant does not free it on return.
  VariantClear(data);
  answer.Detach(data);
  return S_OK;
}

CComVariant CSinkEngineCheckUp::AnswerByNumber(const CString& class_text, LONG type) {
  if (type != kTypeStorage) return CComVariant();
  if (class_text == CString(CKeloStoreCompany::GetClassId()))
    return StorageOf(engines_.User(), &IEngineUser::GetCompany);
  if (class_text == CString(CKeloStoreUsers::GetClassId()))
    return StorageOf(engines_.User(), &IEngineUser::GetUsers);
  if (class_text == CString(CKeloStoreDevices::GetClassId()))
    return StorageOf(engines_.Database(), &IEngineDatabase::GetDevices);
  // This class is answered with the user engine's root, while the users class above gets the
  // result of GetUsers.
  if (class_text == CString(CKeloStoreFileUsers::GetClassId()))
    return StorageOf(engines_.User(), &IEngineUser::GetRoot);
  if (class_text == CString(CKeloStoreLinks::GetClassId()))
    return StorageOf(engines_.Database(), &IEngineDatabase::GetLinks);
  return CComVariant();
}

// A single link asks for a folder by its port type; the links as a whole ask for their file, and
// only with an empty type.
CComVariant CSinkEngineDatabase::AnswerByText(const CString& class_text, const CString& type) {
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  if (class_text == CString(CKeloStoreLink::GetClassId())) {
    for (const LinkFolder& folder : kLinkFolders)
      if (type == CString(folder.type)) return Text(files->GetFolder(folder.kind));
    return CComVariant();
  }
  if (class_text == CString(CKeloStoreLinks::GetClassId()) && type.IsEmpty())
    return Text(files->GetFileName(CFileSystemHandler::kindLinkFile));
  return CComVariant();
}

CComVariant CSinkEngineMaintenance::AnswerByNumber(const CString& class_text, LONG type) {
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  if (class_text == CString(CKeloStoreDevices::GetClassId()) && type == kTypeStorage) {
    // The database engine comes from the host of this run, not from the frame's engine services,
    // so the devices are those the run itself works on. Without a host, or when the engine lacks
    // the interface, the answer is empty.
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
  // The type decides between two answers for the same class: 1 gives the data stock's file, 2 the
  // records folder.
  if (class_text == CString(kDataStockClass) && type == kTypeFile)
    return Text(files->GetFileName(CFileSystemHandler::kindDataStock));
  if (class_text == CString(kDataStockClass) && type == kTypeFolderOrUserFile)
    return Text(files->GetFolder(CFileSystemHandler::kindRecords));
  return CComVariant();
}

}  // namespace kelo::app
