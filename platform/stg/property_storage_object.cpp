/*
 * Keeps one section of a property set in memory for reading and changing, and moves whole sets
 * between streams and memory. PropertyStorage works on a parsed copy of the entire set: its
 * changing methods alter that copy and end in Changed, which marks it dirty, and Flush serializes
 * all sections back through StorePropertySet. Revert goes the other way and replaces the copy with
 * what the stream holds. The mutex covers the copy, the dirty flag and the size estimate that
 * WriteMultiple uses to avoid serializing on each call. LoadPropertySet, StorePropertySet and
 * NewPropertySet also serve code that handles sets without such an object.
 */
#include "platform/stg/property_storage_object.h"

#include <cstring>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/task_memory.h"
#include "platform/stg/lpstr_forms.h"
#include "platform/stg/property_code_page.h"

namespace kelo::stg {

using namespace detail;

namespace {

// Returns task memory that the receiver must free, or null when there is none to be had. One extra
// character is allotted for the zero: a name of 4 characters takes 10 bytes.
OLECHAR* CopyName(std::u16string_view name) {
  auto* p = static_cast<OLECHAR*>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (!p) return nullptr;
  std::memcpy(p, name.data(), name.size() * sizeof(OLECHAR));
  p[name.size()] = 0;
  return p;
}

// STGM_READ is zero and cannot be tested as a bit, so the two modes that allow writing are looked
// for instead.
bool CanWrite(DWORD grfMode) { return (grfMode & (STGM_WRITE | STGM_READWRITE)) != 0; }

bool IsReadOnlyId(PROPID id) { return id >= PID_MIN_READONLY && id <= PID_MAX_READONLY; }

// hasName is kept beside the text so that a property without a name is reported with a null
// pointer and not with an empty string.
struct EnumItem {
  std::u16string name;
  bool hasName;
  PROPID id;
  VARTYPE vt;
};

// Walks a copy of the names, ids and types made by PropertyStorage::Enum, so it stays usable while
// the set changes or after it is gone.
class EnumSTATPROPSTG final : public ComObject<IEnumSTATPROPSTG> {
 public:
  explicit EnumSTATPROPSTG(std::vector<EnumItem> items, std::size_t next = 0)
      : items_(std::move(items)), next_(next) {}

  HRESULT Next(ULONG celt, STATPROPSTG* rgelt, ULONG* pceltFetched) override {
    if (!rgelt || (celt > 1 && !pceltFetched)) return E_INVALIDARG;
    kelo::MutexLock lock(mutex_);
    ULONG n = 0;
    for (; n < celt && next_ < items_.size(); ++n, ++next_) {
      const EnumItem& item = items_[next_];
      rgelt[n].lpwstrName = nullptr;
      if (item.hasName && !(rgelt[n].lpwstrName = CopyName(item.name))) {
        for (ULONG i = 0; i < n; ++i) CoTaskMemFree(rgelt[i].lpwstrName);
        return E_OUTOFMEMORY;
      }
      rgelt[n].propid = item.id;
      rgelt[n].vt = item.vt;
    }
    if (pceltFetched) *pceltFetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    kelo::MutexLock lock(mutex_);
    std::size_t left = items_.size() - next_;
    next_ += std::min<std::size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    kelo::MutexLock lock(mutex_);
    next_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumSTATPROPSTG** ppenum) override {
    if (!ppenum) return E_INVALIDARG;
    try {
      kelo::MutexLock lock(mutex_);
      // The clone copies the items and the position, so it goes on from where this one stands.
      auto clone = MakeComObject<EnumSTATPROPSTG>(items_, next_);
      if (!clone) return E_OUTOFMEMORY;
      *ppenum = clone.Detach();
      return S_OK;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }

 private:
  kelo::Mutex mutex_;
  std::vector<EnumItem> items_;
  std::size_t next_ KELO_GUARDED_BY(mutex_);
};

// Changes are buffered and written on Commit; a set opened in direct mode
// also writes them when its last reference goes, one opened transacted
// drops them. PROPSETFLAG_UNBUFFERED writes after every change.
class PropertyStorage final : public ComObject<IPropertyStorage> {
 public:
  PropertyStorage(PropertySetPlace place, PropertySetData set, std::size_t section, DWORD grfMode,
                  DWORD grfFlags)
      : place_(std::move(place)), set_(std::move(set)), section_(section), mode_(grfMode), flags_(grfFlags) {}

