// A side file of any bytes decodes to a text without zero characters, or is
// refused; what is accepted is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kits/companion/service/server_settings.h"
#include "platform/text/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace controller = kelo::controller;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::u16string_view key : {controller::CredentialKey(), controller::DefaultKey()}) {
    const std::optional<std::string> text = controller::DecodeSideFile(bytes, key);
    if (!text) continue;
    if (text->find('\0') != std::string::npos) std::abort();
    if (!text->empty() && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text->data(),
                                              static_cast<int>(text->size()), nullptr, 0) <= 0)
      std::abort();
  }
  return 0;
}
