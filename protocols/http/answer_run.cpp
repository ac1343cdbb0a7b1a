#include "protocols/http/answer_run.h"

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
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
  if (in_a_row_ < kInARow) ++in_a_row_;
  if (in_a_row_ == kInARow) message_ = RefusalText(status);
}

std::string RefusalText(long status) {
  const unsigned id = status == 401 || status == 403 ? kIdsCredentialsRefused
                      : status == 404                ? kIdsAddressUnknown
                                                     : kIdsHttpStatus;
  std::string text = kelo::text::Utf16ToUtf8(kelo::com::LoadString(id));
  // Replaced, not formatted: a translation never becomes a format.
  const std::string placeholder = kStatusPlaceholder;
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), std::to_string(status));
  return text;
}

}  // namespace kelo::http
