// What the controller's tests and benchmarks hand a controller: a set
// that is a fixture file the sqlcipher command line made, a UI that shows
// nothing, and settings on free loopback ports.
#pragma once

#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "programs/kelocontroller/core/controller.h"
#include "kits/companion/service/controller_ui.h"
#include "kits/companion/testing/loop_runner.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::testing {

class FixtureSet : public IControllerDatabase {
 public:
  explicit FixtureSet(const std::filesystem::path& file, const std::string& key = "")
      : opened_(database_.OpenKeyed(file.string(), key).ok()) {}
  bool Open() override { return opened_; }
  std::uint32_t status() const override { return 0; }
  bool AddAuditEntry(const AuditEntry&) override { return true; }
  const kelo::sqlite::Database* connection() const override { return &database_; }

 private:
  kelo::sqlite::Database database_;
  bool opened_;
};

class QuietUi : public IControllerUi {
 public:
  void ShowMessageBox(const std::string&, const std::string&) override {}
  void ShowNotice(const std::string&, bool, int) override {}
  bool RefreshStatus(std::uint32_t, const std::string&, int) override { return true; }
  void AppendLog(const std::string&) override {}
  void ShowClientCount(int) override {}
};

// A settings file in `data` that puts both servers on free loopback ports.
inline void WriteLoopbackSettings(const std::filesystem::path& data) {
  std::filesystem::create_directories(data / "conf");
  std::ofstream(data / "conf" / "server.ini")
      << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << FreeLoopbackPort(SOCK_STREAM)
      << "\r\nUDP=" << FreeLoopbackPort(SOCK_DGRAM) << "\r\n";
}

}  // namespace kelo::controller::testing
