// The assignment program's job server, through which the label program and
// the release dialog fetch the job this program prepared and the release
// dialog hands its result back. It keeps one job text, answers every
// request with it, and serves one conversation at a time.
//
// The socket is the user's own (the job folder is 0700, the socket 0600,
// and a peer of another account is refused), and a poked release result is
// taken only while a release job this program handed out is outstanding,
// so no other process can slip a release into the database.
//
// Runs on the GUI thread: the toolkit delivers every callback there.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <wx/sckipc.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kelo::orlan {

// The service the clients' command lines name, and the socket's name.
inline constexpr char kJobService[] = "4277";
inline constexpr char kJobHost[] = "localhost";
inline constexpr char kLabelJobTopic[] = "STD_LabelJob";
inline constexpr char kReleaseJobTopic[] = "STD_ReleaseJob";

// Level of the server's refusals in the program log (screen, error).
inline constexpr int kJobLogLevel = 1001;

using JobLog = std::function<void(int level, const std::string& text)>;
// Stores a release result; the text is the poked job document.
using ReleaseStore = std::function<void(const std::u16string& result)>;

class JobConversation;

class JobServer : public wxTCPServer {
 public:
  // `owner` is the account whose processes may talk to the server: this
  // program's own unless a test names another.
  JobServer(ReleaseStore store, JobLog log, uid_t owner = ::geteuid());
  ~JobServer() override;
  JobServer(const JobServer&) = delete;
  JobServer& operator=(const JobServer&) = delete;

  // Makes `folder` private (0700, this account's) and listens on the
  // socket named after the service in it.
  bool Listen(const std::filesystem::path& folder);
  const std::filesystem::path& socket_path() const { return socket_path_; }

  // A label job: answered from now on; a release poke is no longer taken.
  void SetJobText(std::u16string text);
  // A release job: answered from now on, and one poked result taken.
  void HandOutReleaseJob(std::u16string text);
  const std::u16string& job_text() const { return job_text_; }
  bool release_outstanding() const { return release_outstanding_; }
  bool has_conversation() const { return conversation_ != nullptr; }
  uid_t owner() const { return owner_; }

  wxConnectionBase* OnAcceptConnection(const wxString& topic) override;
  // Ends the current conversation, if any.
  void CloseConversation();
  // A conversation that ended; only the current one is closed by it.
  bool Forget(const JobConversation* conversation);
  // A poked release result: stored only while one is outstanding.
  void TakeReleaseResult(std::u16string result);
  void Log(const std::string& text) const;

 private:
  ReleaseStore store_;
  JobLog log_;
  uid_t owner_;
  std::filesystem::path socket_path_;
  std::u16string job_text_;
  bool release_outstanding_ = false;
  std::unique_ptr<JobConversation> conversation_;
};

class JobConversation : public wxTCPConnection {
 public:
  JobConversation(JobServer& server, std::string topic);

  const void* OnRequest(const wxString& topic, const wxString& item, size_t* size, wxIPCFormat format) override;
  // Always false: the release dialog sees every poke as not processed and
  // does not retry, so a result is never stored twice.
  bool OnPoke(const wxString& topic, const wxString& item, const void* data, size_t size,
              wxIPCFormat format) override;
  bool OnDisconnect() override;
  // Tells the peer the conversation is over, when one is on the line.
  void Close();

 private:
  // The peer runs under this account; checked once, on its first call.
  bool PeerIsOwnAccount();

  JobServer& server_;
  std::string topic_;
  enum class Peer { kUnchecked, kOwn, kForeign };
  Peer peer_ = Peer::kUnchecked;
  // The bytes of the last answer, which the toolkit sends after OnRequest.
  std::vector<char> answer_;
};

}  // namespace kelo::orlan
