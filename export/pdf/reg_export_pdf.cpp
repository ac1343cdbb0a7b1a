/*
 * Looks up string settings in the registry below a root that is set at run time and shared by the
 * whole process. A read copies nothing from the root until the lock is held, opens the key,
 * fetches the value and closes the key again; whatever goes wrong on the way ends in the caller's
 * default text. The font lookup is such a read with an empty default.
 */
#include "export/pdf/reg_export_pdf.h"

#include <cstdio>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"

namespace kelo::exports::pdf {
namespace {

kelo::Mutex root_lock;
std::u16string registry_root KELO_GUARDED_BY(root_lock);

// The key below the root, open for reading; null when none opens.
HKEY OpenSettingsKey(std::u16string_view sub_key) {
  // Held until the key is open, so the root cannot change between building the path and using it.
  kelo::MutexLock hold(root_lock);
  if (registry_root.empty()) return nullptr;
  std::u16string path = registry_root;
  path += u'\\';
  path += sub_key;
  // The first hive that has the key wins as a whole: a value missing from the machine's key is not
  // looked for in the user's key.
  for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(hive, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) return key;
  }
  return nullptr;
}

}  // namespace

void CRegExportPdf::SetRoot(std::u16string root) {
  kelo::MutexLock hold(root_lock);
  registry_root = std::move(root);
}

std::u16string CRegExportPdf::GetRoot() {
  kelo::MutexLock hold(root_lock);
  return registry_root;
}

std::u16string CRegExportPdf::ReadString(std::u16string_view sub_key, std::u16string_view value_name,
                                         std::u16string_view default_text) {
  HKEY key = OpenSettingsKey(sub_key);
  if (key == nullptr) return std::u16string(default_text);
  const std::u16string name(value_name);
  DWORD type = 0;
  DWORD size = 0;
  std::u16string text(default_text);
  // The first query fetches just type and size. A size of 6 bytes makes room for 3 characters,
  // terminator included; an odd size or another type leaves the default.
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) && size >= sizeof(char16_t) &&
      size % sizeof(char16_t) == 0) {
    std::vector<char16_t> data(size / sizeof(char16_t));
    // The value may change between the two queries, so the size must still match and the last
    // character must be the terminator before the data is read as a string.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
            ERROR_SUCCESS &&
        size / sizeof(char16_t) == data.size() && data.back() == u'\0') {
      text.assign(data.data());  // up to the first terminator: the first of a multi-string
    }
  }
  RegCloseKey(key);
  return text;
}

std::string CRegExportPdf::GetFontFileName(ULONG variant) {
  char name[16];
  // Pads to eight digits, so variant 2 reads the value "00000002".
  std::snprintf(name, sizeof(name), "%.08lX", static_cast<unsigned long>(variant));
  const std::u16string wide_name(name, name + std::char_traits<char>::length(name));
  std::u16string sub_key;
  for (const char* at = kModuleSubKey; *at; ++at) sub_key += static_cast<char16_t>(*at);
  return kelo::text::Utf16ToUtf8(ReadString(sub_key, wide_name, u""));
}

}  // namespace kelo::exports::pdf
