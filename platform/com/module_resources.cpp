#include "platform/com/module_resources.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/base/no_destructor.h"

namespace kelo::com {
namespace {

using ModuleKey = const link_map*;

constexpr LANGID PrimaryLanguage(LANGID language) { return language & 0x3FF; }

struct ModuleEntry {
  std::vector<StringEntry> strings;  // sorted by id
  std::map<LANGID, std::vector<StringEntry>> translations;  // by primary language, each sorted by id
  const ModuleVersion* version = nullptr;
  LANGID language = 0;
  std::map<UINT, std::u16string> localised;  // keeps texts handed out by pointer
};

struct Resources {
  kelo::Mutex mutex;
  std::map<ModuleKey, ModuleEntry> modules KELO_GUARDED_BY(mutex);
  LanguageTextLoader loader;
  LANGID interface_language KELO_GUARDED_BY(mutex) = 0;  // primary language
};

std::vector<StringEntry> SortedById(const StringEntry* entries, std::size_t count) {
  std::vector<StringEntry> sorted(entries, entries ? entries + count : entries);
  std::stable_sort(sorted.begin(), sorted.end(), [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
  return sorted;
}

const StringEntry* FindEntry(const std::vector<StringEntry>& entries, UINT id) {
  auto s = std::lower_bound(entries.begin(), entries.end(), id, [](const StringEntry& e, UINT v) { return e.id < v; });
  return s == entries.end() || s->id != id || !s->text ? nullptr : &*s;
}

// The module's text of the id in the interface language, else its built-in one.
const StringEntry* FindText(const ModuleEntry& entry, LANGID language, UINT id) {
  if (language != 0) {
    auto translation = entry.translations.find(language);
    if (translation != entry.translations.end())
      if (const StringEntry* found = FindEntry(translation->second, id)) return found;
  }
  return FindEntry(entry.strings, id);
}

// Never destroyed: modules take their registrations back from their own
// static destructors, which may run after this library's.
Resources& State() {
  static kelo::NoDestructor<Resources> state;
  return *state;
}

// The program's link map stays as long as the process: it is looked up
// once, since each dlopen, even of what is loaded already, takes the
// loader's lock and under ThreadSanitizer walks every loaded library, and
// every text a module loads asks for it.
const link_map* ProgramMap() {
  static const link_map* const program = [] {
    void* self = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
    link_map* map = nullptr;
    if (self) {
      dlinfo(self, RTLD_DI_LINKMAP, &map);
      dlclose(self);
    }
    return map;
  }();
  return program;
}

// An HINSTANCE is a loading handle (on this C library, the module's link
// map) or an address inside the module.
ModuleKey KeyOf(HINSTANCE module) {
  const link_map* program = ProgramMap();
  if (!module) return program;
  const link_map* first = program;
  while (first && first->l_prev) first = first->l_prev;
  for (const link_map* m = first; m; m = m->l_next)
    if (reinterpret_cast<const void*>(m) == module) return m;
  Dl_info info;
  link_map* map = nullptr;
  if (dladdr1(module, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) && map) return map;
  return nullptr;
}

// The text is copied into *copy while the lock is held: a view alone may be
// read only while no other thread can replace what it points into.
std::optional<std::u16string_view> Lookup(HINSTANCE module, UINT id, std::u16string* copy) {
  ModuleKey key = KeyOf(module);
  if (!key) return std::nullopt;
  auto& state = State();
  LanguageTextLoader loader;
  LANGID language = 0;
  {
    kelo::MutexLock lock(state.mutex);
    auto it = state.modules.find(key);
    if (it == state.modules.end()) return std::nullopt;
    language = it->second.language;
    loader = state.loader;
  }
  std::optional<std::u16string> localised;
  if (language && loader) localised = loader(module, language, id);

  kelo::MutexLock lock(state.mutex);
  auto it = state.modules.find(key);
  if (it == state.modules.end()) return std::nullopt;
  ModuleEntry& entry = it->second;
  std::u16string_view text;
  if (localised) {
    // A kept text is replaced only when the language gave another one, so
    // the pointers handed out for it stay valid while the language stays.
    auto kept = entry.localised.find(id);
    if (kept == entry.localised.end())
      kept = entry.localised.emplace(id, std::move(*localised)).first;
    else if (kept->second != *localised)
      kept->second = std::move(*localised);
    text = kept->second;
  } else {
    const StringEntry* found = FindText(entry, state.interface_language, id);
    if (!found) return std::nullopt;
    text = found->text;
  }
  if (copy) copy->assign(text);
  return text;
}

void Prune(std::map<ModuleKey, ModuleEntry>& modules, ModuleKey key) {
  auto it = modules.find(key);
  if (it != modules.end() && it->second.strings.empty() && it->second.translations.empty() && !it->second.version &&
      !it->second.language)
    modules.erase(it);
}

}  // namespace

std::string ModulePath(HINSTANCE module) {
  ModuleKey key = KeyOf(module);
  if (!key) return {};
  if (key->l_name && *key->l_name) return key->l_name;
  // The program's own map has no name.
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

std::optional<std::u16string> LoadModuleString(HINSTANCE module, UINT id) {
  try {
    std::u16string copy;
    if (!Lookup(module, id, &copy)) return std::nullopt;
    return copy;
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<ModuleVersion> GetModuleVersion(HINSTANCE module) {
  ModuleKey key = KeyOf(module);
  auto& state = State();
  kelo::MutexLock lock(state.mutex);
  auto it = state.modules.find(key);
  if (!key || it == state.modules.end() || !it->second.version) return std::nullopt;
  return *it->second.version;
}

void SetLanguageTextLoader(LanguageTextLoader loader) {
  auto& state = State();
  kelo::MutexLock lock(state.mutex);
  state.loader = std::move(loader);
}

void SetModuleLanguage(HINSTANCE module, LANGID language) {
  ModuleKey key = KeyOf(module);
  if (!key) return;
  auto& state = State();
  kelo::MutexLock lock(state.mutex);
  auto& entry = state.modules[key];
  entry.language = language;
  Prune(state.modules, key);
}

void SetInterfaceLanguage(LANGID language) {
  auto& state = State();
  kelo::MutexLock lock(state.mutex);
  state.interface_language = PrimaryLanguage(language);
}

LANGID GetInterfaceLanguage() {
  auto& state = State();
  kelo::MutexLock lock(state.mutex);
  return state.interface_language;
}

void RegisterStringTable(HINSTANCE module, const StringEntry* entries, std::size_t count) {
  ModuleKey key = KeyOf(module);
  if (!key) return;
  std::vector<StringEntry> sorted = SortedById(entries, count);
  auto& state = State();
  kelo::MutexLock lock(state.mutex);
  state.modules[key].strings = std::move(sorted);
  Prune(state.modules, key);
}

void RegisterStringTranslation(HINSTANCE module, LANGID language, const StringEntry* entries, std::size_t count) {
  ModuleKey key = KeyOf(module);
  if (!key || PrimaryLanguage(language) == 0) return;
  std::vector<StringEntry> sorted = SortedById(entries, count);
  auto& state = State();
  kelo::MutexLock lock(state.mutex);
  auto& translations = state.modules[key].translations;
  if (sorted.empty())
    translations.erase(PrimaryLanguage(language));
  else
    translations[PrimaryLanguage(language)] = std::move(sorted);
  Prune(state.modules, key);
}

void RegisterModuleVersion(HINSTANCE module, const ModuleVersion* version) {
  ModuleKey key = KeyOf(module);
  if (!key) return;
  auto& state = State();
  kelo::MutexLock lock(state.mutex);
  state.modules[key].version = version;
  Prune(state.modules, key);
}

}  // namespace kelo::com

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax < 0) return 0;
  std::optional<std::u16string_view> text;
  std::u16string copy;
  try {
    text = kelo::com::Lookup(hInstance, uID, cchBufferMax == 0 ? nullptr : &copy);
  } catch (...) {
  }
  if (!text) {
    if (cchBufferMax > 0) lpBuffer[0] = 0;
    return 0;
  }
  if (cchBufferMax == 0) {
    *reinterpret_cast<const char16_t**>(lpBuffer) = text->data();
    return static_cast<int>(text->size());
  }
  int n = static_cast<int>(std::min<std::size_t>(copy.size(), static_cast<std::size_t>(cchBufferMax - 1)));
  std::copy_n(copy.data(), n, lpBuffer);
  lpBuffer[n] = 0;
  return n;
}
