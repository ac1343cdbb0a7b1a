#include "kits/companion/erp/web_service_handler.h"

#include "kits/companion/erp/portal_documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engines/internet/testing/service_process.h"
#include "engines/internet/testing/test_certificate.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::erp {
namespace {

namespace fs = std::filesystem;

constexpr char kApiKey[] = "3080416091737460";
constexpr char kPassword[] = "s3cret-pw";
const std::string kPdf = std::string("%PDF-1.7\n\0\x01\xff binary body", 25);

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WebServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<kelo::sys::testing::TempFolder>("kelo_web_service");
    const fs::path dir = folder_->path();
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      unsetenv(name);
    ready_ = internet_test::MakeTestCertificate(dir, "good", "IP:127.0.0.1") &&
             internet_test::MakeTestCertificate(dir, "other", "DNS:service.invalid");
    fs::create_directories(dir / "served");
    fs::create_directories(dir / "served_other");
    for (const char* id : {"42", "12", "13"}) std::ofstream(dir / "served" / id, std::ios::binary) << kPdf;
    ready_ = ready_ &&
             good_.Start(dir / "served" / "good.log",
                         {internet_test::CertificatePem(dir, "good", "cert"), internet_test::CertificatePem(dir, "good", "key")}) &&
             other_name_.Start(dir / "served_other" / "other.log", {internet_test::CertificatePem(dir, "other", "cert"),
                                                                    internet_test::CertificatePem(dir, "other", "key")});
  }
  static void TearDownTestSuite() {
    good_.Stop();
    other_name_.Stop();
    folder_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(ready_);
    output_ = folder_->path() / ("out_" + std::to_string(next_output_++));
    fs::create_directories(output_);
  }

  WebServiceHandler Handler(const std::string& base_path = "", int port = good_.port(), const char* ca = "good") {
    WebServiceSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.base_path = base_path;
    settings.certificate_authority = internet_test::CertificatePem(folder_->path(), ca, "cert");
    settings.api_key = kApiKey;
    settings.connect_timeout_ms = 2000;
    settings.receive_timeout_ms = 1000;
    WebServiceHandler handler(settings, kelo::internet::CreateCurlHttpClient(),
                              [this](const std::string& line) { lines_.push_back(line); });
    handler.SetCredentials("portal-user", kPassword);
    return handler;
  }
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(output_)) names.push_back(entry.path().filename().string());
    return names;
  }

  static inline std::unique_ptr<kelo::sys::testing::TempFolder> folder_;
  static inline internet_test::ServiceProcess good_, other_name_;
  static inline bool ready_ = false;
  static inline int next_output_ = 0;
  fs::path output_;
  std::vector<std::string> lines_;
};

TEST_F(WebServiceTest, TheLoadServiceAsksThePathWithTheQueryAndCredentials) {
  const char* const methods[] = {"GET", "PUT", "DELETE", "POST"};
  for (int verb = 0; verb < 4; ++verb) {
    WebServiceHandler handler = Handler();
    std::string reply = "before";
    ASSERT_TRUE(handler.Execute(2, verb, "17", reply, "", {})) << verb << ": " << handler.error();
    EXPECT_EQ(reply, "answer");
    const auto requests = good_.TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, methods[verb]);
    EXPECT_EQ(requests[0].target,
              "/webservice/api/v1/load/loadused/17/1/0/0/0?timezone=Europe%2FBerlin&app=voridezizideda&app_version=1.0.4"
              "&api_key=3080416091737460");
    EXPECT_EQ(requests[0].authorization, "Basic cG9ydGFsLXVzZXI6czNjcmV0LXB3");
    EXPECT_EQ(requests[0].content_length, verb == 0 ? "-" : "0") << methods[verb];
  }
  EXPECT_TRUE(lines_.empty());
  // A verb outside the four is refused before anything is sent.
  WebServiceHandler handler = Handler();
  std::string reply;
  EXPECT_FALSE(handler.Execute(2, 4, "17", reply, "", {}));
  EXPECT_EQ(handler.error(), "unsupported verb");
  EXPECT_TRUE(good_.TakeRequests().empty());
}