  ~PropertyStorage() override {
    try {
      // Only methods that passed CanWrite set dirty_, so a set opened for reading never writes
      // here. A transacted set loses whatever was not committed.
      if (dirty_ && !(mode_ & STGM_TRANSACTED)) Flush(STGC_DEFAULT);
    } catch (...) {
      // Nothing can be reported from here; the stream keeps its last commit.
    }
  }

  // A value that cannot be handed out (kept bytes of a type without a form
  // in memory) reads as absent; the other values of the call are read.
  HRESULT ReadMultiple(ULONG cpspec, const PROPSPEC rgpspec[], PROPVARIANT rgpropvar[]) override {
    if (cpspec == 0) return S_FALSE;
    if (!rgpspec || !rgpropvar) return STG_E_INVALIDPARAMETER;
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      // All results are initialized before the first read, because a failure below frees the whole
      // array, including entries not reached yet.
      for (ULONG i = 0; i < cpspec; ++i) PropVariantInit(&rgpropvar[i]);
      bool found = false;
      for (ULONG i = 0; i < cpspec; ++i) {
        HRESULT hr = ReadOne(rgpspec[i], rgpropvar[i]);
        if (FAILED(hr)) {
          FreePropVariantArray(cpspec, rgpropvar);
          return hr;
        }
        // One value found is enough for S_OK. The entries for absent properties stay VT_EMPTY, so
        // the caller has to look at each vt.
        found |= hr == S_OK;
      }
      return found ? S_OK : S_FALSE;
    });
  }

