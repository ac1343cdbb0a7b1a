// The release dialog's part played by the job server's test client: its
// poke reaches the store through the server's request hand-over.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/kelocontroller/assign/release_store.h"
#include "programs/kelocontroller/assign/testing/release_fixture.h"
#include "kits/companion/jobs/job_server.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::controller::assign {
namespace {

using kelo::sqlite::testing::CipherShell;

// What the dispatcher does with a poked release.
class StoringRequests : public JobRequests {
 public:
  explicit StoringRequests(ReleaseContext context) : context_(std::move(context)) {}
  std::string LabelJob(const std::string&) override { return "NO_LOAD"; }
  // Stores at once, inside the call that delivers the request, so an outcome exists as soon as the
  // server has handed the poke over. Requests with other codes are dropped.
  void QueueRequest(int code, std::u16string text) override {
    if (code == kReleaseResultCode) outcomes.push_back(StoreReleaseJob(context_, text));
  }

  std::vector<ReleaseOutcome> outcomes;

 private:
  ReleaseContext context_;
};

TEST(ReleasePokeTest, PokedReleaseIsStored) {
  // Static, so wx stays initialised until the program ends; wxTheApp is used further down.
  static wxInitializer toolkit;
  ASSERT_TRUE(toolkit.IsOk());
  sys::testing::TempFolder folder("release_poke");
  const auto file = folder / "release.db";
  std::string reason;
  ASSERT_TRUE(testing::MakeReleaseFixture(file, reason)) << reason;
  kelo::sqlite::Database database;
  ASSERT_TRUE(database.OpenKeyed(file.string(), "").ok());
  ReleaseContext context;
  context.database = &database;
  context.log = [](const std::string&) {};
  StoringRequests requests(context);

  wxConsoleEventLoop loop;
  wxEventLoopActivator active(&loop);
  auto server = std::make_unique<CIpcServer>(requests);
  ASSERT_TRUE(server->Listen(folder / "jobs", "4242"));
  std::vector<std::string> arguments = {JOB_CLIENT, (folder / "client.out").string(), server->socket_path().string(),
                                        kReleaseJobTopic, "poke", "rec1.dat", testing::ReleaseJobText({})};
  // The pointers lead into the strings of arguments, which must not change or go away before the
  // spawn. A null pointer ends the list.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  bool ended = false;
  // The server answers on this thread, so the loop has to be dispatched while the client runs; a
  // blocking waitpid would stop both. Once the client is reaped, ended stays true and waitpid is
  // not called again, since it would then return -1.
  const bool stored = sys::testing::WaitFor([&] {
    loop.DispatchTimeout(5);
    wxTheApp->ProcessPendingEvents();
    ended = ended || waitpid(pid, &status, WNOHANG) == pid;
    return ended && !requests.outcomes.empty();
  });
  // On a timeout the client is killed and reaped, so that it does not outlive the test.
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  // The server goes while the loop is still active; ProcessIdle then lets wx delete the objects it
  // had scheduled for destruction.
  server.reset();
  wxTheApp->ProcessIdle();
  ASSERT_TRUE(stored);
  ASSERT_EQ(requests.outcomes.size(), 1u);
  EXPECT_EQ(requests.outcomes[0].status_bits, 0u);
  EXPECT_EQ(CipherShell(file, "", "SELECT fkLoadID, fkInstrID FROM tblLoadInstrument WHERE fkLoadID = 8;"
                                  " SELECT fkProcLoadID FROM tblProcess WHERE ProcID = 12;")
                .output,
            "8|10\n8|20\n8|50\n8\n");
}

}  // namespace
}  // namespace kelo::controller::assign
