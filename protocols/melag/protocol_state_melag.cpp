#include "protocols/melag/protocol_state_melag.h"

#include <algorithm>
#include <vector>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

namespace kelo::melag {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CBuffer;
using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::MakeManaged;

CProtocolStateMelag::CProtocolStateMelag()
    : state_tick_(GetTickCount64()),
      connect_(MakeManaged<CTelegramConnect>()),
      ping_(MakeManaged<CTelegramPing>()),
      seal_check_(MakeManaged<CTelegramSealCheck>()) {}

CProtocolState* CProtocolStateMelag::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  CBuffer chunk;
  if (AppendInputBytes(chunk, input) && receive_.GetLength() < kMaxReceive) {
    receive_.Append(chunk.GetData(), std::min(chunk.GetLength(), kMaxReceive - receive_.GetLength()));
  }
  Step(output, result);
  return this;
}

void CProtocolStateMelag::Step(VARIANT* output, VARIANT* result) {
  if (GetTickCount64() - state_tick_ > kAnswerTimeoutMs) SetState(StateNotConnected);
  if (state_ == StateNotConnected) {
    receive_.Clear();
    if (SendRequest(*connect_, output)) SetState(StateRequestOut);
    return;
  }
  if (state_ != StateRequestOut) return;

  if (connect_->MatchAnswer(receive_)) {
    protocol_ = CTelegramProtocol::ForVersion(CTelegramConnect::GetVersion(receive_));
    connect_->PassOn(receive_, result);
    SetState(StateRequestOut);
    receive_.Clear();
    return;
  }
  for (CTelegram* telegram : {ping_.Get(), protocol_.Get(), seal_check_.Get()}) {
    if (telegram == nullptr || !telegram->MatchAnswer(receive_)) continue;
    telegram->PassOn(receive_, result);
    receive_.Clear();
    if (SendRequest(*telegram, output)) SetState(StateRequestOut);
    return;
  }
}

bool CProtocolStateMelag::SendRequest(const CTelegram& telegram, VARIANT* output) {
  WORD size = telegram.GetRequestSize();
  if (size == 0 || output == nullptr) return false;
  std::vector<BYTE> request(size);
  if (!telegram.BuildRequest(request.data())) return false;
  return CComSafeArrayExt::FromBytes(output, request.data(), size);
}

void CProtocolStateMelag::SetState(DWORD state) {
  state_ = state;
  state_tick_ = GetTickCount64();
}

}  // namespace kelo::melag
