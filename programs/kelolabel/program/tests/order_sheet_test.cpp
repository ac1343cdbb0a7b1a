/*
 * Runs ShowOrderSheet end to end without a network or a desktop. A fake HTTP client supplies the
 * answer, a fake launcher takes the place of the installed program launcher, and the fixture's
 * dialog provider collects the boxes. A good download must end as a file in the test's folder
 * whose path goes to the opener. A failure must end as one box and a false result. Client and
 * launcher are made per case, while folder and dialogs last for the whole test.
 */
#include "programs/kelolabel/program/order_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kits/companion/launcher/program_launcher.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/answering_dialogs.h"

namespace kelo::label {
namespace {

namespace fs = std::filesystem;

// A web server of one answer, noting the address it was asked for.
class OneAnswerClient : public internet::HttpClient {
 public:
  OneAnswerClient(long status, std::string body) : status_(status), body_(std::move(body)) {}
  // Feeds the answer to the observer in the order connect, status, body. The && chain ends at the
  // first false, so an observer that refuses the status never sees the body, and the result then
  // reads ok = false, stopped = true.
  internet::HttpResult Perform(const internet::HttpRequest& request, internet::HttpObserver& observer) override {
    urls.push_back(request.url);
    const bool whole = observer.OnConnected() && observer.OnStatus(status_) &&
                       observer.OnReceived(body_.data(), body_.size());
    return {.ok = whole, .connected = true, .stopped = !whole};
  }
  std::vector<std::string> urls;

 private:
  long status_;
  std::string body_;
};

// Notes what it is asked to start; starts nothing unless told it may.
class NotingLauncher : public app::IProgramLauncher {
 public:
  // Installs itself on construction and puts the previous launcher back on destruction, so
  // instances must end in reverse order of their making. In the loop below each one is gone before
  // the next is made.
  explicit NotingLauncher(bool starts) : starts_(starts), previous_(app::SetProgramLauncher(this)) {}
  ~NotingLauncher() override { app::SetProgramLauncher(previous_); }
  bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments});
    return starts_;
  }
  int RunToEnd(const std::string&, const std::vector<std::string>&) override { return -1; }
  std::vector<std::pair<std::string, std::vector<std::string>>> started;

 private:
  bool starts_;
  app::IProgramLauncher* previous_;
};

// Reads in binary so that the comparison is byte for byte; a file that cannot be opened gives an
// empty string.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OrderSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::SetDialogProvider(&dialogs_); }
  void TearDown() override { ui::SetDialogProvider(nullptr); }
  OrderFormRequest Request(const std::string& server, const std::string& language) {
    OrderFormRequest request = OrderSheetRequest(server, language);
    request.folder = folder_.path();
    return request;
  }

  sys::testing::TempFolder folder_{"label_order_sheet"};
  ui::testing::CAnsweringDialogs dialogs_;
};

TEST_F(OrderSheetTest, TheDownloadedSheetOpensThroughTheDesktopsOpener) {
  const std::string sheet = "%PDF-1.4\n% Druckerzubehoer\n%%EOF\n";
  OneAnswerClient client(200, sheet);
  NotingLauncher launcher(true);
  ASSERT_TRUE(ShowOrderSheet(client, Request("https://labels.example", "DE"), nullptr));
  EXPECT_EQ(client.urls, (std::vector<std::string>{"https://labels.example/static/pdf/druckerzubehoer.pdf"}));
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].first, "xdg-open");
  ASSERT_EQ(launcher.started[0].second.size(), 1u);
  const fs::path opened = launcher.started[0].second[0];
  EXPECT_EQ(opened.parent_path(), folder_.path());
  EXPECT_EQ(FileText(opened), sheet);
  EXPECT_TRUE(dialogs_.texts.empty());
}

TEST_F(OrderSheetTest, WhatCannotBeOpenedIsABoxAndNothingElse) {
  struct Case {
    const char* server;
    long status;
    const char* body;
    bool opener_starts;
    std::size_t starts;
    const char* box_begins;
  };
  // The opener is reached just in the last row: no server, a 404 and an HTML body under status 200
  // each end with 0 starts, while a PDF body gets 1 start, which the launcher refuses.
  const Case cases[] = {
      {"", 200, "%PDF-1.4", true, 0, kNoWebServer},
      {"https://labels.example", 404, "not found", true, 0, kOrderFormError},
      {"https://labels.example", 200, "<html>Wartung</html>", true, 0, kOrderFormError},
      {"https://labels.example", 200, "%PDF-1.4", false, 1, kOrderFormError},
  };
  for (const Case& c : cases) {
    OneAnswerClient client(c.status, c.body);
    NotingLauncher launcher(c.opener_starts);
    dialogs_.texts.clear();
    EXPECT_FALSE(ShowOrderSheet(client, Request(c.server, "EN"), nullptr)) << c.body;
    EXPECT_EQ(launcher.started.size(), c.starts) << c.body;
    ASSERT_EQ(dialogs_.texts.size(), 1u) << c.body;
    // rfind with position 0 tests for a prefix, so the box may carry more text after the constant.
    EXPECT_EQ(dialogs_.texts[0].rfind(c.box_begins, 0), 0u) << dialogs_.texts[0];
  }
}

}  // namespace
}  // namespace kelo::label
