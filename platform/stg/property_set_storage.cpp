/*
 * Creates, opens, deletes and lists the property sets of a storage, and works on sets in a stream
 * or storage that the caller supplies. Creating or opening first settles on a place: a stream and,
 * for a non-simple set, the storage around its CONTENTS stream. The set is then written or read
 * there and handed with its place to MakePropertyStorage, which builds the object the caller works
 * with. User-defined properties are created on a path of their own, since they share a stream with
 * the document summary. Calls that touch the storage through one PropertySetStorage run one at a
 * time under its mutex.
 */
#include "platform/stg/property_set_storage.h"

#include <vector>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/task_memory.h"
#include "platform/stg/cstorage.h"
#include "platform/stg/property_set_name.h"
#include "platform/stg/property_storage_object.h"

using namespace kelo::stg;

namespace {

constexpr OLECHAR kContents[] = u"CONTENTS";
constexpr DWORD kKnownFlags = PROPSETFLAG_NONSIMPLE | PROPSETFLAG_ANSI | PROPSETFLAG_UNBUFFERED |
                              PROPSETFLAG_CASE_SENSITIVE;
constexpr DWORD kAccessMask = STGM_READ | STGM_WRITE | STGM_READWRITE;
constexpr DWORD kShareMask = STGM_SHARE_DENY_NONE | STGM_SHARE_DENY_READ | STGM_SHARE_DENY_WRITE |
                             STGM_SHARE_EXCLUSIVE;

// The element name of a set, and the section of the stream it is.
struct SetName {
  OLECHAR text[CCH_MAX_PROPSTG_NAME + 1];
  bool userDefined;
};

// The result of FmtIdToPropStgName can be dropped, as it fails only on null pointers and neither
// is null here. The flag is needed because the text alone is the same for the document summary and
// the user-defined properties.
SetName NameOf(REFFMTID fmtid) {
  SetName n{};
  FmtIdToPropStgName(&fmtid, n.text);
  n.userDefined = fmtid == FMTID_UserDefinedProperties;
  return n;
}

// Streams take no transaction of their own; the set buffers its changes.
DWORD StreamMode(DWORD grfMode) { return grfMode & ~(STGM_TRANSACTED | STGM_CREATE); }
// Only the access bits pass to the CONTENTS stream, so transacted or create flags meant for the
// storage around it are dropped. Code that makes the stream adds STGM_CREATE itself.
DWORD ContentsMode(DWORD grfMode) { return (grfMode & kAccessMask) | STGM_SHARE_EXCLUSIVE; }

// Returns the number of sections when none has the id, so a caller must compare the result with
// size() before using it as an index.
std::size_t FindSection(const PropertySetData& set, REFFMTID fmtid) {
  for (std::size_t i = 0; i < set.sections.size(); ++i)
    if (set.sections[i].fmtid == fmtid) return i;
  return set.sections.size();
}

// A set handed over by the caller (anySection) is read whatever its format id.
HRESULT OpenIn(PropertySetPlace place, REFFMTID fmtid, DWORD grfMode, bool anySection, IPropertyStorage** out) {
  PropertySetData set;
  if (HRESULT hr = LoadPropertySet(place.stream, set); FAILED(hr)) return hr;
  std::size_t section = FindSection(set, fmtid);
  if (section == set.sections.size()) {
    if (!anySection) return STG_E_FILENOTFOUND;
    section = 0;
  }
  // This has to be worked out before place is moved into the call below.
  DWORD flags = place.storage ? PROPSETFLAG_NONSIMPLE : 0;
  return MakePropertyStorage(std::move(place), std::move(set), section, grfMode, flags, out);
}

HRESULT CreateIn(PropertySetPlace place, REFFMTID fmtid, const CLSID* pclsid, DWORD grfFlags, DWORD grfMode,
                 IPropertyStorage** out) {
  PropertySetData set = NewPropertySet(fmtid, pclsid, grfFlags);
  if (place.storage)
    if (HRESULT hr = place.storage->SetClass(set.clsid); FAILED(hr)) return hr;
  // The empty set is written at once, so the stream already holds a set even if the caller never
  // writes a property.
  if (HRESULT hr = StorePropertySet(set, place.stream); FAILED(hr)) return hr;
  return MakePropertyStorage(std::move(place), std::move(set), 0, grfMode, grfFlags, out);
}

// The user-defined properties are the second section of the document
// summary stream, which is made with an empty first section when missing.
HRESULT CreateUserDefined(IStorage* storage, const SetName& name, const CLSID* pclsid, DWORD grfFlags,
                          DWORD grfMode, IPropertyStorage** out) {
  PropertySetPlace place;
  PropertySetData set;
  HRESULT hr = storage->OpenStream(name.text, nullptr, StreamMode(grfMode), 0, &place.stream);
  if (SUCCEEDED(hr)) {
    if (HRESULT load = LoadPropertySet(place.stream, set); FAILED(load)) return load;
  } else if (hr == STG_E_FILENOTFOUND) {
    if (HRESULT c = storage->CreateStream(name.text, StreamMode(grfMode), 0, 0, &place.stream); FAILED(c)) return c;
    // The class id belongs to the set as a whole, so pclsid counts only when the stream is made
    // here; an existing set keeps the class it has.
    set = NewPropertySet(FMTID_DocSummaryInformation, pclsid, grfFlags);
  } else {
    return hr;
  }
  std::size_t section = FindSection(set, FMTID_UserDefinedProperties);
  // NewPropertySet always makes exactly one section, and only that section is wanted; the set
  // around it is thrown away.
  PropertySection fresh = std::move(NewPropertySet(FMTID_UserDefinedProperties, nullptr, grfFlags).sections[0]);
  if (section < set.sections.size()) {
    // STGM_CREATE replaces this one section and leaves the document summary beside it alone.
    // Without the flag an existing section is an error.
    if (!(grfMode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    set.sections[section] = std::move(fresh);
  } else {
    // The user-defined section may only become the second one. Two sections with neither of them
    // user-defined leave no room for it.
    if (set.sections.size() >= 2) return STG_E_DOCFILECORRUPT;
    set.sections.push_back(std::move(fresh));
    section = set.sections.size() - 1;
  }
  if (HRESULT s = StorePropertySet(set, place.stream); FAILED(s)) return s;
  return MakePropertyStorage(std::move(place), std::move(set), section, grfMode, grfFlags & ~PROPSETFLAG_NONSIMPLE,
                             out);
}

// Walks a snapshot of the sets taken when Enum ran, so sets created or deleted later do not show
// up in it.
class EnumSTATPROPSETSTG final : public ComObject<IEnumSTATPROPSETSTG> {
 public:
  explicit EnumSTATPROPSETSTG(std::vector<STATPROPSETSTG> items, std::size_t next = 0)
      : items_(std::move(items)), next_(next) {}

  HRESULT Next(ULONG celt, STATPROPSETSTG* rgelt, ULONG* pceltFetched) override {
    // The count may be left out only when at most one item is asked for, because the return code
    // then tells the caller whether it arrived.
    if (!rgelt || (celt > 1 && !pceltFetched)) return E_INVALIDARG;
    kelo::MutexLock lock(mutex_);
    ULONG n = 0;
    for (; n < celt && next_ < items_.size(); ++n) rgelt[n] = items_[next_++];
    if (pceltFetched) *pceltFetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    kelo::MutexLock lock(mutex_);
    std::size_t left = items_.size() - next_;
    // Capping the step at what is left keeps next_ from passing the end: with 3 items left,
    // Skip(5) moves by 3 and gives S_FALSE.
    next_ += std::min<std::size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    kelo::MutexLock lock(mutex_);
    next_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumSTATPROPSETSTG** ppenum) override {
    if (!ppenum) return E_INVALIDARG;
    try {
      kelo::MutexLock lock(mutex_);
      // The clone gets its own copy of the items and starts at the current position; from then on
      // the two move independently.
      auto clone = MakeComObject<EnumSTATPROPSETSTG>(items_, next_);
      if (!clone) return E_OUTOFMEMORY;
      *ppenum = clone.Detach();
      return S_OK;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }

 private:
  kelo::Mutex mutex_;
  std::vector<STATPROPSETSTG> items_;
  std::size_t next_ KELO_GUARDED_BY(mutex_);
};

// Keeps a reference to the storage but no copy of any set, so each call looks at the elements as
// they are at that moment.
class PropertySetStorage final : public ComObject<IPropertySetStorage> {
 public:
  // element_ is derived from storage_, so storage_ must stay declared before it; members are
  // initialized in order of declaration.
  explicit PropertySetStorage(IStorage* storage) : storage_(storage), element_(storage_.As<IDocFileElement>()) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    HRESULT hr = ComObject::QueryInterface(riid, ppv);
    // Only a missing interface is passed on to the storage; any other result of the base class
    // goes back to the caller unchanged.
    if (hr == E_NOINTERFACE) return storage_->QueryInterface(riid, ppv);
    return hr;
  }

  HRESULT Create(REFFMTID rfmtid, const CLSID* pclsid, DWORD grfFlags, DWORD grfMode,
                 IPropertyStorage** ppprstg) override {
    if (!ppprstg) return E_INVALIDARG;
    *ppprstg = nullptr;
    if (grfFlags & ~kKnownFlags) return STG_E_INVALIDFLAG;
    // Exclusive sharing is required. The object handed out works on its own copy of the set in
    // memory and would not notice what a second opener writes.
    if ((grfMode & kShareMask) != STGM_SHARE_EXCLUSIVE) return STG_E_INVALIDFLAG;
    return Guarded([&] {
      kelo::MutexLock hold(mutex_);
      SetName name = NameOf(rfmtid);
      if (name.userDefined) {
        // These properties are a section in a stream shared with the document summary, so they
        // cannot have a storage of their own.
        if (grfFlags & PROPSETFLAG_NONSIMPLE) return STG_E_INVALIDPARAMETER;
        return CreateUserDefined(storage_, name, pclsid, grfFlags, grfMode, ppprstg);
      }
      PropertySetPlace place;
      if (grfFlags & PROPSETFLAG_NONSIMPLE) {
        // The storage gets the full mode, transacted and create flags included, unlike the
        // streams.
        if (HRESULT hr = storage_->CreateStorage(name.text, grfMode, 0, 0, &place.storage); FAILED(hr)) return hr;
        if (HRESULT hr = place.storage->CreateStream(kContents, ContentsMode(grfMode) | STGM_CREATE, 0, 0,
                                                     &place.stream);
            FAILED(hr))
          return hr;
      } else {
        // StreamMode removes STGM_CREATE, so it is put back here, where the caller may ask to
        // replace an existing set.
        DWORD mode = StreamMode(grfMode) | (grfMode & STGM_CREATE);
        if (HRESULT hr = storage_->CreateStream(name.text, mode, 0, 0, &place.stream); FAILED(hr)) return hr;
      }
      return CreateIn(std::move(place), rfmtid, pclsid, grfFlags, grfMode, ppprstg);
    });
  }

  HRESULT Open(REFFMTID rfmtid, DWORD grfMode, IPropertyStorage** ppprstg) override {
    if (!ppprstg) return E_INVALIDARG;
    *ppprstg = nullptr;
    if ((grfMode & kShareMask) != STGM_SHARE_EXCLUSIVE || (grfMode & STGM_CREATE)) return STG_E_INVALIDFLAG;
    return Guarded([&] {
      kelo::MutexLock hold(mutex_);
      SetName name = NameOf(rfmtid);
      PropertySetPlace place;
      if (element_ && !name.userDefined) {
        // A simple set is a stream, a non-simple one a storage: one look
        // finds either.
        if (HRESULT hr = element_->OpenChildOfEitherKind(name.text, StreamMode(grfMode), grfMode, &place.stream,
                                                         &place.storage);
            FAILED(hr))
          return hr;
      } else {
        // A storage that is no compound file element is asked twice, first for a stream and then
        // for a storage. If both fail, the error of the stream is the one reported. User-defined
        // properties are only looked for in a stream.
        HRESULT hr = storage_->OpenStream(name.text, nullptr, StreamMode(grfMode), 0, &place.stream);
        if (FAILED(hr)) {
          if (name.userDefined) return hr;
          if (FAILED(storage_->OpenStorage(name.text, nullptr, grfMode, nullptr, 0, &place.storage))) return hr;
        }
      }
      if (place.storage)
        if (HRESULT c = place.storage->OpenStream(kContents, nullptr, ContentsMode(grfMode), 0, &place.stream);
            FAILED(c))
          return c;
      // Passing false means that the stream must contain the id asked for. Opening the
      // user-defined properties thus gives STG_E_FILENOTFOUND when the stream holds only the
      // document summary.
      return OpenIn(std::move(place), rfmtid, grfMode, false, ppprstg);
    });
  }

  HRESULT Delete(REFFMTID rfmtid) override {
    return Guarded([&] {
      kelo::MutexLock hold(mutex_);
      SetName name = NameOf(rfmtid);
      // This removes the whole element, so deleting the document summary takes the user-defined
      // section in the same stream with it.
      if (!name.userDefined) return storage_->DestroyElement(name.text);
      CComPtr<IStream> stream;
      DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
      if (HRESULT hr = storage_->OpenStream(name.text, nullptr, mode, 0, &stream); FAILED(hr)) return hr;
      PropertySetData set;
      if (HRESULT hr = LoadPropertySet(stream, set); FAILED(hr)) return hr;
      std::size_t section = FindSection(set, rfmtid);
      // The only section of a stream is not removed, so a set without sections is never written
      // back.
      if (section == set.sections.size() || set.sections.size() < 2) return STG_E_FILENOTFOUND;
      set.sections.erase(set.sections.begin() + static_cast<std::ptrdiff_t>(section));
      return StorePropertySet(set, stream);
    });
  }

  HRESULT Enum(IEnumSTATPROPSETSTG** ppenum) override {
    if (!ppenum) return E_INVALIDARG;
    *ppenum = nullptr;
    return Guarded([&] {
      kelo::MutexLock hold(mutex_);
      std::vector<STATPROPSETSTG> items;
      CComPtr<IEnumSTATSTG> elements;
      if (HRESULT hr = storage_->EnumElements(0, nullptr, 0, &elements); FAILED(hr)) return hr;
      STATSTG st;
      ULONG fetched = 0;
      while (elements->Next(1, &st, &fetched) == S_OK && fetched == 1) {
        STATPROPSETSTG item{};
        // The prefix is tested here because PropStgNameToFmtId also accepts names without it;
        // otherwise an ordinary stream called ImageInfo would be listed as a property set.
        bool isSet = st.pwcsName && st.pwcsName[0] == 0x05 && SUCCEEDED(PropStgNameToFmtId(st.pwcsName, &item.fmtid));
        if (isSet) {
          item.mtime = st.mtime;
          item.ctime = st.ctime;
          item.atime = st.atime;
          if (st.type == STGTY_STORAGE) {
            // A non-simple set is listed from its directory entry alone; its CONTENTS stream is
            // not opened, so dwOSVersion stays zero.
            item.grfFlags = PROPSETFLAG_NONSIMPLE;
            item.clsid = st.clsid;
            items.push_back(item);
          } else if (st.type == STGTY_STREAM) {
            AddStreamSets(st.pwcsName, item, items);
          }
        }
        CoTaskMemFree(st.pwcsName);
      }
      auto e = MakeComObject<EnumSTATPROPSETSTG>(std::move(items));
      if (!e) return E_OUTOFMEMORY;
      *ppenum = e.Detach();
      return S_OK;
    });
  }

 private:
  // Runs f, which takes the lock itself, with its exceptions as errors.
  template <class F>
  HRESULT Guarded(F&& f) {
    try {
      return f();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_UNEXPECTED;
    }
  }

  // A simple set's class and sections come from its stream; a stream that
  // cannot be read is still listed, from its name.
  void AddStreamSets(const OLECHAR* name, STATPROPSETSTG item, std::vector<STATPROPSETSTG>& items) {
    CComPtr<IStream> stream;
    PropertySetData set;
    if (FAILED(storage_->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)) ||
        FAILED(LoadPropertySet(stream, set))) {
      items.push_back(item);
      return;
    }
    item.clsid = set.clsid;
    item.dwOSVersion = set.osVersion;
    for (const PropertySection& s : set.sections) {
      // The id from the section replaces the one from the name. Only this way do the user-defined
      // properties get listed, since their stream name decodes to the document summary.
      item.fmtid = s.fmtid;
      // Code page 1200 is UTF-16; a section in 1252, for example, is reported with
      // PROPSETFLAG_ANSI.
      item.grfFlags = s.codePage != 1200 ? PROPSETFLAG_ANSI : 0;
      items.push_back(item);
    }
  }

  kelo::Mutex mutex_;
  CComPtr<IStorage> storage_;
  // The same storage where it is an element of a compound file; null for
  // any other.
  CComPtr<IDocFileElement> element_;
};

}  // namespace

HRESULT StgCreatePropSetStg(IStorage* pStorage, DWORD reserved, IPropertySetStorage** ppPropSetStg) {
  if (!ppPropSetStg) return E_INVALIDARG;
  *ppPropSetStg = nullptr;
  if (!pStorage || reserved != 0) return E_INVALIDARG;
  try {
    auto pss = MakeComObject<PropertySetStorage>(pStorage);
    if (!pss) return E_OUTOFMEMORY;
    *ppPropSetStg = pss.Detach();
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

namespace {

// The mode of a stream or storage handed over by the caller.
template <class T>
DWORD ModeOf(T* element) {
  STATSTG st{};
  // An element that cannot describe itself is treated as open for reading and writing.
  if (FAILED(element->Stat(&st, STATFLAG_NONAME))) return STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  return st.grfMode;
}

// Fills place and mode from the caller's object, which must be a storage for PROPSETFLAG_NONSIMPLE
// and a stream otherwise. The create argument decides whether CONTENTS is made or opened; a simple
// set uses the stream as it is.
HRESULT PlaceOf(IUnknown* pUnk, DWORD grfFlags, bool create, PropertySetPlace& place, DWORD& mode) {
  if (grfFlags & PROPSETFLAG_NONSIMPLE) {
    if (FAILED(pUnk->QueryInterface(IStorage::kIid, reinterpret_cast<void**>(&place.storage))))
      return STG_E_INVALIDPARAMETER;
    mode = ModeOf(place.storage.Get());
    DWORD contents = ContentsMode(mode) | (create ? STGM_CREATE : 0);
    return create ? place.storage->CreateStream(kContents, contents, 0, 0, &place.stream)
                  : place.storage->OpenStream(kContents, nullptr, contents, 0, &place.stream);
  }
  if (FAILED(pUnk->QueryInterface(IStream::kIid, reinterpret_cast<void**>(&place.stream))))
    return STG_E_INVALIDPARAMETER;
  mode = ModeOf(place.stream.Get());
  return S_OK;
}

}  // namespace

HRESULT StgCreatePropStg(IUnknown* pUnk, REFFMTID fmtid, const CLSID* pclsid, DWORD grfFlags, DWORD,
                         IPropertyStorage** ppPropStg) {
  if (!ppPropStg) return E_INVALIDARG;
  *ppPropStg = nullptr;
  if (!pUnk) return E_INVALIDARG;
  if (grfFlags & ~kKnownFlags) return STG_E_INVALIDFLAG;
  try {
    PropertySetPlace place;
    DWORD mode;
    // The mode comes from the object that the caller passed in, as this function has no mode
    // parameter; it later decides whether the property storage accepts changes.
    if (HRESULT hr = PlaceOf(pUnk, grfFlags, true, place, mode); FAILED(hr)) return hr;
    return CreateIn(std::move(place), fmtid, pclsid, grfFlags, mode, ppPropStg);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT StgOpenPropStg(IUnknown* pUnk, REFFMTID fmtid, DWORD grfFlags, DWORD, IPropertyStorage** ppPropStg) {
  if (!ppPropStg) return E_INVALIDARG;
  *ppPropStg = nullptr;
  if (!pUnk) return E_INVALIDARG;
  if (grfFlags & ~kKnownFlags) return STG_E_INVALIDFLAG;
  try {
    PropertySetPlace place;
    DWORD mode;
    if (HRESULT hr = PlaceOf(pUnk, grfFlags, false, place, mode); FAILED(hr)) return hr;
    // Passing true lets a set with another format id open at its first section, since the caller
    // chose the stream and no name ties it to fmtid.
    return OpenIn(std::move(place), fmtid, mode, true, ppPropStg);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}
