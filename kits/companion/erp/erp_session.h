// ErpSession: the one ODBC connection to the ERP, opened at the first job
// that needs it and kept while it works. A failure is one log line; a lost
// link is closed at once, so that the next job connects anew instead of
// waiting on a dead socket. Login and every call are bounded by the
// time-out.
//
// Lines go to the log function on the thread that runs the session (the
// ERP worker), never with the account's password or connection text.
//
// One thread at a time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kits/companion/erp/erp_account.h"
#include "kits/companion/odbc/odbc_connection.h"

namespace kelo::controller::erp {

// What went wrong with a logged line, for the controller's status word: the
// ERP's login, one of its calls, a statement on the controller's own
// database, or that database not open.
enum class ErpFault { kNone, kConnection, kCall, kDatabase, kDatabaseNotReady };

using ErpLog = std::function<void(const std::string& line, ErpFault fault)>;

class ErpSession {
 public:
  ErpSession(int timeout_seconds, ErpLog log);

  // Connected with the account, reconnecting when it changed; false after
  // the logged failure, or after the "No connection params" lines when
  // there is no account.
  bool Open(const std::optional<ErpAccount>& account);
  // Null until Open succeeded.
  odbc::OdbcConnection* connection() { return connection_.get(); }
  // The failed call's line; a lost link is closed.
  void ReportCallFailure();
  void Log(const std::string& line, ErpFault fault = ErpFault::kNone) const;
  void Close();

 private:
  std::string FailureLine() const;

  const int timeout_seconds_;
  const ErpLog log_;
  std::optional<ErpAccount> account_;
  std::unique_ptr<odbc::OdbcConnection> connection_;
};

}  // namespace kelo::controller::erp
