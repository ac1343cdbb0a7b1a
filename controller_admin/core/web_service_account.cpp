#include "controller_admin/core/web_service_account.h"

namespace kelo::controller_admin {

CredentialResult ClassifyReply(std::optional<int> http_status, const std::string& transport_error) {
  if (!http_status) return {CredentialCheck::kFailed, transport_error};
  if (*http_status >= 200 && *http_status < 300) return {CredentialCheck::kAccepted, {}};
  if (*http_status == 401 || *http_status == 403) return {CredentialCheck::kRefused, {}};
  return {CredentialCheck::kFailed, "HTTP " + std::to_string(*http_status)};
}

}  // namespace kelo::controller_admin
