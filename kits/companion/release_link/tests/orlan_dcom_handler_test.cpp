// The release dialog's link without a host: the requests it makes, and
// what the window hears of each reply the link is handed.
#include "kits/companion/release_link/orlan_dcom_handler.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kits/companion/testing/console_app.h"
#include "kits/companion/testing/test_files.h"
#include "platform/sys/testing/temp_folder.h"

// POSIX leaves this declaration to the program; posix_spawn hands it on, so the scripted host
// inherits the test's environment.
extern char** environ;

namespace kelo::release {
namespace {

using namespace std::chrono_literals;

namespace fs = std::filesystem;

using testing::ReadWholeFile;

// What the release window is told: "code text" per event, in order.
class RecordingWindow : public wxEvtHandler {
 public:
  RecordingWindow() { Bind(wxEVT_XMLHOST_LINK, &RecordingWindow::OnLink, this); }
  std::vector<std::string> Take() {
    // The toolkit hands over one event per call.
    testing::HandQueuedEvents();
    // The exchange leaves the list empty, so each call returns just the events since the call
    // before.
    return std::exchange(events_, {});
  }

 private:
  void OnLink(wxThreadEvent& event) {
    events_.push_back(std::to_string(event.GetInt()) + " " + event.GetString().utf8_string());
  }
  std::vector<std::string> events_;
};

// Eight upper-case digits with leading zeros, as the request ids carry the process id: 43981 gives
// "0000ABCD".
std::string Hex8(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

class OrlanDcomHandlerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing::StartConsoleApp()); }
  void SetUp() override {
    // Set before the link is made, so that its logs land below the temporary folder, where Logs()
    // reads them.
    setenv("XDG_STATE_HOME", (folder_.path() / "state").c_str(), 1);
    PramixLinkOptions options;
    // Nothing listens at this path and StartThread is not called here, so these tests hand the
    // link its replies directly.
    options.socket_path = (folder_.path() / "no_host").string();
    link_ = std::make_unique<OrlanDcomHandler>(window_, options);
    link_->LogInit(2, "DCOM", "Release");
  }
  void TearDown() override { unsetenv("XDG_STATE_HOME"); }

  // A reply to a request of this dialog: its id is taken as pending first.
  void Reply(const std::string& id, const std::string& body) {
    // A failed ASSERT leaves just this helper, not the calling test; the reply is then not
    // delivered.
    ASSERT_TRUE(link_->AddPending(id));
    Deliver(id, body);
  }
  // Both arguments go into the XML unescaped, so a caller can close the Id attribute's quote and
  // add attributes of its own.
  void Deliver(const std::string& id, const std::string& body) {
    link_->OnResponse("<?xml version=\"1.0\" encoding=\"utf-8\"?><Pramix><Response Id=\"" + id + "\">" + body +
                      "</Response></Pramix>");
  }
  std::string Logs() const { return testing::TextBelow(folder_.path() / "state"); }

  // Members are destroyed in reverse order: the link goes before the window it holds by reference,
  // and the folder goes last.
  kelo::sys::testing::TempFolder folder_{"release_link"};
  RecordingWindow window_;
  std::unique_ptr<OrlanDcomHandler> link_;
};

// The body is shared so that one test can deliver the very same user under two different ids.
const std::string kUserReply =
    "<KeloStorage Class=\"{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}\" Name=\"U0042\">"
    "<KeloProperty Id=\"4\" Value=\"Anna\"/></KeloStorage>";

