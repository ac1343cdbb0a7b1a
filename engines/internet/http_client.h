// The HTTP client behind the internet engine: one request, one answer, with
// the caller's observer told of each step. It follows no redirects, speaks
// only http and https, checks HTTPS servers' certificates (name and dates)
// and never blocks longer than its time-outs.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kelo::internet {

// PUT and DELETE carry the body as POST does; an empty one is announced
// with a length of 0, since some servers refuse such a request without it.
enum class HttpMethod { kGet, kPost, kPut, kDelete };

struct HttpRequest {
  std::string url;  // without user information
  HttpMethod method = HttpMethod::kGet;
  std::vector<std::string> headers;
  std::string body;
  std::string user_name;  // sent by HTTP authentication when not empty
  std::string password;
  std::string agent;
  std::string certificate_authority;  // a PEM file; empty: the system's
  unsigned connect_timeout_ms = 0;
  // The longest wait for the server once connected: for its answer and
  // between pieces, either way.
  unsigned receive_timeout_ms = 0;
  // The most bytes sent or reported at once; 0 sets no bound.
  std::size_t piece_size = 0;
};

// Each call answers whether to go on; false ends the request at once.
class HttpObserver {
 public:
  virtual bool OnConnected() = 0;
  virtual bool OnSent(std::size_t bytes) = 0;
  // The final status of the answer, once its header is in.
  virtual bool OnStatus(long status) = 0;
  virtual bool OnReceived(const char* data, std::size_t size) = 0;

 protected:
  ~HttpObserver() = default;
};

struct HttpResult {
  bool ok = false;
  bool connected = false;  // OnConnected was called
  bool stopped = false;    // the observer ended the request
  std::string error;       // the client's message when neither ok nor stopped
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpResult Perform(const HttpRequest& request, HttpObserver& observer) = 0;
};

std::unique_ptr<HttpClient> CreateCurlHttpClient();

}  // namespace kelo::internet
