// The service on which the release dialog serves a load's label job: a
// decimal number above the controller's that no job server of this user
// holds. The toolkit's server removes a socket file it is asked to create,
// which would take the socket of a running server over, so a service whose
// socket exists counts as taken and another is tried.
#pragma once

#include <functional>
#include <string>

#include "kits/companion/exchange/label_job_server.h"

namespace kelo::release {

inline constexpr int kFirstLabelService = 4243;
inline constexpr int kLastLabelService = 65535;
inline constexpr int kLabelServiceTries = 64;

// A service in [kFirstLabelService, kLastLabelService], at random.
int RandomLabelService();

// The server listening on the first free service `pick` names, within
// `tries`; the service, empty when none was free.
std::string ListenOnFreeService(label::CLabelJobServer& server, const std::function<int()>& pick,
                                int tries = kLabelServiceTries);

}  // namespace kelo::release
