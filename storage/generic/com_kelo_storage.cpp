#include "storage/generic/com_kelo_storage.h"

#include <algorithm>
#include <vector>

#include "platform/com/guard.h"
#include "platform/com/guid_text.h"
#include "platform/com/task_memory.h"
#include "platform/oleaut/bstr.h"
#include "platform/stg/prop_variant.h"
#include "platform/stg/property_set_storage.h"
#include "storage/generic/com_kelo_enumerators.h"
#include "storage/generic/com_kelo_property.h"
#include "storage/generic/com_kelo_stream.h"
#include "platform/contracts/storage_ids.h"

namespace kelo::storage {

using kelo::com::Guard;

namespace {

PROPSPEC IdSpec(PROPID id) {
  PROPSPEC spec{};
  spec.ulKind = PRSPEC_PROPID;
  spec.propid = id;
  return spec;
}

// Answered only inside this module: lets one storage object find the object
// behind another storage's dispatch face (Copy flushes the source's sets).
constexpr IID kIidStorageObject = {0x6A1C2F40, 0x7E1B, 0x4C5D, {0x9A, 0x3E, 0x51, 0x0B, 0x2D, 0x64, 0x88, 0x17}};

// Bits of the open flags other than these are ignored.
bool NoCache(ULONG flags) { return (flags & sofNoCache) != 0; }

// Trims leading backslashes and blanks.
std::u16string_view TrimLead(std::u16string_view s) {
  while (!s.empty() && (s.front() == u'\\' || s.front() == u' ')) s.remove_prefix(1);
  return s;
}

std::optional<GUID> BracedGuid(std::u16string_view text) {
  if (text.empty() || text.front() != u'{') return std::nullopt;
  return kelo::com::ParseGuid(text);
}

std::u16string StatName(IStorage* node) {
  STATSTG st{};
  if (!node || FAILED(node->Stat(&st, STATFLAG_DEFAULT))) return {};
  std::u16string name = st.pwcsName ? std::u16string(st.pwcsName) : std::u16string();
  CoTaskMemFree(st.pwcsName);
  return name;
}

template <class T>
HRESULT HandOut(const CComPtr<T>& object, IDispatch** out) {
  if (!object) return E_FAIL;
  *out = static_cast<IDispatch*>(object.Get());
  (*out)->AddRef();
  return S_OK;
}

}  // namespace

CComKeloStorage::CComKeloStorage()
    : link_(std::make_shared<Link>(this)), unwritten_(std::make_shared<UnwrittenChildren>(link_, nullptr)) {
  AddConnectionPoint(&events_);
}

CComKeloStorage::~CComKeloStorage() {
  // Release cleared the link: nobody can reach this object now.
  try {
    // Objects and sets under the node are closed first, so that what they
    // hold is in the node when it is committed; children that clients still
    // hold write their sets out now, while this node can still take them.
    const bool sets_written = SUCCEEDED(FlushPropertySets());
    EmptyCaches();
    if (sets_written && node_) node_->Commit(STGC_DEFAULT);
  } catch (...) {
    // A destructor reports nothing; the node keeps its last commit.
  }
  property_sets_ = nullptr;
  node_ = nullptr;
  events_.DisconnectAll();
}

ULONG CComKeloStorage::Release() {
  if (ULONG left = DropReference(); left != 0) return left;
  {
    kelo::MutexLock hold(link_->mutex());
    link_->ClearLocked();
  }
  delete this;
  return 0;
}

bool CComKeloStorage::TakeReferenceUnlessDying() {
  if (AddRef() != 1) return true;
  // Nobody held a reference: the last Release is about to clear the link.
  DropReference();
  return false;
}

// Without the lock: nobody else holds the object yet, and the parent calls
// this under its own lock.
void CComKeloStorage::Bind(CComPtr<IStorage> node, CComKeloStorage* parent, DWORD child_mode, bool unchanging)
    KELO_NO_THREAD_SAFETY_ANALYSIS {
  node_ = std::move(node);
  if (parent) parent_ = parent->link();
  if (parent) unwritten_ = std::make_shared<UnwrittenChildren>(link_, parent->unwritten_);
  child_mode_ = child_mode;
  // Children are opened in the child mode whatever the root's; the root's
  // mode says what the whole tree may see change.
  unchanging_ = parent ? parent->unchanging_ : unchanging;
}

bool CComKeloStorage::UnchangingMode(DWORD mode) {
  constexpr DWORD kShareBits = STGM_SHARE_EXCLUSIVE | STGM_SHARE_DENY_WRITE | STGM_SHARE_DENY_READ |
                               STGM_SHARE_DENY_NONE;
  const DWORD share = mode & kShareBits;
  return (mode & (STGM_WRITE | STGM_READWRITE)) == 0 &&
         (share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_WRITE);
}

HRESULT CComKeloStorage::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IStorage) {
    kelo::RecursiveMutexLock lock(lock_);
    *ppv = nullptr;
    if (!node_) return E_NOINTERFACE;
    node_->AddRef();
    *ppv = node_.Get();
    return S_OK;
  }
  if (riid == kIidStorageObject) {
    AddRef();
    *ppv = this;
    return S_OK;
  }
  return ComObject::QueryInterface(riid, ppv);
}

