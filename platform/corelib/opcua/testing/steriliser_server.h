// The node-opcua steriliser of the end-to-end tests (peer/steriliser_server.js)
// as a process a test starts and ends: on a free loopback port, with its
// state (ready, then the number of Reads served) in a file. Ended (SIGTERM,
// then reaped) on Stop and destruction.
#pragma once

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/corelib/opcua/testing/peer_check.h"

extern char** environ;

namespace kelo::opcua_peer {

// A loopback port that was free a moment ago; 0 when none can be had.
inline std::uint16_t FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  std::uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

class SteriliserServer {
 public:
  SteriliserServer(std::filesystem::path folder, std::string kind, std::uint16_t port)
      : folder_(std::move(folder)), kind_(std::move(kind)), port_(port) {}
  ~SteriliserServer() { Stop(); }
  SteriliserServer(const SteriliserServer&) = delete;
  SteriliserServer& operator=(const SteriliserServer&) = delete;

  // Starts the server for the cycle numbered batch and waits (generously)
  // until it listens; false when it does not.
  bool Start(int batch) {
    Stop();
    state_ = folder_ / ("server" + std::to_string(++starts_));
    const std::string node = RunCommand("command -v node");
    std::vector<std::string> argv = {node.substr(0, node.find('\n')), kPeerFolder + "steriliser_server.js",
                                      state_.string(), std::to_string(port_), kind_, std::to_string(batch)};
    if (foreign_) argv.push_back("foreign");
    std::vector<char*> raw;
    for (std::string& argument : argv) raw.push_back(argument.data());
    raw.push_back(nullptr);
    // The login goes in the environment: never on a command line or in a
    // file of the run, which the tests search for the password.
    std::vector<std::string> added = login_;
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
    for (std::string& entry : added) environment.push_back(entry.data());
    environment.push_back(nullptr);
    if (::posix_spawn(&pid_, raw[0], nullptr, nullptr, raw.data(), environment.data()) != 0) pid_ = 0;
    return pid_ != 0 && Wait([&] { return State() == "ready"; }, std::chrono::seconds(60));
  }

  void Stop() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    const bool ended = Wait([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, std::chrono::seconds(30));
    if (!ended) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    pid_ = 0;
  }

  // From the next Start on, the server also takes this user name and
  // password.
  void AcceptLogin(const std::string& user, const std::string& password) {
    login_ = {"STERILISER_USER=" + user, "STERILISER_PASSWORD=" + password};
  }
  // Makes the installation whose common data folder that is trust the
  // running server's certificate, as an administrator does: its DER file,
  // named by its SHA-1 thumbprint, in the local machine's certificate store
  // "TrustedPeople". False before the server runs with a login.
  bool TrustIn(const std::filesystem::path& common_folder) const {
    const std::string der = Read(state_.string() + ".certificate");
    const std::string thumbprint = Read(state_.string() + ".thumbprint");
    if (der.empty() || thumbprint.size() != 40) return false;
    const std::filesystem::path store = common_folder / "certificates" / "TrustedPeople";
    std::error_code error;
    std::filesystem::create_directories(store, error);
    std::ofstream file(store / (thumbprint + ".cer"), std::ios::binary);
    file << der;
    return !error && file.flush().good();
  }
  // The SHA-1 thumbprint (upper-case hex) of the running server's
  // certificate; empty before the server runs with a login.
  std::string Thumbprint() const { return Read(state_.string() + ".thumbprint"); }
  // From the next Start on, the variables stand in a namespace of their
  // own, after the server's (or, with false, in the server's again).
  void UseForeignNamespace(bool foreign = true) { foreign_ = foreign; }
  // The sessions activated with that user name.
  int Logins() const {
    const std::string count = Read(state_.string() + ".logins");
    return count.empty() ? 0 : std::stoi(count);
  }

  // The Reads the running server has served.
  int Reads() const {
    const std::string state = State();
    return state.rfind("read ", 0) == 0 ? std::stoi(state.substr(5)) : 0;
  }
  // The sessions it created.
  int Sessions() const {
    const std::string count = Read(state_.string() + ".sessions");
    return count.empty() ? 0 : std::stoi(count);
  }
  std::uint16_t Port() const { return port_; }

 private:
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  std::string State() const { return Read(state_); }
  template <class Condition>
  static bool Wait(Condition condition, std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  std::filesystem::path folder_;
  std::string kind_;
  std::uint16_t port_;
  std::filesystem::path state_;
  int starts_ = 0;
  std::vector<std::string> login_;
  bool foreign_ = false;
  pid_t pid_ = 0;
};

}  // namespace kelo::opcua_peer
