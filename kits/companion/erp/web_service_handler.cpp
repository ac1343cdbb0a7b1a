#include "kits/companion/erp/web_service_handler.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <utility>

namespace kelo::controller::erp {
namespace {

namespace fs = std::filesystem;

constexpr char kPdfStart[] = "%PDF-";
// A document larger than this is no document of the portal.
constexpr std::size_t kBodyLimit = 256u * 1024u * 1024u;

struct ServicePath {
  const char* path;
  const char* after_id;
};

constexpr ServicePath kServices[] = {{"/webservice/api/V1/recordings/record/", ""},
                                     {"/webservice/download/pdf/", ""},
                                     {"/webservice/api/v1/load/loadused/", "/1/0/0/0"},
                                     {"/webservice/download/pdf/", ""},
                                     {"/webservice/api/V1/recordings/day", ""}};

// The verbs by their numbers: 0 GET, 1 PUT, 2 DELETE, 3 POST.
std::optional<kelo::internet::HttpMethod> MethodOfVerb(int verb) {
  using kelo::internet::HttpMethod;
  static constexpr HttpMethod kVerbs[] = {HttpMethod::kGet, HttpMethod::kPut, HttpMethod::kDelete, HttpMethod::kPost};
  if (verb < 0 || verb >= static_cast<int>(std::size(kVerbs))) return std::nullopt;
  return kVerbs[verb];
}

bool IsPdfService(int service) {
  return service == static_cast<int>(WebServiceKind::kOpenPdf) || service == static_cast<int>(WebServiceKind::kStorePdf);
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A name part keeps letters, digits, "-" and "_"; anything else could lead
// the file elsewhere.
std::string FileNamePart(const std::string& text) {
  std::string name;
  for (const char c : text) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  return name;
}

class BodyCollector : public kelo::internet::HttpObserver {
 public:
  bool OnConnected() override { return true; }
  bool OnSent(std::size_t) override { return true; }
  bool OnStatus(long status) override {
    status_ = status;
    return true;
  }
  bool OnReceived(const char* data, std::size_t size) override {
    if (body_.size() + size > kBodyLimit) return false;
    body_.append(data, size);
    return true;
  }
  long status() const { return status_; }
  const std::string& body() const { return body_; }

 private:
  long status_ = 0;
  std::string body_;
};

// Written beside the target, then renamed over it, so the target is whole
// or absent.
bool StoreWhole(const fs::path& target, const std::string& body, std::string& reason) {
  const fs::path partial = target.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    if (!out.flush()) {
      reason = "cannot write " + partial.filename().string();
      out.close();
      std::error_code ignored;
      fs::remove(partial, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(partial, target, error);
  if (!error) return true;
  reason = "cannot store " + target.filename().string() + ": " + error.message();
  fs::remove(partial, error);
  return false;
}

}  // namespace

std::string PercentEncoded(const std::string& segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : segment) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::optional<std::string> ServiceTarget(int service, const std::string& id, const std::string& api_key) {
  if (service < 0 || service >= static_cast<int>(std::size(kServices))) return std::nullopt;
  const ServicePath& path = kServices[service];
  return std::string(path.path) + PercentEncoded(id) + path.after_id + "?timezone=" + PercentEncoded("Europe/Berlin") +
         "&app=voridezizideda&app_version=1.0.4&api_key=" + PercentEncoded(api_key);
}

WebServiceHandler::WebServiceHandler(WebServiceSettings settings, std::unique_ptr<kelo::internet::HttpClient> client,
                                     Log log)
    : settings_(std::move(settings)), client_(std::move(client)), log_(std::move(log)) {}

void WebServiceHandler::SetCredentials(std::string user, std::string password) {
  user_ = std::move(user);
  password_ = std::move(password);
}

std::string WebServiceHandler::Scrubbed(std::string text) const {
  for (const std::string* secret : {&settings_.api_key, &password_}) {
    if (secret->empty()) continue;
    for (std::size_t at = text.find(*secret); at != std::string::npos; at = text.find(*secret, at + 3))
      text.replace(at, secret->size(), "***");
  }
  return text;
}

bool WebServiceHandler::Fail(int service, const std::string& id, std::string reason) {
  error_ = Scrubbed(std::move(reason));
  if (log_) log_("Web service " + std::to_string(service) + ", id " + PercentEncoded(id) + ": " + error_);
  return false;
}

std::optional<fs::path> WebServiceHandler::PdfTarget(int service, const std::string& id, const std::string& name_part,
                                                     const fs::path& folder) const {
  if (!AllDigits(id)) return std::nullopt;
  if (service == static_cast<int>(WebServiceKind::kStorePdf))
    return folder / ("KELO-" + FileNamePart(name_part) + "_" + id + ".pdf");
  const fs::path temporary = fs::temp_directory_path() / "MyKeloCL";
  std::error_code ignored;
  fs::create_directories(temporary, ignored);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  return temporary / (std::to_string(seconds.count()) + "_" + id + ".pdf");
}

bool WebServiceHandler::Execute(int service, int verb, const std::string& id, std::string& reply,
                                const std::string& name_part, const fs::path& folder) {
  error_.clear();
  status_ = 0;
  const std::optional<std::string> target = ServiceTarget(service, id, settings_.api_key);
  if (!target) return Fail(service, id, "unknown service request");
  const std::optional<kelo::internet::HttpMethod> method = MethodOfVerb(verb);
  if (!method) return Fail(service, id, "unsupported verb");
  std::optional<fs::path> file;
  if (IsPdfService(service)) {
    file = PdfTarget(service, id, name_part, folder);
    if (!file) return Fail(service, id, "a document id is digits only");
  }
  kelo::internet::HttpRequest request;
  request.url = "https://" + settings_.host + ":" + std::to_string(settings_.port) + settings_.base_path + *target;
  request.method = *method;
  request.headers.push_back("Accept: text/*, application/json, application/pdf");
  request.user_name = user_;
  request.password = password_;
  request.agent = settings_.agent;
  request.certificate_authority = settings_.certificate_authority;
  request.connect_timeout_ms = settings_.connect_timeout_ms;
  request.receive_timeout_ms = settings_.receive_timeout_ms;
  // The client reports the answer in pieces of this size; it must not be 0.
  request.piece_size = 64 * 1024;
  BodyCollector body;
  const kelo::internet::HttpResult result = client_->Perform(request, body);
  status_ = body.status();
  if (!result.ok) return Fail(service, id, result.stopped ? "the answer is too large" : result.error);
  if (body.status() != 200) return Fail(service, id, "HTTP status " + std::to_string(body.status()));
  if (!file) {
    reply = body.body().substr(0, body.body().find('\0'));
    return true;
  }
  if (body.body().rfind(kPdfStart, 0) != 0) return Fail(service, id, "the answer is no PDF document");
  std::string reason;
  if (!StoreWhole(*file, body.body(), reason)) return Fail(service, id, reason);
  reply.clear();
  return true;
}

}  // namespace kelo::controller::erp
