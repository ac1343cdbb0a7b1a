// The ERP's account as the operator enters it: "DSN=name;Uid=user;Pwd=pw;".
// Each part is a key and a value around the first "=", so a password may
// hold "=" and the last ";" may be missing; a value braced as ODBC braces
// it ("{a;b}}c}") may hold ";" and "}"; keys match in any letter case.
// There is no built-in account: without one the link only tells what is
// missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::controller::erp {

struct ErpAccount {
  std::string data_source;
  std::string user;
  std::string password;

  bool operator==(const ErpAccount&) const = default;
};

// None unless the data source, the user and the password are all given.
std::optional<ErpAccount> ParseErpConnectionText(std::string_view text);

// What the link logs instead of connecting when the account is missing or
// the link is switched off.
const std::vector<std::string>& NoConnectionParamsLines();

}  // namespace kelo::controller::erp
