// The server by which the release dialog hands the label job of a
// released load to the label program it starts: one fixed job text, served
// under the topic "STD_LabelJob" as the item "OrlanLabelJob" and nothing
// else. It listens on the local socket of its service (mode 0600 in the
// private folder of the job sockets); execute, poke and advise are refused.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <wx/sckipc.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelo::label {

inline constexpr char kLabelJobTopic[] = "STD_LabelJob";
inline constexpr char kLabelJobItem[] = "OrlanLabelJob";

class CLabelJobConnection;

class CLabelJobServer : public wxTCPServer {
 public:
  // Serves peers of the account `allowed_peer` alone (this one's unless a
  // test names another).
  explicit CLabelJobServer(std::u16string job, uid_t allowed_peer = ::getuid());
  ~CLabelJobServer() override;

  // False when the socket folder is not private or the service is taken or
  // not a number.
  bool Listen(const std::string& service);
  const std::filesystem::path& socket_path() const { return socket_path_; }
  const std::u16string& job() const { return job_; }
  uid_t allowed_peer() const { return allowed_peer_; }
  std::size_t connection_count() const { return connections_.size(); }

  wxConnectionBase* OnAcceptConnection(const wxString& topic) override;
  bool Forget(CLabelJobConnection* connection);

 private:
  const std::u16string job_;
  const uid_t allowed_peer_;
  std::filesystem::path socket_path_;
  std::vector<std::unique_ptr<CLabelJobConnection>> connections_;
};

class CLabelJobConnection : public wxTCPConnection {
 public:
  explicit CLabelJobConnection(CLabelJobServer& server) : server_(server) {}

  const void* OnRequest(const wxString& topic, const wxString& item, size_t* size, wxIPCFormat format) override;
  bool OnExecute(const wxString&, const void*, size_t, wxIPCFormat) override { return false; }
  bool OnPoke(const wxString&, const wxString&, const void*, size_t, wxIPCFormat) override { return false; }
  bool OnStartAdvise(const wxString&, const wxString&) override { return false; }
  bool OnStopAdvise(const wxString&, const wxString&) override { return false; }
  bool OnDisconnect() override { return server_.Forget(this); }

 private:
  CLabelJobServer& server_;
  // Lives until the next request, while the toolkit sends it.
  std::vector<char> reply_;
};

}  // namespace kelo::label
