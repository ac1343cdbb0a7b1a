#include "kits/companion/admin/web_service_account.h"

#include <utility>

#include "kits/companion/service/server_settings.h"

namespace kelo::controller_admin {
namespace {

namespace erp = kelo::controller::erp;
namespace internet = kelo::internet;

// Hands each step on and keeps the status, which the client's error text
// only names.
class ObservedStatus : public internet::HttpObserver {
 public:
  explicit ObservedStatus(internet::HttpObserver& inner) : inner_(inner) {}
  bool OnConnected() override { return inner_.OnConnected(); }
  bool OnSent(std::size_t bytes) override { return inner_.OnSent(bytes); }
  bool OnStatus(long status) override {
    status_ = status;
    return inner_.OnStatus(status);
  }
  bool OnReceived(const char* data, std::size_t size) override { return inner_.OnReceived(data, size); }
  std::optional<long> status() const { return status_; }

 private:
  internet::HttpObserver& inner_;
  std::optional<long> status_;
};

}  // namespace

// The handler owns its client; this one lends the shared client and tells
// the tester the status of the one request.
class WebServiceCredentialTester::StatusSeen : public internet::HttpClient {
 public:
  explicit StatusSeen(std::shared_ptr<internet::HttpClient> client, std::optional<long>& status)
      : client_(std::move(client)), status_(status) {}
  internet::HttpResult Perform(const internet::HttpRequest& request, internet::HttpObserver& observer) override {
    ObservedStatus observed(observer);
    internet::HttpResult result = client_->Perform(request, observed);
    status_ = observed.status();
    return result;
  }

 private:
  std::shared_ptr<internet::HttpClient> client_;
  std::optional<long>& status_;
};

CredentialResult ClassifyReply(std::optional<int> http_status, const std::string& transport_error) {
  if (!http_status) return {CredentialCheck::kFailed, transport_error};
  if (*http_status >= 200 && *http_status < 300) return {CredentialCheck::kAccepted, {}};
  if (*http_status == 401 || *http_status == 403) return {CredentialCheck::kRefused, {}};
  return {CredentialCheck::kFailed, "HTTP " + std::to_string(*http_status)};
}

WebServiceCredentialTester::WebServiceCredentialTester(erp::WebServiceSettings settings,
                                                       std::unique_ptr<internet::HttpClient> client)
    : settings_(std::move(settings)), client_(std::move(client)) {}

CredentialResult WebServiceCredentialTester::Test(const std::string& user, const std::string& password) {
  std::optional<long> status;
  erp::WebServiceHandler handler(settings_, std::make_unique<StatusSeen>(client_, status), {});
  handler.SetCredentials(user, password);
  std::string reply;
  if (handler.Execute(static_cast<int>(erp::WebServiceKind::kRecordingsOfDay), 0, "", reply, "", {}))
    return {CredentialCheck::kAccepted, {}};
  if (status == 401 || status == 403) return {CredentialCheck::kRefused, {}};
  return {CredentialCheck::kFailed, handler.error()};
}

std::optional<erp::WebServiceSettings> WebServiceSettingsOf(const std::filesystem::path& data_path) {
  kelo::controller::ServerSettings read;
  if (kelo::controller::LoadServerSettings(data_path, true, read).result != kelo::controller::LoadResult::kRead)
    return std::nullopt;
  if (read.ws_host.empty() || read.ws_api_key.empty()) return std::nullopt;
  erp::WebServiceSettings settings;
  settings.host = read.ws_host;
  settings.port = read.ws_port;
  settings.certificate_authority = read.ws_ca_file;
  settings.api_key = read.ws_api_key;
  return settings;
}

}  // namespace kelo::controller_admin
