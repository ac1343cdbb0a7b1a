// The internet engine against the stand-in service on loopback.
#include <chrono>

#include "engines/internet/http_client.h"
#include "engines/internet/testing/service_fixture.h"
#include "platform/crypto/secret_seal.h"
#include "platform/stg/memory_stream.h"

using kelo::engines::DIID__IEngineInternetEvents;
using kelo::engines::DISPID_ENGINE_INTERNET_SET_REGISTRY;
using kelo::engines::IEngineInternet;
using kelo::engines::iudmNone;
using kelo::engines::iudmOverdrive;
using kelo::engines::iudmSwap;
using kelo::engines::iudptLanguage;
using kelo::engines::iudptNone;
using kelo::engines::iudptOem;
using kelo::engines::iudptReference;
using kelo::engines::iudptVersion;
using kelo::engines::iudtClearing;
using kelo::engines::iudtConfig;
using kelo::engines::iudtMsi;
using kelo::engines::iudtNone;
using kelo::engines::iuptConnect;
using kelo::engines::iuptDownload;
using kelo::engines::iuptUpload;
using kelo::engines::kProgressEnd;

namespace {

using namespace internet_test;
using namespace kelo::engines;

const auto* const g_services = ::testing::AddGlobalTestEnvironment(new Services);

constexpr const char* kBoundary = "---------------------------723690991551375881941828858";
constexpr ULONG kEnd = kProgressEnd;

class EngineInternet : public ::testing::Test {
 protected:
  void SetUp() override {
    CLSID clsid = GUID_NULL;
    ASSERT_EQ(CLSIDFromProgID(kProgIdEngineInternet, &clsid), S_OK);
    ASSERT_EQ(clsid, CLSID_ComEngineInternet);
    ASSERT_EQ(kelo::com::CreateInstance(clsid, engine), S_OK);
    Variant base;
    Variant::Text(base, settings.base());
    ASSERT_EQ(engine->SetRegistry(base), S_OK);
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(engine->QueryInterface(&container), S_OK);
    ASSERT_EQ(container->FindConnectionPoint(DIID__IEngineInternetEvents, &point), S_OK);
    sink = MakeComObject<CProgressSink>();
    ASSERT_EQ(point->Advise(sink.Get(), &cookie), S_OK);
    Services::http.TakeRequests();
    Services::https.TakeRequests();
  }
  void TearDown() override {
    if (point) point->Unadvise(cookie);
  }

  HRESULT Download(VARIANT& answer, LONG type = iudtNone, LONG mode = iudmNone, const VARIANT* parameters = nullptr) {
    Variant none;
    error.clear();
    Variant result;
    HRESULT hr = engine->Download(type, mode, parameters ? *parameters : none, &answer, &result);
    if (result.vt == VT_BSTR) error = result.AsText();
    return hr;
  }
  HRESULT Upload(const VARIANT& data, VARIANT& answer, LONG type = iudtNone) {
    Variant none;
    error.clear();
    Variant result;
    HRESULT hr = engine->Upload(type, iudmNone, none, data, &answer, &result);
    if (result.vt == VT_BSTR) error = result.AsText();
    return hr;
  }

  Settings settings;
  CComPtr<IEngineInternet> engine;
  CComPtr<IConnectionPoint> point;
  CComPtr<CProgressSink> sink;
  DWORD cookie = 0;
  std::string error;
};

TEST_F(EngineInternet, TheQueryCarriesItsKeysInOrderWithValuesEncoded) {
  settings.Service("http:", Services::http.port(), "svc/service.php");
  struct Case {
    LONG type, mode;
    std::vector<std::pair<LONG, std::u16string>> rows;
    std::string target;
  };
  const Case cases[] = {
      {iudtConfig, iudmSwap | iudmOverdrive, {{iudptVersion, u"1.0"}, {iudptLanguage, u"ENG"}},
       "/svc/service.php?Version=1.0&Lang=ENG&Type=Config&Mode=Swap&Overdrive=1"},
      {iudtMsi, iudmOverdrive, {{iudptReference, u"R7"}, {iudptOem, u"acme"}, {99, u"skipped"}, {iudptNone, u"x"}},
       "/svc/service.php?Ref=R7&Oem=acme&Type=Msi&Overdrive=1"},
      {iudtClearing, iudmNone, {}, "/svc/service.php?Type=Clearing"},
      {7, iudmSwap, {}, "/svc/service.php?Mode=Swap"},
      {iudtNone, iudmNone, {}, "/svc/service.php"},
      // A value cannot add keys or leave its place.
      {iudtConfig, iudmNone, {{iudptVersion, u"1&Type=Msi #?/ü"}},
       "/svc/service.php?Version=1%26Type%3DMsi%20%23%3F%2F%C3%BC&Type=Config"},
  };
  for (const Case& c : cases) {
    Variant parameters, answer;
    ParameterRows(parameters, c.rows);
    Variant::Text(answer, u"");
    ASSERT_EQ(Download(answer, c.type, c.mode, &parameters), S_OK) << error;
    auto requests = Services::http.TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, c.target);
    EXPECT_EQ(requests[0].agent, "Quorvane.Kelo.Engine.Internet");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(answer.AsText(), "answer");
  }
  // Rows in a one-dimensional array are no parameters.
  Variant flat, answer;
  flat.vt = VT_ARRAY | VT_VARIANT;
  flat.parray = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  ASSERT_EQ(Download(answer, iudtConfig, iudmNone, &flat), S_OK) << error;
  EXPECT_EQ(Services::http.TakeRequests().at(0).target, "/svc/service.php?Type=Config");
}