HRESULT CComKeloStorage::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IKeloStorage, IKeloStorage2>(riid);
}

CComPtr<IStorage> CComKeloStorage::Node() {
  kelo::RecursiveMutexLock lock(lock_);
  return node_;
}

// ---- children ---------------------------------------------------------------

CComPtr<CComKeloStorage> CComKeloStorage::WrapChild(CComPtr<IStorage> element, std::string key, ULONG flags) {
  CComPtr<CComKeloStorage> child = MakeComObject<CComKeloStorage>();
  if (!child) return nullptr;
  child->Bind(std::move(element), this, child_mode_);
  if (!NoCache(flags)) {
    child->cache_key_.Set(std::move(key));
    children_.Put(child);
  }
  return child;
}

CComPtr<CComKeloStream> CComKeloStorage::WrapStream(CComPtr<IStream> element, std::string key, ULONG flags) {
  CComPtr<CComKeloStream> stream = MakeComObject<CComKeloStream>();
  if (!stream) return nullptr;
  stream->Bind(std::move(element), link_);
  if (!NoCache(flags)) streams_[std::move(key)] = stream;
  return stream;
}

HRESULT CComKeloStorage::CreateStorage(BSTR Name, ULONG Flags, IDispatch** Storage) {
  if (!Name || !Storage) return E_INVALIDARG;
  *Storage = nullptr;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    std::u16string name(BstrView(Name));
    std::string key = NameKey(name);
    if (CComKeloStorage* cached = children_.Find(key)) return HandOut(CComPtr<CComKeloStorage>(cached), Storage);
    if (!node_) return E_FAIL;
    CComPtr<IStorage> element;
    if (FAILED(node_->CreateStorage(name.c_str(), child_mode_, 0, 0, &element)) || !element) return E_FAIL;
    return HandOut(WrapChild(std::move(element), std::move(key), Flags), Storage);
  });
}

HRESULT CComKeloStorage::CreateStream(BSTR Name, ULONG Flags, IDispatch** Stream) {
  if (!Name || !Stream) return E_INVALIDARG;
  *Stream = nullptr;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    std::u16string name(BstrView(Name));
    std::string key = NameKey(name);
    if (auto it = streams_.find(key); it != streams_.end()) return HandOut(it->second, Stream);
    if (!node_) return E_FAIL;
    CComPtr<IStream> element;
    if (FAILED(node_->CreateStream(name.c_str(), child_mode_, 0, 0, &element)) || !element) return E_FAIL;
    return HandOut(WrapStream(std::move(element), std::move(key), Flags), Stream);
  });
}

