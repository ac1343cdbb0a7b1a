/*
 * Loads texts of the string table as UTF-8 and fills their placeholder by plain replacement.
 */
#include "parsers/duerr_generic/duerr_texts.h"

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::duerr {

namespace {

std::string Replaced(std::string text, std::string_view placeholder, std::string_view argument) {
  // Only the first hit is replaced and the argument is not searched again, so a "%s" inside it
  // stays. Without a placeholder the text comes back unchanged.
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), argument);
  return text;
}

}  // namespace

std::string TableText(UINT id) { return kelo::text::Utf16ToUtf8(kelo::com::LoadString(id)); }

std::string TableTextWith(UINT id, std::string_view argument) { return Replaced(TableText(id), "%s", argument); }

std::string TableTextWith(UINT id, std::int64_t number) {
  return Replaced(TableText(id), "%lu", std::to_string(number));
}

}  // namespace kelo::parsers::duerr
