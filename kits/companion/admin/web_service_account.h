// The web-service system user: a name and password pair is tried with one
// request before anything is stored, and only the service's own success
// answer lets it be stored. The request goes through an interface: the
// controller's web-service client does it where it exists.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kits/companion/service/controller_startup.h"
#include "kits/companion/erp/web_service_handler.h"
#include "engines/internet/http_client.h"

namespace kelo::controller_admin {

enum class CredentialCheck { kAccepted, kRefused, kFailed };

struct CredentialResult {
  CredentialCheck status = CredentialCheck::kFailed;
  std::string error;  // for kFailed
};

class ICredentialTester {
 public:
  virtual ~ICredentialTester() = default;
  virtual CredentialResult Test(const std::string& user, const std::string& password) = 0;
};

// The reply's HTTP status read as a check: a 2xx status accepts, 401 and
// 403 refuse, anything else fails with its number; none (the service not
// reached) fails with `transport_error`.
CredentialResult ClassifyReply(std::optional<int> http_status, const std::string& transport_error);

// The pair tried with the controller's web-service client: one request for
// the recordings of the day, as the controller itself makes them. Only the
// client's success accepts; 401 and 403 refuse; anything else, the service
// not reached among it, fails with the client's reason.
class WebServiceCredentialTester : public ICredentialTester {
 public:
  WebServiceCredentialTester(kelo::controller::erp::WebServiceSettings settings,
                             std::unique_ptr<kelo::internet::HttpClient> client);
  CredentialResult Test(const std::string& user, const std::string& password) override;

 private:
  class StatusSeen;
  kelo::controller::erp::WebServiceSettings settings_;
  std::shared_ptr<kelo::internet::HttpClient> client_;
};

// The web service's place as the controller reads it from "server.ini" and
// "MyKeloApiKey" under `data_path` (web-portal mode's keys). None without
// host or key, or when the files cannot be read: there is no built-in key,
// and the dialog is then not offered.
std::optional<kelo::controller::erp::WebServiceSettings> WebServiceSettingsOf(const std::filesystem::path& data_path);

}  // namespace kelo::controller_admin
