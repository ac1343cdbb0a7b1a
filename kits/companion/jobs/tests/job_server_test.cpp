/*
 * Starts the job server on a socket in a temporary folder and runs a separate client program
 * against it while the wx event loop serves both. The client's one output line shows what came
 * over the wire, and the JobRequests object behind the server shows what got through to the
 * dispatcher's side. Toolkit, loop and activator must exist before the server listens, and a
 * server must be stopped before another listens in the same place.
 */
#include "kits/companion/jobs/job_server.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kits/companion/jobs/label_job.h"
#include "kits/companion/jobs/testing/job_client_run.h"
#include "kits/companion/jobs/testing/label_fixture.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

// The label jobs of a fixture set, as the dispatcher builds them.
class FixtureRequests : public JobRequests {
 public:
  // Keeps a reference, so the database must outlive this object and the server that uses it.
  explicit FixtureRequests(const kelo::sqlite::Database& database) : database_(database) {}
  std::string LabelJob(const std::string& charge) override {
    return BuildLabelJob(&database_, charge, [](const std::string&) {}).text;
  }
  void QueueRequest(int, std::u16string) override {}

 private:
  const kelo::sqlite::Database& database_;
};

// Notes what the server passes on. B204718 is the one charge with a job; others get NO_LOAD, so a
// test can tell the two answers apart.
class RecordingRequests : public JobRequests {
 public:
  std::string LabelJob(const std::string& charge) override {
    charges.push_back(charge);
    return charge == "B204718" ? "<OrlanData><LabelJob/></OrlanData>" : "NO_LOAD";
  }
  void QueueRequest(int code, std::u16string text) override { queued.emplace_back(code, std::move(text)); }

  std::vector<std::string> charges;
  std::vector<std::pair<int, std::u16string>> queued;
};

// The toolkit once per process, with the console application it makes.
bool InitialiseToolkit() {
  // The static object initialises wx at the first call and holds it until the process ends; later
  // calls just report whether that worked.
  static wxInitializer toolkit;
  return toolkit.IsOk();
}

std::string Hex(const std::u16string& text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The closing null unit is part of the answer and is written too, low byte first: "N" becomes
  // 4e000000.
  for (const char16_t unit : text + u'\0') {
    for (const int byte : {unit & 0xFF, unit >> 8}) {
      hex += kDigits[byte >> 4];
      hex += kDigits[byte & 0xF];
    }
  }
  return hex;
}

std::string Answer(const std::string& text) {
  const std::u16string wide = text::Utf8ToUtf16(text);
  // Two bytes for each UTF-16 unit plus two for the null: NO_LOAD has 7 units and so counts 16
  // bytes, and an empty text counts 2.
  return "answer " + std::to_string(2 * wide.size() + 2) + " " + Hex(wide) + "\n";
}

class JobServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitialiseToolkit());
    loop_ = std::make_unique<wxConsoleEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    server_ = std::make_unique<CIpcServer>(requests_);
    ASSERT_TRUE(server_->Listen(folder_ / "jobs", "4242"));
  }

  // Runs the client to its end while the loop serves it; its out line.
  std::string RunClient(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), server_->socket_path().string());
    return testing::RunJobClient(*loop_, JOB_CLIENT, folder_ / "client.out", std::move(arguments));
  }

  void TearDown() override { StopServer(); }

  // The toolkit deletes closed sockets only when it is next idle.
  void StopServer() {
    server_.reset();
    wxTheApp->ProcessIdle();
  }

  // Listens for `requests` instead of the recording ones.
  void ServeFor(JobRequests& requests) {
    // The old server has to go first, as the new one listens in the same folder under the same
    // name.
    StopServer();
    server_ = std::make_unique<CIpcServer>(requests);
    ASSERT_TRUE(server_->Listen(folder_ / "jobs", "4242"));
  }

  // Members are destroyed from the bottom up: the server goes before the requests it calls, the
  // activator before its loop, and the folder last.
  sys::testing::TempFolder folder_{"job_server"};
  std::unique_ptr<wxConsoleEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  RecordingRequests requests_;
  std::unique_ptr<CIpcServer> server_;
};

