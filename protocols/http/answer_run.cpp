/*
 * Counts refusing answers in a row and turns the third into a message for the user.
 */
#include "protocols/http/answer_run.h"

#include "protocols/framework/device_message.h"
#include "protocols/http/answer_texts.h"
#include "protocols/http/request_values.h"

namespace kelo::http {

void CAnswerRun::Note(long status) {
  if (status <= 0) return;
  if (IsSuccess(status)) {
    in_a_row_ = 0;
    message_.clear();
    return;
  }
  // The count stops at kInARow, so it cannot overflow. Each further refusal renews the text: 401,
  // 401, 404 ends with the unknown-address message.
  if (in_a_row_ < kInARow) ++in_a_row_;
  if (in_a_row_ == kInARow) message_ = RefusalText(status);
}

std::string RefusalText(long status) {
  const unsigned id = status == 401 || status == 403 ? kIdsCredentialsRefused
                      : status == 404                ? kIdsAddressUnknown
                                                     : kIdsHttpStatus;
  return kelo::protocols::DeviceMessageText(id, kStatusPlaceholder, std::to_string(status));
}

}  // namespace kelo::http
