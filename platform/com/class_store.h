// ClassStore: the classes root of the registry as the class registry reads
// and writes it. Paths are relative to HKEY_CLASSES_ROOT ("CLSID\{...}\InprocServer32").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/hresult.h"

namespace kelo::com::detail {

class ClassStore {
 public:
  // The default value when `name` is empty.
  static std::optional<std::u16string> ReadText(const std::u16string& key, const std::u16string& name = {});
  static bool KeyExists(const std::u16string& key);
  static std::vector<std::u16string> SubKeys(const std::u16string& key);

  // Creates the key (and its parents) and sets a text value; ERROR_* codes.
  static LONG WriteText(const std::u16string& key, const std::u16string& name, const std::u16string& value);
  static LONG CreateKey(const std::u16string& key);
  // Removes the key with everything below it; a missing key is no error.
  static LONG DeleteTree(const std::u16string& key);
};

}  // namespace kelo::com::detail
