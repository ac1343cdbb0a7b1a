// Names handed out in STATSTG are task memory, freed by the caller.
#pragma once

#include <cstring>
#include <string_view>

#include "platform/base/wintypes.h"
#include "platform/com/task_memory.h"

namespace kelo::stg {

inline LPOLESTR TaskString(std::u16string_view text) {
  auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
  if (!out) return nullptr;
  if (!text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(OLECHAR));
  out[text.size()] = 0;
  return out;
}

}  // namespace kelo::stg
