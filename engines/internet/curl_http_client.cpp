// The HTTP client on libcurl, driven through a multi handle so that the
// receive time-out is kept to the millisecond.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engines/internet/http_client.h"
#include "engines/internet/internet_texts.h"

namespace kelo::internet {

namespace {

using Clock = std::chrono::steady_clock;

void GlobalInit() {
  // The static's initialiser runs once, and threads that arrive meanwhile wait for it, so no
  // transfer starts while curl is still being set up.
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)done;
}

// State of one request, handed to the curl callbacks as their void pointer. It lives on Perform's
// stack and the callbacks run inside curl_multi_perform on the same thread, so it needs no lock.
struct Transfer {
  CURL* easy;
  const HttpRequest* request;
  HttpObserver* observer;
  HttpResult result;
  std::size_t sent = 0;
  bool status_seen = false;
  Clock::time_point last_activity = Clock::now();

  void Touch() { last_activity = Clock::now(); }
  // Marks the end as the observer's wish. Perform then reports no error text, although curl itself
  // sees an aborted transfer.
  bool Stop() {
    result.stopped = true;
    return false;
  }
};

// Curl calls this once the connection stands and before it sends the request. Setting connected
// starts the idle check in Perform, and Touch keeps the time spent connecting out of it.
int OnPrerequest(void* self, char*, char*, int, int) {
  auto* t = static_cast<Transfer*>(self);
  t->result.connected = true;
  t->Touch();
  if (t->observer->OnConnected()) return CURL_PREREQFUNC_OK;
  t->Stop();
  return CURL_PREREQFUNC_ABORT;
}

// The request's piece size, where 0 sets no bound.
std::size_t PieceBound(const HttpRequest& request) {
  return request.piece_size != 0 ? request.piece_size : std::numeric_limits<std::size_t>::max();
}

std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<Transfer*>(self);
  const std::string& body = t->request->body;
  // The smallest of curl's buffer, the piece size and what is left of the body. With 2500 bytes
  // and a piece size of 1000, successive calls give 1000, 1000, 500 and then 0, which ends the
  // body.
  const std::size_t n = std::min({size * count, PieceBound(*t->request), body.size() - t->sent});
  if (n == 0) return 0;
  std::memcpy(buffer, body.data() + t->sent, n);
  t->sent += n;
  t->Touch();
  if (!t->observer->OnSent(n)) {
    t->Stop();
    return CURL_READFUNC_ABORT;
  }
  return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<Transfer*>(self);
  const std::size_t n = size * count;
  t->Touch();
  // Curl delivers the header line by line, and an empty line closes it. Only then is the status
  // reported, and only once: after a 100 followed by a 200, the first empty line is passed over
  // and the second reports 200.
  const bool blank = n <= 2 && (n == 0 || data[0] == '\r' || data[0] == '\n');
  if (!blank || t->status_seen) return n;
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 100 && status < 200) return n;  // an interim answer; the real one follows
  t->status_seen = true;
  if (!t->observer->OnStatus(status)) {
    t->Stop();
    return 0;
  }
  return n;
}

std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<Transfer*>(self);
  const std::size_t n = size * count;
  t->Touch();
  const std::size_t piece = PieceBound(*t->request);
  // Cuts curl's block into pieces: 2500 bytes at a piece size of 1000 are reported as 1000, 1000
  // and 500. Stepping by the smaller value lands exactly on n and can't overflow when the piece
  // size is unbounded.
  for (std::size_t at = 0; at < n; at += std::min(piece, n - at)) {
    if (!t->observer->OnReceived(data + at, std::min(piece, n - at))) {
      t->Stop();
      // Any count other than n makes curl abort; the loop runs only for n above 0, so 0 always
      // differs.
      return 0;
    }
  }
  return n;
}

// Keeps nothing between calls. Each Perform creates and frees its own handles, so every request
// opens a new connection.
class CurlHttpClient final : public HttpClient {
 public:
  HttpResult Perform(const HttpRequest& request, HttpObserver& observer) override;
};

