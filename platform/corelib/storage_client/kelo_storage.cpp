#include "platform/corelib/storage_client/kelo_storage.h"

#include <string>
#include <unordered_set>

#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/com/same_guid.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "platform/contracts/storage_ids.h"

namespace kelo::corelib {

using kelo::corelib::AdoptAs;
using kelo::corelib::AnsiOf;
using kelo::corelib::QueryAs;

namespace {

// The creator may live in process or in a server; a new one for each call.
constexpr DWORD kCreatorContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

CComPtr<kelo::storage::IStorageCreator> NewCreator() {
  CComPtr<kelo::storage::IStorageCreator> creator;
  if (FAILED(CoCreateInstance(kelo::storage::CLSID_ComStorageCreator, nullptr, kCreatorContext,
                              kelo::storage::IStorageCreator::kIid, reinterpret_cast<void**>(&creator))))
    return nullptr;
  return creator;
}

CKeloStorage FromCall(HRESULT hr, CComPtr<IDispatch>& object) {
  return CKeloStorage(AdoptAs<kelo::storage::IKeloStorage>(hr, object).Get());
}

CComBSTR UniqueName() {
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) return CComBSTR();
  return CKeloStorage::MakeCompactName(guid);
}

CString ReadText(kelo::storage::IKeloStorage* storage, HRESULT (kelo::storage::IKeloStorage::*get)(BSTR*)) {
  if (storage == nullptr) return CString();
  CComBSTR text;
  if (FAILED((storage->*get)(&text))) return CString();
  return AnsiOf(text);
}

}  // namespace

CKeloStorage::CKeloStorage(kelo::storage::IKeloStorage* storage) : storage_(storage) {}

CKeloStorage::CKeloStorage(IUnknown* object) : storage_(QueryAs<kelo::storage::IKeloStorage>(object)) {}

CKeloStorage::CKeloStorage(const VARIANT& value) {
  if (value.vt == VT_DISPATCH && value.pdispVal != nullptr) storage_ = QueryAs<kelo::storage::IKeloStorage>(value.pdispVal);
}

CKeloStorage& CKeloStorage::operator=(kelo::storage::IKeloStorage* storage) {
  storage_ = storage;
  return *this;
}

CKeloStorage& CKeloStorage::operator=(IUnknown* object) {
  storage_ = QueryAs<kelo::storage::IKeloStorage>(object);
  return *this;
}

bool CKeloStorage::IsKeloStorage(IUnknown* object) { return static_cast<bool>(QueryAs<kelo::storage::IKeloStorage>(object)); }

// Whole storages.

CKeloStorage CKeloStorage::CreateTemporary(ULONG mode) { return CreateFile(static_cast<LPCOLESTR>(nullptr), mode); }

CKeloStorage CKeloStorage::CreateFile(LPCSTR path, ULONG mode) {
  if (path == nullptr) return CreateTemporary(mode);
  return CreateFile(CComBSTR(path).m_str, mode);
}

CKeloStorage CKeloStorage::CreateFile(LPCOLESTR path, ULONG mode) {
  CComPtr<kelo::storage::IStorageCreator> creator = NewCreator();
  if (!creator) return CKeloStorage();
  CComBSTR bstrPath(path);
  CComPtr<IDispatch> root;
  HRESULT hr = creator->CreateStorage(bstrPath, mode, &root);
  return FromCall(hr, root);
}

CKeloStorage CKeloStorage::OpenFile(LPCSTR path, ULONG mode) {
  if (path == nullptr) return CKeloStorage();
  return OpenFile(CComBSTR(path).m_str, mode);
}

CKeloStorage CKeloStorage::OpenFile(LPCOLESTR path, ULONG mode) {
  if (path == nullptr) return CKeloStorage();
  CComPtr<kelo::storage::IStorageCreator> creator = NewCreator();
  if (!creator) return CKeloStorage();
  CComBSTR bstrPath(path);
  CComPtr<IDispatch> root;
  HRESULT hr = creator->OpenStorage(bstrPath, mode, &root);
  return FromCall(hr, root);
}

