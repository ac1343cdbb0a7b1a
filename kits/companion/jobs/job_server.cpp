/*
 * Serves label and release jobs through the toolkit's IPC classes. A connection is accepted for
 * one of two topics, checks the peer's account at each request and poke, and passes the work to
 * the job store or the controller behind its server. The server owns its connections, and one that
 * disconnects has the server delete it.
 */
#include "kits/companion/jobs/job_server.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "kits/companion/jobs/exchange_text.h"
#include "kits/companion/jobs/job_document.h"
#include "kits/companion/jobs/job_socket.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

// The poked bytes up to their terminating zero (or all of them).
std::u16string PokedText(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::u16string text;
  // Units are joined low byte first, so 0x41 0x00 becomes 'A' at any alignment. The bound i + 1 <
  // size drops an odd last byte and holds for size 0, where size - 1 would wrap around.
  for (size_t i = 0; i + 1 < size; i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

}  // namespace

bool MakePrivateFolder(const std::filesystem::path& folder) {
  ::mkdir(folder.c_str(), 0700);
  // The result of mkdir is not needed, as the folder may exist already; what counts is the state
  // found now. lstat does not follow a symbolic link, so a link to a folder is refused.
  struct stat status{};
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  if (status.st_uid != ::geteuid()) return false;
  return (status.st_mode & 0777) == 0700;
}

CIpcServer::CIpcServer(JobRequests& requests, uid_t allowed_peer)
    : requests_(requests), allowed_peer_(allowed_peer) {}

// The toolkit removes the socket file itself.
CIpcServer::~CIpcServer() { connections_.clear(); }

bool CIpcServer::Listen(const std::filesystem::path& folder, const std::string& name) {
  if (!MakePrivateFolder(folder)) return false;
  socket_path_ = folder / name;
  if (SocketAnswers(socket_path_)) return false;
  // A name that is not a number makes the toolkit listen on a Unix socket.
  return Create(wxString::FromUTF8(socket_path_.string()));
}

wxConnectionBase* CIpcServer::OnAcceptConnection(const wxString& topic) {
  const std::string name = Utf8(topic);
  if (name != kLabelJobTopic && name != kReleaseJobTopic) return nullptr;
  // The toolkit gets a bare pointer while the vector owns the connection. Growth of the vector
  // moves the owning pointers, not the connections, so the address stays valid until Forget or the
  // destructor.
  connections_.push_back(std::make_unique<CIpcConnection>(*this, name));
  return connections_.back().get();
}

bool CIpcServer::Forget(CIpcConnection* connection) {
  const auto found = std::find_if(connections_.begin(), connections_.end(),
                                  [&](const std::unique_ptr<CIpcConnection>& held) { return held.get() == connection; });
  // Erasing destroys the connection while its own OnDisconnect is still running, so that method
  // may touch no member after this call.
  if (found != connections_.end()) connections_.erase(found);
  return true;
}

CIpcConnection::CIpcConnection(CIpcServer& server, std::string topic) : server_(server), topic_(std::move(topic)) {}

bool CIpcConnection::PeerAllowed() {
  if (m_sock != nullptr && PeerRunsAs(m_sock->GetSocket(), server_.allowed_peer())) return true;
  return server_.Refuse();
}

const void* CIpcConnection::OnRequest(const wxString& topic, const wxString& item, size_t* size,
                                      wxIPCFormat /*format*/) {
  if (!PeerAllowed()) {
    *size = 0;
    return nullptr;
  }
  const std::string name = Utf8(topic);
  if (name == kReleaseJobTopic) {
    answer_ = EncodeExchangeText(server_.jobs().Get(Utf8(item)));
  } else if (name == kLabelJobTopic) {
    answer_ = EncodeExchangeText(text::Utf8ToUtf16(server_.requests().LabelJob(Utf8(item))));
  } else {
    answer_ = EncodeExchangeText(u"ERROR");
  }
  *size = answer_.size();
  return answer_.data();
}

bool CIpcConnection::OnPoke(const wxString& topic, const wxString& /*item*/, const void* data, size_t size,
                            wxIPCFormat /*format*/) {
  if (!PeerAllowed()) return false;
  // The text is copied out of the toolkit's buffer before it is queued. A poke on the label topic
  // is dropped.
  if (Utf8(topic) == kReleaseJobTopic) server_.requests().QueueRequest(kReleaseResultCode, PokedText(data, size));
  // The poke is handled by the request queue, not here.
  return false;
}

bool CIpcConnection::OnExecute(const wxString&, const void*, size_t, wxIPCFormat) { return server_.Refuse(); }
bool CIpcConnection::OnStartAdvise(const wxString&, const wxString&) { return server_.Refuse(); }
bool CIpcConnection::OnStopAdvise(const wxString&, const wxString&) { return server_.Refuse(); }

bool CIpcConnection::OnDisconnect() { return server_.Forget(this); }

}  // namespace kelo::controller
