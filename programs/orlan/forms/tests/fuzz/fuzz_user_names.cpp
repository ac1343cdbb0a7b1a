// A user list's attribute as any user name can make it: the names cut at
// ":" give back the value, and a name escaped by the page builder comes
// back unchanged through the HTML parser's entity decoding.
#include <wx/html/htmlpars.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "programs/orlan/forms/user_names.h"
#include "platform/corelib/text/html_escape.h"

namespace {

constexpr std::size_t kMaxValue = 4096;

void CheckSplit(std::string_view value) {
  const std::vector<std::string> names = kelo::orlan::forms::SplitUserNames(value);
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].find(':') != std::string::npos) __builtin_trap();
    if (i > 0) joined += ':';
    joined += names[i];
  }
  // Only a final ":" is lost.
  std::string_view expected = value;
  if (!expected.empty() && expected.back() == ':') expected.remove_suffix(1);
  if (joined != expected) __builtin_trap();
}

void CheckRoundTrip(std::string_view value) {
  const wxString name = wxString::FromUTF8(value.data(), value.size());
  if (name.empty()) return;  // not UTF-8: no name of the user table
  const std::string utf8 = name.utf8_string();
  wxHtmlEntitiesParser entities;
  const wxString decoded = entities.Parse(wxString::FromUTF8(kelo::corelib::EscapeHtml(utf8)));
  if (decoded.utf8_string() != utf8) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxValue) return 0;
  const std::string_view value(reinterpret_cast<const char*>(data), size);
  CheckSplit(value);
  CheckRoundTrip(value);
  return 0;
}
