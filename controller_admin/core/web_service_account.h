// The web-service system user: a name and password pair is tried with one
// request before anything is stored, and only the service's own success
// answer lets it be stored. The request goes through an interface: the
// controller's web-service client does it where it exists.
#pragma once

#include <optional>
#include <string>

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

}  // namespace kelo::controller_admin
