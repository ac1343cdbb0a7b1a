// CProtocolStatePrinter: the system as a receipt printer. Everything the
// device prints goes to the parser unchanged; its two status queries (DLE
// EOT n, GS I n) are answered so that it keeps printing.
#pragma once

#include "protocols/framework/protocol_state.h"
#include "platform/corelib/system/uptime.h"

namespace kelo::printer_protocol {

class CProtocolStatePrinter : public kelo::protocols::CProtocolState {
 public:
  static constexpr BYTE kDle = 0x10, kEot = 0x04, kGs = 0x1D, kId = 0x49;
  static constexpr BYTE kDleReply = 0x12, kGsReply = 0x0D;
  // A query still open holds the data back, but never more than this.
  static constexpr ULONG kMaxHeld = 4096;

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

 private:
  void PassOn(ULONG count, VARIANT* result);

  kelo::protocols::CBuffer buffer_;
  kelo::corelib::CUptime uptime_;
};

}  // namespace kelo::printer_protocol