HRESULT CComKeloStorage::GetStream(BSTR Name, ULONG Flags, IDispatch** Stream) {
  if (!Name || !Stream) return E_INVALIDARG;
  *Stream = nullptr;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    std::u16string name(BstrView(Name));
    std::string key = NameKey(name);
    if (auto it = streams_.find(key); it != streams_.end()) return HandOut(it->second, Stream);
    if (!node_) return E_FAIL;
    CComPtr<IStream> element;
    if (FAILED(node_->OpenStream(name.c_str(), nullptr, child_mode_, 0, &element)) || !element) return E_FAIL;
    return HandOut(WrapStream(std::move(element), std::move(key), Flags), Stream);
  });
}

std::u16string CComKeloStorage::NameText() { return StatName(node_); }

CComKeloStorage::SplitName CComKeloStorage::SplitPath(std::u16string_view name) {
  if (name.find(u'\\') == std::u16string_view::npos) return {std::u16string(name), {}};
  // The storage's own name is stripped only as a whole first component, so
  // that "Dev" asked for "Device\X" still looks up "Device".
  std::u16string own = NameText();
  if (!own.empty() && name.size() >= own.size() && name.substr(0, own.size()) == own &&
      (name.size() == own.size() || name[own.size()] == u'\\'))
    name.remove_prefix(own.size());
  name = TrimLead(name);
  std::size_t cut = name.find(u'\\');
  if (cut == std::u16string_view::npos) return {std::u16string(name), {}};
  return {std::u16string(name.substr(0, cut)), std::u16string(TrimLead(name.substr(cut + 1)))};
}

std::u16string CComKeloStorage::FindChildByClass(const CLSID& clsid) {
  if (auto it = classes_.find(clsid); it != classes_.end()) return it->second;
  if (classes_complete_ || !node_) return {};
  CComPtr<IEnumSTATSTG> elements;
  if (FAILED(node_->EnumElements(0, nullptr, 0, &elements)) || !elements) return {};
  // While the node cannot change, one walk remembers every class it
  // passes, so that the next section asked for by class is found without
  // walking again. Otherwise only the class asked for is remembered: a
  // child's class may change through the child.
  STATSTG batch[32];
  ULONG fetched = 0;
  HRESULT hr;
  bool found = false;
  do {
    fetched = 0;
    hr = elements->Next(32, batch, &fetched);
    for (ULONG i = 0; i < fetched; ++i) {
      const bool named = batch[i].pwcsName && *batch[i].pwcsName;
      const bool asked = !found && batch[i].clsid == clsid;
      if (named && (unchanging_ || asked)) classes_.try_emplace(batch[i].clsid, batch[i].pwcsName);
      found = found || (named && asked);
      CoTaskMemFree(batch[i].pwcsName);
    }
  } while (hr == S_OK && fetched > 0 && (unchanging_ || !found));
  if (hr == S_FALSE && unchanging_) classes_complete_ = true;
  if (auto it = classes_.find(clsid); it != classes_.end()) return it->second;
  return {};
}

CComPtr<CComKeloStorage> CComKeloStorage::OpenChild(const std::u16string& name, ULONG flags) {
  std::string key = NameKey(name);
  if (CComKeloStorage* cached = children_.Find(key)) return cached;
  if (!node_) return nullptr;
  CComPtr<IStorage> element;
  if (FAILED(node_->OpenStorage(name.c_str(), nullptr, child_mode_, nullptr, 0, &element)) || !element)
    return nullptr;
  return WrapChild(std::move(element), std::move(key), flags);
}

