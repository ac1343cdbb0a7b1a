// WebServiceHandler: the client of the maker's web service over HTTPS. Each
// call is one request of its own with basic credentials: a JSON service
// answers with its text, a PDF service stores the document. The server's
// certificate is checked (a CA file or the system's), and every call ends
// within the connect and receive time-outs.
//
// Only a 200 answer whose body begins "%PDF-" becomes a file: it is written
// beside the target and renamed once whole, so a failed call leaves no
// file. Every path segment is percent-encoded; a document's id must be
// digits, since it names the file too.
//
// The API key travels in the query, where the service expects it; no log
// line or error text ever holds it, the password or the URL.
//
// One call at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engines/internet/http_client.h"

namespace kelo::controller::erp {

enum class WebServiceKind : int {
  kRecording = 0,
  kOpenPdf = 1,
  kLoadUsed = 2,
  kStorePdf = 3,
  kRecordingsOfDay = 4,
};

struct WebServiceSettings {
  std::string host;
  int port = 443;
  // Put before every service path, for a service below a folder of its host.
  std::string base_path;
  std::string certificate_authority;  // a PEM file; empty: the system's
  std::string api_key;
  unsigned connect_timeout_ms = 60000;
  unsigned receive_timeout_ms = 30000;
  std::string agent = "KeloController/1.0";
};

// "%2F" for "/", and so on for everything but unreserved characters.
std::string PercentEncoded(const std::string& segment);
// The path and query of a service's request for the id; none for a service
// outside the table.
std::optional<std::string> ServiceTarget(int service, const std::string& id, const std::string& api_key);

class WebServiceHandler {
 public:
  using Log = std::function<void(const std::string& line)>;

  WebServiceHandler(WebServiceSettings settings, std::unique_ptr<kelo::internet::HttpClient> client, Log log);

  void SetCredentials(std::string user, std::string password);
  // One call. The reply text (empty for the PDF services) on success; the
  // reply left as it was and the reason in error() on failure, which is
  // logged as one line with the service and the id.
  bool Execute(int service, int verb, const std::string& id, std::string& reply, const std::string& name_part,
               const std::filesystem::path& folder);
  const std::string& error() const { return error_; }
  // The HTTP status of the last call's answer; 0 when none came.
  long status() const { return status_; }

 private:
  bool Fail(int service, const std::string& id, std::string reason);
  std::optional<std::filesystem::path> PdfTarget(int service, const std::string& id, const std::string& name_part,
                                                 const std::filesystem::path& folder) const;
  std::string Scrubbed(std::string text) const;

  WebServiceSettings settings_;
  std::unique_ptr<kelo::internet::HttpClient> client_;
  Log log_;
  std::string user_;
  std::string password_;
  std::string error_;
  long status_ = 0;
};

}  // namespace kelo::controller::erp
