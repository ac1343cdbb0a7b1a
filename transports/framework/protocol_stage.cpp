#include "transports/framework/protocol_stage.h"

#include <string>

#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::transports {

using kelo::protocols::IProtocol;

bool ProtocolStage::Create(std::string_view class_text, IDispatch* parameters) {
  protocol_.Release();
  if (class_text.empty()) return false;
  std::u16string text = kelo::text::ToUtf16(class_text);
  CLSID clsid{};
  CComPtr<IProtocol> protocol;
  if (FAILED(CLSIDFromString(text.c_str(), &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IProtocol::kIid, reinterpret_cast<void**>(&protocol))) ||
      !protocol) {
    return false;
  }
  protocol_ = protocol;
  protocol_->SetStationAddress(parameters);
  return true;
}

ProtocolStep ProtocolStage::Pass(const ArrayChunk& input) {
  ProtocolStep step;
  CComVariant result;
  protocol_->Process(input.AsArgument(), &step.output, &result);
  if (result.vt == VT_UI4) {
    step.status = result.ulVal;
  } else {
    step.data = ArrayChunk::Take(&result);
  }
  return step;
}

CComVariant ProtocolStage::Ask(LONG hint) {
  CComVariant hint_value(hint), in, out;
  protocol_->Control(hint_value, in, &out);
  return out;
}

void ProtocolStage::Control(LONG hint, const VARIANT& in) {
  CComVariant hint_value(hint), out;
  protocol_->Control(hint_value, in, &out);
}

}  // namespace kelo::transports