TEST_F(JobServerTest, SocketFolderIsClosedToOthers) {
  struct stat status{};
  ASSERT_EQ(::stat((folder_ / "jobs").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(status.st_uid, ::geteuid());
  // A folder others may enter is refused, never used as it is.
  const auto open_folder = folder_ / "open";
  ::mkdir(open_folder.c_str(), 0755);
  ::chmod(open_folder.c_str(), 0755);
  // The umask cuts the mode given to mkdir, so the chmod above makes sure the folder really is
  // 0755.
  CIpcServer other(requests_);
  EXPECT_FALSE(other.Listen(open_folder, "4242"));
}

TEST_F(JobServerTest, TopicsAnswerRequests) {
  // Release jobs are fetched from this store by name. A name that was never put, such as never.dat
  // below, is answered with an empty text, not refused.
  server_->jobs().Put("rec1.dat", u"<OrlanData><ReleaseJob/></OrlanData>");
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const Case cases[] = {
      {{"STD_LabelJob", "request", "B204718"}, Answer("<OrlanData><LabelJob/></OrlanData>")},
      {{"STD_LabelJob", "request", "ABC"}, Answer("NO_LOAD")},
      {{"STD_ReleaseJob", "request", "rec1.dat"}, Answer("<OrlanData><ReleaseJob/></OrlanData>")},
      {{"STD_ReleaseJob", "request", "never.dat"}, "answer 2 0000\n"},
      {{"STD_Other", "request", "B204718"}, "refused\n"},
      {{"STD_ReleaseJob", "advise", "rec1.dat"}, "advise 0\n"},
      // The client's execute does not wait for an answer: the server's
      // count below shows it refused.
      {{"STD_ReleaseJob", "execute"}, "execute 1\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunClient(c.arguments), c.out) << c.arguments[0] << " " << c.arguments[1];
  // The charge asked for under STD_Other is missing here: an unknown topic is turned away before
  // LabelJob is called.
  EXPECT_EQ(requests_.charges, (std::vector<std::string>{"B204718", "ABC"}));
  EXPECT_TRUE(requests_.queued.empty());
  EXPECT_EQ(server_->refused_count(), 2u);
  EXPECT_EQ(server_->connection_count(), 0u);
}

TEST_F(JobServerTest, PokedReleaseJobIsQueuedAsReleaseResult) {
  // As an execute, a poke is sent without waiting for the server's answer.
  EXPECT_EQ(RunClient({"STD_ReleaseJob", "poke", "rec1.dat", "<OrlanData><ReleaseJob>Müller</ReleaseJob></OrlanData>"}),
            "poke 1\n");
  EXPECT_EQ(RunClient({"STD_LabelJob", "poke", "rec1.dat", "ignored"}), "poke 1\n");
  // The client prints "poke 1" for both topics, so the queue has to show that the label topic's
  // poke was dropped. The release text arrives under code 231 and without its item name.
  ASSERT_EQ(requests_.queued.size(), 1u);
  EXPECT_EQ(requests_.queued[0].first, 231);
  EXPECT_EQ(requests_.queued[0].second, u"<OrlanData><ReleaseJob>Müller</ReleaseJob></OrlanData>");
}

// The socket's folder keeps other accounts out; one that got in all the
// same fetches no job and pokes no release result.
TEST_F(JobServerTest, APeerOfAnotherAccountIsServedNothing) {
  StopServer();
  // The second argument is the account the server accepts. The client runs under the test's own
  // account, so one number higher makes it a stranger.
  server_ = std::make_unique<CIpcServer>(requests_, ::getuid() + 1);
  ASSERT_TRUE(server_->Listen(folder_ / "jobs", "4242"));
  // The job does exist, so "answer none" comes from the account and not from a missing name, which
  // would give "answer 2 0000".
  server_->jobs().Put("rec1.dat", u"<OrlanData><ReleaseJob/></OrlanData>");
  EXPECT_EQ(RunClient({"STD_ReleaseJob", "request", "rec1.dat"}), "answer none\n");
  EXPECT_EQ(RunClient({"STD_LabelJob", "request", "B204718"}), "answer none\n");
  EXPECT_EQ(RunClient({"STD_ReleaseJob", "poke", "rec1.dat", "<OrlanData><ReleaseJob/></OrlanData>"}), "poke 1\n");
  EXPECT_EQ(server_->refused_count(), 3u);
  EXPECT_TRUE(requests_.charges.empty());
  EXPECT_TRUE(requests_.queued.empty());
}

TEST_F(JobServerTest, ClientGoneMidRequestLeavesNoConnection) {
  EXPECT_EQ(RunClient({"STD_LabelJob", "hangup", "B204718"}), "");
  EXPECT_EQ(server_->connection_count(), 0u);
  // A second client shows that the server still answers after the first one hung up.
  EXPECT_EQ(RunClient({"STD_LabelJob", "request", "ABC"}), Answer("NO_LOAD"));
}

TEST_F(JobServerTest, LabelProgramGetsTheLabelsOfAFixtureLoad) {
  const auto path = folder_ / "labels.db";
  ASSERT_EQ(kelo::sqlite::testing::CipherShell(path, "", testing::LabelFixtureSql()).status, 0);
  kelo::sqlite::Database database;
  ASSERT_TRUE(database.OpenKeyed(path.string(), "").ok());
  FixtureRequests requests(database);
  ServeFor(requests);
  const std::string job = BuildLabelJob(&database, "B204718", [](const std::string&) {}).text;
  // Without this check, two equal refusal words would pass the comparison below.
  ASSERT_NE(job.find("<Label>"), std::string::npos);
  EXPECT_EQ(RunClient({"STD_LabelJob", "request", "B204718"}), Answer(job));
  EXPECT_EQ(RunClient({"STD_LabelJob", "request", "2047183"}), Answer("NO_LOAD"));
  EXPECT_EQ(RunClient({"STD_LabelJob", "request", "N204718"}), Answer("NO_PRINTING_ENABLED"));
  // TearDown runs after this body has ended, when the local requests and database are already
  // gone, so the server that refers to them must be stopped here.
  server_.reset();
}

}  // namespace
}  // namespace kelo::controller
