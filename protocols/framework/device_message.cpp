/*
 * Builds a message from a string resource with one value filled in, and hands such text to a
 * caller's VARIANT.
 */
#include "protocols/framework/device_message.h"

#include "platform/atl/ccomvariant.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::protocols {

std::string DeviceMessageText(UINT id, std::string_view placeholder, std::string_view value) {
  std::string text = kelo::text::Utf16ToUtf8(kelo::com::LoadString(id));
  // Replaced, not formatted: a translation never becomes a format.
  if (placeholder.empty()) return text;
  // The search runs on the UTF-8 text; without a match the text is returned unchanged.
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

void AnswerDeviceMessage(const std::string& message, VARIANT* out) {
  if (out == nullptr || message.empty()) return;
  VariantClear(out);
  // Detach passes ownership of the string to out, so the temporary does not free it.
  CComVariant(kelo::text::Utf8ToUtf16(message).c_str()).Detach(out);
}

}  // namespace kelo::protocols
