#include "controller_admin/core/web_service_account.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <memory>

#include "engines/internet/testing/service_process.h"
#include "engines/internet/testing/test_certificate.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller_admin {
namespace {

namespace fs = std::filesystem;
namespace erp = kelo::controller::erp;

class WebServiceAccountTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<kelo::sys::testing::TempFolder>("admin_web_service");
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      ::unsetenv(name);
    const fs::path dir = folder_->path();
    ready_ = internet_test::MakeTestCertificate(dir, "peer", "IP:127.0.0.1") &&
             internet_test::MakeTestCertificate(dir, "stranger", "IP:127.0.0.1") &&
             service_.Start(dir / "requests.log", {internet_test::CertificatePem(dir, "peer", "cert"),
                                                  internet_test::CertificatePem(dir, "peer", "key")});
  }
  static void TearDownTestSuite() {
    service_.Stop();
    folder_.reset();
  }
  void SetUp() override { ASSERT_TRUE(ready_); }

  static erp::WebServiceSettings Settings(const std::string& base_path, int port, const char* ca = "peer") {
    erp::WebServiceSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.base_path = base_path;
    settings.certificate_authority = internet_test::CertificatePem(folder_->path(), ca, "cert");
    settings.api_key = "5550001112223334";
    settings.connect_timeout_ms = 5000;
    settings.receive_timeout_ms = 5000;
    return settings;
  }

  static inline std::unique_ptr<kelo::sys::testing::TempFolder> folder_;
  static inline internet_test::ServiceProcess service_;
  static inline bool ready_ = false;
};

// A port nobody listens on: bound, then closed again.
int ClosedPort() {
  internet_test::ServiceProcess gone;
  kelo::sys::testing::TempFolder folder("admin_closed_port");
  if (!gone.Start(folder / "gone.log", {})) return 1;
  const int port = gone.port();
  gone.Stop();
  return port;
}

TEST_F(WebServiceAccountTest, OnlyTheServicesSuccessAcceptsThePair) {
  struct Case {
    const char* what;
    erp::WebServiceSettings settings;
    CredentialCheck status;
    const char* error_part;
  };
  const Case cases[] = {
      {"success", Settings("", service_.port()), CredentialCheck::kAccepted, ""},
      {"forbidden", Settings("/status-403", service_.port()), CredentialCheck::kRefused, ""},
      {"unauthorised", Settings("/status-401", service_.port()), CredentialCheck::kRefused, ""},
      {"server error", Settings("/status-500", service_.port()), CredentialCheck::kFailed, "500"},
      {"other success status", Settings("/status-204", service_.port()), CredentialCheck::kFailed, "204"},
      {"certificate of another CA", Settings("", service_.port(), "stranger"), CredentialCheck::kFailed, ""},
      {"unreachable", Settings("", ClosedPort()), CredentialCheck::kFailed, ""},
  };
  for (const Case& c : cases) {
    WebServiceCredentialTester tester(c.settings, kelo::internet::CreateCurlHttpClient());
    const CredentialResult result = tester.Test("svc-user", "pa:ss word");
    EXPECT_EQ(result.status, c.status) << c.what << ": " << result.error;
    if (c.status == CredentialCheck::kFailed) {
      EXPECT_FALSE(result.error.empty()) << c.what;
      EXPECT_NE(result.error.find(c.error_part), std::string::npos) << c.what << ": " << result.error;
      EXPECT_EQ(result.error.find("pa:ss word"), std::string::npos) << result.error;
    }
  }
  const std::vector<internet_test::ServiceProcess::Request> requests = service_.TakeRequests();
  ASSERT_EQ(requests.size(), 5u);  // neither the stranger's nor the closed port's request arrived
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target.rfind("/webservice/api/V1/recordings/day?", 0), 0u) << requests[0].target;
  // Basic credentials of the pair tried: "svc-user:pa:ss word".
  EXPECT_EQ(requests[0].authorization, "Basic c3ZjLXVzZXI6cGE6c3Mgd29yZA==");
}

using Texts = std::map<std::string, std::string>;

class TableRegistry : public kelo::controller::IRegistryValues {
 public:
  explicit TableRegistry(std::map<std::string, std::string> texts, std::map<std::string, std::uint32_t> numbers = {})
      : texts_(std::move(texts)), numbers_(std::move(numbers)) {}
  bool KeyExists() const override { return true; }
  std::optional<std::string> Text(const char* name) const override {
    const auto found = texts_.find(name);
    return found == texts_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  std::optional<std::uint32_t> Number(const char* name) const override {
    const auto found = numbers_.find(name);
    return found == numbers_.end() ? std::nullopt : std::optional<std::uint32_t>(found->second);
  }

 private:
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::uint32_t> numbers_;
};

TEST(WebServiceSettingsTest, TheServiceIsOfferedOnlyWithItsHostAndKey) {
  const auto full = WebServiceSettingsOf(TableRegistry(Texts{{"WebServiceHost", "portal.example"},
                                                        {"WebServiceApiKey", "1234"},
                                                        {"WebServiceCA", "/etc/kelo/portal-ca.pem"}},
                                                       {{"WebServicePort", 8443}}));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->host, "portal.example");
  EXPECT_EQ(full->port, 8443);
  EXPECT_EQ(full->certificate_authority, "/etc/kelo/portal-ca.pem");
  const auto defaulted = WebServiceSettingsOf(TableRegistry(Texts{{"WebServiceHost", "h"}, {"WebServiceApiKey", "k"}}));
  ASSERT_TRUE(defaulted);
  EXPECT_EQ(defaulted->port, 443);
  EXPECT_EQ(defaulted->certificate_authority, "");
  EXPECT_FALSE(WebServiceSettingsOf(TableRegistry(Texts{{"WebServiceHost", "h"}})));
  EXPECT_FALSE(WebServiceSettingsOf(TableRegistry(Texts{{"WebServiceApiKey", "k"}})));
  EXPECT_FALSE(WebServiceSettingsOf(TableRegistry(Texts{{"WebServiceHost", "h"}, {"WebServiceApiKey", "k"}},
                                                  {{"WebServicePort", 70000}})));
}

}  // namespace
}  // namespace kelo::controller_admin
