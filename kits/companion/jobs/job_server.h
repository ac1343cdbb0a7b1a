// The local job server of the label program and the release dialog: the
// toolkit's IPC server on a Unix socket in a folder of mode 0700 of the
// controller's account, so that no other account can connect, fetch a job
// or poke a forged release. Two topics: "STD_LabelJob" answers the label
// job of a charge, "STD_ReleaseJob" the stored release job of an item and
// takes the released job back. Requests and pokes are served; execute and
// advise are refused.
//
// Wire: an answer is the UTF-16 little-endian text with a terminating
// 16-bit zero (2 bytes for an empty answer); a poke carries the same, and
// is always answered as not processed here: the request queue handles it.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <wx/sckipc.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kits/companion/jobs/release_job_store.h"

namespace kelo::controller {

inline constexpr char kLabelJobTopic[] = "STD_LabelJob";
inline constexpr char kReleaseJobTopic[] = "STD_ReleaseJob";
// The request code under which a released job reaches the dispatcher.
inline constexpr int kReleaseResultCode = 231;

// What the server needs of the controller; the dispatcher implements it.
class JobRequests {
 public:
  virtual ~JobRequests() = default;
  // The label job of a charge, a document or an answer word (UTF-8).
  virtual std::string LabelJob(const std::string& charge) = 0;
  // Queues request `code` with the poked text and no client socket.
  virtual void QueueRequest(int code, std::u16string text) = 0;
};

class CIpcConnection;

class CIpcServer : public wxTCPServer {
 public:
  // Serves peers of the account `allowed_peer` alone (this one's unless a
  // test names another).
  explicit CIpcServer(JobRequests& requests, uid_t allowed_peer = ::getuid());
  ~CIpcServer() override;

  // Makes `folder` (mode 0700, owned by this account; an existing folder
  // that is not is refused) and listens on the socket `name` in it; false
  // while another server answers there.
  bool Listen(const std::filesystem::path& folder, const std::string& name);
  const std::filesystem::path& socket_path() const { return socket_path_; }

  ReleaseJobStore& jobs() { return jobs_; }
  JobRequests& requests() { return requests_; }
  std::size_t connection_count() const { return connections_.size(); }

  wxConnectionBase* OnAcceptConnection(const wxString& topic) override;
  // Deletes a connection that ended; always true.
  bool Forget(CIpcConnection* connection);
  // Counts an execute or advise refused; always false. The toolkit sends
  // an execute without waiting for its answer, so the count is what shows
  // the refusal.
  bool Refuse() {
    ++refused_count_;
    return false;
  }
  std::size_t refused_count() const { return refused_count_; }
  uid_t allowed_peer() const { return allowed_peer_; }

 private:
  JobRequests& requests_;
  const uid_t allowed_peer_;
  ReleaseJobStore jobs_;
  std::filesystem::path socket_path_;
  std::vector<std::unique_ptr<CIpcConnection>> connections_;
  std::size_t refused_count_ = 0;
};

class CIpcConnection : public wxTCPConnection {
 public:
  CIpcConnection(CIpcServer& server, std::string topic);

  const void* OnRequest(const wxString& topic, const wxString& item, size_t* size, wxIPCFormat format) override;
  bool OnPoke(const wxString& topic, const wxString& item, const void* data, size_t size,
              wxIPCFormat format) override;
  bool OnExecute(const wxString& topic, const void* data, size_t size, wxIPCFormat format) override;
  bool OnStartAdvise(const wxString& topic, const wxString& item) override;
  bool OnStopAdvise(const wxString& topic, const wxString& item) override;
  bool OnDisconnect() override;

 private:
  // Whether the peer runs under the server's account; a request or poke of
  // another is refused and counted.
  bool PeerAllowed();

  CIpcServer& server_;
  std::string topic_;
  // The bytes of the last answer, which the toolkit sends after OnRequest.
  std::vector<char> answer_;
};

// A secure folder for the socket: made with mode 0700 when missing; an
// existing one must belong to this account and be closed to all others.
bool MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace kelo::controller
