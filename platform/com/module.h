// For plug-in authors: a module declares its classes once, as data, and
// KELO_DECLARE_MODULE emits the C entry points that hand out the class
// factories, list the classes and register them.
//
//   constexpr CATID kWidgetCategories[] = {CATID_KeloComponent, CATID_KeloEngineModule};
//   constexpr kelo::com::ClassInfo kClasses[] = {{
//       .clsid = CLSID_Widget,
//       .prog_id = "Quorvane.Kelo.Widget.1",
//       .version_independent_prog_id = "Quorvane.Kelo.Widget",
//       .description = "Quorvane Kelo Widget Class",
//       .threading_model = "Both",
//       .categories = kWidgetCategories,
//       .category_count = std::size(kWidgetCategories),
//       .type_library = &LIBID_Widget,
//       .create = kelo::com::CreateComponent<CComWidget>,
//   }};
//   KELO_DECLARE_MODULE(kClasses);
//
// Registration writes, under HKEY_CLASSES_ROOT, the class key with its
// InprocServer32 (this module's path and threading model), ProgID,
// VersionIndependentProgID, Programmable, TypeLib and Implemented
// Categories, and both ProgID keys (the version-independent one with
// CurVer). Categories that the module names with a description are
// registered under "Component Categories" and never removed.
#pragma once

#include <cstddef>

#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/guard.h"
#include "platform/com/module_resources.h"

namespace kelo::com {

using CreateFunction = HRESULT (*)(IUnknown* outer, REFIID riid, void** ppv);

struct ClassInfo {
  CLSID clsid;
  const char* prog_id = nullptr;                      // versioned, e.g. "Maker.Product.Name.1"
  const char* version_independent_prog_id = nullptr;  // e.g. "Maker.Product.Name"
  const char* description = nullptr;                  // the class text
  const char* threading_model = "Both";
  const CATID* categories = nullptr;  // implemented component categories
  std::size_t category_count = 0;
  const GUID* type_library = nullptr;
  bool programmable = true;
  CreateFunction create = nullptr;
};

struct CategoryInfo {
  CATID catid;
  LCID locale;
  const char* description;
};

struct ClassTable {
  const ClassInfo* classes;
  std::size_t class_count;
  const CategoryInfo* categories;
  std::size_t category_count;
};

// Writes or removes the registration of every class of the table for the
// module that holds `module` (an address in it).
KELO_COM_API HRESULT RegisterClassTable(const ClassTable& table, HINSTANCE module);
KELO_COM_API HRESULT UnregisterClassTable(const ClassTable& table, HINSTANCE module);

// The usual `create` of a class: no aggregation, a new object asked for riid.
template <class T>
HRESULT CreateComponent(IUnknown* outer, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  return Guard([&] {
    CComPtr<T> object = MakeComObject<T>();
    if (!object) return E_OUTOFMEMORY;
    return object->QueryInterface(riid, ppv);
  });
}

namespace detail {

class [[gnu::visibility("hidden")]] ModuleClassFactory : public ComObject<IClassFactory> {
 public:
  explicit ModuleClassFactory(const ClassInfo* info) : info_(info) {}
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    return Guard([&] { return info_->create(outer, riid, ppv); });
  }
  // Modules are never unloaded, so there is nothing to keep loaded.
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  const ClassInfo* info_;
};

[[gnu::visibility("hidden")]] inline HRESULT GetClassObject(const ClassTable& table, REFCLSID clsid,
                                                            REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  return Guard([&] {
    for (std::size_t i = 0; i < table.class_count; ++i) {
      const ClassInfo& info = table.classes[i];
      if (info.clsid != clsid || !info.create) continue;
      auto factory = MakeComObject<ModuleClassFactory>(&info);
      if (!factory) return E_OUTOFMEMORY;
      return factory->QueryInterface(riid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
  });
}

}  // namespace detail
}  // namespace kelo::com

#define KELO_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

#define KELO_DECLARE_MODULE(classes) KELO_DECLARE_MODULE_IMPL_(classes, nullptr, 0)
#define KELO_DECLARE_MODULE_WITH_CATEGORIES(classes, categories) \
  KELO_DECLARE_MODULE_IMPL_(classes, categories, sizeof(categories) / sizeof((categories)[0]))

#define KELO_DECLARE_MODULE_IMPL_(classes, categories, category_count)                           \
  static constexpr ::kelo::com::ClassTable kelo_class_table_ = {                                 \
      classes, sizeof(classes) / sizeof((classes)[0]), categories, category_count};              \
  KELO_PLUGIN_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {       \
    return ::kelo::com::detail::GetClassObject(kelo_class_table_, rclsid, riid, ppv);           \
  }                                                                                              \
  KELO_PLUGIN_EXPORT HRESULT DllCanUnloadNow() { return S_FALSE; }                               \
  KELO_PLUGIN_EXPORT HRESULT DllRegisterServer() {                                               \
    return ::kelo::com::RegisterClassTable(kelo_class_table_, ::kelo::com::CurrentModule());    \
  }                                                                                              \
  KELO_PLUGIN_EXPORT HRESULT DllUnregisterServer() {                                             \
    return ::kelo::com::UnregisterClassTable(kelo_class_table_, ::kelo::com::CurrentModule());  \
  }                                                                                              \
  KELO_PLUGIN_EXPORT const ::kelo::com::ClassTable* KeloGetClassTable() { return &kelo_class_table_; }
