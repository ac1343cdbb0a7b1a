/*
 * Turns class ids into factories and objects, and translates between ProgIDs and class ids, using
 * the class store for every lookup. CoCreateInstance asks CoGetClassObject for a factory, which
 * comes either from the built-in category manager or from the registered module's
 * DllGetClassObject. The entry points found are cached by module path in one process-wide,
 * mutex-guarded map.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/base/mutex.h"
#include "platform/base/no_destructor.h"
#include "platform/com/categories.h"
#include "platform/com/class_factory.h"
#include "platform/com/class_store.h"
#include "platform/com/guard.h"
#include "platform/com/guid_text.h"
#include "platform/com/task_memory.h"
#include "platform/text/code_page.h"

namespace {

using kelo::com::GuidToString16;
using kelo::com::detail::ClassStore;

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);

// Modules once loaded stay loaded: objects and factories they handed out
// may live anywhere in the process. Failures are not remembered, so a
// module installed later is found.
class LoadedModules {
 public:
  HRESULT Get(const std::string& path, GetClassObjectFunction* entry) {
    {
      // The inner block releases the lock before the load below. The mutex is not recursive, so a
      // module initialiser that came back into Get would otherwise block on its own thread.
      kelo::MutexLock lock(mutex_);
      auto it = entries_.find(path);
      if (it != entries_.end()) {
        *entry = it->second;
        return S_OK;
      }
    }
    // A bare name is looked for along the library path; a path must exist.
    if (path.find('/') != std::string::npos && access(path.c_str(), F_OK) != 0) return CO_E_DLLNOTFOUND;
    // Loaded without the lock: the module's initialisers may create components.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // For a bare name a failed load is reported as not found. A name with a slash has passed the
    // existence check, so the file is there but could not be loaded.
    if (!handle) return path.find('/') == std::string::npos ? CO_E_DLLNOTFOUND : CO_E_ERRORINDLL;
    auto found = reinterpret_cast<GetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
    if (!found) {
      // Nothing from the module has been handed out yet, so it can still be closed.
      dlclose(handle);
      return CO_E_ERRORINDLL;
    }
    // Two threads may both have loaded the same path meanwhile. emplace keeps the entry that got
    // in first, and both callers receive that one.
    kelo::MutexLock lock(mutex_);
    *entry = entries_.emplace(path, found).first->second;
    return S_OK;
  }

 private:
  kelo::Mutex mutex_;
  std::map<std::string, GetClassObjectFunction> entries_ KELO_GUARDED_BY(mutex_);
};

LoadedModules& Modules() {
  static kelo::NoDestructor<LoadedModules> modules;  // never unloaded, never destroyed
  return *modules;
}

HRESULT GetRegisteredClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  const std::u16string key = u"CLSID\\" + GuidToString16(rclsid) + u"\\InprocServer32";
  auto path = ClassStore::ReadText(key);
  // No value at all means the class is unregistered; a value that is present but empty means it is
  // registered without a module.
  if (!path) return REGDB_E_CLASSNOTREG;
  if (path->empty()) return CO_E_DLLNOTFOUND;
  GetClassObjectFunction entry = nullptr;
  HRESULT hr = Modules().Get(kelo::text::Utf16ToUtf8(*path), &entry);
  if (FAILED(hr)) return hr;
  hr = entry(rclsid, riid, ppv);
  // A module that reports success but leaves the pointer null is turned into a failure, since
  // CoCreateInstance dereferences the factory after checking only the HRESULT.
  if (SUCCEEDED(hr) && !*ppv) hr = E_UNEXPECTED;
  return hr;
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, COSERVERINFO*, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  return kelo::com::Guard([&] {
    // Only the in-process bits (0x1 and 0x2) count: CLSCTX_LOCAL_SERVER alone (0x4) is refused,
    // CLSCTX_ALL (0x17) passes.
    if (!(dwClsContext & CLSCTX_INPROC)) return REGDB_E_CLASSNOTREG;
    // Recognised before the store is read, so the category manager needs no registration.
    if (rclsid == CLSID_StdComponentCategoriesMgr)
      return kelo::com::detail::GetCategoryManagerFactory(riid, ppv);
    return GetRegisteredClassObject(rclsid, riid, ppv);
  });
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  return kelo::com::Guard([&] {
    CComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    hr = factory->CreateInstance(pUnkOuter, riid, ppv);
    // Clears whatever a failing factory may have written, so callers see null on every failure.
    if (FAILED(hr)) *ppv = nullptr;
    return hr;
  });
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid) {
  if (!lpszProgID || !lpclsid) return E_INVALIDARG;
  *lpclsid = CLSID_NULL;
  return kelo::com::Guard([&] {
    std::u16string name = lpszProgID;
    if (name.empty()) return CO_E_CLASSSTRING;
    // The current version where CurVer names one that resolves, else the
    // key's own class. Depth-limited: registries written by hand may loop.
    for (int depth = 0; depth < 8; ++depth) {
      // If App.Doc has CurVer App.Doc.2 and that key has a CLSID, name moves to App.Doc.2, and the
      // next round stops there for want of a CurVer. A CurVer that leads nowhere leaves name
      // unchanged.
      auto current = ClassStore::ReadText(name + u"\\CurVer");
      if (!current || current->empty() || *current == name ||
          !ClassStore::ReadText(*current + u"\\CLSID"))
        break;
      name = *current;
    }
    auto text = ClassStore::ReadText(name + u"\\CLSID");
    if (!text) return CO_E_CLASSSTRING;
    // Text that is not a GUID gets the same code as a missing key, and *lpclsid stays CLSID_NULL.
    auto clsid = kelo::com::ParseGuid(*text);
    if (!clsid) return CO_E_CLASSSTRING;
    *lpclsid = *clsid;
    return S_OK;
  });
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID) {
  if (!lplpszProgID) return E_INVALIDARG;
  *lplpszProgID = nullptr;
  return kelo::com::Guard([&] {
    auto progid = ClassStore::ReadText(u"CLSID\\" + GuidToString16(clsid) + u"\\ProgID");
    // An empty ProgID counts as none, so success always yields a non-empty string, which the
    // caller frees with CoTaskMemFree.
    if (!progid || progid->empty()) return REGDB_E_CLASSNOTREG;
    auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((progid->size() + 1) * sizeof(OLECHAR)));
    if (!out) return E_OUTOFMEMORY;
    std::copy(progid->begin(), progid->end(), out);
    out[progid->size()] = 0;
    *lplpszProgID = out;
    return S_OK;
  });
}