HRESULT CComKeloStorage::GetStorage(BSTR Name, ULONG Flags, IDispatch** Storage) {
  if (!Name || !Storage) return E_INVALIDARG;
  *Storage = nullptr;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    SplitName split = SplitPath(BstrView(Name));
    if (std::optional<GUID> clsid = BracedGuid(split.first)) {
      split.first = FindChildByClass(*clsid);
      if (split.first.empty()) return E_FAIL;
    }
    if (split.first.empty()) return E_FAIL;
    CComPtr<CComKeloStorage> child = OpenChild(split.first, Flags);
    if (!child) return E_FAIL;
    if (split.rest.empty()) return HandOut(child, Storage);
    BSTR rest = nullptr;
    if (FAILED(MakeBstr(split.rest, &rest))) return E_OUTOFMEMORY;
    HRESULT hr = child->GetStorage(rest, Flags, Storage);
    SysFreeString(rest);
    return hr;
  });
}

// ---- properties -------------------------------------------------------------

HRESULT CComKeloStorage::CreateProperty(ULONG Id, ULONG Flags, IDispatch** Property) {
  if (!Property) return E_INVALIDARG;
  *Property = nullptr;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    if (CComKeloProperty* cached = properties_.Find(Id)) return HandOut(CComPtr<CComKeloProperty>(cached), Property);
    // Asked before an object is made: most properties a reader asks for
    // without creating them are not there.
    if ((Flags & sofNoCreate) && !HoldsProperty(Id, Flags)) return E_FAIL;
    CComPtr<CComKeloProperty> property = MakeComObject<CComKeloProperty>();
    if (!property) return E_OUTOFMEMORY;
    property->Bind(Id, link_, Flags);
    if (!NoCache(Flags)) properties_.Put(Id, property);
    return HandOut(property, Property);
  });
}

bool CComKeloStorage::HoldsProperty(ULONG id, ULONG flags) {
  if (id == CComKeloProperty::kUnbound) return false;
  PROPSPEC spec{};
  spec.ulKind = PRSPEC_PROPID;
  spec.propid = id;
  for (std::size_t a = 0; a < kExistenceAttributeCount; ++a) {
    CComPtr<IPropertyStorage> set;
    if (!OpenPropertySet(AttributeFmtid(static_cast<Attribute>(a)), flags, set, false)) continue;
    PROPVARIANT scratch;
    PropVariantInit(&scratch);
    HRESULT hr = set->ReadMultiple(1, &spec, &scratch);
    PropVariantClear(&scratch);
    if (hr == S_OK) return true;
  }
  return false;
}

HRESULT CComKeloStorage::GetProperty(ULONG Id, ULONG Flags, IDispatch** Property) {
  return CreateProperty(Id, Flags, Property);
}

CComPtr<IPropertySetStorage> CComKeloStorage::PropertySets() {
  if (!property_sets_ && node_) {
    // A node that keeps its properties its own way (a storage over another
    // maker's file) answers them itself; compound-file nodes keep them in
    // property-set streams.
    property_sets_ = node_.As<IPropertySetStorage>();
    if (!property_sets_) StgCreatePropSetStg(node_, 0, &property_sets_);
  }
  return property_sets_;
}

bool CComKeloStorage::OpenPropertySet(const FMTID& fmtid, ULONG flags, CComPtr<IPropertyStorage>& set, bool create) {
  kelo::RecursiveMutexLock lock(lock_);
  try {
    if (auto it = sets_.find(fmtid); it != sets_.end()) {
      if (create) NoteWritten(fmtid);
      set = it->second;
      return true;
    }
    if (!create && std::find(absent_sets_.begin(), absent_sets_.end(), fmtid) != absent_sets_.end()) return false;
    CComPtr<IPropertySetStorage> sets = PropertySets();
    if (!sets) return false;
    CComPtr<IPropertyStorage> opened;
    if (FAILED(sets->Open(fmtid, child_mode_, &opened)) || !opened) {
      opened = nullptr;
      if (!create) {
        if (unchanging_) absent_sets_.push_back(fmtid);
        return false;
      }
      if (FAILED(sets->Create(fmtid, &fmtid, PROPSETFLAG_NONSIMPLE, child_mode_, &opened)) || !opened) return false;
      std::erase(absent_sets_, fmtid);
    }
    if (!NoCache(flags)) {
      sets_[fmtid] = opened;
      if (create) NoteWritten(fmtid);
    }
    set = std::move(opened);
    return true;
  } catch (...) {
    return false;
  }
}

