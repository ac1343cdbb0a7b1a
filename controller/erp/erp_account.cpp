/*
 * Takes the ERP account out of a connection text made of key=value parts between semicolons, and
 * keeps the lines that tell of missing connection params.
 */
#include "controller/erp/erp_account.h"

#include <cctype>

namespace kelo::controller::erp {
namespace {

// The sizes are compared first so that the loop can index both views. std::tolower is undefined
// for negative values, hence the casts to unsigned char.
bool SameKey(std::string_view key, std::string_view wanted) {
  if (key.size() != wanted.size()) return false;
  for (std::size_t index = 0; index < key.size(); ++index) {
    if (std::tolower(static_cast<unsigned char>(key[index])) != std::tolower(static_cast<unsigned char>(wanted[index])))
      return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// Unknown keys and parts without "=" are passed over, and a repeated key keeps its last value.
// "dsn=Rovu; UID=kelo;Pwd=a=b" gives the password "a=b", since only the first "=" splits a part.
// Spaces are trimmed from keys but kept in values.
std::optional<ErpAccount> ParseErpConnectionText(std::string_view text) {
  ErpAccount account;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view part = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(part.substr(0, equals));
    const std::string value(part.substr(equals + 1));
    if (SameKey(key, "DSN")) account.data_source = value;
    if (SameKey(key, "Uid")) account.user = value;
    if (SameKey(key, "Pwd")) account.password = value;
  }
  // An account is returned whole or not at all; "Pwd=" with nothing after it counts as missing.
  if (account.data_source.empty() || account.user.empty() || account.password.empty()) return std::nullopt;
  return account;
}

const std::vector<std::string>& NoConnectionParamsLines() {
  static const std::vector<std::string> lines = {"No connection params (DSN, UID, PWD) specified",
                                                 "or Rovu connection not enabled!",
                                                 "Please set the connection params to connect to the RoVu database"};
  return lines;
}

}  // namespace kelo::controller::erp
