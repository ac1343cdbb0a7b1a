#include "kits/companion/exchange/job_exchange_client.h"

#include <wx/sckipc.h>
#include <wx/socket.h>

#include <algorithm>
#include <cctype>

#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/jobs/exchange_text.h"

namespace kelo::label {

using kelo::controller::DecodeExchangeText;
using kelo::controller::EncodeExchangeText;
namespace {

// A server may only answer: whatever it would have this side do is refused.
class CIpcClientConnection : public wxTCPConnection {
 public:
  void BoundWaits(int seconds) {
    if (m_sock != nullptr) m_sock->SetTimeout(seconds);
  }
  bool SocketFailed() const { return m_sock == nullptr || !m_sock->IsConnected() || m_sock->Error(); }

  bool OnExecute(const wxString&, const void*, size_t, wxIPCFormat) override { return false; }
  const void* OnRequest(const wxString&, const wxString&, size_t* size, wxIPCFormat) override {
    *size = 0;
    return nullptr;
  }
  bool OnPoke(const wxString&, const wxString&, const void*, size_t, wxIPCFormat) override { return false; }
  bool OnStartAdvise(const wxString&, const wxString&) override { return false; }
  bool OnStopAdvise(const wxString&, const wxString&) override { return false; }
  bool OnAdvise(const wxString&, const wxString&, const void*, size_t, wxIPCFormat) override { return false; }
  // The client owns its conversation; the toolkit's default would delete it.
  bool OnDisconnect() override { return true; }
};

class CIpcTransport : public wxTCPClient {
 public:
  // Called once the server accepted the topic; MakeConnection hands the
  // conversation back to its caller, who owns it from then on.
  wxConnectionBase* OnMakeConnection() override { return std::make_unique<CIpcClientConnection>().release(); }
};

bool IsLocalHost(std::string_view host) {
  constexpr std::string_view kLocal = "localhost";
  return std::equal(host.begin(), host.end(), kLocal.begin(), kLocal.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

CIpcClientConnection& Conversation(wxConnectionBase& connection) {
  return static_cast<CIpcClientConnection&>(connection);
}

}  // namespace

CIpcClient::~CIpcClient() { Disconnect(); }

ConnectResult CIpcClient::Connect(std::string_view host, std::string_view service, std::string_view topic) {
  Disconnect();
  if (!IsLocalHost(host)) return ConnectResult::kForeignHost;
  const std::filesystem::path socket = controller::JobSocketPath(service);
  if (socket.empty())
    return controller::JobSocketFolder().empty() ? ConnectResult::kNoSocketFolder : ConnectResult::kBadService;
  CIpcTransport transport;
  // A socket path for the server's name makes the toolkit use a Unix socket.
  conversation_.reset(transport.MakeConnection("localhost", wxString::FromUTF8(socket.string()),
                                               wxString::FromUTF8(std::string(topic))));
  if (!conversation_) return ConnectResult::kNoServer;
  Conversation(*conversation_).BoundWaits(kExchangeTimeoutSeconds);
  return ConnectResult::kConnected;
}

std::u16string CIpcClient::Request(std::string_view item) {
  if (!conversation_) return {};
  size_t size = 0;
  const void* data = conversation_->Request(wxString::FromUTF8(std::string(item)), &size, wxIPC_PRIVATE);
  std::u16string text = DecodeExchangeText(data, data != nullptr ? size : 0);
  EndIfBroken();
  return text;
}

bool CIpcClient::Poke(std::string_view item, std::u16string_view text) {
  if (!conversation_) return false;
  const std::vector<char> bytes = EncodeExchangeText(text);
  const bool sent = conversation_->Poke(wxString::FromUTF8(std::string(item)), bytes.data(), bytes.size(), wxIPC_PRIVATE);
  EndIfBroken();
  return sent && conversation_ != nullptr;
}

void CIpcClient::Disconnect() {
  if (!conversation_) return;
  conversation_->Disconnect();
  conversation_.reset();
}

void CIpcClient::EndIfBroken() {
  if (conversation_ && Conversation(*conversation_).SocketFailed()) Disconnect();
}

const char* ConnectResultName(ConnectResult result) {
  switch (result) {
    case ConnectResult::kConnected: return "connected";
    case ConnectResult::kForeignHost: return "host not local";
    case ConnectResult::kBadService: return "service not a number";
    case ConnectResult::kNoServer: return "no server or topic refused";
    case ConnectResult::kNoSocketFolder: return "no private runtime folder";
  }
  return "unknown";
}

}  // namespace kelo::label