HRESULT CComKeloStorage::ReadSetProperty(const FMTID& fmtid, ULONG flags, PROPID id, PROPVARIANT* value) {
  kelo::RecursiveMutexLock lock(lock_);
  CComPtr<IPropertyStorage> set;
  if (!OpenPropertySet(fmtid, flags, set, false)) return E_FAIL;
  PROPSPEC spec = IdSpec(id);
  return set->ReadMultiple(1, &spec, value);
}

HRESULT CComKeloStorage::WriteSetProperty(const FMTID& fmtid, ULONG flags, PROPID id, const PROPVARIANT& value) {
  kelo::RecursiveMutexLock lock(lock_);
  CComPtr<IPropertyStorage> set;
  if (!OpenPropertySet(fmtid, flags, set, true)) return E_FAIL;
  PROPSPEC spec = IdSpec(id);
  return set->WriteMultiple(1, &spec, &value, PID_FIRST_USABLE);
}

HRESULT CComKeloStorage::RemoveProperty(ULONG Id) {
  Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    PROPSPEC spec{};
    spec.ulKind = PRSPEC_PROPID;
    spec.propid = Id;
    // Metadata first, the value last.
    for (std::size_t a = 1; a <= kExistenceAttributeCount; ++a) {
      Attribute attribute = a < kExistenceAttributeCount ? static_cast<Attribute>(a) : Attribute::kValue;
      CComPtr<IPropertyStorage> set;
      if (OpenPropertySet(AttributeFmtid(attribute), sofNone, set, false) && set->DeleteMultiple(1, &spec) == S_OK)
        NoteWritten(AttributeFmtid(attribute));
    }
    // A cached object would still answer the removed attributes.
    properties_.Erase(Id);
  });
  return S_OK;
}

HRESULT CComKeloStorage::OpenPropertyEnumerator(const FMTID& fmtid, IDispatch** out) {
  CComPtr<IPropertyStorage> set;
  if (!OpenPropertySet(fmtid, sofNone, set, false)) return E_FAIL;
  CComPtr<IEnumSTATPROPSTG> ids;
  if (FAILED(set->Enum(&ids)) || !ids) return E_FAIL;
  CComPtr<CComKeloPropertyEnumerator> enumerator = MakeComObject<CComKeloPropertyEnumerator>();
  if (!enumerator) return E_OUTOFMEMORY;
  enumerator->Bind(std::move(ids), link_);
  return HandOut(enumerator, out);
}

HRESULT CComKeloStorage::GetPropertyEnumerator(IDispatch** PropertyEnumerator) {
  if (!PropertyEnumerator) return E_INVALIDARG;
  *PropertyEnumerator = nullptr;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    // A node whose properties have names lists the named ones.
    CComPtr<IPropertyStorage> names;
    FMTID fmtid = OpenPropertySet(AttributeFmtid(Attribute::kName), sofNone, names, false)
                      ? AttributeFmtid(Attribute::kName)
                      : AttributeFmtid(Attribute::kValue);
    return OpenPropertyEnumerator(fmtid, PropertyEnumerator);
  });
}

HRESULT CComKeloStorage::GetPropertyEnumeratorExt(IDispatch** PropertyEnumerator, BSTR Sps) {
  if (!PropertyEnumerator || !Sps) return E_INVALIDARG;
  *PropertyEnumerator = nullptr;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    std::optional<GUID> fmtid = kelo::com::ParseGuid(BstrView(Sps));
    if (!fmtid) return E_FAIL;
    return OpenPropertyEnumerator(*fmtid, PropertyEnumerator);
  });
}

