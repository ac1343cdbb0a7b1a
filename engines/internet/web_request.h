// CWebRequest: one exchange with the service, in phases: connect (up to
// three tries), upload of the body, the answer's status, download. Each
// phase that has begun is ended in the report, whether it completes, fails
// or is cancelled, so a progress display always closes. A cancel at any
// report ends the exchange at once and fails it: nothing more is sent, and
// a half-sent body is never completed as if whole.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engines/internet/http_client.h"
#include "engines/internet/web_progress.h"

namespace kelo::internet {

class CWebRequest final : private HttpObserver {
 public:
  // Takes each piece of the answer; false when it cannot be kept.
  using Output = std::function<bool(const char* data, std::size_t size)>;

  CWebRequest(HttpClient& client, CWebProgress& progress) : client_(client), progress_(progress) {}

  bool Run(const HttpRequest& request, const Output& output);
  // The error texts of the last run, joined by CR LF; empty after a cancel.
  const std::string& error() const { return error_; }

 private:
  bool OnConnected() override;
  bool OnSent(std::size_t bytes) override;
  bool OnStatus(long status) override;
  bool OnReceived(const char* data, std::size_t size) override;

  bool Open(LONG type);
  // Ends the open phase, if any; answers the end report.
  bool Close();
  void AddError(std::string_view text);

  HttpClient& client_;
  CWebProgress& progress_;
  const HttpRequest* request_ = nullptr;
  const Output* output_ = nullptr;
  std::optional<LONG> open_;
  std::string error_;
};

}  // namespace kelo::internet
