/*
 * Runs the whole way of a release result: a client process pokes it over the socket, JobServer
 * passes it to ReleaseResultStore, and the rows are read back from a private MariaDB server. The
 * server takes a result only while a handed-out job is outstanding, so each accepted poke needs
 * its own HandOutReleaseJob. The event loop has to be active while the client runs, because the
 * server answers from it.
 */
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/orlan/integration/job_server.h"
#include "programs/orlan/integration/release_store.h"
#include "programs/orlan/integration/testing/orlandb_server.h"
#include "kits/companion/jobs/testing/job_client_run.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

// The static initializer starts the toolkit at the first call and keeps it until the process ends.
bool InitialiseToolkit() {
  static wxInitializer toolkit;
  return toolkit.IsOk();
}

// The release dialog pokes its result; the server stores it in the database.
TEST(JobExchangeTest, APokedReleaseResultReachesTheDatabaseOnlyForAJobHandedOut) {
  ASSERT_TRUE(InitialiseToolkit());
  // Before the server, so the socket is gone before its folder.
  sys::testing::TempFolder folder("orlan_exchange");
  testing::OrlanDbServer database;
  ASSERT_EQ(database.problem(), "");
  ASSERT_TRUE(database.Reset());
  auto connection = database.Connect();
  ASSERT_NE(connection, nullptr);
  std::vector<std::string> logged;
  const JobLog log = [&logged](int level, const std::string& text) {
    logged.push_back(std::to_string(level) + " " + text);
  };
  // The store keeps a reference to the connection, and the server's handler one to the store, so
  // both are made before the server and outlive it.
  ReleaseResultStore store(*connection, log);
  std::vector<bool> outcomes;
  auto server = std::make_unique<JobServer>([&](const std::u16string& result) { outcomes.push_back(store.Store(result)); },
                                            log);
  ASSERT_TRUE(server->Listen(folder / "jobs"));
  wxConsoleEventLoop loop;
  wxEventLoopActivator activator(&loop);
  // The results differ in the user alone; each names the one instrument 8.
  const auto poke = [&](const std::string& user) {
    const std::string result = "<OrlanData><ReleaseJob><ProcData><ProcID>12</ProcID><User>" + user +
                               "</User><ProcCreatedTS>2025-04-03 10:30:00</ProcCreatedTS><IsUpdate>2</IsUpdate><LoadID>5</LoadID><ProcKeloID>K-9</ProcKeloID>"
                               "<ProcClearing>1</ProcClearing><ProcOutcome>1</ProcOutcome></ProcData>"
                               "<InstData><Instrument InstrID='8' fkInstrParent='0'/></InstData></ReleaseJob></OrlanData>";
    return controller::testing::RunJobClient(loop, JOB_CLIENT, folder / "client.out",
                                             {server->socket_path().string(), kReleaseJobTopic, "poke", "OrlanData", result});
  };
  // Admin returns a header line and tab-separated columns. Ordering by the row id keeps the rows
  // in the order they were added.
  const auto rows = [&database] {
    return database.server().Admin("USE orlandb; SELECT fkInstrID, fkLoadInstrCreationPersID FROM tblLoadInstrument"
                                   " ORDER BY LoadInstrID;").output;
  };
  // The client reports 1 although no job is out, since that tells only that the poke was sent.
  // Whether the result was taken shows in `outcomes`.
  EXPECT_EQ(poke("Meier, Anna"), "poke 1\n");
  EXPECT_TRUE(outcomes.empty());
  server->HandOutReleaseJob(u"<OrlanData><ReleaseJob/></OrlanData>");
  EXPECT_EQ(poke("Meier, Anna"), "poke 1\n");
  server->HandOutReleaseJob(u"<OrlanData><ReleaseJob/></OrlanData>");
  // An unknown user is recorded as none, and logged.
  EXPECT_EQ(poke("Niemand, Nemo"), "poke 1\n");
  // An unknown user does not make the store fail: the second result adds its row too, with 0 as
  // the person's id. If a store did fail, the last log line is shown.
  EXPECT_EQ(outcomes, (std::vector<bool>{true, true})) << (logged.empty() ? "" : logged.back());
  EXPECT_EQ(rows(), "fkInstrID\tfkLoadInstrCreationPersID\n7\t1\n8\t1\n8\t0\n");
  EXPECT_NE(std::find(logged.begin(), logged.end(), "1001 Error: Releasing users ID not found\n"), logged.end());
  controller::testing::PumpJobLoop(loop, 5);
  // The toolkit deletes the closed conversations' sockets when idle.
  server.reset();
  wxTheApp->ProcessIdle();
}

}  // namespace
}  // namespace kelo::orlan
