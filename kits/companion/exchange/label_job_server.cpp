#include "kits/companion/exchange/label_job_server.h"

#include <sys/stat.h>

#include <algorithm>

#include "kits/companion/jobs/job_server.h"
#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/jobs/exchange_text.h"

namespace kelo::label {

using kelo::controller::EncodeExchangeText;

CLabelJobServer::CLabelJobServer(std::u16string job, uid_t allowed_peer)
    : job_(std::move(job)), allowed_peer_(allowed_peer) {}

// The toolkit removes the socket file itself.
CLabelJobServer::~CLabelJobServer() { connections_.clear(); }

bool CLabelJobServer::Listen(const std::string& service) {
  const std::filesystem::path socket = controller::JobSocketPath(service);
  if (socket.empty() || !controller::MakePrivateFolder(socket.parent_path())) return false;
  if (controller::SocketAnswers(socket)) return false;
  if (!Create(wxString::FromUTF8(socket.string()))) return false;
  socket_path_ = socket;
  // The folder already keeps others out; the socket itself says so too.
  return ::chmod(socket.c_str(), 0600) == 0;
}

wxConnectionBase* CLabelJobServer::OnAcceptConnection(const wxString& topic) {
  if (topic.utf8_string() != kLabelJobTopic) return nullptr;
  connections_.push_back(std::make_unique<CLabelJobConnection>(*this));
  return connections_.back().get();
}

bool CLabelJobServer::Forget(CLabelJobConnection* connection) {
  std::erase_if(connections_, [&](const std::unique_ptr<CLabelJobConnection>& held) { return held.get() == connection; });
  return true;
}

const void* CLabelJobConnection::OnRequest(const wxString& /*topic*/, const wxString& item, size_t* size,
                                           wxIPCFormat /*format*/) {
  // The socket's folder keeps other accounts out; a peer of another that got
  // in all the same is not served.
  const bool allowed = m_sock != nullptr && controller::PeerRunsAs(m_sock->GetSocket(), server_.allowed_peer());
  if (!allowed || item.utf8_string() != kLabelJobItem) {
    *size = 0;
    return nullptr;
  }
  reply_ = EncodeExchangeText(server_.job());
  *size = reply_.size();
  return reply_.data();
}

}  // namespace kelo::label