// ---- enumerators ------------------------------------------------------------

HRESULT CComKeloStorage::GetStorageEnumerator(IDispatch** StorageEnumerator) {
  if (!StorageEnumerator) return E_INVALIDARG;
  *StorageEnumerator = nullptr;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    CComPtr<IEnumSTATSTG> elements;
    if (!node_ || FAILED(node_->EnumElements(0, nullptr, 0, &elements)) || !elements) return E_FAIL;
    CComPtr<CComKeloStorageEnumerator> enumerator = MakeComObject<CComKeloStorageEnumerator>();
    if (!enumerator) return E_OUTOFMEMORY;
    enumerator->Bind(std::move(elements), node_, link_);
    return HandOut(enumerator, StorageEnumerator);
  });
}

HRESULT CComKeloStorage::GetStreamEnumerator(IDispatch** StreamEnumerator) {
  if (!StreamEnumerator) return E_INVALIDARG;
  *StreamEnumerator = nullptr;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    CComPtr<IEnumSTATSTG> elements;
    if (!node_ || FAILED(node_->EnumElements(0, nullptr, 0, &elements)) || !elements) return E_FAIL;
    CComPtr<CComKeloStreamEnumerator> enumerator = MakeComObject<CComKeloStreamEnumerator>();
    if (!enumerator) return E_OUTOFMEMORY;
    enumerator->Bind(std::move(elements), node_, link_);
    return HandOut(enumerator, StreamEnumerator);
  });
}

// ---- removal and renaming -----------------------------------------------------

void CComKeloStorage::DropClassEntriesOf(std::u16string_view element_name) {
  std::string key = NameKey(element_name);
  std::erase_if(classes_, [&](const auto& entry) { return NameKey(entry.second) == key; });
  // Another element of the same class may come first now.
  classes_complete_ = false;
}

void CComKeloStorage::ReleaseNode() {
  kelo::RecursiveMutexLock lock(lock_);
  // The sets live in the element that is about to go.
  written_sets_.clear();
  sets_.clear();
  absent_sets_.clear();
  property_sets_ = nullptr;
  node_ = nullptr;
}

HRESULT CComKeloStorage::RemoveStorage(BSTR Name) {
  if (!Name) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    std::u16string name(BstrView(Name));
    if (std::optional<GUID> clsid = BracedGuid(name)) {
      name = FindChildByClass(*clsid);
      if (name.empty()) return S_OK;
    }
    if (!node_) return E_FAIL;
    // The child object lets go of its element before the element goes; the
    // storage's own node is never given up through this call.
    std::string key = NameKey(name);
    if (CComKeloStorage* cached = children_.Find(key)) cached->ReleaseNode();
    HRESULT hr = node_->DestroyElement(name.c_str());
    if (SUCCEEDED(hr)) {
      children_.Erase(key);
      DropClassEntriesOf(name);
    }
    return hr;
  });
}

HRESULT CComKeloStorage::RemoveStream(BSTR Name) {
  if (!Name) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!node_) return E_FAIL;
    std::u16string name(BstrView(Name));
    std::string key = NameKey(name);
    HRESULT hr = node_->DestroyElement(name.c_str());
    if (SUCCEEDED(hr)) streams_.erase(key);
    return hr;
  });
}

HRESULT CComKeloStorage::RenameStorage(BSTR Old, BSTR New) {
  if (!Old || !New) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    std::u16string old_name(BstrView(Old));
    if (std::optional<GUID> clsid = BracedGuid(old_name)) {
      old_name = FindChildByClass(*clsid);
      if (old_name.empty()) return E_FAIL;
    }
    children_.Erase(NameKey(old_name));
    DropClassEntriesOf(old_name);
    if (!node_) return E_FAIL;
    return node_->RenameElement(old_name.c_str(), std::u16string(BstrView(New)).c_str());
  });
}

