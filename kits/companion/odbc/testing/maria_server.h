// A MariaDB server of the test's own: a fresh data folder, a private socket
// and no network; the database "orlandb" and the user "orlan" made once it
// answers. unixODBC reads the test's own odbcinst.ini beside it.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::odbc::testing {

inline constexpr char kDriverName[] = "MariaDB Test";
inline constexpr char kUser[] = "orlan";
// ";", "}" and "=" would end or split an unbraced value.
inline constexpr char kPassword[] = "pw;}x=1";

class MariaServer {
 public:
  MariaServer() : folder_("kelo_maria") {
    using kelo::sys::testing::Quoted;
    using kelo::sys::testing::RunCommand;
    std::ofstream(folder_ / "odbcinst.ini") << "[" << kDriverName
                                            << "]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so\n";
    std::ofstream(folder_ / "odbc.ini") << "";
    ::setenv("ODBCSYSINI", folder_.path().c_str(), 1);
    ::setenv("ODBCINI", (folder_ / "odbc.ini").c_str(), 1);
    // The server's temporary tables go to a folder of this server's own:
    // under the shared /tmp another server's clean-up can take them away
    // while the system tables are being installed.
    std::filesystem::create_directory(folder_ / "tmp");
    const auto installed = RunCommand("mariadb-install-db --no-defaults --user=root --auth-root-authentication-method=normal"
                                      " --skip-test-db --datadir=" + Quoted((folder_ / "data").string()) +
                                      " --tmpdir=" + Quoted((folder_ / "tmp").string()));
    problem_.clear();
    if (installed.status != 0) {
      problem_ = "mariadb-install-db: " + installed.output;
      return;
    }
    Start();
    if (!Ping()) {
      problem_ = "the server did not answer at " + socket();
      return;
    }
    const auto made = Admin("CREATE DATABASE orlandb; CREATE USER 'orlan'@'localhost' IDENTIFIED BY 'pw;}x=1';"
                            " GRANT ALL ON orlandb.* TO 'orlan'@'localhost';");
    if (made.status != 0) problem_ = "set-up: " + made.output;
  }
  ~MariaServer() { Stop(); }
  MariaServer(const MariaServer&) = delete;
  MariaServer& operator=(const MariaServer&) = delete;

  // Empty once the server answers with its database and user.
  const std::string& problem() const { return problem_; }
  std::string socket() const { return (folder_ / "mysql.sock").string(); }

  // A data source of the test's odbc.ini on this server's socket.
  void AddDataSource(const std::string& name, const std::string& database) const {
    std::ofstream(folder_ / "odbc.ini", std::ios::app)
        << "[" << name << "]\nDriver=" << kDriverName << "\nSocket=" << socket() << "\nDatabase=" << database << "\n";
  }

  // The statements as the server's administrator; the client's output
  // (and the rows it printed) in the result.
  kelo::sys::testing::CommandResult RunAsRoot(const std::string& sql) const { return Admin(sql); }

  // Starts the stopped server again on the same data; false when it does
  // not answer.
  bool Restart() {
    if (pid_ > 0) return true;
    Start();
    return Ping();
  }

  // Ends the server and waits for it.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  void Start() {
    const std::string data = "--datadir=" + (folder_ / "data").string();
    const std::string sock = "--socket=" + socket();
    const std::string pid_file = "--pid-file=" + (folder_ / "server.pid").string();
    const std::string log = "--log-error=" + (folder_ / "server.log").string();
    const std::string tmp = "--tmpdir=" + (folder_ / "tmp").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execlp("mariadbd", "mariadbd", "--no-defaults", data.c_str(), sock.c_str(), pid_file.c_str(), log.c_str(),
               tmp.c_str(), "--skip-networking", "--user=root", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  // Waits, within a generous bound, until the server answers.
  bool Ping() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if (kelo::sys::testing::RunCommand("mariadb-admin --no-defaults -uroot --socket=" +
                                         kelo::sys::testing::Quoted(socket()) + " ping")
              .status == 0)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // The statements go by a file, so no quoting of the shell meets them.
  kelo::sys::testing::CommandResult Admin(const std::string& sql) const {
    const std::filesystem::path script = folder_ / "setup.sql";
    std::ofstream(script) << sql << "\n";
    return kelo::sys::testing::RunCommand("mariadb --no-defaults -uroot --socket=" +
                                          kelo::sys::testing::Quoted(socket()) + " < " +
                                          kelo::sys::testing::Quoted(script.string()));
  }

 private:
  kelo::sys::testing::TempFolder folder_;
  pid_t pid_ = -1;
  std::string problem_ = "not started";
};

}  // namespace kelo::controller::odbc::testing