TEST_F(EngineInternet, AnUploadIsOneFilePartOfAMultipartFormOverVerifiedHttps) {
  settings.Service("https:", Services::https.port(), "service.php");
  const std::string data = std::string("config \x01\x02", 9) + std::string(300, 'x');
  Variant text, bytes, stream;
  Variant::Text(text, u"clearing data");
  Variant::Bytes(bytes, data);
  CComPtr<IStream> source;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &source), S_OK);
  source->Write(data.data(), static_cast<ULONG>(data.size()), nullptr);  // read from its start all the same
  stream.vt = VT_UNKNOWN;
  stream.punkVal = source.Detach();
  struct Case {
    const VARIANT* upload;
    std::string sent;
    VARTYPE answer_type;  // VT_EMPTY: text after a text, else bytes
  };
  const Case cases[] = {{&text, "clearing data", VT_BSTR}, {&bytes, data, VT_ARRAY | VT_UI1},
                        {&stream, data, VT_ARRAY | VT_UI1}};
  for (const Case& c : cases) {
    Variant answer;
    ASSERT_EQ(Upload(*c.upload, answer, iudtClearing), S_OK) << error;
    auto requests = Services::https.TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/service.php?Type=Clearing");
    EXPECT_EQ(r.agent, "Quorvane.Kelo.Engine.Internet");
    EXPECT_EQ(r.content_type, std::string("multipart/form-data; boundary=") + kBoundary);
    EXPECT_EQ(r.body, std::string("--") + kBoundary +
                          "\r\nContent-Disposition: form-data; name=\"kelofile\"; filename=\"Dummy\"\r\n"
                          "Content-Type: application/octet-stream\r\n\r\n" +
                          c.sent + "\r\n--" + kBoundary + "--\r\n");
    EXPECT_EQ(answer.vt, c.answer_type);
    EXPECT_EQ(answer.vt == VT_BSTR ? answer.AsText() : answer.AsBytes(), "answer");
  }
}

TEST_F(EngineInternet, TheAnswerIsDeliveredInTheFormTheCallerGives) {
  settings.Service("http:", Services::http.port(), "size-700");
  const std::string expected = [] {
    std::string s;
    while (s.size() < 700) s += "0123456789";
    return s.substr(0, 700);
  }();
  Variant text, bytes, none, stream;
  Variant::Text(text, u"old");
  Variant::Bytes(bytes, "old");
  ASSERT_EQ(Download(text), S_OK) << error;
  EXPECT_EQ(text.AsText(), expected);
  ASSERT_EQ(Download(bytes), S_OK) << error;
  EXPECT_EQ(bytes.AsBytes(), expected);
  ASSERT_EQ(Download(none), S_OK) << error;
  EXPECT_EQ(none.AsBytes(), expected);

  CComPtr<IStream> target;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &target), S_OK);
  target->Write("previous content, longer than nothing", 37, nullptr);
  stream.vt = VT_UNKNOWN;
  stream.punkVal = target.Get();
  target->AddRef();
  ASSERT_EQ(Download(stream), S_OK) << error;
  STATSTG stat{};
  target->Stat(&stat, STATFLAG_NONAME);
  EXPECT_EQ(stat.cbSize.QuadPart, 700u);

  // No byte array is made for an empty answer; an empty text is.
  settings.Text(u"Path", "empty");
  Variant empty, empty_text;
  EXPECT_EQ(Download(empty), E_FAIL);
  Variant::Text(empty_text, u"old");
  EXPECT_EQ(Download(empty_text), S_OK);
  EXPECT_EQ(empty_text.AsText(), "");

  // A stream that failed is left empty, not holding half an answer.
  settings.Text(u"Path", "cut");
  EXPECT_EQ(Download(stream), E_FAIL);
  target->Stat(&stat, STATFLAG_NONAME);
  EXPECT_EQ(stat.cbSize.QuadPart, 0u);
}

