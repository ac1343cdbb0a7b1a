/*
 * Counts error answers in a row and, from the kInARow-th on, builds the message anew from each
 * further error word; an answer without error clears both.
 */
#include "protocols/modbus/refusal_run.h"

#include "protocols/framework/device_message.h"
#include "protocols/modbus/refusal_texts.h"

namespace kelo::modbus {

void CRefusalRun::NoteError(std::string_view word) {
  // Stops at kInARow, so a fourth error still passes the equality test below and renames the
  // message.
  if (in_a_row_ < kInARow) ++in_a_row_;
  if (in_a_row_ == kInARow) message_ = RefusalText(word);
}

void CRefusalRun::NoteAnswer() {
  in_a_row_ = 0;
  message_.clear();
}

std::string RefusalText(std::string_view word) {
  const unsigned id = word == "LOGER"                      ? kIdsLogInRefused
                      : word == "DECER" || word == "SYNTX" ? kIdsRequestsNotDecoded
                                                           : kIdsTransmissionErrors;
  return kelo::protocols::DeviceMessageText(id, kWordPlaceholder, word);
}

}  // namespace kelo::modbus
