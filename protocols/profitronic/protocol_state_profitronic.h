// CProtocolStateProfitronic: the dialogue with a Profitronic controller.
// Identify, enable external access, then poll the process data on every
// exchange; once a cycle has ended, read its stored protocol. Process data
// and protocols reach the parser as records, the link status as a code.
#pragma once

#include "protocols/framework/protocol_state.h"
#include "protocols/profitronic/telegram.h"
#include "protocols/profitronic/working_set.h"

namespace kelo::profitronic {

class CProtocolStateProfitronic : public kelo::protocols::CProtocolState {
 public:
  // Far above the longest answer (a status byte and one block); what a
  // noisy line brings during a pause beyond it is dropped from the front.
  static constexpr ULONG kMaxReceive = 4096;

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  const CTelegram* GetTelegram() const { return telegram_.Get(); }
  const CWorkingSet* GetWorkingSet() const { return working_set_.Get(); }
  ULONG GetReceiveLength() const { return buffer_.GetLength(); }

 private:
  kelo::protocols::CBuffer buffer_;
  kelo::corelib::CManagedObjectPtr<CTelegram> telegram_;
  kelo::corelib::CManagedObjectPtr<CWorkingSet> working_set_;
};

}  // namespace kelo::profitronic
