#include "protocols/modbus/refusal_run.h"

#include "protocols/modbus/refusal_texts.h"

namespace kelo::modbus {

void CRefusalRun::NoteError(std::string_view word) {
  if (in_a_row_ < kInARow) ++in_a_row_;
  if (in_a_row_ == kInARow) message_ = RefusalText(word);
}

void CRefusalRun::NoteAnswer() {
  in_a_row_ = 0;
  message_.clear();
}

std::u16string RefusalText(std::string_view word) {
  const unsigned id = word == "LOGER"                      ? kIdsLogInRefused
                      : word == "DECER" || word == "SYNTX" ? kIdsRequestsNotDecoded
                                                           : kIdsTransmissionErrors;
  std::u16string text = kelo::com::LoadString(id);
  // Replaced, not formatted: a translation never becomes a format.
  const std::u16string_view placeholder = kWordPlaceholder;
  const size_t at = text.find(placeholder);
  if (at != std::u16string::npos) text.replace(at, placeholder.size(), std::u16string(word.begin(), word.end()));
  return text;
}

}  // namespace kelo::modbus