  HRESULT WriteMultiple(ULONG cpspec, const PROPSPEC rgpspec[], const PROPVARIANT rgpropvar[],
                        PROPID propidNameFirst) override {
    if (cpspec == 0) return S_OK;
    if (!rgpspec || !rgpropvar) return STG_E_INVALIDPARAMETER;
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      if (!CanWrite(mode_)) return STG_E_ACCESSDENIED;
      PropertySection& s = Section();
      // Everything is checked and copied before anything changes, so a
      // refused call leaves the set as it was.
      std::vector<PropertyName> newNames;
      std::vector<PROPID> ids(cpspec);
      std::vector<OwnedPropVariant> values(cpspec);
      for (ULONG i = 0; i < cpspec; ++i) {
        // This pass turns each spec into an id and collects names not seen before in newNames,
        // without touching the section.
        HRESULT hr = ResolveForWrite(s, rgpspec[i], rgpropvar[i], propidNameFirst, newNames, ids[i]);
        if (FAILED(hr)) return hr;
      }
      // Texts are taken in the code page the set has after this call.
      UINT codePage = s.codePage;
      // If the call sets the code page more than once, the last one counts, as it does when Store
      // runs in the same order.
      for (ULONG i = 0; i < cpspec; ++i)
        if (ids[i] == PID_CODEPAGE) codePage = static_cast<USHORT>(rgpropvar[i].iVal);
      for (ULONG i = 0; i < cpspec; ++i) {
        if (HRESULT hr = CheckEncodableValue(rgpropvar[i], codePage); FAILED(hr)) return hr;
        if (HRESULT hr = ToHeldForm(rgpropvar[i], codePage, values[i].Reset()); FAILED(hr)) return hr;
      }
      // A set that grew too large would fail only at its commit, which may
      // come unseen with the last release; such a write is undone at once.
      // A running upper bound of the set's size spares serializing the whole
      // set on every write; only when the bound reaches the limit, or the
      // code page or locale change, is the exact size taken.
      std::size_t added = 0;
      bool layout = false;
      for (ULONG i = 0; i < cpspec; ++i) {
        layout |= ids[i] == PID_CODEPAGE || ids[i] >= PID_MIN_READONLY;
        added += PropertySizeBound(values[i].get(), codePage, 0);
      }
      for (const PropertyName& n : newNames) added += NameSizeBound(n.name.size());
      // The counts must be taken before anything is added. With 4 names stored and 2 new ones,
      // undo.names is 4, and Apply cuts the list back to that.
      Undo undo{s.names.size(), s.properties.size(), s.codePage, s.locale, {}};
      s.names.insert(s.names.end(), newNames.begin(), newNames.end());
      for (ULONG i = 0; i < cpspec; ++i) Store(s, ids[i], std::move(values[i]), undo);
      // size_bound_ is empty until a first write has serialized the set, and again after Revert,
      // so such a write takes the exact path below.
      if (!layout && size_bound_ && *size_bound_ + added <= kMaxWrittenSetSize) {
        *size_bound_ += added;
        return Changed();
      }
      std::vector<BYTE> trial;
      // The bytes are thrown away; what matters is that serializing works and how long the result
      // is.
      if (HRESULT hr = SerializePropertySet(set_, trial); FAILED(hr)) {
        undo.Apply(s);
        return hr;
      }
      // The exact size replaces the sum of estimates, so later writes can again take the short
      // way.
      size_bound_ = trial.size();
      return Changed();
    });
  }

  HRESULT DeleteMultiple(ULONG cpspec, const PROPSPEC rgpspec[]) override {
    if (cpspec == 0) return S_OK;
    if (!rgpspec) return STG_E_INVALIDPARAMETER;
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      if (!CanWrite(mode_)) return STG_E_ACCESSDENIED;
      PropertySection& s = Section();
      std::vector<PROPID> ids;
      // The ids are collected first and nothing is erased yet, so a bad spec further on leaves the
      // set untouched. A name that the set does not know is passed over without an error.
      for (ULONG i = 0; i < cpspec; ++i) {
        const PROPSPEC& spec = rgpspec[i];
        if (spec.ulKind == PRSPEC_LPWSTR) {
          if (!spec.lpwstr) return STG_E_INVALIDPARAMETER;
          if (const PropertyName* n = s.FindName(spec.lpwstr)) ids.push_back(n->id);
        } else if (spec.ulKind == PRSPEC_PROPID) {
          if (spec.propid == PID_DICTIONARY || spec.propid == PID_CODEPAGE || spec.propid == PID_ILLEGAL ||
              IsReadOnlyId(spec.propid))
            return STG_E_INVALIDPARAMETER;
          ids.push_back(spec.propid);
        } else {
          return STG_E_INVALIDPARAMETER;
        }
      }
      // Only the values go. The entries in s.names stay, so a name keeps its id and a later write
      // under that name uses the same id again.
      for (PROPID id : ids)
        std::erase_if(s.properties, [id](const PropertyEntry& p) { return p.id == id; });
      return Changed();
    });
  }

  HRESULT ReadPropertyNames(ULONG cpropid, const PROPID rgpropid[], LPOLESTR rglpwstrName[]) override {
    if (cpropid == 0) return S_FALSE;
    if (!rgpropid || !rglpwstrName) return STG_E_INVALIDPARAMETER;
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      bool found = false;
      // All slots are cleared first, so ids without a name come back as null and a failure leaves
      // no stray pointers.
      for (ULONG i = 0; i < cpropid; ++i) rglpwstrName[i] = nullptr;
      for (ULONG i = 0; i < cpropid; ++i) {
        const PropertyName* n = Section().FindNameOf(rgpropid[i]);
        if (!n) continue;
        if (!(rglpwstrName[i] = CopyName(n->name))) {
          // The call hands out either all the names it found or none: copies already made are
          // freed and their slots cleared.
          for (ULONG k = 0; k < i; ++k) {
            CoTaskMemFree(rglpwstrName[k]);
            rglpwstrName[k] = nullptr;
          }
          return E_OUTOFMEMORY;
        }
        found = true;
      }
      return found ? S_OK : S_FALSE;
    });
  }

  HRESULT WritePropertyNames(ULONG cpropid, const PROPID rgpropid[], const LPOLESTR rglpwstrName[]) override {
    if (cpropid == 0) return S_OK;
    if (!rgpropid || !rglpwstrName) return STG_E_INVALIDPARAMETER;
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      if (!CanWrite(mode_)) return STG_E_ACCESSDENIED;
      PropertySection& s = Section();
      // The first pass only checks and the second one changes, so a refused call renames nothing.
      for (ULONG i = 0; i < cpropid; ++i) {
        PROPID id = rgpropid[i];
        if (id < PID_FIRST_USABLE || id >= PID_MIN_READONLY || !IsStorableName(s, rglpwstrName[i]))
          return STG_E_INVALIDPARAMETER;
        const PropertyName* other = s.FindName(rglpwstrName[i]);
        // A name in use by another id is refused even if this same call renames that id, so two
        // names cannot be swapped in one call.
        if (other && other->id != id) return STG_E_INVALIDPARAMETER;
        // Two different ids may not get the same name within the call. The same id may appear
        // twice; SetName then keeps the last name.
        for (ULONG k = 0; k < i; ++k)
          if (rgpropid[k] != id && NamesEqual(rglpwstrName[k], rglpwstrName[i], s.CaseSensitive()))
            return STG_E_INVALIDPARAMETER;
      }
      for (ULONG i = 0; i < cpropid; ++i) SetName(s, rgpropid[i], rglpwstrName[i]);
      return Changed();
    });
  }

  HRESULT DeletePropertyNames(ULONG cpropid, const PROPID rgpropid[]) override {
    if (cpropid == 0) return S_OK;
    if (!rgpropid) return STG_E_INVALIDPARAMETER;
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      if (!CanWrite(mode_)) return STG_E_ACCESSDENIED;
      PropertySection& s = Section();
      for (ULONG i = 0; i < cpropid; ++i) {
        PROPID id = rgpropid[i];
        // Only the name is removed; the value stays and can still be reached by its id.
        std::erase_if(s.names, [id](const PropertyName& n) { return n.id == id; });
      }
      return Changed();
    });
  }

  HRESULT Commit(DWORD grfCommitFlags) override {
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      // A set opened for reading has nothing to write, so committing it succeeds without doing
      // anything.
      return CanWrite(mode_) ? Flush(grfCommitFlags) : S_OK;
    });
  }

  HRESULT Revert() override {
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      // The stream is parsed into a separate set, so a failed read leaves the current one and its
      // pending changes in place.
      PropertySetData reread;
      if (HRESULT hr = LoadPropertySet(place_.stream, reread); FAILED(hr)) return hr;
      // The section is looked up again by its format id, as its index in the stream may differ
      // from the one in memory.
      FMTID fmtid = Section().fmtid;
      for (std::size_t i = 0; i < reread.sections.size(); ++i) {
        if (reread.sections[i].fmtid == fmtid) {
          set_ = std::move(reread);
          section_ = i;
          dirty_ = false;
          // The old estimate was for the set just dropped, so the next write must measure afresh.
          size_bound_.reset();
          return S_OK;
        }
      }
      return STG_E_DOCFILECORRUPT;
    });
  }

  HRESULT Enum(IEnumSTATPROPSTG** ppenum) override {
    if (!ppenum) return STG_E_INVALIDPARAMETER;
    *ppenum = nullptr;
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      const PropertySection& s = Section();
      std::vector<EnumItem> items;
      // The list follows the stored values. A name whose property has no value does not appear,
      // nor do the code page, locale and behavior, which are fields of the section.
      for (const PropertyEntry& p : s.properties) {
        const PropertyName* n = s.FindNameOf(p.id);
        items.push_back({n ? n->name : std::u16string(), n != nullptr, p.id, p.Type()});
      }
      auto e = MakeComObject<EnumSTATPROPSTG>(std::move(items));
      if (!e) return E_OUTOFMEMORY;
      *ppenum = e.Detach();
      return S_OK;
    });
  }

  HRESULT SetTimes(const FILETIME* pctime, const FILETIME* patime, const FILETIME* pmtime) override {
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      if (!CanWrite(mode_)) return STG_E_ACCESSDENIED;
      // A simple set's stream keeps no times of its own.
      return place_.storage ? place_.storage->SetElementTimes(nullptr, pctime, patime, pmtime) : S_OK;
    });
  }

  HRESULT SetClass(REFCLSID clsid) override {
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      if (!CanWrite(mode_)) return STG_E_ACCESSDENIED;
      set_.clsid = clsid;
      if (place_.storage)
        if (HRESULT hr = place_.storage->SetClass(clsid); FAILED(hr)) return hr;
      return Changed();
    });
  }

  HRESULT Stat(STATPROPSETSTG* p) override {
    if (!p) return STG_E_INVALIDPARAMETER;
    return Guarded([&] {
      kelo::RecursiveMutexLock hold(mutex_);
      const PropertySection& s = Section();
      *p = STATPROPSETSTG{};
      p->fmtid = s.fmtid;
      p->clsid = set_.clsid;
      // The flags are worked out from the current state and not from those given at creation, so
      // PROPSETFLAG_UNBUFFERED is not reported.
      p->grfFlags = (place_.storage ? PROPSETFLAG_NONSIMPLE : 0) |
                    (s.codePage != kCodePageUnicode ? PROPSETFLAG_ANSI : 0) |
                    (s.CaseSensitive() ? PROPSETFLAG_CASE_SENSITIVE : 0);
      p->dwOSVersion = set_.osVersion;
      STATSTG st{};
      HRESULT hr = place_.storage ? place_.storage->Stat(&st, STATFLAG_NONAME)
                                  : place_.stream->Stat(&st, STATFLAG_NONAME);
      // Failing to get the times does not fail the call; they stay zero.
      if (SUCCEEDED(hr)) {
        p->mtime = st.mtime;
        p->ctime = st.ctime;
        p->atime = st.atime;
      }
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

  // The reference points into set_, so it must not be kept past a Revert, which replaces all
  // sections.
  PropertySection& Section() KELO_REQUIRES(mutex_) { return set_.sections[section_]; }

  // Each successful change ends here. In unbuffered mode the caller gets the result of the write
  // itself, so an error can mean that the change is in memory but not in the stream.
  HRESULT Changed() KELO_REQUIRES(mutex_) {
    dirty_ = true;
    return (flags_ & PROPSETFLAG_UNBUFFERED) ? Flush(STGC_DEFAULT) : S_OK;
  }

  HRESULT Flush(DWORD grfCommitFlags) KELO_REQUIRES(mutex_) {
    // A set that did not change is not rewritten: record files may be hashed.
    if (!dirty_) return place_.storage ? place_.storage->Commit(grfCommitFlags) : S_OK;
    // The stream is written before the storage around it is committed, so that the commit includes
    // the new contents.
    if (HRESULT hr = StorePropertySet(set_, place_.stream); FAILED(hr)) return hr;
    // Cleared only once the stream has taken the set; after a failed write the changes stay marked
    // and the next Commit tries again.
    dirty_ = false;
    if (place_.storage) return place_.storage->Commit(grfCommitFlags);
    return S_OK;
  }

  // S_OK with the value, S_FALSE when the set holds nothing under the spec
  // that can be handed out.
  HRESULT ReadOne(const PROPSPEC& spec, PROPVARIANT& out) KELO_REQUIRES(mutex_) {
    PropertySection& s = Section();
    PROPID id;
    if (spec.ulKind == PRSPEC_LPWSTR) {
      if (!spec.lpwstr) return STG_E_INVALIDPARAMETER;
      const PropertyName* n = s.FindName(spec.lpwstr);
      if (!n) return S_FALSE;
      id = n->id;
    } else if (spec.ulKind == PRSPEC_PROPID) {
      id = spec.propid;
    } else {
      return STG_E_INVALIDPARAMETER;
    }
    if (id == PID_CODEPAGE) {
      out.vt = VT_I2;
      // The property type is signed, so code pages above 32767 read as negative: 65001 becomes
      // -535. WriteMultiple casts back to USHORT and gets 65001 again.
      out.iVal = static_cast<SHORT>(s.codePage);
      return S_OK;
    }
    if (id == PID_LOCALE || id == PID_BEHAVIOR) {
      // Both are optional fields of the section and not entries in its property list, so Find is
      // not asked for them.
      const std::optional<ULONG>& v = id == PID_LOCALE ? s.locale : s.behavior;
      if (!v) return S_FALSE;
      out.vt = VT_UI4;
      out.ulVal = *v;
      return S_OK;
    }
    const PropertyEntry* p = s.Find(id);
    // Arrays and names of streams are kept for rewriting but have no form to
    // hand out.
    if (!p || p->kept) return S_FALSE;
    HRESULT hr = ToCallerForm(p->value.get(), s.codePage, &out);
    // Other success codes become S_OK, because ReadMultiple takes anything else that succeeded as
    // an absent value.
    return FAILED(hr) ? hr : S_OK;
  }

  // Checks one entry of a write and gives its id without changing the section. Names new to the
  // set go to newNames, so later entries of the same call can see them.
  HRESULT ResolveForWrite(const PropertySection& s, const PROPSPEC& spec, const PROPVARIANT& value,
                          PROPID nameFirst, std::vector<PropertyName>& newNames, PROPID& id) {
    if (spec.ulKind == PRSPEC_PROPID) {
      id = spec.propid;
      if (id == PID_DICTIONARY || id == PID_ILLEGAL) return STG_E_INVALIDPARAMETER;
      if (id == PID_CODEPAGE) {
        // The code page can only be set while the section has no values or names, since existing
        // text was taken in the old one.
        bool empty = s.properties.empty() && s.names.empty() && newNames.empty();
        if (value.vt != VT_I2 || !empty || !IsSupportedCodePage(static_cast<USHORT>(value.iVal)))
          return STG_E_INVALIDPARAMETER;
        return S_OK;
      }
      // The locale lies in the read-only range but may be written, so it must be handled before
      // the test below. The behavior is refused there.
      if (id == PID_LOCALE) return value.vt == VT_UI4 ? S_OK : STG_E_INVALIDPARAMETER;
      if (IsReadOnlyId(id)) return STG_E_INVALIDPARAMETER;
    } else if (spec.ulKind == PRSPEC_LPWSTR) {
      if (!IsStorableName(s, spec.lpwstr)) return STG_E_INVALIDPARAMETER;
      if (nameFirst < PID_FIRST_USABLE || nameFirst >= PID_MIN_READONLY) return STG_E_INVALIDPARAMETER;
      if (const PropertyName* n = s.FindName(spec.lpwstr)) {
        id = n->id;
      } else {
        // Finds a name waiting in this call by id or by text. Each use disables one half:
        // PID_ILLEGAL is never given to a new name, and an empty text is never storable.
        auto pending = [&](PROPID candidate, std::u16string_view name) {
          for (const PropertyName& n : newNames)
            if (n.id == candidate || NamesEqual(n.name, name, s.CaseSensitive())) return &n;
          return static_cast<const PropertyName*>(nullptr);
        };
        // The same new name given twice in one call gets one id, and the later value wins in
        // Store.
        if (const PropertyName* n = pending(PID_ILLEGAL, spec.lpwstr)) {
          id = n->id;
        } else {
          id = nameFirst;
          // Takes the first free id from nameFirst on: if 4095 is used by the set and 4096 by an
          // earlier entry of this call, the name gets 4097.
          while (s.IsIdUsed(id) || pending(id, u"")) {
            if (++id >= PID_MIN_READONLY) return STG_E_INVALIDPARAMETER;
          }
          newNames.push_back({id, spec.lpwstr});
        }
      }
    } else {
      return STG_E_INVALIDPARAMETER;
    }
    // The second argument is true for a simple set, which has a stream but no storage around it.
    return CheckWritableValue(value, place_.storage == nullptr);
  }

  // A name that the set's code page would change could read back equal to
  // another one, and the set would no longer open.
  static bool IsStorableName(const PropertySection& s, const OLECHAR* name) {
    return name && name[0] && IsLosslessInCodePage(s.codePage, name);
  }

  // What a WriteMultiple changed, to put back when it cannot be kept.
  struct Undo {
    // The two counts are the lengths before the write. Additions go to the end of each list, so
    // cutting back to these lengths removes exactly what was added.
    std::size_t names;
    std::size_t properties;
    UINT codePage;
    std::optional<LCID> locale;
    std::vector<std::pair<std::size_t, PropertyEntry>> replaced;

    // The lists are cut first and the replaced values put back after. Their indexes lie below the
    // old length, so they are still valid.
    void Apply(PropertySection& s) {
      s.names.resize(names);
      s.properties.resize(properties);
      for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) s.properties[it->first] = std::move(it->second);
      s.codePage = codePage;
      s.locale = locale;
    }
  };

  // Puts one checked value into the section and notes in undo what it displaces. The code page and
  // locale are section fields whose old values undo already holds.
  static void Store(PropertySection& s, PROPID id, OwnedPropVariant value, Undo& undo) {
    if (id == PID_CODEPAGE) {
      s.codePage = static_cast<USHORT>(value.get().iVal);
      return;
    }
    if (id == PID_LOCALE) {
      s.locale = value.get().ulVal;
      return;
    }
    PropertyEntry* p = s.Find(id);
    if (!p) {
      s.properties.emplace_back();
      p = &s.properties.back();
      p->id = id;
    } else if (std::size_t at = static_cast<std::size_t>(p - s.properties.data()); at < undo.properties) {
      // An entry is saved only the first time it is replaced. If a call writes the same id twice,
      // the second pass would otherwise save the first new value as if it were the old one.
      bool saved = false;
      for (const auto& r : undo.replaced) saved |= r.first == at;
      if (!saved) {
        undo.replaced.emplace_back(at, std::move(*p));
        *p = PropertyEntry{};
        // Moving the entry into undo took its contents, so it starts empty again and needs its id
        // back.
        p->id = id;
      }
    }
    // A property read as raw bytes becomes an ordinary one once it is written, and the old bytes
    // must not be stored again.
    p->kept = false;
    p->keptBytes.clear();
    p->value = std::move(value);
  }

  // Renames the id or adds a name for it. It does no checks, so the caller must have made sure
  // that no other id uses the name.
  static void SetName(PropertySection& s, PROPID id, const OLECHAR* name) {
    for (PropertyName& n : s.names) {
      if (n.id == id) {
        n.name = name;
        return;
      }
    }
    s.names.push_back({id, name});
  }

  kelo::RecursiveMutex mutex_;
  // Does not change during the object's life. Whether place_.storage is set tells a non-simple set
  // from a simple one throughout this class.
  const PropertySetPlace place_;
  PropertySetData set_ KELO_GUARDED_BY(mutex_);
  // Index of the section this object serves; the other sections of set_ are carried along and
  // written back with it.
  std::size_t section_;
  DWORD mode_;
  DWORD flags_;
  bool dirty_ KELO_GUARDED_BY(mutex_) = false;
  std::optional<std::size_t> size_bound_ KELO_GUARDED_BY(mutex_);  // of the serialized set, once known
};

}  // namespace