TEST_F(WebServiceTest, APdfIsStoredByteForByteAndJoinedFromItsChunks) {
  WebServiceHandler handler = Handler();
  std::string reply = "before";
  ASSERT_TRUE(handler.Execute(3, 0, "42", reply, "Mueller", output_)) << handler.error();
  EXPECT_EQ(reply, "");
  EXPECT_EQ(FileText(output_ / "KELO-Mueller_42.pdf"), kPdf);
  WebServiceHandler chunked = Handler("/chunked");
  ASSERT_TRUE(chunked.Execute(3, 0, "44", reply, "../x", output_)) << chunked.error();
  EXPECT_EQ(FileText(output_ / "KELO-___x_44.pdf"), "%PDF-1.4 one two three");
  EXPECT_EQ(OutputFiles().size(), 2u);
  good_.TakeRequests();
}

TEST_F(WebServiceTest, EachFailureIsOneLineWithoutSecretsAndLeavesNoFile) {
  const struct {
    const char* base_path;
    int port;
    const char* ca;
    int service;
    const char* id;
    const char* reason;  // part of the error
  } cases[] = {{"", 0, "good", 5, "42", "unknown service request"},
               {"", 0, "good", 3, "../42", "digits only"},
               {"", 0, "good", 3, "43", "no PDF"},
               {"/status-404", 0, "good", 3, "42", "HTTP status 404"},
               {"/status-500", 0, "good", 3, "42", "HTTP status 500"},
               {"/cut", 0, "good", 3, "42", ""},
               {"/slow", 0, "good", 3, "42", ""},
               {"", 0, "other", 3, "42", ""},
               {"", 1, "other", 3, "42", ""}};
  for (const auto& c : cases) {
    WebServiceHandler handler = Handler(c.base_path, c.port == 0 ? good_.port() : other_name_.port(), c.ca);
    std::string reply = "kept";
    lines_.clear();
    EXPECT_FALSE(handler.Execute(c.service, 0, c.id, reply, "N", output_)) << c.base_path << " " << c.id;
    EXPECT_EQ(reply, "kept");
    EXPECT_NE(handler.error().find(c.reason), std::string::npos) << handler.error();
    ASSERT_EQ(lines_.size(), 1u) << c.base_path << " " << c.id;
    EXPECT_EQ(lines_[0].rfind("Web service " + std::to_string(c.service) + ", id ", 0), 0u) << lines_[0];
    EXPECT_EQ(lines_[0].find(kApiKey), std::string::npos) << lines_[0];
    EXPECT_EQ(lines_[0].find(kPassword), std::string::npos) << lines_[0];
    EXPECT_TRUE(OutputFiles().empty()) << c.base_path << " " << c.id;
  }
  good_.TakeRequests();
  EXPECT_TRUE(other_name_.TakeRequests().empty());
}

TEST_F(WebServiceTest, EachChargeOfAnExportIsDownloadedOnce) {
  EXPECT_EQ(DistinctDocumentIds({"12#a", "12#b", "13", "#x", "13#c"}), (std::vector<std::string>{"12", "13", ""}));
  WebServiceHandler handler = Handler();
  good_.TakeRequests();
  EXPECT_TRUE(DownloadPortalDocuments(handler, {"12#a", "12#b", "13"}, "Stem", output_));
  EXPECT_EQ(good_.TakeRequests().size(), 2u);
  EXPECT_EQ(FileText(output_ / "KELO-Stem_12.pdf"), kPdf);
  EXPECT_EQ(FileText(output_ / "KELO-Stem_13.pdf"), kPdf);
  EXPECT_FALSE(DownloadPortalDocuments(handler, {"13", "14#none"}, "Stem", output_));
  EXPECT_EQ(lines_.size(), 1u);
  good_.TakeRequests();
}

TEST(WebServiceTargetTest, EverySegmentIsEncoded) {
  EXPECT_EQ(ServiceTarget(3, "4/../2 x", "k&y"),
            "/webservice/download/pdf/4%2F..%2F2%20x?timezone=Europe%2FBerlin&app=voridezizideda&app_version=1.0.4"
            "&api_key=k%26y");
  EXPECT_EQ(ServiceTarget(0, "9", "1"), "/webservice/api/V1/recordings/record/9?timezone=Europe%2FBerlin&app=voridezizideda"
                                        "&app_version=1.0.4&api_key=1");
  EXPECT_EQ(ServiceTarget(-1, "9", "1"), std::nullopt);
  EXPECT_EQ(ServiceTarget(5, "9", "1"), std::nullopt);
}

}  // namespace
}  // namespace kelo::controller::erp
