/*
 * Downloads the order form over HTTPS from a local service process and checks which sheet is asked
 * for, what is written to disk and what is handed to the opener. The server, its certificates and
 * its files are made once for the whole suite, while the user folder, the client and the list of
 * opened files are new for each test. Download builds the request and records the opened file
 * instead of showing it, so the tests can compare the result, the requests the server saw and the
 * folder contents.
 */
#include "programs/kelolabel/core/order_form.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engines/internet/testing/service_process.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::label {
namespace {

namespace fs = std::filesystem;

// The two sheets differ in their text, so the saved file shows which one was served. Both start as
// a PDF does; an HTML page in their place is refused.
constexpr char kGermanSheet[] = "%PDF-1.4\n% Druckerzubehoer\n%%EOF\n";
constexpr char kEnglishSheet[] = "%PDF-1.4\n% Printer accessories\n%%EOF\n";
// A fixed time makes the file names predictable, as in 1798675200_KeloLabels.pdf.
constexpr std::time_t kNow = 1798675200;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration has no set order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

class OrderFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // curl takes proxies from these variables, and a proxy set on the machine could catch the
    // requests meant for 127.0.0.1.
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      ::unsetenv(name);
    server_folder_ = std::make_unique<sys::testing::TempFolder>("order_form_server");
    // Both certificates are self-signed for the same address, but the server uses only "good".
    // Trusting "stranger" instead makes the verification fail for that reason alone.
    for (const auto& [name, alt] : {std::pair{"good", "IP:127.0.0.1"}, std::pair{"stranger", "IP:127.0.0.1"}}) {
      const auto made = sys::testing::RunCommand(
          "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=kelo-test -addext subjectAltName=" +
          std::string(alt) + " -keyout " + Pem(name, "key") + " -out " + Pem(name, "cert") + " 2>&1");
      ASSERT_EQ(made.status, 0) << made.output;
    }
    std::ofstream(*server_folder_ / "druckerzubehoer.pdf", std::ios::binary) << kGermanSheet;
    std::ofstream(*server_folder_ / "druckerzubehoer_EN.pdf", std::ios::binary) << kEnglishSheet;
    std::ofstream(*server_folder_ / "page.html") << "<html><body>Wartung</body></html>";
    ASSERT_TRUE(service_.Start(*server_folder_ / "requests.log", {Pem("good", "cert"), Pem("good", "key")}));
  }
  static void TearDownTestSuite() {
    // The service stops before its folder goes, since its certificate and request log are in
    // there.
    service_.Stop();
    server_folder_.reset();
  }
  // Static because it is used in the default argument of Download and in the suite setup, where
  // there is no object.
  static std::string Pem(const std::string& name, const std::string& kind) {
    return (*server_folder_ / (name + "." + kind + ".pem")).string();
  }

  OrderFormResult Download(const std::string& language, const std::string& prefix = "",
                           const std::string& authority = Pem("good", "cert")) {
    OrderFormRequest request;
    // The prefix goes in front of the path of the sheet and picks the behaviour of the service,
    // such as /status-404 or /slow.
    request.server = "https://127.0.0.1:" + std::to_string(service_.port()) + prefix;
    request.language = language;
    request.certificate_authority = authority;
    request.folder = user_folder_.path();
    request.now = kNow;
    request.connect_timeout_ms = 5000;
    // Short, so that the /slow case fails soon.
    request.receive_timeout_ms = 1000;
    return DownloadOrderForm(*client_, request, [this](const fs::path& file) {
      opened_.push_back(file);
      return true;
    });
  }

  static inline std::unique_ptr<sys::testing::TempFolder> server_folder_;
  static inline internet_test::ServiceProcess service_;
  sys::testing::TempFolder user_folder_{"order_form_user"};
  std::unique_ptr<internet::HttpClient> client_ = internet::CreateCurlHttpClient();
  std::vector<fs::path> opened_;
};