HRESULT LoadPropertySet(IStream* stream, PropertySetData& out) {
  STATSTG st{};
  if (HRESULT hr = stream->Stat(&st, STATFLAG_NONAME); FAILED(hr)) return hr;
  // The limit is checked before the buffer is allocated, so a huge stream does not cause a huge
  // allocation.
  if (st.cbSize.QuadPart > kMaxReadSetSize) return STG_E_DOCFILECORRUPT;
  std::vector<BYTE> bytes(static_cast<std::size_t>(st.cbSize.QuadPart));
  LARGE_INTEGER zero{};
  // The stream may have been read or written before, so its position is set to the start
  // explicitly.
  if (HRESULT hr = stream->Seek(zero, STREAM_SEEK_SET, nullptr); FAILED(hr)) return hr;
  ULONG read = 0;
  if (!bytes.empty()) {
    if (HRESULT hr = stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read); FAILED(hr)) return hr;
  }
  // Only the bytes that were really read are parsed, even if the stream delivered fewer than its
  // stated size. An empty stream reaches the parser with a length of zero.
  return ParsePropertySet(bytes.data(), read, out);
}

HRESULT StorePropertySet(const PropertySetData& set, IStream* stream) {
  std::vector<BYTE> bytes;
  // Serializing comes first, so a set that cannot be written leaves the stream as it was.
  if (HRESULT hr = SerializePropertySet(set, bytes); FAILED(hr)) return hr;
  LARGE_INTEGER zero{};
  ULARGE_INTEGER size{};
  size.QuadPart = bytes.size();
  ULONG written = 0;
  if (HRESULT hr = stream->Seek(zero, STREAM_SEEK_SET, nullptr); FAILED(hr)) return hr;
  if (HRESULT hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written); FAILED(hr))
    return hr;
  if (written != bytes.size()) return STG_E_WRITEFAULT;
  // Cuts off the tail of a longer earlier set: writing 300 bytes over 500 would otherwise leave
  // 200 old ones behind.
  if (HRESULT hr = stream->SetSize(size); FAILED(hr)) return hr;
  return stream->Commit(STGC_DEFAULT);
}

