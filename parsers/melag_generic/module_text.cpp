/*
 * Loads a module text, narrows it to one byte a character and, in the second form, puts a number
 * into it.
 */
#include "parsers/melag_generic/module_text.h"

#include <cstdio>

#include "platform/com/module_resources.h"

namespace kelo::parsers::melag {

std::string ModuleText(unsigned id) {
  const std::u16string text = kelo::com::LoadString(id);
  std::string narrow;
  narrow.reserve(text.size());
  // The module's texts are all Latin-1 letters.
  for (char16_t c : text) narrow.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  return narrow;
}

std::string ModuleText(unsigned id, unsigned value) {
  const std::string format = ModuleText(id);
  // A 32-bit number takes at most ten digits where "%u" took two, so 16 spare bytes also hold the
  // closing zero.
  std::string text(format.size() + 16, '\0');
  const int written = std::snprintf(text.data(), text.size(), format.c_str(), value);
  text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return text;
}

}  // namespace kelo::parsers::melag