TEST_F(EngineInternet, ProgressReportsEveryPhaseFromBeginToEnd) {
  settings.Service("http:", Services::http.port(), "size-600");
  Variant upload, answer;
  Variant::Bytes(upload, std::string(400, 'u'));
  ASSERT_EQ(Upload(upload, answer), S_OK) << error;
  const std::size_t body = Services::http.TakeRequests().at(0).body.size();
  std::vector<Report> expected = {{iuptConnect, 0}, {iuptConnect, 0}, {iuptConnect, kEnd}, {iuptUpload, 0}};
  for (std::size_t sent = 255; sent < body + 255; sent += 255)
    expected.push_back({iuptUpload, static_cast<ULONG>(std::min(sent, body))});
  expected.push_back({iuptUpload, kEnd});
  expected.push_back({iuptDownload, 0});
  // The answer's pieces depend on how it arrives; each holds at most 255 bytes.
  std::vector<Report> got = sink->reports;
  ASSERT_GT(got.size(), expected.size() + 1);
  std::vector<Report> download(got.begin() + expected.size(), got.end() - 1);
  got.resize(expected.size());
  EXPECT_EQ(got, expected);
  ULONG previous = 0;
  for (const Report& r : download) {
    EXPECT_EQ(r.type, iuptDownload);
    EXPECT_GT(r.value, previous);
    EXPECT_LE(r.value - previous, 255u);
    previous = r.value;
  }
  EXPECT_EQ(previous, 600u);
  EXPECT_EQ(sink->reports.back(), (Report{iuptDownload, kEnd}));
}

TEST_F(EngineInternet, ACancelAtAnyReportFailsTheExchangeAndEndsItsPhase) {
  settings.Service("http:", Services::http.port(), "size-600");
  Variant upload;
  Variant::Bytes(upload, std::string(400, 'u'));
  Variant first;
  ASSERT_EQ(Upload(upload, first), S_OK) << error;
  Services::http.TakeRequests();
  const std::vector<Report> all = sink->reports;
  const auto upload_end = std::find(all.begin(), all.end(), Report{iuptUpload, kEnd}) - all.begin();
  for (std::size_t at = 0; at < all.size(); ++at) {
    sink->reports.clear();
    sink->cancel_at = at;
    Variant answer;
    EXPECT_EQ(Upload(upload, answer), E_FAIL) << "cancel at " << at;
    EXPECT_EQ(error, "") << "cancel at " << at;
    const auto& got = sink->reports;
    ASSERT_GT(got.size(), at) << "cancel at " << at;
    EXPECT_EQ(got[at].type, all[at].type) << "cancel at " << at;
    // Nothing follows but the end of the phase that was cancelled.
    const std::size_t expected = all[at].value == kEnd ? at + 1 : at + 2;
    ASSERT_EQ(got.size(), expected) << "cancel at " << at;
    EXPECT_EQ(got.back(), (Report{all[at].type, kEnd})) << "cancel at " << at;
    // Before the body was wholly sent, the service got no request.
    const auto requests = Services::http.TakeRequests();
    if (static_cast<std::ptrdiff_t>(at) < upload_end) {
      EXPECT_TRUE(requests.empty()) << "cancel at " << at;
    }
  }
}

TEST_F(EngineInternet, StatusesOutside2xxAreErrors) {
  for (int status : {404, 500, 301, 204}) {
    settings.Service("http:", Services::http.port(), "status-" + std::to_string(status));
    sink->reports.clear();
    Variant answer;
    Variant::Text(answer, u"");
    const HRESULT hr = Download(answer);
    if (status == 204) {
      EXPECT_EQ(hr, S_OK);
      continue;
    }
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(error, "HTTP-Status: " + std::to_string(status));
    // No download phase for an answer that is refused.
    for (const Report& r : sink->reports) EXPECT_NE(r.type, iuptDownload);
  }
}