// Makes a set in memory with a single section and no properties; a null clsid gives GUID_NULL.
// Nothing is written until StorePropertySet gets it.
PropertySetData NewPropertySet(REFFMTID fmtid, const CLSID* clsid, DWORD grfFlags) {
  PropertySetData set;
  set.clsid = clsid ? *clsid : GUID_NULL;
  PropertySection s;
  s.fmtid = fmtid;
  s.codePage = (grfFlags & PROPSETFLAG_ANSI) ? PropAnsiCodePage() : kCodePageUnicode;
  // The behavior is set only for case-sensitive names; without it, reading PID_BEHAVIOR finds
  // nothing.
  if (grfFlags & PROPSETFLAG_CASE_SENSITIVE) s.behavior = 1;
  set.sections.push_back(std::move(s));
  return set;
}

// Takes over place and set; section must be a valid index into set.sections, as it is not checked
// here. The out pointer is written only on success, so callers clear theirs beforehand.
HRESULT MakePropertyStorage(PropertySetPlace place, PropertySetData set, std::size_t section, DWORD grfMode,
                            DWORD grfFlags, IPropertyStorage** out) {
  try {
    auto ps = MakeComObject<PropertyStorage>(std::move(place), std::move(set), section, grfMode, grfFlags);
    if (!ps) return E_OUTOFMEMORY;
    *out = ps.Detach();
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace kelo::stg
