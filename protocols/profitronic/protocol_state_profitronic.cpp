#include "protocols/profitronic/protocol_state_profitronic.h"

namespace kelo::profitronic {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CProtocolState;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CProtocolState* CProtocolStateProfitronic::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(buffer_, input);
  if (buffer_.GetLength() > kMaxReceive) buffer_.Consume(buffer_.GetLength() - kMaxReceive);
  if (!working_set_) working_set_ = MakeManaged<CWorkingSet>();
  if (!telegram_) telegram_ = MakeManaged<CTelegramSendId>(working_set_);
  // The telegram stays held while it steps: it may answer itself.
  CManagedObjectPtr<CTelegram> current = telegram_;
  telegram_ = current->Step(buffer_, output, result);
  return this;
}

}  // namespace kelo::profitronic
