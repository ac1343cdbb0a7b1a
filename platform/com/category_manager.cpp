/*
 * Answers questions about component categories by reading the class store afresh on each call; the
 * manager itself holds no state. Class queries turn a class id into its key name, collect the
 * category ids found as subkeys below it, and either test them against the caller's lists or
 * return them through an enumerator. The factory at the end makes a new manager for each request
 * and is reached through GetCategoryManagerFactory.
 */
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "platform/com/categories.h"
#include "platform/com/class_factory.h"
#include "platform/com/class_store.h"
#include "platform/com/enumerator.h"
#include "platform/com/guid_text.h"
#include "platform/com/task_memory.h"
#include "platform/text/code_page.h"

namespace {

using kelo::com::GuidToString16;
using kelo::com::ParseGuid;
using kelo::com::detail::ClassStore;
using GuidEnum = kelo::com::EnumOver<IEnumGUID, GUID>;

// The count that means "no condition", 0xFFFFFFFF. It has to be ruled out before a count is used
// as a loop bound or an array length.
constexpr ULONG kAny = static_cast<ULONG>(-1);

// Subkeys whose names do not parse as a GUID are skipped. The set drops duplicates and gives the
// ids in ascending order.
std::set<GUID> CategoriesOf(const std::u16string& clsid_text, const char16_t* which) {
  std::set<GUID> cats;
  for (const auto& name : ClassStore::SubKeys(u"CLSID\\" + clsid_text + u"\\" + which))
    if (auto g = ParseGuid(name)) cats.insert(*g);
  return cats;
}

// A count of zero means different things for the two lists. With cImpl 0 nothing is demanded, as
// with kAny; with cReq 0 the caller offers nothing, so a class that requires even one category
// fails.
bool Qualifies(const std::u16string& clsid_text, ULONG cImpl, const CATID impl[], ULONG cReq, const CATID req[]) {
  if (cImpl != kAny && cImpl > 0) {
    auto have = CategoriesOf(clsid_text, u"Implemented Categories");
    for (ULONG i = 0; i < cImpl; ++i)
      if (!have.count(impl[i])) return false;
  }
  if (cReq != kAny) {
    // The search runs from the class's needs to the caller's list: a class requiring A and B fails
    // against a list of only A, while extra entries in the list do no harm.
    for (const GUID& needed : CategoriesOf(clsid_text, u"Required Categories"))
      if (std::find(req, req + cReq, needed) == req + cReq) return false;
  }
  return true;
}

// A null list is accepted when its count is 0 or kAny, because Qualifies then never reads an
// element from it.
bool BadLists(ULONG cImpl, const CATID impl[], ULONG cReq, const CATID req[]) {
  return (cImpl != kAny && cImpl > 0 && !impl) || (cReq != kAny && cReq > 0 && !req);
}

// Writes *out only on success, so callers set it to null first. Detach passes the enumerator's
// reference on to the caller.
HRESULT HandOut(std::vector<GUID> guids, IEnumGUID** out) {
  auto e = GuidEnum::Create(std::move(guids));
  if (!e) return E_OUTOFMEMORY;
  *out = e.Detach();
  return S_OK;
}

class CCategoryManager : public ComObject<ICatInformation> {
 public:
  HRESULT EnumCategories(LCID, IEnumCATEGORYINFO** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }

