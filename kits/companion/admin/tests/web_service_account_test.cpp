#include "kits/companion/admin/web_service_account.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "kits/companion/service/controller_startup.h"
#include "kits/companion/service/server_settings.h"
#include "kits/companion/admin/settings_mirror.h"
#include "engines/internet/testing/service_process.h"
#include "platform/registry/registry.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/secrets_left.h"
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

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// The place as an administrator sets it (controlleradmin -webservice, the
// key on standard input) is what the controller's reader and the
// administration program's own read, in the lines the assignment client
// reads; the administration program reaches the service with the key, and
// bad input writes nothing. Started under an open mask, the command leaves
// nothing it wrote to other accounts, and no file holds the key.
TEST_F(WebServiceAccountTest, ThePlaceSetByTheCommandIsReadAlikeAndReachesTheService) {
  using kelo::sys::testing::Quoted;
  using kelo::sys::testing::RunCommand;
  kelo::crypto::testing::InstallationKeyGuard seal_key;  // the API key's side file is sealed
  // What the test prepares is its own; only the program runs under the
  // open mask.
  std::optional<kelo::sys::testing::ScopedMask> mask(std::in_place, 077);
  kelo::sys::testing::TempFolder installation("admin_web_service_place");
  const fs::path data = installation / "data";
  fs::create_directories(data / "conf");
  std::ofstream(data / "conf" / "server.ini", std::ios::binary) << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n";
  const fs::path registry = installation / "registry";
  {
    const char* kept = std::getenv("KELO_REGISTRY_DIR");
    const std::string previous = kept != nullptr ? kept : "";
    ::setenv("KELO_REGISTRY_DIR", registry.c_str(), 1);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kelo::controller::kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const std::string value = data.string();
    RegSetValueExA(key, "BaseDataPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    if (kept != nullptr) {
      ::setenv("KELO_REGISTRY_DIR", previous.c_str(), 1);
    } else {
      ::unsetenv("KELO_REGISTRY_DIR");
    }
  }
  const std::string ca = internet_test::CertificatePem(folder_->path(), "peer", "cert");
  mask.reset();
  mask.emplace(022);
  const auto command = [&](const std::string& arguments, const std::string& input) {
    return RunCommand("printf '%s\\n' " + Quoted(input) + " | KELO_REGISTRY_DIR=" + Quoted(registry) + " " +
                      Quoted(std::string(KELO_BIN_DIR) + "/controlleradmin") + " -webservice " + arguments);
  };
  const std::string port = std::to_string(service_.port());
  struct Refused {
    const char* what;
    std::string arguments, input;
  };
  const Refused refused[] = {
      {"no key", "127.0.0.1 " + port + " " + Quoted(ca), ""},
      {"port 0", "127.0.0.1 0 " + Quoted(ca), "5550001112223334"},
      {"port not a number", "127.0.0.1 44x " + Quoted(ca), "5550001112223334"},
      {"no port", "127.0.0.1", "5550001112223334"},
  };
  for (const Refused& c : refused) {
    EXPECT_EQ(command(c.arguments, c.input).status, 2) << c.what;
    EXPECT_FALSE(fs::exists(data / "conf" / "MyKeloApiKey")) << c.what;
    EXPECT_FALSE(WebServiceSettingsOf(data)) << c.what;
  }

  const auto set = command("127.0.0.1 " + port + " " + Quoted(ca), "5550001112223334");
  ASSERT_EQ(set.status, 0) << set.output;
  mask.reset();
  EXPECT_EQ(ReadBytes(data / "conf" / "MyKeloApiKey").find("5550001112223334"), std::string::npos);
  EXPECT_EQ(kelo::sys::testing::OpenToOthers(installation.path()), "");

  kelo::controller::ServerSettings controller;
  ASSERT_EQ(kelo::controller::LoadServerSettings(data, true, controller).result, kelo::controller::LoadResult::kRead);
  EXPECT_EQ(controller.host, "127.0.0.1");
  EXPECT_EQ(controller.ws_host, "127.0.0.1");
  EXPECT_EQ(controller.ws_port, service_.port());
  EXPECT_EQ(controller.ws_ca_file, ca);
  EXPECT_EQ(controller.ws_api_key, "5550001112223334");
  // The lines the assignment client reads (its tests start it on them).
  EXPECT_NE(ReadBytes(data / "conf" / "server.ini")
                .find("[WS_INFO]\r\nWS_HOST=127.0.0.1\r\nWS_PORT=" + port + "\r\nWS_CA_FILE=" + ca + "\r\n"),
            std::string::npos);

  const auto admin = WebServiceSettingsOf(data);
  ASSERT_TRUE(admin);
  (void)service_.TakeRequests();
  WebServiceCredentialTester tester(*admin, kelo::internet::CreateCurlHttpClient());
  EXPECT_EQ(tester.Test("svc-user", "secret").status, CredentialCheck::kAccepted);
  const std::vector<internet_test::ServiceProcess::Request> requests = service_.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].target.find("api_key=5550001112223334"), std::string::npos) << requests[0].target;

  // A save of the administration program's dialogs keeps the place.
  SettingsMirror mirror;
  ASSERT_FALSE(LoadMirror(data, true, mirror).failed);
  mirror.ws_sys_user = "svc-user";
  ASSERT_TRUE(SaveMirror(data, mirror, true).ok());
  const auto kept = WebServiceSettingsOf(data);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->port, service_.port());
  EXPECT_EQ(kept->certificate_authority, ca);
  EXPECT_EQ(kelo::sys::testing::SecretsLeftIn(installation.path(), {"5550001112223334"}), "");
}

}  // namespace
}  // namespace kelo::controller_admin