CKeloStorage CKeloStorage::Attach(IUnknown* nativeStorage, ULONG mode) {
  CComPtr<IDispatch> native = QueryAs<IDispatch>(nativeStorage);
  if (!native) return CKeloStorage();
  CComPtr<kelo::storage::IStorageCreator> creator = NewCreator();
  if (!creator) return CKeloStorage();
  CComPtr<IDispatch> root;
  HRESULT hr = creator->AttachStorage(native, mode, &root);
  return FromCall(hr, root);
}

// Children.

CKeloStorage CKeloStorage::CreateStorage(LPCSTR name, ULONG flags) const {
  if (name == nullptr) return CreateUniqueStorage(flags);
  return CreateStorage(CComBSTR(name).m_str, flags);
}

CKeloStorage CKeloStorage::CreateStorage(LPCOLESTR name, ULONG flags) const {
  if (!storage_) return CKeloStorage();
  if (name == nullptr) return CreateUniqueStorage(flags);
  CComBSTR bstrName(name);
  CComPtr<IDispatch> child;
  HRESULT hr = storage_->CreateStorage(bstrName, flags, &child);
  return FromCall(hr, child);
}

CKeloStorage CKeloStorage::CreateUniqueStorage(ULONG flags) const {
  if (!storage_) return CKeloStorage();
  CComBSTR name = UniqueName();
  if (!name) return CKeloStorage();
  return CreateStorage(name.m_str, flags);
}

CKeloStream CKeloStorage::CreateStream(LPCSTR name, ULONG flags) const {
  if (name == nullptr) return CreateUniqueStream(flags);
  return CreateStream(CComBSTR(name).m_str, flags);
}

CKeloStream CKeloStorage::CreateStream(LPCOLESTR name, ULONG flags) const {
  if (!storage_) return CKeloStream();
  if (name == nullptr) return CreateUniqueStream(flags);
  CComBSTR bstrName(name);
  CComPtr<IDispatch> stream;
  HRESULT hr = storage_->CreateStream(bstrName, flags, &stream);
  return CKeloStream(AdoptAs<kelo::storage::IKeloStream>(hr, stream).Get());
}

CKeloStream CKeloStorage::CreateStream(std::nullptr_t, ULONG flags) const { return CreateUniqueStream(flags); }

CKeloStream CKeloStorage::CreateUniqueStream(ULONG flags) const {
  if (!storage_) return CKeloStream();
  CComBSTR name = UniqueName();
  if (!name) return CKeloStream();
  return CreateStream(name.m_str, flags);
}

CKeloStorage CKeloStorage::GetStorage(LPCSTR name, ULONG flags) const {
  if (name == nullptr) return CKeloStorage();
  return GetStorage(CComBSTR(name).m_str, flags);
}

CKeloStorage CKeloStorage::GetStorage(LPCOLESTR name, ULONG flags) const {
  if (!storage_ || name == nullptr) return CKeloStorage();
  CComBSTR bstrName(name);
  CComPtr<IDispatch> child;
  HRESULT hr = storage_->GetStorage(bstrName, flags, &child);
  return FromCall(hr, child);
}

CKeloStream CKeloStorage::GetStream(LPCSTR name, ULONG flags) const {
  if (name == nullptr) return CKeloStream();
  return GetStream(CComBSTR(name).m_str, flags);
}

CKeloStream CKeloStorage::GetStream(LPCOLESTR name, ULONG flags) const {
  if (!storage_ || name == nullptr) return CKeloStream();
  CComBSTR bstrName(name);
  CComPtr<IDispatch> stream;
  HRESULT hr = storage_->GetStream(bstrName, flags, &stream);
  return CKeloStream(AdoptAs<kelo::storage::IKeloStream>(hr, stream).Get());
}

CKeloStorage CKeloStorage::GetOrCreateStorage(LPCSTR key, LPCSTR nameOrClass, ULONG flags) const {
  CComBSTR wideKey(key);
  CComBSTR wideNameOrClass(nameOrClass);
  return GetOrCreateStorage(wideKey.m_str, wideNameOrClass.m_str, flags);
}

