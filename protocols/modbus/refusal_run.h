// CRefusalRun: tells the user, through the device message, that the device
// answers but refuses every request (a log-in it does not accept, requests
// it cannot decode, transmission errors), so that nothing is recorded. One
// error answer may be the line's noise: the message stands once kInARow
// answers in a row were errors, names the kind of the last, and goes at the
// next answer without error. Lines that fail their check and silence say
// nothing of the device's answers and leave the run as it is.
//
// Owned by the protocol state, on the transport's worker thread; no lock.
#pragma once

#include <string>
#include <string_view>

namespace kelo::modbus {

class CRefusalRun {
 public:
  static constexpr unsigned kInARow = 3;

  // An error answer, by the word that says it: the "NACK" status or the key
  // of an error item ("LOGER", "DECER", "TRANSER", "SYNTX").
  void NoteError(std::string_view word);
  // An "ACK" answer without error item.
  void NoteAnswer();
  // The device message (UTF-8), empty while the run stands for none.
  const std::string& Message() const { return message_; }

 private:
  unsigned in_a_row_ = 0;
  std::string message_;
};

// The device message for an error word, in the module's language (UTF-8).
std::string RefusalText(std::string_view word);

}  // namespace kelo::modbus
