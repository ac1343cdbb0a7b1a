/*
 * Offers the current job text on a Unix socket and takes release results back over the same
 * connection. The server owns the job text, the outstanding flag and the one live conversation; a
 * conversation holds a reference to the server and reads or changes that state through it.
 * Requests are answered from the stored text, while a poke passes the topic, account and
 * outstanding tests before it reaches the store callback. There is no locking, so calls have to
 * stay on one thread.
 */
#include "programs/orlan/integration/job_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "kits/companion/jobs/exchange_text.h"
#include "kits/companion/jobs/job_server.h"

namespace kelo::orlan {
namespace {

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

}  // namespace

JobServer::JobServer(ReleaseStore store, JobLog log, uid_t owner)
    : store_(std::move(store)), log_(std::move(log)), owner_(owner) {}

// The toolkit removes the socket file itself.
JobServer::~JobServer() { conversation_.reset(); }

// The folder is made private before the socket is created in it. Between Create and chmod the
// socket still has its default mode, and during that time only the folder's mode keeps other
// accounts out.
bool JobServer::Listen(const std::filesystem::path& folder) {
  if (!controller::MakePrivateFolder(folder)) return false;
  socket_path_ = folder / kJobService;
  // A name that is not a number makes the toolkit listen on a Unix socket.
  if (!Create(wxString::FromUTF8(socket_path_.string()))) return false;
  return ::chmod(socket_path_.c_str(), 0600) == 0;
}

// Clearing the flag means that a dialog still open for an earlier release job has its result
// refused once a label job has replaced it.
void JobServer::SetJobText(std::u16string text) {
  job_text_ = std::move(text);
  release_outstanding_ = false;
}

void JobServer::HandOutReleaseJob(std::u16string text) {
  job_text_ = std::move(text);
  release_outstanding_ = true;
}

wxConnectionBase* JobServer::OnAcceptConnection(const wxString& topic) {
  const std::string name = Utf8(topic);
  // Returning null makes the toolkit turn the connection down; the running conversation is left
  // alone in that case.
  if (name != kLabelJobTopic && name != kReleaseJobTopic) return nullptr;
  // A second program takes the first one's place.
  CloseConversation();
  // The toolkit gets a plain pointer, while ownership stays with conversation_.
  conversation_ = std::make_unique<JobConversation>(*this, name);
  return conversation_.get();
}

void JobServer::CloseConversation() {
  if (!conversation_) return;
  conversation_->Close();
  conversation_.reset();
}

// The pointer comparison keeps a late end of a replaced conversation from closing its successor.
// On a match the calling object is destroyed here.
bool JobServer::Forget(const JobConversation* conversation) {
  if (conversation_.get() == conversation) conversation_.reset();
  return true;
}

void JobServer::TakeReleaseResult(std::u16string result) {
  if (!release_outstanding_) {
    Log("Release result refused: no release job is outstanding");
    return;
  }
  // Cleared before the store runs, so each job handed out yields at most one stored result, even
  // when storing fails.
  release_outstanding_ = false;
  store_(result);
}

void JobServer::Log(const std::string& text) const {
  if (log_) log_(kJobLogLevel, text);
}

JobConversation::JobConversation(JobServer& server, std::string topic) : server_(server), topic_(std::move(topic)) {}

bool JobConversation::PeerIsOwnAccount() {
  if (peer_ == Peer::kUnchecked) {
    struct ucred peer{};
    socklen_t length = sizeof(peer);
    // The order counts: no socket or a failed getsockopt leaves peer zeroed, and uid 0 must not be
    // compared as if the kernel had reported it. Both cases end as foreign.
    const bool own = m_sock != nullptr &&
                     ::getsockopt(m_sock->GetSocket(), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
                     peer.uid == server_.owner();
    peer_ = own ? Peer::kOwn : Peer::kForeign;
    if (!own) server_.Log("Job client of another account refused");
  }
  return peer_ == Peer::kOwn;
}

const void* JobConversation::OnRequest(const wxString& /*topic*/, const wxString& /*item*/, size_t* size,
                                       wxIPCFormat /*format*/) {
  // A foreign peer gets a regular answer with an empty text instead of the job.
  answer_ = controller::EncodeExchangeText(PeerIsOwnAccount() ? std::u16string_view(server_.job_text())
                                                              : std::u16string_view());
  *size = answer_.size();
  return answer_.data();
}

bool JobConversation::OnPoke(const wxString& topic, const wxString& /*item*/, const void* data, size_t size,
                             wxIPCFormat /*format*/) {
  // A poke on the label topic is dropped before the account test and leaves no log entry.
  if (Utf8(topic) != kReleaseJobTopic || !PeerIsOwnAccount()) return false;
  server_.TakeReleaseResult(data ? controller::DecodeExchangeText(data, size) : std::u16string());
  return false;
}

// The base class version deletes the connection itself, which would clash with the server's
// unique_ptr. Forget may destroy this object, so nothing may touch a member after it.
bool JobConversation::OnDisconnect() { return server_.Forget(this); }

void JobConversation::Close() {
  // Without a socket the toolkit would still try to send its farewell.
  if (m_sock != nullptr) {
    Disconnect();
  } else {
    SetConnected(false);
  }
}

}  // namespace kelo::orlan
