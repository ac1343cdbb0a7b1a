// What the socket transport writes into its traffic trace: the bytes as
// they went, except the secrets a request carries (authorisation and
// cookie header values, password, PIN and token values in a query or a
// JSON body), which are replaced by "***".
#pragma once

#include <string>
#include <string_view>

namespace kelo::socket_transport {

std::string RedactSecrets(std::string_view bytes);

}  // namespace kelo::socket_transport
