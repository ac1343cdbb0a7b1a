// The ERP's account text of any bytes: a parsed account has all three
// values, and writing them back braced gives the same account.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "kits/companion/erp/erp_account.h"
#include "kits/companion/odbc/odbc_connection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace erp = kelo::controller::erp;
  namespace odbc = kelo::controller::odbc;
  if (size > 65536) return 0;
  const std::optional<erp::ErpAccount> account =
      erp::ParseErpConnectionText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!account) return 0;
  if (account->data_source.empty() || account->user.empty() || account->password.empty()) std::abort();
  const std::string written = "DSN=" + odbc::OdbcValue(account->data_source) + ";Uid=" + odbc::OdbcValue(account->user) +
                              ";Pwd=" + odbc::OdbcValue(account->password) + ";";
  // Braced where ODBC needs it, every value reads back whole.
  if (erp::ParseErpConnectionText(written) != account) std::abort();
  return 0;
}
