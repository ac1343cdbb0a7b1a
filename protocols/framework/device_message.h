// The device message a protocol answers the transport's hint
// kProtocolHintDeviceMessage with: why the device answers but nothing is
// recorded, in the language of the module whose code asks for the text.
#pragma once

#include <string>
#include <string_view>

#include "platform/oleaut/oleaut_types.h"

namespace kelo::protocols {

// Text `id` of the calling module's string table as UTF-8 (empty when the
// module has none), the first `placeholder` in it replaced by `value`.
std::string DeviceMessageText(UINT id, std::string_view placeholder = {}, std::string_view value = {});

// A message (UTF-8) that is not empty goes into `out` as text; for none
// `out` stays as it is, which the transport reads as no reason.
void AnswerDeviceMessage(const std::string& message, VARIANT* out);

}  // namespace kelo::protocols
