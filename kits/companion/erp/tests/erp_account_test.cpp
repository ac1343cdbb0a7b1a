/*
 * Checks how the connection text becomes an account, and what a session does when it is opened
 * with no account.
 */
#include "kits/companion/erp/erp_account.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kits/companion/erp/erp_session.h"

namespace kelo::controller::erp {
namespace {

// Keys match in either case and order, and only the first "=" splits a pair, so "Pwd=k=v=w" keeps
// "k=v=w". In braces a ";" is plain text and "}}" stands for one "}". An empty value, or a brace
// left open, gives no account.
TEST(ErpAccountTest, KeyValuePairsGiveTheThreeValuesInEitherForm) {
  const struct {
    const char* text;
    ErpAccount account;
  } cases[] = {{"DSN=A;Uid=B;Pwd=C;", {"A", "B", "C"}},
               {"DSN=A;Uid=B;Pwd=C", {"A", "B", "C"}},
               {"DSN=A;Uid=B;Pwd=k=v=w;", {"A", "B", "k=v=w"}},
               {"dsn=A; UID=B;pwd=C;", {"A", "B", "C"}},
               {"Pwd=C;Uid=B;DSN=A;", {"A", "B", "C"}},
               {"DSN=A;Uid=B;Pwd={pw;}}x=1};", {"A", "B", "pw;}x=1"}},
               {"stray;DSN=A;;Uid=B;Pwd=C;", {"A", "B", "C"}}};
  for (const auto& c : cases) EXPECT_EQ(ParseErpConnectionText(c.text), c.account) << c.text;
  for (const char* missing : {"", "DSN=A;Uid=B;", "DSN=A;Pwd=C;", "Uid=B;Pwd=C;", "DSN=;Uid=B;Pwd=C;", "A;B;C", "DSN=A;Uid=B;Pwd={C"})
    EXPECT_EQ(ParseErpConnectionText(missing), std::nullopt) << missing;
}

TEST(ErpAccountTest, WithoutAnAccountTheSessionOnlySaysWhatIsMissing) {
  std::vector<std::pair<std::string, ErpFault>> lines;
  ErpSession session(5, [&lines](const std::string& line, ErpFault fault) { lines.emplace_back(line, fault); });
  // An empty account stops Open before there is a connection object: three lines, and connection()
  // stays null.
  EXPECT_FALSE(session.Open(std::nullopt));
  EXPECT_EQ(session.connection(), nullptr);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].first, "No connection params (DSN, UID, PWD) specified");
  EXPECT_EQ(lines[2].first, "Please set the connection params to connect to the RoVu database");
}

}  // namespace
}  // namespace kelo::controller::erp