// The verb sent in place of POST's, which curl's body handling is for.
const char* CustomVerb(HttpMethod method) {
  switch (method) {
    case HttpMethod::kPut: return "PUT";
    case HttpMethod::kDelete: return "DELETE";
    default: return nullptr;
  }
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Multi = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Curl copies the strings set here, but keeps bare pointers to t, headers and error. The caller
// must keep these three alive until the transfer is over.
void SetOptions(CURL* easy, const HttpRequest& request, Transfer& t, curl_slist* headers, char* error) {
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, request.agent.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connect_timeout_ms));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.certificate_authority.empty())
    curl_easy_setopt(easy, CURLOPT_CAINFO, request.certificate_authority.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, OnPrerequest);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, &t);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnWrite);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  if (request.method != HttpMethod::kGet) {
    // POST makes curl send a body read through OnRead; a custom verb then replaces just the word
    // in the request line. The explicit size gives an empty body a Content-Length of 0 too.
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    if (const char* verb = CustomVerb(request.method)) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, verb);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, OnRead);
    curl_easy_setopt(easy, CURLOPT_READDATA, &t);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (!request.user_name.empty()) {
    // Naming Basic alone lets curl send the credentials with the first request instead of waiting
    // for a challenge.
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(easy, CURLOPT_USERNAME, request.user_name.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
  }
}

HttpResult CurlHttpClient::Perform(const HttpRequest& request, HttpObserver& observer) {
  GlobalInit();
  Easy easy(curl_easy_init(), curl_easy_cleanup);
  Multi multi(curl_multi_init(), curl_multi_cleanup);
  HttpResult failed;
  if (!easy || !multi) {
    failed.error = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
    return failed;
  }
  HeaderList headers(nullptr, curl_slist_free_all);
  // The whole body goes at once; no waiting for an interim answer.
  std::vector<std::string> lines = request.headers;
  // A header name with nothing after the colon tells curl to leave out the one it would add
  // itself.
  lines.push_back("Expect:");
  for (const std::string& line : lines) {
    curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
    if (!longer) {
      failed.error = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
      return failed;
    }
    // Appending to a list returns the same head, so a plain reset would free the list just
    // extended. If the append fails, the old list is still owned here and is freed on return.
    headers.release();
    headers.reset(longer);
  }
  Transfer t{easy.get(), &request, &observer, {}};
  char error[CURL_ERROR_SIZE] = {};
  SetOptions(easy.get(), request, t, headers.get(), error);

  curl_multi_add_handle(multi.get(), easy.get());
  const auto idle_limit = std::chrono::milliseconds(request.receive_timeout_ms);
  bool timed_out = false;
  for (;;) {
    int running = 0;
    if (CURLMcode code = curl_multi_perform(multi.get(), &running); code != CURLM_OK) {
      t.result.error = curl_multi_strerror(code);
      break;
    }
    if (!running) break;
    // Until the connection stands, curl's own connect time-out applies. After that the callbacks
    // renew last_activity with each piece, so the limit bounds silence and not the whole transfer.
    // A callback that aborts ends the transfer, and the loop leaves through the check above.
    if (t.result.connected && Clock::now() - t.last_activity > idle_limit) {
      timed_out = true;
      break;
    }
    // Wakes on socket activity or after 20 ms, so a limit of 1000 ms is noticed at roughly 1020
    // ms.
    curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
  }
  CURLcode code = CURLE_OK;
  int left = 0;
  // Must come before the handle is removed, since removal discards its pending message.
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
    if (message->msg == CURLMSG_DONE) code = message->data.result;
  curl_multi_remove_handle(multi.get(), easy.get());

  // The first cause wins: time-out, observer's stop, failure of the multi handle, then curl's
  // result. ok means only that an answer came in whole; a 404 is ok here and reaches the observer
  // through OnStatus. The error buffer is preferred for its detail, with the general text when it
  // is empty.
  if (timed_out) {
    t.result.error = kErrorTimedOut;
  } else if (!t.result.stopped && t.result.error.empty()) {
    if (code == CURLE_OK) {
      t.result.ok = true;
    } else {
      t.result.error = error[0] ? error : curl_easy_strerror(code);
    }
  }
  return t.result;
}

}  // namespace

std::unique_ptr<HttpClient> CreateCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace kelo::internet