HRESULT CComKeloStorage::RenameStream(BSTR Old, BSTR New) {
  if (!Old || !New) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    std::u16string old_name(BstrView(Old));
    streams_.erase(NameKey(old_name));
    if (!node_) return E_FAIL;
    return node_->RenameElement(old_name.c_str(), std::u16string(BstrView(New)).c_str());
  });
}

// ---- class, name, path, parent ----------------------------------------------

HRESULT CComKeloStorage::SetClass(BSTR Class) {
  if (!Class) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    std::optional<GUID> clsid = kelo::com::ParseGuid(BstrView(Class));
    if (!clsid || !node_) return E_FAIL;
    return node_->SetClass(*clsid);
  });
}

HRESULT CComKeloStorage::GetClass(BSTR* Class) {
  if (!Class) return E_INVALIDARG;
  *Class = nullptr;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!node_) return E_FAIL;
    STATSTG st{};
    if (FAILED(node_->Stat(&st, STATFLAG_NONAME))) return E_FAIL;
    CoTaskMemFree(st.pwcsName);
    return MakeBstr(kelo::com::GuidToString16(st.clsid), Class);
  });
}

HRESULT CComKeloStorage::GetName(BSTR* Name) {
  if (!Name) return E_INVALIDARG;
  *Name = nullptr;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    std::u16string name = NameText();
    if (name.empty()) return E_FAIL;
    return MakeBstr(name, Name);
  });
}

std::u16string CComKeloStorage::PathText() {
  std::u16string name;
  {
    kelo::RecursiveMutexLock lock(lock_);
    name = NameText();
  }
  // The parent is asked without this object's lock: the order is parent
  // before child.
  CComPtr<CComKeloStorage> parent = parent_ ? parent_->Get() : nullptr;
  if (!parent) return name;
  std::u16string parent_path = parent->PathText();
  if (parent_path.empty()) return name;
  return parent_path + u'\\' + name;
}

HRESULT CComKeloStorage::GetPath(BSTR* Path) {
  if (!Path) return E_INVALIDARG;
  *Path = nullptr;
  return Guard([&] { return MakeBstr(PathText(), Path); });
}

HRESULT CComKeloStorage::GetParent(IDispatch** Parent) {
  if (!Parent) return E_INVALIDARG;
  *Parent = nullptr;
  return Guard([&] {
    CComPtr<CComKeloStorage> parent = parent_ ? parent_->Get() : nullptr;
    if (parent) HandOut(parent, Parent);
    return S_OK;
  });
}

HRESULT CComKeloStorage::GetChildCount(ULONG* Childs) {
  if (!Childs) return E_INVALIDARG;
  *Childs = 0;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    CComPtr<IEnumSTATSTG> elements;
    if (!node_ || FAILED(node_->EnumElements(0, nullptr, 0, &elements)) || !elements) return E_FAIL;
    STATSTG batch[32];
    ULONG fetched = 0;
    ULONG count = 0;
    HRESULT hr;
    do {
      fetched = 0;
      hr = elements->Next(32, batch, &fetched);
      for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(batch[i].pwcsName);
      count += fetched;
    } while (hr == S_OK && fetched > 0);
    *Childs = count;
    return S_OK;
  });
}

// ---- copy, commit, revert, events ---------------------------------------------

HRESULT CComKeloStorage::FlushPropertySets() {
  kelo::RecursiveMutexLock lock(lock_);
  HRESULT first_failure = S_OK;
  for (auto written = written_sets_.begin(); written != written_sets_.end();) {
    auto set = sets_.find(*written);
    HRESULT hr = set == sets_.end() ? S_OK : set->second->Commit(STGC_DEFAULT);
    if (FAILED(hr) && SUCCEEDED(first_failure)) first_failure = hr;
    written = FAILED(hr) ? std::next(written) : written_sets_.erase(written);
  }
  for (std::shared_ptr<Link>& entry : unwritten_->TakeAll()) {
    CComPtr<CComKeloStorage> child = entry->Get();
    // A child that left the cache (removed, renamed, or dropped with the
    // caches) writes its sets at its own commit or release.
    if (!child) continue;
    if (children_.Find(child->CacheKey()) != child.Get()) continue;
    if (HRESULT hr = child->FlushPropertySets(); FAILED(hr)) {
      if (SUCCEEDED(first_failure)) first_failure = hr;
      unwritten_->PutBack(std::move(entry));
    }
  }
  return first_failure;
}