// The id is the request kind in hexadecimal (6000 is 1770), the data file, then the process id and
// a number of eight digits each, the number being 0 for a new link's first request.
TEST_F(OrlanDcomHandlerTest, ReleaseRequestGivesItsGoldenText) {
  auto request = link_->CreateReleaseRequest("R/2026/0815.vsf", "Clearing");
  SetReleaseResult(*request, "In Ordnung", "ja");
  SetUserPassword(*request, "anna", "p&ss<1");
  // Copied now, because the request is moved away when it is sent.
  const std::string id = request->id();
  EXPECT_EQ(id, "[1770$(R/2026/0815.vsf)$" + Hex8(static_cast<unsigned>(::getpid())) + "00000000]");
  // Unconnected, the request is not sent, so it is never waited for.
  EXPECT_FALSE(link_->SendReleaseRequest(std::move(request)));
  EXPECT_EQ(link_->PendingCount(), 0u);

  // The first request was given up to the link, so the text is checked on a second one built from
  // the same values.
  auto built = link_->CreateReleaseRequest("R/2026/0815.vsf", "Clearing");
  SetReleaseResult(*built, "In Ordnung", "ja");
  SetUserPassword(*built, "anna", "p&ss<1");
  // This request has no user fields, so their placeholder must be emptied before the text can
  // match.
  built->ReplacePlaceholder("#USERFIELD#", "");
  std::string golden = ReadWholeFile(fs::path(RELEASE_LINK_GOLDEN) / "release_6000.xml");
  // The id changes with the process, so the golden file holds a marker of four characters. Without
  // the marker, find gives npos and replace throws, which fails the test.
  golden.replace(golden.find("@ID@"), 4, built->id());
  EXPECT_EQ(built->text(), golden);
  // No placeholder may be left over, and none of the values given here contains the character
  // itself.
  EXPECT_EQ(built->text().find('#'), std::string::npos);
}

TEST_F(OrlanDcomHandlerTest, UserFieldsGoInOrderWithTheirValuesEscaped) {
  auto built = link_->CreateReleaseRequest("R/1.vsf", "Clearing");
  SetReleaseResult(*built, "In Ordnung", "ja");
  AddUserField(*built, "Charge", "A<1>");
  // A value naming the placeholder stays text: no later field lands in it.
  AddUserField(*built, "Remark", "\"#USERFIELD#\"");
  AddUserField(*built, "Operator", "Anna & Ben");
  // Adding a field keeps the placeholder behind it for the next one; this call fills the one left
  // after the last field.
  built->SetUserFieldMarkup("");
  const std::string& text = built->text();
  const std::string fields =
      "<KeloProperty Name=\"Charge\" Value=\"A&lt;1&gt;\" />\n \t\t\t"
      "<KeloProperty Name=\"Remark\" Value=\"&quot;&#35;USERFIELD&#35;&quot;\" />\n \t\t\t"
      "<KeloProperty Name=\"Operator\" Value=\"Anna &amp; Ben\" />\n \t\t\t\n";
  // The match starts at the end of the storage's opening tag, which proves that nothing stands
  // before the first field.
  EXPECT_NE(text.find("5C1F879}\">\n \t\t\t" + fields), std::string::npos) << text;
  EXPECT_EQ(text.find("#USERFIELD#"), std::string::npos);
  // A search for a bare # would not do here, since the escaped remark contains "&#35;".
  EXPECT_EQ(text.find("#PROC"), std::string::npos);
}

TEST_F(OrlanDcomHandlerTest, RepliesReachTheWindowAsEvents) {
  Reply("[07D2$20261230-170509042$0000ABCD00000001]",
        "<KeloStorage Class=\"{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}\" Name=\"U0042\"/>");
  Reply("[0BBA$(U0042)$0000ABCD00000002]", kUserReply);
  Reply("[0C02$(Washer 1)$0000ABCD00000003]",
        "<KeloStorage Class=\"{14CD5392-E791-4E60-A1A4-5A16D55C1F879}\">"
        "<KeloProperty Id=\"1\" Name=\"Charge\" Value=\"\"/></KeloStorage>");
  Reply("[1770$(R/1.vsf)$0000ABCD00000004]",
        "<KeloStorage Class=\"{9F9703FC-BE65-4876-BC96-1B6E38B83508}\" Name=\"R/1.vsf\"/>");
  // The reply's kind decides the events: 07D2 and 1770 report the whole id, 0BBA the name alone,
  // and 0C02 raises two events, the general one before that of the user fields.
  const std::vector<std::string> expected{
      "791 [07D2$20261230-170509042$0000ABCD00000001]", "793 U0042", "791 Washer 1", "794 Washer 1",
      "800 [1770$(R/1.vsf)$0000ABCD00000004]"};
  EXPECT_EQ(window_.Take(), expected);
  EXPECT_EQ(link_->GetEntry("U0042").GetValue("4"), "Anna");
  // The entry with one property counts 2, while an unknown device gives the probe, which counts 1.
  EXPECT_EQ(link_->GetUserFieldData("Washer 1").Count(), 2u);
  EXPECT_EQ(link_->GetUserFieldData("Washer 9").Count(), 1u);
  EXPECT_FALSE(link_->IsReleaseRejected("[1770$(R/1.vsf)$0000ABCD00000004]"));
}

