#include "transports/ftp/ftp_session.h"

#include <curl/curl.h>

#include <mutex>

namespace kelo::ftp {

namespace {

CURL* Handle(void* curl) { return static_cast<CURL*>(curl); }
CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// Runs one transfer to its end. libcurl's own loop (curl_easy_perform) waits
// up to a second for socket activity and may miss that a passive data
// connection is due to be opened: the wait then outlasts the connect time-out
// and the transfer fails with a time-out although the server answered at
// once. Waking the transfer at least every kWakeMs lets it go on.
CURLcode Drive(CURL* curl, CURLM* multi) {
  constexpr int kWakeMs = 20;
  if (multi == nullptr || curl_multi_add_handle(multi, curl) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode code = CURLE_OK;
  int running = 1;
  while (running > 0) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    if (running > 0 && curl_multi_poll(multi, nullptr, 0, kWakeMs, nullptr) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == curl) code = message->data.result;
  }
  curl_multi_remove_handle(multi, curl);
  return code;
}

struct SList {
  curl_slist* list = nullptr;
  ~SList() { curl_slist_free_all(list); }
  void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

std::string Escape(CURL* curl, const std::string& text) {
  char* escaped = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
  std::string result = escaped ? escaped : "";
  curl_free(escaped);
  return result;
}

}  // namespace

struct CFtpSession::Request {
  std::string url;
  bool noBody = false;
  bool stoppable = true;
  SList quote, postQuote;
  std::function<bool(const char*, size_t)> body;
  std::vector<std::string> replies;
  CFtpSession* session = nullptr;

  static size_t OnBody(char* data, size_t, size_t n, void* self) {
    auto* r = static_cast<Request*>(self);
    return r->body && r->body(data, n) ? n : 0;
  }
  static size_t OnReply(char* data, size_t, size_t n, void* self) {
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    static_cast<Request*>(self)->replies.push_back(std::move(line));
    return n;
  }
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* r = static_cast<Request*>(self);
    return r->stoppable && r->session->stop_ && r->session->stop_() ? 1 : 0;
  }
};

CFtpSession::CFtpSession(StopCheck stop) : stop_(std::move(stop)) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  curl_ = curl_easy_init();
  multi_ = curl_multi_init();
}

CFtpSession::~CFtpSession() {
  // The multi handle holds the session's connection: it goes first.
  if (multi_) curl_multi_cleanup(Multi(multi_));
  if (curl_) curl_easy_cleanup(Handle(curl_));
}

bool CFtpSession::Perform(Request& r) {
  CURL* curl = Handle(curl_);
  if (curl == nullptr || multi_ == nullptr) {
    error_ = "no FTP client";
    return false;
  }
  r.session = this;
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutS);
  // A server that stops sending in the middle of a file is given up.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kResponseTimeoutS);
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(curl, CURLOPT_NOBODY, r.noBody ? 1L : 0L);
  if (r.quote.list) curl_easy_setopt(curl, CURLOPT_QUOTE, r.quote.list);
  if (r.postQuote.list) curl_easy_setopt(curl, CURLOPT_POSTQUOTE, r.postQuote.list);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Request::OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Request::OnReply);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Request::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &r);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  CURLcode code = Drive(curl, Multi(multi_));
  if (code == CURLE_OK) {
    error_.clear();
    return true;
  }
  error_ = curl_easy_strerror(code);
  long reply = 0;
  if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply) == CURLE_OK && reply != 0)
    error_ += " (" + std::to_string(reply) + ")";
  return false;
}

bool CFtpSession::Connect(const std::string& address, unsigned port) {
  base_ = "ftp://" + address + ":" + std::to_string(port) + "/";
  folder_.clear();
  Request r;
  r.url = base_;
  r.noBody = true;
  return Perform(r);
}

std::string CFtpSession::FolderUrl() const {
  if (folder_.empty()) return base_;
  return base_ + Escape(Handle(curl_), folder_) + "/";
}

bool CFtpSession::ChangeDirectory(const std::string& path) {
  if (!IsSafeRemotePath(path)) {
    error_ = "invalid folder name";
    return false;
  }
  Request r;
  r.url = base_;
  r.noBody = true;
  r.quote.Add("CWD " + path);
  r.quote.Add("PWD");
  if (!Perform(r)) return false;
  std::string reported;
  for (const std::string& line : r.replies)
    if (line.rfind("257", 0) == 0) reported = FolderFromPwdReply(line);
  if (reported != path) {
    error_ = "the server reports the folder as \"" + reported + "\"";
    return false;
  }
  folder_ = path;
  return true;
}

bool CFtpSession::List(std::vector<FtpEntry>* entries) {
  std::string listing;
  Request r;
  r.url = FolderUrl();
  r.body = [&](const char* data, size_t n) {
    if (listing.size() + n > kMaxListing) return false;
    listing.append(data, n);
    return true;
  };
  if (!Perform(r)) return false;
  *entries = ParseListing(listing);
  return true;
}

CFtpSession::ReadEnd CFtpSession::Read(const std::string& name, const PieceSink& sink) {
  if (!IsSafeRemoteName(name)) {
    error_ = "invalid file name";
    return ReadEnd::kNotOpened;
  }
  std::string piece;
  size_t received = 0;
  bool refused = false;
  Request r;
  r.url = FolderUrl() + Escape(Handle(curl_), name);
  r.body = [&](const char* data, size_t n) {
    received += n;
    for (size_t i = 0; i < n;) {
      size_t take = std::min(n - i, kPieceSize - piece.size());
      piece.append(data + i, take);
      i += take;
      if (piece.size() == kPieceSize) {
        bool taken = sink(reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
        piece.clear();
        if (!taken) {
          refused = true;
          return false;
        }
      }
    }
    return true;
  };
  bool done = Perform(r);
  if (!piece.empty() && !refused) {
    if (!sink(reinterpret_cast<const unsigned char*>(piece.data()), piece.size())) done = false;
  }
  if (done) return ReadEnd::kComplete;
  return received == 0 && !refused ? ReadEnd::kNotOpened : ReadEnd::kIncomplete;
}

bool CFtpSession::Delete(const std::string& name) {
  if (!IsSafeRemoteName(name)) {
    error_ = "invalid file name";
    return false;
  }
  Request r;
  r.url = FolderUrl();
  r.noBody = true;
  // A file already handed over is deleted even while the transport stops:
  // otherwise it would be handed over again on the next start.
  r.stoppable = false;
  r.postQuote.Add("DELE " + name);
  return Perform(r);
}

}  // namespace kelo::ftp
