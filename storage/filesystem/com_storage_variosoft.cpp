/*
 * Presents a documentation file as a tree of COM storages, each made of an element name and a
 * shared reader. The root gets its reader from Open or from the constructor, and OpenStorage
 * passes it on to the children. OpenStream, EnumElements and the property set Open build a helper
 * object from the same state and hand out its interface. Without a reader these calls return
 * E_FAIL, which is also what failures inside Guard become.
 */
#include "storage/filesystem/com_storage_variosoft.h"

#include "platform/com/guard.h"
#include "platform/stg/task_string.h"
#include "storage/filesystem/com_storage_variosoft_enum_stat_stg.h"
#include "storage/filesystem/com_storage_variosoft_properties.h"
#include "storage/filesystem/com_storage_variosoft_stream.h"
#include "storage/filesystem/variosoft_tree.h"

namespace kelo::filesystem {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CComStorageVariosoft::CComStorageVariosoft(std::u16string name, CManagedObjectPtr<CFileVario> file)
    : name_(std::move(name)), file_(std::move(file)) {}

std::span<const DispatchMember<CComStorageVariosoft>> CComStorageVariosoft::DispatchMembers() {
  using S = CComStorageVariosoft;
  static const DispatchMember<S> members[] = {
      {u"Open", DISPID_STORAGE_VARIOSOFT_OPEN, DISPATCH_METHOD, {VT_BSTR},
       [](S& s, DispatchCall& c) { return s.Open(c[0].bstrVal); }},
      {u"Close", DISPID_STORAGE_VARIOSOFT_CLOSE, DISPATCH_METHOD, {},
       [](S& s, DispatchCall&) { return s.Close(); }},
  };
  return members;
}

HRESULT CComStorageVariosoft::Open(BSTR Filename) {
  if (!Filename) return E_INVALIDARG;
  HRESULT hr = Guard([&]() -> HRESULT {
    if (file_) return E_FAIL;
    CManagedObjectPtr<CFileVario> file = MakeManaged<CFileVario>();
    if (FAILED(file->Open(Filename)) || file->IsVariosoft(false) != S_OK) return E_FAIL;
    // The reader is stored after both checks have passed, so a failed Open leaves the root empty
    // and another file can be tried. IsVariosoft must give exactly S_OK, since S_FALSE would count
    // as success.
    file_ = std::move(file);
    return S_OK;
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoft::Close() {
  // This gives up just this object's hold on the reader; children, streams and enumerators made
  // earlier keep theirs. Closing twice is harmless, and Open works again afterwards.
  file_ = nullptr;
  return S_OK;
}

HRESULT CComStorageVariosoft::OpenStorage(const OLECHAR* pwcsName, IStorage*, DWORD, SNB, DWORD,
                                          IStorage** ppstg) {
  if (!ppstg) return E_INVALIDARG;
  *ppstg = nullptr;
  if (!pwcsName || !file_) return E_FAIL;
  HRESULT hr = Guard([&]() -> HRESULT {
    const std::u16string_view name(pwcsName);
    // The check looks at the name alone and not at name_, so a name that opens from the root opens
    // from any other element too.
    if (!vario::IsOpenable(name)) return E_FAIL;
    CComPtr<CComStorageVariosoft> child = MakeComObject<CComStorageVariosoft>(std::u16string(name), file_);
    if (!child) return E_FAIL;
    // QueryInterface takes the caller's reference before child releases its own on leaving; if it
    // fails, that release frees the object.
    return child->QueryInterface(IID_IStorage, reinterpret_cast<void**>(ppstg));
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoft::OpenStream(const OLECHAR* pwcsName, void*, DWORD, DWORD, IStream** ppstm) {
  if (!ppstm) return E_INVALIDARG;
  *ppstm = nullptr;
  if (!pwcsName || !file_) return E_FAIL;
  HRESULT hr = Guard([&]() -> HRESULT {
    const std::u16string_view name(pwcsName);
    const std::optional<ULONG> index = vario::SensorIndex(name);
    // A name that stands for no sensor is refused here, and a sensor without a channel is refused
    // below. The stream is then given the channel, not the sensor index.
    if (!index) return E_FAIL;
    // The stream shows the samples of the channel behind the sensor of
    // the same name, also where the file has channels no sensor shows.
    const std::optional<ULONG> channel = file_->GetSensorChannel(*index);
    if (!channel) return E_FAIL;
    CComPtr<CComStorageVariosoftStream> stream =
        MakeComObject<CComStorageVariosoftStream>(std::u16string(name), file_, *channel);
    if (!stream) return E_FAIL;
    return stream->QueryInterface(IID_IStream, reinterpret_cast<void**>(ppstm));
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoft::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** ppenum) {
  if (!ppenum) return E_INVALIDARG;
  *ppenum = nullptr;
  if (!file_) return E_FAIL;
  HRESULT hr = Guard([&]() -> HRESULT {
    CComPtr<CComStorageVariosoftEnumStatStg> elements = MakeComObject<CComStorageVariosoftEnumStatStg>(name_, file_);
    if (!elements) return E_FAIL;
    return elements->QueryInterface(IID_IEnumSTATSTG, reinterpret_cast<void**>(ppenum));
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoft::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
  if (!pstatstg) return E_INVALIDARG;
  *pstatstg = STATSTG{};
  HRESULT hr = Guard([&]() -> HRESULT {
    if (!(grfStatFlag & STATFLAG_NONAME)) {
      // The root has no name of its own and reports the path of its file; a root without a file
      // reports an empty name.
      const std::u16string& name = name_.empty() && file_ ? file_->GetFilePath() : name_;
      // The name is task memory that passes to the caller, who frees it with CoTaskMemFree. With
      // STATFLAG_NONAME the pointer stays null.
      pstatstg->pwcsName = kelo::stg::TaskString(name);
      if (!pstatstg->pwcsName) return E_OUTOFMEMORY;
    }
    pstatstg->clsid = vario::ClassOf(name_);
    return S_OK;
  });
  // The fields may be partly filled when a step fails, so they are reset before the caller sees
  // them.
  if (FAILED(hr)) *pstatstg = STATSTG{};
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoft::Open(REFFMTID rfmtid, DWORD, IPropertyStorage** ppprstg) {
  if (!ppprstg) return E_INVALIDARG;
  *ppprstg = nullptr;
  if (!file_) return E_FAIL;
  HRESULT hr = Guard([&]() -> HRESULT {
    // The format id is not checked here, so an unknown one shows up later, as E_FAIL from
    // ReadMultiple.
    CComPtr<CComStorageVariosoftProperties> set = MakeComObject<CComStorageVariosoftProperties>(rfmtid, name_, file_);
    if (!set) return E_FAIL;
    return set->QueryInterface(IID_IPropertyStorage, reinterpret_cast<void**>(ppprstg));
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoft::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IStorageVariosoft>(riid);
}

}  // namespace kelo::filesystem
