#include "transports/framework/protocol_message.h"

#include "platform/atl/cstring.h"

namespace kelo::transports {

using kelo::protocols::kProtocolHintDeviceMessage;

void ProtocolMessage::Show(ProtocolStage& protocol, const Writer& write) {
  CComVariant answer = protocol.Ask(kProtocolHintDeviceMessage);
  std::string text;
  if (answer.vt == VT_BSTR && answer.bstrVal != nullptr) text = CString(answer.bstrVal).GetString();
  if (text == written_) return;
  if (write(text.c_str())) written_ = std::move(text);
}

}  // namespace kelo::transports
