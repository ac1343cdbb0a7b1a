// CProtocolStateMelag: the host side of the Melag sealer link. It sends
// Connect until the sealer answers, learns the firmware version from the
// answer, and then answers every valid Ping, Protocol and SealCheck frame
// with that telegram's request; each valid frame goes to the parser as one
// record. Without a valid frame for 5000 ms it starts over with Connect.
#pragma once

#include "protocols/framework/protocol_state.h"
#include "protocols/melag/melag_telegram.h"

namespace kelo::melag {

class CProtocolStateMelag : public kelo::protocols::CProtocolState {
 public:
  enum State : DWORD { StateNotConnected = 0, StateRequestOut = 2 };
  static constexpr ULONGLONG kAnswerTimeoutMs = 5000;
  // Bytes beyond the longest answer can never take part in a match; they are
  // not kept, so noise cannot grow the buffer while the time-out runs.
  static constexpr ULONG kMaxReceive = 1024;

  CProtocolStateMelag();

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  DWORD GetDialogueState() const { return state_; }
  ULONG GetReceiveLength() const { return receive_.GetLength(); }
  // The Protocol telegram chosen by the last Connect answer, or none.
  const kelo::melag::CTelegram* GetProtocolTelegram() const { return protocol_.Get(); }

 private:
  void Step(VARIANT* output, VARIANT* result);
  bool SendRequest(const kelo::melag::CTelegram& telegram, VARIANT* output);
  void SetState(DWORD state);

  kelo::protocols::CBuffer receive_;
  DWORD state_ = StateNotConnected;
  // 64-bit ticks: the time-out stays right across the 32-bit tick wrap.
  ULONGLONG state_tick_ = 0;
  kelo::corelib::CManagedObjectPtr<kelo::melag::CTelegram> connect_;
  kelo::corelib::CManagedObjectPtr<kelo::melag::CTelegram> ping_;
  kelo::corelib::CManagedObjectPtr<kelo::melag::CTelegram> protocol_;
  kelo::corelib::CManagedObjectPtr<kelo::melag::CTelegram> seal_check_;
};

}  // namespace kelo::melag
