// CAnswerRun: tells the user, through the device message, that a device
// answers but refuses every request (a wrong password, a model whose
// interface has other addresses), so that nothing is recorded. One refusal
// may be the device's moment: the message stands once kInARow answers in a
// row were not 2xx, and goes at the next 2xx answer.
//
// Owned by a family's working set and fed by its frames on the protocol's
// one thread; no lock.
#pragma once

#include <string>

namespace kelo::http {

class CAnswerRun {
 public:
  static constexpr unsigned kInARow = 3;

  // An answer's status; 0 (no status line) says nothing of the device.
  void Note(long status);
  // The device message (UTF-8), empty while the run stands for none.
  const std::string& Message() const { return message_; }

 private:
  unsigned in_a_row_ = 0;
  std::string message_;
};

// The device message for a refusing status, in the module's language.
std::string RefusalText(long status);

}  // namespace kelo::http
