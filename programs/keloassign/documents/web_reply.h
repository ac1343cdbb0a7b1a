// The web service's JSON replies in MyKelo mode: whether a scanned code may
// be used, the error text when not, and the charge or instrument it names,
// as a charge-tree item or as the one record of the devalue page. A login
// failure is decided on the HTTP status and the reply's top-level value,
// never on words inside a JSON string. Each reply starts with no error
// text, so a failure never shows an earlier reply's message.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "programs/keloassign/documents/reply_documents.h"

namespace kelo::assign {

// The instrument state texts of "reason_state".
std::string InstrumentStateText(long long state);

enum class ReplyUse {
  kStateOnly,     // only whether the state is acceptable
  kTreeItem,      // an accepted answer joins the charge tree
  kSingleRecord,  // an accepted answer becomes the last record
};

class WebReplyHandler {
 public:
  bool ParseReply(int http_status, std::string_view reply, const std::string& scanned_code, ReplyUse use,
                  ChargeTreeSink* tree);
  // The reply of a load-use or delete request: only its state.
  bool CheckReply(int http_status, std::string_view reply) {
    return ParseReply(http_status, reply, {}, ReplyUse::kStateOnly, nullptr);
  }
  // The error text, or the reader's message when the failure had none.
  std::string LastError() const { return error_text_.empty() ? reader_message_ : error_text_; }
  // The item of the last accepted single-record reply.
  const std::optional<ChargeTreeItem>& last_record() const { return last_record_; }

 private:
  bool Fail(std::string text) {
    error_text_ = std::move(text);
    return false;
  }

  std::string error_text_;
  std::string reader_message_;
  std::optional<ChargeTreeItem> last_record_;
};

}  // namespace kelo::assign
