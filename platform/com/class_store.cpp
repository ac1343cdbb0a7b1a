#include "platform/com/class_store.h"

#include "platform/base/winerror.h"
#include "platform/registry/registry.h"

namespace kelo::com::detail {
namespace {

class Key {
 public:
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (h_) RegCloseKey(h_);
  }
  HKEY* out() { return &h_; }
  HKEY get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

bool Open(const std::u16string& path, REGSAM access, Key& key) {
  return RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, access, key.out()) == ERROR_SUCCESS;
}

}  // namespace

std::optional<std::u16string> ClassStore::ReadText(const std::u16string& key, const std::u16string& name) {
  Key k;
  if (!Open(key, KEY_READ, k)) return std::nullopt;
  DWORD type = 0, bytes = 0;
  const OLECHAR* value_name = name.empty() ? nullptr : name.c_str();
  if (RegQueryValueExW(k.get(), value_name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::u16string text(bytes / sizeof(OLECHAR) + 1, u'\0');
  bytes = static_cast<DWORD>(text.size() * sizeof(OLECHAR));
  if (RegQueryValueExW(k.get(), value_name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) !=
      ERROR_SUCCESS)
    return std::nullopt;
  text.resize(bytes / sizeof(OLECHAR));
  while (!text.empty() && text.back() == 0) text.pop_back();
  return text;
}

bool ClassStore::KeyExists(const std::u16string& key) {
  Key k;
  return Open(key, KEY_READ, k);
}

std::vector<std::u16string> ClassStore::SubKeys(const std::u16string& key) {
  std::vector<std::u16string> names;
  Key k;
  if (!Open(key, KEY_READ, k)) return names;
  OLECHAR name[256];
  for (DWORD i = 0;; ++i) {
    DWORD len = 256;
    LONG rc = RegEnumKeyExW(k.get(), i, name, &len, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc == ERROR_SUCCESS) names.emplace_back(name, len);
    else if (rc != ERROR_MORE_DATA) break;  // a name longer than any class key: not ours
  }
  return names;
}

LONG ClassStore::CreateKey(const std::u16string& key) {
  Key k;
  return RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                         nullptr, k.out(), nullptr);
}

LONG ClassStore::WriteText(const std::u16string& key, const std::u16string& name, const std::u16string& value) {
  Key k;
  LONG rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                            nullptr, k.out(), nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  return RegSetValueExW(k.get(), name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(OLECHAR)));
}

LONG ClassStore::DeleteTree(const std::u16string& key) {
  LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

}  // namespace kelo::com::detail
