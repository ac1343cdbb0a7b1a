/*
 * Keeps one ODBC connection together with the account it was opened with. Both stay set only after
 * a successful connect and are cleared together, so a changed account or a lost link makes the
 * next Open log in afresh.
 */
#include "kits/companion/erp/erp_session.h"

#include <utility>

namespace kelo::controller::erp {

ErpSession::ErpSession(int timeout_seconds, ErpLog log) : timeout_seconds_(timeout_seconds), log_(std::move(log)) {}

void ErpSession::Log(const std::string& line, ErpFault fault) const {
  if (log_) log_(line, fault);
}

std::string ErpSession::FailureLine() const {
  std::string text;
  const int code = connection_->GetLastError(&text);
  return "Database Exception -> Error Code:" + std::to_string(code) + " Error Message: " + text;
}

bool ErpSession::Open(const std::optional<ErpAccount>& account) {
  if (!account) {
    Close();
    for (const std::string& line : NoConnectionParamsLines()) Log(line);
    return false;
  }
  // The same account on a live connection is reused without a log line; anything else drops the
  // old link first.
  if (connection_ && connection_->connected() && account_ == account) return true;
  Close();
  odbc::OdbcSettings settings;
  settings.data_source = account->data_source;
  settings.user = account->user;
  settings.password = account->password;
  settings.timeout_seconds = timeout_seconds_;
  // The session writes the lines itself, one per failure.
  connection_ = std::make_unique<odbc::OdbcConnection>(std::move(settings), odbc::OdbcLog());
  if (connection_->Connect() != 0) {
    // The error text is read from the connection, so it must be logged before the reset destroys
    // it.
    Log(FailureLine(), ErpFault::kConnection);
    connection_.reset();
    return false;
  }
  account_ = account;
  Log("Success: --> Connected to Rovu DB");
  return true;
}

void ErpSession::ReportCallFailure() {
  if (!connection_) return;
  // Logged first, because Close destroys the connection that FailureLine dereferences.
  Log(FailureLine(), ErpFault::kCall);
  if (connection_->ConnectionLost()) Close();
}

void ErpSession::Close() {
  if (connection_) static_cast<void>(connection_->Disconnect());
  connection_.reset();
  account_.reset();
}

}  // namespace kelo::controller::erp
