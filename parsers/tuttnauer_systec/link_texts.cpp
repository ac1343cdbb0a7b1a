/*
 * Module texts become std::string here, and a numbered message is filled in through a 128-byte
 * buffer, where snprintf cuts anything past 127 characters.
 */
#include "parsers/tuttnauer_systec/link_texts.h"

#include <cstdio>

#include "parsers/stream/line_units.h"

namespace kelo::parsers::tuttnauer {

std::string Text(UINT id) {
  const CComVariant text = kelo::parsers::stream::ModuleText(id);
  return kelo::parsers::stream::TextOf(&text);
}

std::string Formatted(UINT format_id, unsigned value) {
  char text[128];
  std::snprintf(text, sizeof(text), Text(format_id).c_str(), value);
  return text;
}

}  // namespace kelo::parsers::tuttnauer
