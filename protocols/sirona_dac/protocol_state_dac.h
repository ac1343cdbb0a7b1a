// The DAC address-table protocols (first protocol framework): one 5-byte
// request per table address (address high, address low, 0, 0, XOR), each
// answer echoing the address's high byte with three data bytes and their
// XOR. A complete pass over the table gives one process-data record; an
// answer that fails its check goes to the parser raw, as a message record,
// and its address is asked again.
//
// After every request the unit is given a pause (1000 ms over the table
// length) before its answer is looked at. The pause runs on the clock
// across calls: a call inside it keeps what arrives and answers at once,
// so the transport's thread is never held.
#pragma once

#include "protocols/framework/buffer.h"
#include "protocols/framework/protocol_state.h"
#include "platform/corelib/system/uptime.h"
#include "protocols/sirona_dac/process_data.h"

namespace kelo::sirona_dac {

class CProtocolStateDac : public kelo::protocols::CProtocolState {
 public:
  static constexpr ULONG kAnswerLength = 5;
  static constexpr DWORD kAnswerTimeout = 6000;
  // Set back this far after a delivery, the last request counts as timed out.
  static constexpr DWORD kSendAtOnce = 7000;
  // More than any unit answers to one request; the rest is dropped.
  static constexpr ULONG kMaxReceive = 4096;

  ~CProtocolStateDac() override = default;

  // A byte-array input is kept; then Step. Stays current.
  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;
  virtual void DecodeAnswer(WORD address, const BYTE* answer) = 0;
  virtual WORD GetAddress(WORD index) const = 0;
  // Advances the index; true when it wrapped to the start of the table.
  virtual bool NextIndex() = 0;
  virtual WORD GetAddressCount() const = 0;

  void Step(VARIANT* output, VARIANT* result);
  // Empties the receive buffer, writes the request of the current index
  // and starts the pause.
  void SendRequest(VARIANT* output);

  WORD GetIndex() const { return index_; }
  const kelo::protocols::CBuffer& GetBuffer() const { return buffer_; }
  DWORD GetPause() const { return 1000 / GetAddressCount(); }

 protected:
  kelo::corelib::CManagedObjectPtr<CProcessData> record_;
  WORD index_ = 0;

 private:
  bool Pausing();
  bool AnswerValid() const;
  void Deliver(CProcessData& record, VARIANT* output, VARIANT* result, bool processData);

  kelo::protocols::CBuffer buffer_;
  DWORD last_request_ = 0;
  bool requested_ = false;
  DWORD pause_start_ = 0;
  bool pausing_ = false;
  kelo::corelib::CUptime clock_;
};

class CProtocolStateDac2000 : public CProtocolStateDac {
 public:
  static constexpr WORD kAddressCount = 11;

  CProtocolStateDac2000();

  void DecodeAnswer(WORD address, const BYTE* answer) override;
  WORD GetAddress(WORD index) const override;
  bool NextIndex() override;
  WORD GetAddressCount() const override { return kAddressCount; }

 private:
  BYTE counters_[6] = {};
};

}  // namespace kelo::sirona_dac
