// ProtocolMessage: carries the device message a protocol answers after each
// pass (hint kProtocolHintDeviceMessage) to the device information. A text
// goes out only when it differs from the one last written, so a transport
// takes back (writes empty) only what it wrote itself: a message of the
// device module's or the parser's stays while the protocol sees no reason.
//
// Threads: the transport's worker only, as the protocol stage; no lock.
#pragma once

#include <functional>
#include <string>

#include "platform/base/wintypes.h"
#include "transports/framework/protocol_stage.h"

namespace kelo::transports {

class ProtocolMessage {
 public:
  // Writes the text (ANSI) where the device shows it; false when it could not.
  using Writer = std::function<bool(LPCSTR text)>;

  // Asks the protocol, which the stage must hold, and writes a changed text.
  // A text that could not be written is tried again at the next call.
  void Show(ProtocolStage& protocol, const Writer& write);

 private:
  std::string written_;
};

}  // namespace kelo::transports
