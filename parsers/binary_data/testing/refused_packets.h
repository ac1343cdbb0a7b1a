// For the packet families' tests: the device message the cutter leaves
// once packets were refused in a row, as the device information holds it.
#pragma once

#include <string>

#include "parsers/binary_data/packet_texts.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::packets::testing {

// In the module of the test that calls it, in the host's code page.
inline std::string RefusedPacketsMessage() {
  return kelo::text::Utf8ToAnsi(kelo::text::Utf16ToUtf8(kelo::com::LoadString(kIdsPacketsRefused)));
}

}  // namespace kelo::parsers::packets::testing