// A port where something listens but never answers, and one where nothing listens.
class Socket {
 public:
  explicit Socket(bool listening) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    if (listening) {
      listen(fd_, 4);
    } else {
      close(fd_);
      fd_ = -1;
    }
  }
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(EngineInternet, ABadServiceGivesAClearErrorWithinTheTimeOuts) {
  Socket silent(true), closed(false);
  struct Case {
    std::string scheme;
    int port;
    std::string path;
    std::string error_part;  // empty: any text
  };
  const Case cases[] = {
      {"http:", silent.port(), "service.php", "timed out"},
      {"https:", silent.port(), "service.php", ""},
      {"http:", closed.port(), "service.php", ""},
      {"http:", Services::http.port(), "slow", "timed out"},
      {"http:", Services::http.port(), "garbage", ""},
      {"http:", Services::http.port(), "cut", ""},
      {"https:", Services::http.port(), "service.php", ""},  // no TLS behind it
  };
  for (const Case& c : cases) {
    settings.Service(c.scheme, c.port, c.path);
    // Long enough for a loopback connect on a busy machine; a connect is
    // tried three times, so a TLS handshake nobody answers takes about 3 s.
    settings.TimeOuts(1000, 500);
    sink->reports.clear();
    Variant answer;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Download(answer), E_FAIL) << c.path << " on " << c.port;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8)) << c.path;
    EXPECT_NE(error, "") << c.path;
    if (!c.error_part.empty()) {
      EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
    ASSERT_FALSE(sink->reports.empty());
    EXPECT_EQ(sink->reports.back().value, kEnd) << c.path;
  }
}

TEST_F(EngineInternet, HttpsChecksTheServersCertificate) {
  Variant answer;
  settings.Service("https:", Services::https_other_name.port(), "service.php");
  EXPECT_EQ(Download(answer), E_FAIL);
  EXPECT_NE(error, "");
  EXPECT_TRUE(Services::https_other_name.TakeRequests().empty());

  // Without the test authority the system's do not know the server.
  settings.Service("https:", Services::https.port(), "service.php");
  settings.Text(u"CertificateAuthority", "");  // empty: the system's authorities
  EXPECT_EQ(Download(answer), E_FAIL);
  EXPECT_NE(error, "");
  EXPECT_TRUE(Services::https.TakeRequests().empty());
}

TEST_F(EngineInternet, CredentialsGoByHttpAuthenticationAndOnlyFromTheProtectedForm) {
  settings.Service("http:", Services::http.port(), "service.php");
  settings.Text(u"UserName", "practice");
  auto sealed = kelo::crypto::ProtectSecret("s3cret:!");
  ASSERT_TRUE(sealed);
  settings.Binary(u"Password", *sealed);
  Variant answer;
  ASSERT_EQ(Download(answer), S_OK) << error;
  auto requests = Services::http.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].authorization, "Basic cHJhY3RpY2U6czNjcmV0OiE=");
  EXPECT_EQ(requests[0].target.find("practice"), std::string::npos);

  // A password in plain text, or a sealed one that was tampered with, is not used.
  std::vector<BYTE> tampered = *sealed;
  tampered.back() ^= 1;
  for (int variant = 0; variant < 2; ++variant) {
    if (variant == 0) {
      settings.Text(u"Password", "plain");
    } else {
      settings.Binary(u"Password", tampered);
    }
    ASSERT_EQ(Download(answer), S_OK) << error;
    EXPECT_EQ(Services::http.TakeRequests().at(0).authorization,
              "Basic cHJhY3RpY2U6");
  }
}

TEST_F(EngineInternet, SettingsThatMakeNoUrlAreASyntaxError) {
  struct Case {
    std::u16string name;
    std::string value;
  };
  const Case cases[] = {{u"Scheme", "ftp:"}, {u"Scheme", "file:"}, {u"Port", "http"},
                        {u"Host", "127.0.0.1@elsewhere.invalid"}, {u"Host", "127.0.0.1/x"}};
  for (const Case& c : cases) {
    settings.Service("http:", Services::http.port(), "service.php");
    settings.Text(c.name, c.value);
    sink->reports.clear();
    Variant answer;
    EXPECT_EQ(Download(answer), E_FAIL) << c.value;
    EXPECT_EQ(error, "URL: Syntax error") << c.value;
    EXPECT_TRUE(sink->reports.empty());
  }
  // An empty Path keeps the default script.
  settings.Service("http:", Services::http.port(), "");
  Variant answer;
  ASSERT_EQ(Download(answer), S_OK) << error;
  EXPECT_EQ(Services::http.TakeRequests().at(0).target, "/service.php");
}