TEST_F(OrderFormTest, LanguageChoosesTheSheet) {
  // Drops whatever earlier tests left in the list; each case below then expects exactly one
  // request.
  service_.TakeRequests();
  struct Case {
    const char* language;
    const char* sheet;
    const char* target;
  };
  // Only DE gets the German sheet; the other languages here, UNKNOWN among them, get the English
  // one.
  const Case cases[] = {
      {"DE", kGermanSheet, "/static/pdf/druckerzubehoer.pdf"},
      {"FR", kEnglishSheet, "/static/pdf/druckerzubehoer_EN.pdf"},
      {"EN", kEnglishSheet, "/static/pdf/druckerzubehoer_EN.pdf"},
      {"UNKNOWN", kEnglishSheet, "/static/pdf/druckerzubehoer_EN.pdf"},
  };
  for (const Case& c : cases) {
    opened_.clear();
    const OrderFormResult result = Download(c.language);
    ASSERT_TRUE(result.ok) << c.language << ": " << result.error;
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], result.file);
    EXPECT_EQ(FileText(result.file), c.sheet);
    // The file may be read and written by its owner alone.
    EXPECT_EQ(fs::status(result.file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const auto requests = service_.TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, c.target);
    EXPECT_EQ(requests[0].agent, "KeloLabel/1.0");
    EXPECT_EQ(requests[0].accept, "text/*, application/json, application/pdf");
  }
  // Within one second the names go on with a suffix; none is replaced.
  EXPECT_EQ(Names(user_folder_.path()),
            (std::vector<std::string>{"1798675200_KeloLabels.pdf", "1798675200_KeloLabels_1.pdf",
                                      "1798675200_KeloLabels_2.pdf", "1798675200_KeloLabels_3.pdf"}));
}

TEST_F(OrderFormTest, FailuresOpenNothingAndLeaveNoFile) {
  struct Case {
    const char* prefix;
    bool stranger_authority;
    const char* cause;
  };
  // An empty cause means that the exact wording is left open, because it comes from a failed
  // transfer. It must still be there and must not be the general "unknown service request".
  const Case cases[] = {
      {"/status-404", false, "the server answered with status 404"},
      {"/status-500", false, "the server answered with status 500"},
      {"/file-page.html", false, "the answer is no PDF document"},
      {"", true, ""},
      {"/cut", false, ""},
      {"/slow", false, ""},
      {"/garbage", false, ""},
  };
  for (const Case& c : cases) {
    const OrderFormResult result = Download("DE", c.prefix, c.stranger_authority ? Pem("stranger", "cert") : Pem("good", "cert"));
    EXPECT_FALSE(result.ok) << c.prefix;
    // The message has to begin with the fixed text; what follows it is the cause.
    ASSERT_EQ(result.error.rfind(kOrderFormError, 0), 0u) << result.error;
    const std::string cause = result.error.substr(std::strlen(kOrderFormError));
    if (*c.cause != '\0') {
      EXPECT_EQ(cause, c.cause) << c.prefix;
    }
    EXPECT_FALSE(cause.empty()) << c.prefix;
    EXPECT_NE(cause, "unknown service request") << c.prefix;
  }
  EXPECT_TRUE(opened_.empty());
  // Also covers the transfers that broke off partway: no partial file may stay behind.
  EXPECT_TRUE(Names(user_folder_.path()).empty());
  // Without a server address the download ends with its own message.
  OrderFormRequest unset;
  unset.folder = user_folder_.path();
  EXPECT_EQ(DownloadOrderForm(*client_, unset, [](const fs::path&) { return true; }).error,
            std::string(kOrderFormError) + "no web server is set for the order form");
}

// Both names the download would try first are taken by symbolic links, so it has to move on to the
// suffix _2 and write a regular file there.
TEST_F(OrderFormTest, PlantedLinkIsNotFollowed) {
  const fs::path target = user_folder_ / "elsewhere.txt";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, user_folder_ / "1798675200_KeloLabels.pdf");
  // This link points to nothing. A check that follows links would take the name as free, and
  // writing through it would create missing.txt.
  fs::create_symlink(user_folder_ / "missing.txt", user_folder_ / "1798675200_KeloLabels_1.pdf");
  const OrderFormResult result = Download("DE");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.file.filename(), "1798675200_KeloLabels_2.pdf");
  EXPECT_FALSE(fs::is_symlink(result.file));
  EXPECT_EQ(FileText(result.file), kGermanSheet);
  EXPECT_EQ(FileText(target), "keep");
  EXPECT_FALSE(fs::exists(user_folder_ / "missing.txt"));
}

}  // namespace
}  // namespace kelo::label