TEST_F(OrlanDcomHandlerTest, WhatRaisesNothing) {
  Reply("[0BBA$(U0042)$0000ABCD00000002]", kUserReply);
  EXPECT_EQ(window_.Take(), std::vector<std::string>{"793 U0042"});
  // The same user again changes nothing.
  Reply("[0BBA$(U0042)$0000ABCD00000005]", kUserReply);
  // A reply this dialog did not ask for, also of a release.
  Deliver("[1770$(R/1.vsf)$0000ABCD00000009]",
          "<KeloStorage Class=\"{9F9703FC-BE65-4876-BC96-1B6E38B83508}\" Name=\"R/1.vsf\"/>");
  // Text cut off inside a tag raises no event but leaves the parser error that the log is searched
  // for below.
  link_->OnResponse("<Pramix><Response");
  EXPECT_TRUE(window_.Take().empty());
  // The unasked reply names the granting storage, yet it was not stored, so the look-up finds no
  // grant.
  EXPECT_TRUE(link_->IsReleaseRejected("[1770$(R/1.vsf)$0000ABCD00000009]"));
  EXPECT_TRUE(link_->IsReleaseRejected("unknown"));
  EXPECT_NE(Logs().find("Parser Error: "), std::string::npos);
}

TEST_F(OrlanDcomHandlerTest, RefusedReleaseIsRejected) {
  // The empty body names no storage. The event still comes, so 800 means that an answer is there,
  // not that the release was granted.
  Reply("[1770$(R/1.vsf)$0000ABCD00000004]", "");
  EXPECT_EQ(window_.Take(), std::vector<std::string>{"800 [1770$(R/1.vsf)$0000ABCD00000004]"});
  EXPECT_TRUE(link_->IsReleaseRejected("[1770$(R/1.vsf)$0000ABCD00000004]"));
}

TEST_F(OrlanDcomHandlerTest, NotificationsButTheEndOfASession) {
  // Record events too: the controller's own link may drop these, the
  // release window waits for them.
  link_->OnResponse(
      "<Pramix><Notification Type=\"RecordEnd\">"
      "<KeloStorage Class=\"{9F9703FC-BE65-4876-BC96-1B6E38B83508}\" Name=\"R/1.vsf\"/></Notification></Pramix>");
  // A notification needs no pending id; it raises the data change first and then its own event,
  // both with the storage's name.
  const std::vector<std::string> expected{"791 R/1.vsf", "788 R/1.vsf"};
  EXPECT_EQ(window_.Take(), expected);
  link_->OnResponse("<Pramix><Notification Type=\"EndSession\"/></Pramix>");
  EXPECT_TRUE(window_.Take().empty());
}

TEST_F(OrlanDcomHandlerTest, PasswordNeverReachesTheLogs) {
  const std::string password = "Zq7-geheim";
  // Logged as alien: the long log holds the whole text.
  Deliver("[1770$(R/1.vsf)$0000ABCD00000009]\" User=\"anna\" Password=\"" + password, "");
  // The element is never closed, which takes the password through the parser's error path as well.
  link_->OnResponse("<Pramix><Response Id=\"x\" Password=\"" + password + "\">");
  const std::string logs = Logs();
  // Proves that something was logged; without it, a missing password would prove nothing.
  EXPECT_NE(logs.find("Alien"), std::string::npos) << logs;
  EXPECT_EQ(logs.find(password), std::string::npos) << logs;
}