// What a caller of the bare client hears: the bytes sent and received.
class CountingObserver : public kelo::internet::HttpObserver {
 public:
  bool OnConnected() override { return true; }
  bool OnSent(std::size_t bytes) override {
    sent += bytes;
    return true;
  }
  bool OnStatus(long answered) override {
    status = answered;
    return true;
  }
  bool OnReceived(const char* data, std::size_t size) override {
    received.append(data, size);
    return true;
  }
  std::size_t sent = 0;
  long status = 0;
  std::string received;
};

// A request that sets no piece size is sent and heard whole, in any pieces.
TEST(CurlHttpClient, WithoutAPieceSizeTheBodyAndTheAnswerGoWhole) {
  kelo::internet::HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(Services::http.port()) + "/size-70000";
  request.method = kelo::internet::HttpMethod::kPost;
  request.body = std::string(5000, 'k');
  request.connect_timeout_ms = 5000;
  request.receive_timeout_ms = 5000;
  CountingObserver observer;
  Services::http.TakeRequests();
  const kelo::internet::HttpResult result = kelo::internet::CreateCurlHttpClient()->Perform(request, observer);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(observer.status, 200);
  EXPECT_EQ(observer.sent, request.body.size());
  EXPECT_EQ(observer.received.size(), 70000u);
  const auto requests = Services::http.TakeRequests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().body, request.body);
}

// Each method arrives as itself, with the length of its body; one without a
// body announces none, and an empty PUT or DELETE announces 0.
TEST(CurlHttpClient, SendsEachMethodWithItsLength) {
  using kelo::internet::HttpMethod;
  const struct {
    HttpMethod method;
    std::string body;
    const char* verb;
    const char* length;
  } cases[] = {{HttpMethod::kGet, "", "GET", "-"},
               {HttpMethod::kPost, "a=1", "POST", "3"},
               {HttpMethod::kPut, "", "PUT", "0"},
               {HttpMethod::kPut, "used", "PUT", "4"},
               {HttpMethod::kDelete, "", "DELETE", "0"}};
  for (const auto& c : cases) {
    kelo::internet::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(Services::http.port()) + "/load/7";
    request.method = c.method;
    request.body = c.body;
    request.connect_timeout_ms = 5000;
    request.receive_timeout_ms = 5000;
    CountingObserver observer;
    Services::http.TakeRequests();
    const kelo::internet::HttpResult result = kelo::internet::CreateCurlHttpClient()->Perform(request, observer);
    ASSERT_TRUE(result.ok) << c.verb << ": " << result.error;
    EXPECT_EQ(observer.status, 200) << c.verb;
    const auto requests = Services::http.TakeRequests();
    ASSERT_EQ(requests.size(), 1u) << c.verb;
    EXPECT_EQ(requests[0].method, c.verb);
    EXPECT_EQ(requests[0].target, "/load/7") << c.verb;
    EXPECT_EQ(requests[0].content_length, c.length) << c.verb;
    EXPECT_EQ(requests[0].body, c.body) << c.verb;
  }
}

TEST_F(EngineInternet, AnswersTheEngineContract) {
  Variant number;
  number.vt = VT_I4;
  EXPECT_EQ(engine->SetRegistry(number), E_FAIL);
  EXPECT_EQ(engine->SetNoticeObject(nullptr), E_FAIL);
  EXPECT_EQ(engine->SetNoticeObject(sink.Get()), S_OK);
  EXPECT_EQ(engine->BootUp(), S_OK);
  EXPECT_EQ(engine->Maintenance(), E_NOTIMPL);
  CComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(engine->QueryInterface(&container), S_OK);
  CComPtr<IConnectionPoint> engine_events;
  EXPECT_EQ(container->FindConnectionPoint(DIID__IEngineEvents, &engine_events), S_OK);

  // Late bound: SetRegistry is reached by its DISPID.
  CComPtr<IDispatch> dispatch;
  ASSERT_EQ(engine->QueryInterface(&dispatch), S_OK);
  Variant arg;
  Variant::Text(arg, settings.base());
  DISPPARAMS params{&arg, nullptr, 1, 0};
  EXPECT_EQ(dispatch->Invoke(DISPID_ENGINE_INTERNET_SET_REGISTRY, IID_NULL, 0x0400, DISPATCH_METHOD, &params,
                             nullptr, nullptr, nullptr),
            S_OK);
}

}  // namespace
