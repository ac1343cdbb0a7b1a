// The client side of the job exchange of the label program and the release
// dialog: one conversation with a job server of the system (found through
// the one mapping of a service name to its local socket), then requests of
// items and pokes of texts, each bounded by kExchangeTimeoutSeconds so that
// a server that does not answer cannot hold the program.
#pragma once

#include <wx/ipcbase.h>

#include <memory>
#include <string>
#include <string_view>

namespace kelo::label {

inline constexpr int kExchangeTimeoutSeconds = 5;

enum class ConnectResult {
  kConnected,
  // Job servers listen on local sockets only: another host is unreachable.
  kForeignHost,
  kBadService,
  // The user's private runtime folder cannot be made.
  kNoSocketFolder,
  // No server under the service, or the topic refused.
  kNoServer,
};

class CIpcClient {
 public:
  CIpcClient() = default;
  CIpcClient(const CIpcClient&) = delete;
  CIpcClient& operator=(const CIpcClient&) = delete;
  ~CIpcClient();

  // Any earlier conversation is ended first. "localhost" in any letter case
  // is the only host.
  ConnectResult Connect(std::string_view host, std::string_view service, std::string_view topic);
  bool connected() const { return conversation_ != nullptr; }

  // The reply as a text; empty when there is no conversation, the server
  // refused or did not answer in time, or the reply is not a whole text.
  // A conversation whose socket failed is ended, since a late answer would
  // be taken for the next one's.
  std::u16string Request(std::string_view item);
  // True once the text (with its zero) went out whole.
  bool Poke(std::string_view item, std::u16string_view text);
  void Disconnect();

 private:
  void EndIfBroken();

  std::unique_ptr<wxConnectionBase> conversation_;
};

const char* ConnectResultName(ConnectResult result);

}  // namespace kelo::label