CKeloStorage CKeloStorage::GetOrCreateStorage(LPCOLESTR key, LPCOLESTR nameOrClass, ULONG flags) const {
  if (!storage_) return CKeloStorage();
  CKeloStorage child = GetStorage(key, flags);
  if (child.IsValid()) return child;
  if (IsGuidString(key)) {
    child = CreateStorage(nameOrClass, flags);
    child.SetClass(key);
  } else {
    if (key == nullptr) return CKeloStorage();
    child = CreateStorage(key, flags);
    child.SetClass(nameOrClass);
  }
  return child;
}

CKeloProperty CKeloStorage::CreateProperty(ULONG id, ULONG flags) const {
  if (!storage_) return CKeloProperty();
  CComPtr<IDispatch> property;
  HRESULT hr = storage_->CreateProperty(id, flags, &property);
  return CKeloProperty(AdoptAs<kelo::storage::IKeloProperty3>(hr, property).Get());
}

CKeloProperty CKeloStorage::GetProperty(ULONG id, ULONG flags) const {
  if (!storage_) return CKeloProperty();
  CComPtr<IDispatch> property;
  HRESULT hr = storage_->GetProperty(id, flags, &property);
  return CKeloProperty(AdoptAs<kelo::storage::IKeloProperty3>(hr, property).Get());
}

bool CKeloStorage::RemoveStorage(LPCSTR name) const {
  if (name == nullptr) return false;
  return RemoveStorage(CComBSTR(name).m_str);
}

bool CKeloStorage::RemoveStorage(LPCOLESTR name) const {
  if (!storage_ || name == nullptr) return false;
  CComBSTR bstrName(name);
  return SUCCEEDED(storage_->RemoveStorage(bstrName));
}

bool CKeloStorage::RemoveStorage(const CKeloStorage& child) const {
  if (!child.IsValid()) return false;
  CString name = child.GetName();
  return !name.IsEmpty() && RemoveStorage(name.GetString());
}

bool CKeloStorage::RemoveStream(LPCSTR name) const {
  if (name == nullptr) return false;
  return RemoveStream(CComBSTR(name).m_str);
}

bool CKeloStorage::RemoveStream(LPCOLESTR name) const {
  if (!storage_ || name == nullptr) return false;
  CComBSTR bstrName(name);
  return SUCCEEDED(storage_->RemoveStream(bstrName));
}

bool CKeloStorage::RemoveStream(const CKeloStream& child) const {
  if (!child.IsValid()) return false;
  CString name = child.GetName();
  return !name.IsEmpty() && RemoveStream(name.GetString());
}

bool CKeloStorage::RemoveProperty(ULONG id) const { return storage_ && SUCCEEDED(storage_->RemoveProperty(id)); }

bool CKeloStorage::RemoveProperty(const CKeloProperty& property) const {
  return property.IsValid() && RemoveProperty(property.GetId());
}

bool CKeloStorage::RenameStorage(LPCSTR oldName, LPCSTR newName) const {
  if (oldName == nullptr || newName == nullptr) return false;
  return RenameStorage(CComBSTR(oldName).m_str, CComBSTR(newName).m_str);
}

bool CKeloStorage::RenameStorage(LPCOLESTR oldName, LPCOLESTR newName) const {
  CComPtr<kelo::storage::IKeloStorage2> storage2 = QueryAs<kelo::storage::IKeloStorage2>(storage_.Get());
  if (!storage2) return false;
  CComBSTR from(oldName);
  CComBSTR to(newName);
  return SUCCEEDED(storage2->RenameStorage(from, to));
}

bool CKeloStorage::RenameStream(LPCSTR oldName, LPCSTR newName) const {
  if (oldName == nullptr || newName == nullptr) return false;
  return RenameStream(CComBSTR(oldName).m_str, CComBSTR(newName).m_str);
}

bool CKeloStorage::RenameStream(LPCOLESTR oldName, LPCOLESTR newName) const {
  CComPtr<kelo::storage::IKeloStorage2> storage2 = QueryAs<kelo::storage::IKeloStorage2>(storage_.Get());
  if (!storage2) return false;
  CComBSTR from(oldName);
  CComBSTR to(newName);
  return SUCCEEDED(storage2->RenameStream(from, to));
}