  HRESULT GetCategoryDesc(REFCATID rcatid, LCID lcid, LPWSTR* pszDesc) override {
    if (!pszDesc) return E_INVALIDARG;
    *pszDesc = nullptr;
    return kelo::com::Guard([&] {
      const std::u16string key = u"Component Categories\\" + GuidToString16(rcatid);
      if (!ClassStore::KeyExists(key)) return CAT_E_CATIDNOEXIST;
      // The description is stored under a value named by the locale in bare lowercase hex: lcid
      // 1033 looks up "409". Eight digits and the terminator fit easily in 16 bytes.
      char name[16];
      std::snprintf(name, sizeof name, "%x", static_cast<unsigned>(lcid));
      auto text = ClassStore::ReadText(key, kelo::text::Utf8ToUtf16(name));
      if (!text) return CAT_E_NODESCRIPTION;
      // The extra element is for the terminator: 5 characters take 12 bytes. The caller frees the
      // copy with CoTaskMemFree.
      auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text->size() + 1) * sizeof(OLECHAR)));
      if (!copy) return E_OUTOFMEMORY;
      std::copy(text->begin(), text->end(), copy);
      copy[text->size()] = 0;
      *pszDesc = copy;
      return S_OK;
    });
  }

  HRESULT EnumClassesOfCategories(ULONG cImpl, const CATID impl[], ULONG cReq, const CATID req[],
                                  IEnumGUID** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (BadLists(cImpl, impl, cReq, req)) return E_INVALIDARG;
    return kelo::com::Guard([&] {
      std::vector<GUID> classes;
      for (const auto& name : ClassStore::SubKeys(u"CLSID")) {
        auto clsid = ParseGuid(name);
        if (clsid && Qualifies(name, cImpl, impl, cReq, req)) classes.push_back(*clsid);
      }
      // std::unique removes only neighbouring equals, so the sort must come first. Two key names
      // that parse to the same id then yield one entry.
      std::sort(classes.begin(), classes.end());
      classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
      return HandOut(std::move(classes), out);
    });
  }

  HRESULT IsClassOfCategories(REFCLSID rclsid, ULONG cImpl, const CATID impl[], ULONG cReq,
                              const CATID req[]) override {
    if (BadLists(cImpl, impl, cReq, req)) return E_INVALIDARG;
    return kelo::com::Guard([&] {
      const std::u16string name = GuidToString16(rclsid);
      if (!ClassStore::KeyExists(u"CLSID\\" + name)) return REGDB_E_CLASSNOTREG;
      // S_FALSE is a success code, so callers must compare with S_OK; SUCCEEDED is true for both
      // answers.
      return Qualifies(name, cImpl, impl, cReq, req) ? S_OK : S_FALSE;
    });
  }

  HRESULT EnumImplCategoriesOfClass(REFCLSID rclsid, IEnumGUID** out) override {
    return Categories(rclsid, u"Implemented Categories", out);
  }
  HRESULT EnumReqCategoriesOfClass(REFCLSID rclsid, IEnumGUID** out) override {
    return Categories(rclsid, u"Required Categories", out);
  }

 private:
  static HRESULT Categories(REFCLSID rclsid, const char16_t* which, IEnumGUID** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    return kelo::com::Guard([&] {
      const std::u16string name = GuidToString16(rclsid);
      if (!ClassStore::KeyExists(u"CLSID\\" + name)) return REGDB_E_CLASSNOTREG;
      auto cats = CategoriesOf(name, which);
      return HandOut(std::vector<GUID>(cats.begin(), cats.end()), out);
    });
  }
};

class CCategoryManagerFactory : public ComObject<IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // The manager cannot be part of an outer object, so any non-null outer is refused before
    // anything is created.
    if (outer) return CLASS_E_NOAGGREGATION;
    return kelo::com::Guard([&] {
      auto manager = MakeComObject<CCategoryManager>();
      if (!manager) return E_OUTOFMEMORY;
      return manager->QueryInterface(riid, ppv);
    });
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

}  // namespace

namespace kelo::com::detail {

// On E_OUTOFMEMORY *ppv is left as it was; CoGetClassObject has already set it to null.
HRESULT GetCategoryManagerFactory(REFIID riid, void** ppv) {
  auto factory = MakeComObject<CCategoryManagerFactory>();
  if (!factory) return E_OUTOFMEMORY;
  return factory->QueryInterface(riid, ppv);
}

}  // namespace kelo::com::detail
