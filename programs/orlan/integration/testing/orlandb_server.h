// The site database of the integration tests: a private MariaDB server
// with the fixture tables of "orlandb", made afresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "kits/companion/odbc/odbc_connection.h"
#include "kits/companion/odbc/testing/maria_server.h"

namespace kelo::orlan::testing {

namespace odbc = controller::odbc;

class OrlanDbServer {
 public:
  const std::string& problem() const { return server_.problem(); }
  odbc::testing::MariaServer& server() { return server_; }

  // The fixture tables and rows, and nothing else.
  ::testing::AssertionResult Reset() {
    std::ifstream fixture(KELO_ORLAN_INTEGRATION_TESTING_DIR "/orlandb.sql");
    const std::string tables{std::istreambuf_iterator<char>(fixture), std::istreambuf_iterator<char>()};
    const auto made = server_.Admin("DROP DATABASE IF EXISTS orlandb; CREATE DATABASE orlandb; USE orlandb;" + tables);
    if (made.status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << made.output;
  }

  std::unique_ptr<odbc::OdbcConnection> Connect() {
    odbc::OdbcSettings settings;
    settings.driver = odbc::testing::kDriverName;
    settings.socket = server_.socket();
    settings.user = odbc::testing::kUser;
    settings.password = odbc::testing::kPassword;
    settings.timeout_seconds = 5;
    auto connection = std::make_unique<odbc::OdbcConnection>(settings, odbc::OdbcLog());
    if (connection->Connect() != 0) return nullptr;
    return connection;
  }

 private:
  odbc::testing::MariaServer server_;
};

}  // namespace kelo::orlan::testing
