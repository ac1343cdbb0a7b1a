/*
 * Drives JobServer with a real client process over its socket, and in the last test by calling the
 * toolkit's callbacks directly. The fixture collects accepted results in one list and log texts in
 * another, so a test can tell a stored poke from a refused one, which the client itself cannot.
 * The tests cover the socket's file modes, the accepted topics, the answer to a request, and the
 * state that lets one result in for each release job handed out.
 */
#include "programs/orlan/integration/job_server.h"

#include <sys/stat.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kits/companion/jobs/testing/job_client_run.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::orlan {
namespace {

// The toolkit is started once and shared by all tests of the process, as the static object lives
// until its end.
bool InitialiseToolkit() {
  static wxInitializer toolkit;
  return toolkit.IsOk();
}

// The client's out line for an answer of `text`.
std::string Answer(const std::string& text) {
  static const char kDigits[] = "0123456789abcdef";
  // The answer is UTF-16 with a closing zero unit, low byte first. "A" is the units 0041 and 0000,
  // so the line reads "answer 4 41000000".
  const std::u16string wide = text::Utf8ToUtf16(text) + u'\0';
  std::string hex;
  for (const char16_t unit : wide) {
    for (const int byte : {unit & 0xFF, unit >> 8}) {
      hex += kDigits[byte >> 4];
      hex += kDigits[byte & 0xF];
    }
  }
  return "answer " + std::to_string(2 * wide.size()) + " " + hex + "\n";
}

class OrlanJobServerTest : public ::testing::Test {
 protected:
  // The order matters: the loop needs the toolkit, and the server's socket events need an active
  // loop.
  void SetUp() override {
    ASSERT_TRUE(InitialiseToolkit());
    loop_ = std::make_unique<wxConsoleEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    server_ = std::make_unique<JobServer>([this](const std::u16string& result) { stored_.push_back(result); },
                                          [this](int, const std::string& text) { logged_.push_back(text); });
    ASSERT_TRUE(server_->Listen(folder_ / "jobs"));
  }

  // The server goes first because its handlers write to vectors declared after it, which would
  // otherwise be destroyed before it. The idle call then lets the toolkit delete closed sockets
  // while the loop is still active.
  void TearDown() override {
    server_.reset();
    wxTheApp->ProcessIdle();
  }

  // Plays the label program or the release dialog to its end; its out line.
  std::string RunClient(std::vector<std::string> arguments) {
    // The client expects the socket path before the topic, the action and the item.
    arguments.insert(arguments.begin(), server_->socket_path().string());
    return controller::testing::RunJobClient(*loop_, JOB_CLIENT, folder_ / "client.out", std::move(arguments));
  }