// The link over the remote layer to the link's scripted host, a process
// of the test's own that answers each request with its text.
class ScriptedHostTest : public OrlanDcomHandlerTest {
 protected:
  void SetUp() override {
    // The base makes an unconnected link first; Connect() replaces it with one that uses the
    // host's socket.
    OrlanDcomHandlerTest::SetUp();
    loop_ = std::make_unique<wxConsoleEventLoop>();
    active_ = std::make_unique<wxEventLoopActivator>(loop_.get());
  }
  void TearDown() override {
    // The link ends first, while the host still runs and the event loop is still active.
    link_.reset();
    // The guard matters: kill with -1 would signal every process the user may reach.
    if (host_ > 0) {
      kill(host_, SIGKILL);
      waitpid(host_, nullptr, 0);
    }
    // The activator refers to the loop, so it must go before the loop does.
    active_.reset();
    OrlanDcomHandlerTest::TearDown();
  }
  std::string Socket() const { return (folder_.path() / "host" / "automation").string(); }
  void StartHost() {
    const std::string program = std::string(KELO_BIN_DIR) + "/controller_link_scripted_host";
    std::string socket = Socket();
    std::string script = "answer";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), socket.data(), script.data(), nullptr};
    ASSERT_EQ(posix_spawn(&host_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // The socket's file shows that the host is up; connecting earlier could end in a failed
    // connect.
    ASSERT_TRUE(RunUntil([&] { return fs::exists(Socket()); }, 30s));
  }
  void Connect() {
    PramixLinkOptions options;
    options.socket_path = Socket();
    link_ = std::make_unique<OrlanDcomHandler>(window_, options);
    link_->LogInit(2, "DCOM", "Release");
    link_->StartThread();
  }
  // Runs the event loop in steps of up to 5 ms until the condition holds, and gives false once the
  // bound has passed. The condition is checked before the time, so it runs at least once.
  template <class Condition>
  bool RunUntil(Condition&& condition, std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      loop_->DispatchTimeout(5);
      testing::HandQueuedEvents();
    }
    return true;
  }
  // Every event heard so far, kept across waits.
  bool Heard(const std::string& prefix) {
    for (const std::string& event : window_.Take()) heard_.push_back(event);
    // Earlier events count too, so a wait succeeds even if its event came during another one.
    // Callers end the code with a blank to match it whole.
    for (const std::string& event : heard_)
      if (event.rfind(prefix, 0) == 0) return true;
    return false;
  }

  pid_t host_ = -1;
  std::unique_ptr<wxConsoleEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> active_;
  std::vector<std::string> heard_;
};

TEST_F(ScriptedHostTest, ReleaseGoesToTheHostAndItsPasswordNowhereIntoTheLogs) {
  StartHost();
  Connect();
  // An unconnected link refuses to send, so the test waits for the connection first.
  ASSERT_TRUE(RunUntil([&] { return Heard("795 "); }, 30s));
  const std::string password = "Zq7-geheim";
  auto request = link_->CreateReleaseRequest("R/1.vsf", "Clearing");
  SetReleaseResult(*request, "In Ordnung", "ja");
  SetUserPassword(*request, "anna", password);
  const std::string id = request->id();
  ASSERT_TRUE(link_->SendReleaseRequest(std::move(request)));
  ASSERT_TRUE(RunUntil([&] { return Heard("800 " + id); }, 30s));
  // The echo names no record storage: the host granted nothing.
  EXPECT_TRUE(link_->IsReleaseRejected(id));
  link_.reset();
  const std::string logs = Logs();
  // The request's command must be in the logs, or the password's absence would say nothing.
  EXPECT_NE(logs.find("Clearing"), std::string::npos) << logs;
  EXPECT_EQ(logs.find(password), std::string::npos) << logs;
}

TEST_F(ScriptedHostTest, WithoutAHostTheWindowHearsTheFailedConnect) {
  Connect();
  // No host was started, so the socket does not exist and the connect must fail.
  ASSERT_TRUE(RunUntil([&] { return Heard("799 "); }, 30s));
  EXPECT_FALSE(link_->RequestUserFields("Washer 1"));
  EXPECT_FALSE(Heard("795 "));
}

}  // namespace
}  // namespace kelo::release