CKeloStorage CKeloStorage::GetParent() const {
  if (!storage_) return CKeloStorage();
  CComPtr<IDispatch> parent;
  HRESULT hr = storage_->GetParent(&parent);
  return FromCall(hr, parent);
}

ULONG CKeloStorage::GetChildCount() const {
  ULONG count = 0;
  if (!storage_ || FAILED(storage_->GetChildCount(&count))) return 0;
  return count;
}

CComPtr<kelo::storage::IKeloStorageEnumerator> CKeloStorage::GetStorageEnumerator() const {
  if (!storage_) return nullptr;
  CComPtr<IDispatch> enumerator;
  HRESULT hr = storage_->GetStorageEnumerator(&enumerator);
  return AdoptAs<kelo::storage::IKeloStorageEnumerator>(hr, enumerator);
}

CComPtr<kelo::storage::IKeloStreamEnumerator> CKeloStorage::GetStreamEnumerator() const {
  if (!storage_) return nullptr;
  CComPtr<IDispatch> enumerator;
  HRESULT hr = storage_->GetStreamEnumerator(&enumerator);
  return AdoptAs<kelo::storage::IKeloStreamEnumerator>(hr, enumerator);
}

CComPtr<kelo::storage::IKeloPropertyEnumerator> CKeloStorage::GetPropertyEnumerator(LPCOLESTR set) const {
  if (!storage_) return nullptr;
  CComPtr<IDispatch> enumerator;
  HRESULT hr;
  if (set == nullptr) {
    hr = storage_->GetPropertyEnumerator(&enumerator);
  } else {
    CComBSTR bstrSet(set);
    hr = storage_->GetPropertyEnumeratorExt(&enumerator, bstrSet);
  }
  return AdoptAs<kelo::storage::IKeloPropertyEnumerator>(hr, enumerator);
}

std::vector<ULONG> CKeloStorage::GetAllPropertyIds() const {
  std::vector<ULONG> ids;
  std::unordered_set<ULONG> seen;
  auto collect = [&](const CComPtr<kelo::storage::IKeloPropertyEnumerator>& enumerator) {
    if (!enumerator) return;
    ULONG id = 0;
    for (HRESULT hr = enumerator->GetFirst(&id); hr == S_OK; hr = enumerator->GetNext(&id))
      if (seen.insert(id).second) ids.push_back(id);
  };
  collect(GetPropertyEnumerator());
  static const std::u16string valueSet =
      kelo::com::GuidToString16(kelo::storage::AttributeFmtid(kelo::storage::Attribute::kValue));
  collect(GetPropertyEnumerator(valueSet.c_str()));
  return ids;
}

// Class, name and path.

bool CKeloStorage::SetClass(LPCSTR classText) const {
  if (classText == nullptr) return false;
  return SetClass(CComBSTR(classText).m_str);
}

bool CKeloStorage::SetClass(LPCOLESTR classText) const {
  if (!storage_ || classText == nullptr) return false;
  CComBSTR text(classText);
  return SUCCEEDED(storage_->SetClass(text));
}

CString CKeloStorage::GetClass() const { return ReadText(storage_.Get(), &kelo::storage::IKeloStorage::GetClass); }
CString CKeloStorage::GetName() const { return ReadText(storage_.Get(), &kelo::storage::IKeloStorage::GetName); }
CString CKeloStorage::GetPath() const { return ReadText(storage_.Get(), &kelo::storage::IKeloStorage::GetPath); }

bool CKeloStorage::IsClass(LPCSTR classText) const {
  if (classText == nullptr) return false;
  return kelo::com::IsSameGuid(GetClass().GetString(), classText);
}

bool CKeloStorage::Commit() const { return storage_ && SUCCEEDED(storage_->Commit()); }
bool CKeloStorage::Revert() const { return storage_ && SUCCEEDED(storage_->Revert()); }

void CKeloStorage::NotifyClients(ULONG type, IDispatch* child) const {
  if (storage_) storage_->NotifyClients(type, child);
}

}  // namespace kelo::corelib
