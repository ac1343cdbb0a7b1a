// The texts of a telegram parser's module in the thread's ANSI code page,
// and its format texts filled with typed numbers. A format comes from the
// module's own table only: bytes of a device are never a format.
//
// Header only: the texts are those of the module whose code includes it.
#pragma once

#include <cstdio>
#include <string>

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::telegram {

[[gnu::visibility("hidden")]] inline std::string ModuleText(unsigned id) {
  return kelo::text::FromUtf16(kelo::com::LoadString(id));
}

// The format text `id` filled with the numbers, which must be what its
// conversions name (unsigned long for %lu and %lx).
template <class... Numbers>
[[gnu::visibility("hidden")]] inline std::string ModuleFormat(unsigned id, Numbers... numbers) {
  const std::string format = ModuleText(id);
  const int needed = std::snprintf(nullptr, 0, format.c_str(), numbers...);
  if (needed <= 0) return {};
  std::string text(static_cast<std::size_t>(needed) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), numbers...);
  text.resize(static_cast<std::size_t>(needed));
  return text;
}

}  // namespace kelo::parsers::telegram