  sys::testing::TempFolder temp_;
  std::filesystem::path folder_ = temp_.path();
  std::unique_ptr<wxConsoleEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  std::unique_ptr<JobServer> server_;
  std::vector<std::u16string> stored_;
  std::vector<std::string> logged_;
};

TEST_F(OrlanJobServerTest, SocketIsTheUsersOwn) {
  struct stat socket{};
  ASSERT_EQ(::stat(server_->socket_path().c_str(), &socket), 0);
  EXPECT_EQ(server_->socket_path().filename(), "4277");
  // The mask drops the file type bits, leaving the permissions: nobody but the owner may reach the
  // socket or list its folder.
  EXPECT_EQ(socket.st_mode & 0777, 0600u);
  struct stat folder{};
  ASSERT_EQ(::stat((folder_ / "jobs").c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST_F(OrlanJobServerTest, EveryRequestIsAnsweredWithTheJobText) {
  // Before any job is set the answer is an empty text, which is just the closing zero unit of two
  // bytes.
  EXPECT_EQ(RunClient({"STD_LabelJob", "request", "OrlanStockOutData"}), "answer 2 0000\n");
  server_->SetJobText(u"<OrlanData><LabelJob/></OrlanData>");
  const std::string job = Answer("<OrlanData><LabelJob/></OrlanData>");
  // Asking does not use the job up, as the repeated case shows, and neither the item nor the
  // choice between the two topics changes the answer.
  const struct {
    const char* topic;
    const char* item;
  } cases[] = {{"STD_LabelJob", "OrlanStockOutData"}, {"STD_LabelJob", "OrlanStockOutData"},
               {"STD_LabelJob", "NoProgramAsksThis"}, {"STD_ReleaseJob", "OrlanData"}};
  for (const auto& c : cases) EXPECT_EQ(RunClient({c.topic, "request", c.item}), job) << c.topic << " " << c.item;
  EXPECT_FALSE(server_->has_conversation());
}

TEST_F(OrlanJobServerTest, OnlyTheTwoTopicsAreAccepted) {
  // Topics are compared with their case, and an empty one is refused as well.
  for (const char* topic : {"std_labeljob", "STD_RELEASEJOB", "STD_ChargenJob", ""}) {
    EXPECT_EQ(RunClient({topic, "request", "OrlanData"}), "refused\n") << topic;
  }
}

TEST_F(OrlanJobServerTest, AReleaseResultIsTakenOnlyForAnOutstandingJob) {
  const std::string result = "<OrlanData><ReleaseJob><ProcData/></ReleaseJob></OrlanData>";
  // Before any release job, and after a label job replaced one.
  EXPECT_EQ(RunClient({"STD_ReleaseJob", "poke", "OrlanData", result}), "poke 1\n");
  server_->HandOutReleaseJob(u"<OrlanData><ReleaseJob/></OrlanData>");
  // Setting a label job withdraws the release job handed out just before, so the next poke is
  // refused.
  server_->SetJobText(u"<OrlanData><LabelJob/></OrlanData>");
  EXPECT_EQ(RunClient({"STD_ReleaseJob", "poke", "OrlanData", result}), "poke 1\n");
  EXPECT_TRUE(stored_.empty());
  // One entry for each of the two refused pokes.
  EXPECT_EQ(logged_.size(), 2u);

  // This job stays outstanding through the poke on the label topic, which is why the release poke
  // after it is stored without another hand-out.
  server_->HandOutReleaseJob(u"<OrlanData><ReleaseJob/></OrlanData>");
  // A poke on the label topic is no result.
  EXPECT_EQ(RunClient({"STD_LabelJob", "poke", "OrlanData", result}), "poke 1\n");
  EXPECT_TRUE(stored_.empty());
  // The toolkit sends a poke without waiting for its answer.
  EXPECT_EQ(RunClient({"STD_ReleaseJob", "poke", "OrlanData", result}), "poke 1\n");
  ASSERT_EQ(stored_.size(), 1u);
  // The text arrives without the closing zero unit that answers carry.
  EXPECT_EQ(stored_[0], text::Utf8ToUtf16(result));
  EXPECT_FALSE(server_->release_outstanding());
  // The same result again is not stored twice.
  EXPECT_EQ(RunClient({"STD_ReleaseJob", "poke", "OrlanData", result}), "poke 1\n");
  EXPECT_EQ(stored_.size(), 1u);
}

// The server told that another account owns it sees this test's client as
// a process of another account.
TEST_F(OrlanJobServerTest, APeerOfAnotherAccountGetsNoJobAndPokesNothing) {
  std::vector<std::string> refused;
  // The third argument is the account whose processes the server accepts; any id other than the
  // client's will do. `refused` is declared first so that it outlives the handler writing to it.
  JobServer guarded([this](const std::u16string& result) { stored_.push_back(result); },
                    [&refused](int, const std::string& text) { refused.push_back(text); }, ::geteuid() + 1);
  ASSERT_TRUE(guarded.Listen(folder_ / "guarded"));
  guarded.HandOutReleaseJob(u"<OrlanData><ReleaseJob/></OrlanData>");
  const std::string socket = guarded.socket_path().string();
  // The refused client gets the same empty answer as when there is no job, so the answer does not
  // reveal that one is waiting.
  EXPECT_EQ(controller::testing::RunJobClient(*loop_, JOB_CLIENT, folder_ / "client.out",
                                              {socket, "STD_ReleaseJob", "request", "OrlanData"}),
            "answer 2 0000\n");
  EXPECT_EQ(controller::testing::RunJobClient(*loop_, JOB_CLIENT, folder_ / "client.out",
                                              {socket, "STD_ReleaseJob", "poke", "OrlanData", "<OrlanData/>"}),
            "poke 1\n");
  EXPECT_TRUE(stored_.empty());
  // The refused poke does not use up the job, so the rightful release dialog can still deliver its
  // result.
  EXPECT_TRUE(guarded.release_outstanding());
  EXPECT_EQ(std::count(refused.begin(), refused.end(), "Job client of another account refused"), 2);
}

TEST_F(OrlanJobServerTest, ASecondConversationReplacesTheFirstAndOnlyItsOwnEndCloses) {
  ASSERT_NE(server_->OnAcceptConnection("STD_LabelJob"), nullptr);
  wxConnectionBase* second = server_->OnAcceptConnection("STD_ReleaseJob");
  ASSERT_NE(second, nullptr);
  // The server never accepted this conversation. Forgetting it succeeds but must leave the current
  // one in place, since a late end of a replaced conversation would otherwise close its successor.
  JobConversation other(*server_, "STD_LabelJob");
  other.Close();
  EXPECT_TRUE(server_->Forget(&other));
  EXPECT_TRUE(server_->has_conversation());
  // As the toolkit leaves a conversation whose peer hung up.
  second->SetConnected(false);
  EXPECT_TRUE(server_->Forget(static_cast<const JobConversation*>(second)));
  EXPECT_FALSE(server_->has_conversation());
}

}  // namespace
}  // namespace kelo::orlan