void CComKeloStorage::NoteWritten(const FMTID& fmtid) {
  // Already marked when the set was already waiting: the mark goes only
  // when the set is written out or dropped.
  if (written_sets_.insert(fmtid).second) unwritten_->MarkOwner();
}

HRESULT CComKeloStorage::CopyFrom(IDispatch* source) {
  // The source is asked before this object's lock is taken: it may be any
  // storage of the tree, and locks are taken parent before child.
  CComPtr<CComKeloStorage> object;
  source->QueryInterface(kIidStorageObject, reinterpret_cast<void**>(&object));
  if (object)
    if (HRESULT hr = object->FlushPropertySets(); FAILED(hr)) return hr;
  CComPtr<IStorage> from;
  if (FAILED(source->QueryInterface(IID_IStorage, reinterpret_cast<void**>(&from))) || !from) return E_FAIL;
  kelo::RecursiveMutexLock lock(lock_);
  if (!node_) return E_FAIL;
  // The copy writes into elements of this node: what the caches hold open
  // is closed first (sets written), and what they remember would be stale.
  EmptyCaches();
  property_sets_ = nullptr;
  return from->CopyTo(0, nullptr, nullptr, node_);
}

HRESULT CComKeloStorage::Copy(IDispatch* Storage) {
  if (!Storage) return E_INVALIDARG;
  return Guard([&] { return CopyFrom(Storage); });
}

HRESULT CComKeloStorage::CopyExt(IDispatch* Storage, ULONG) {
  if (!Storage) return E_INVALIDARG;
  return Guard([&] { return CopyFrom(Storage); });
}

HRESULT CComKeloStorage::Commit() {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!node_) return E_FAIL;
    // Property sets buffer their changes; they belong to what is committed,
    // and a commit without them would report a record as kept that is not.
    if (HRESULT hr = FlushPropertySets(); FAILED(hr)) return hr;
    return node_->Commit(STGC_DEFAULT);
  });
}

void CComKeloStorage::EmptyCaches() {
  classes_.clear();
  classes_complete_ = false;
  absent_sets_.clear();
  properties_.Clear();
  for (const FMTID& fmtid : written_sets_)
    if (auto it = sets_.find(fmtid); it != sets_.end()) it->second->Commit(STGC_DEFAULT);
  written_sets_.clear();
  sets_.clear();
  streams_.clear();
  children_.Clear();
}

HRESULT CComKeloStorage::Revert() {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!node_) return E_FAIL;
    // What the caches hold describes the state being dropped; later requests
    // open the elements again as they were committed.
    EmptyCaches();
    property_sets_ = nullptr;
    return node_->Revert();
  });
}

HRESULT CComKeloStorage::NotifyClients(ULONG Type, IDispatch* Child) {
  // Without the lock: see the header.
  Guard([&] {
    VARIANT args[3];
    args[0].vt = VT_DISPATCH;
    args[0].pdispVal = Child;
    args[1].vt = VT_I4;
    args[1].lVal = static_cast<LONG>(Type);
    args[2].vt = VT_DISPATCH;
    args[2].pdispVal = static_cast<IDispatch*>(this);
    DISPPARAMS params{args, nullptr, 3, 0};
    events_.FireInvoke(DISPID_STORAGE_EVENTS_ON_CHANGED, &params);
  });
  return S_OK;
}

}  // namespace kelo::storage
