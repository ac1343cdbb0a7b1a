// The link thread and its queue against a scripted XML host served on the
// remote layer by a program of its own.
#include "kits/companion/link/pramix_thread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kits/companion/link/tests/link_loop.h"
#include "kits/companion/link/tests/scripted_host.h"
#include "kits/companion/link/pramix_replies.h"
#include "kits/companion/link/pramix_request.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::link {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Owner : public wxEvtHandler {
 public:
  Owner() { Bind(EVT_PRAMIX_JOB, &Owner::OnJob, this); }
  std::vector<PramixJobPtr> jobs;

  std::vector<PramixJobPtr> Of(PramixJobCode code) const {
    std::vector<PramixJobPtr> found;
    for (const PramixJobPtr& job : jobs)
      if (job->GetCode() == code) found.push_back(job);
    return found;
  }

 private:
  void OnJob(wxThreadEvent& event) { jobs.push_back(event.GetPayload<PramixJobPtr>()); }
};

PramixJobPtr Job(PramixJobCode code, std::string text = {}) {
  return MakeManaged<CPramixJob>(code, kJobValueBlank, std::move(text));
}

class PramixThreadTest : public ::testing::Test {
 protected:
  std::string Socket() const { return (folder_.path() / "host" / "automation").string(); }
  CManagedObjectPtr<CPramixThread> StartLink(std::chrono::milliseconds idle = CPramixThread::kIdleCheck,
                                             std::chrono::milliseconds bound = CPramixServer::kCallBound) {
    CManagedObjectPtr<CPramixThread> link = MakeManaged<CPramixThread>(Socket(), idle, bound);
    EXPECT_TRUE(link->Start(MakeManaged<CPramixQueue>(&owner_)));
    return link;
  }
  bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound = 60s) {
    return runner_.RunUntil(condition, bound);
  }
  std::string RequestText(std::int32_t kind, const std::string& name = {}) {
    CPramixRequest request("0000ABCD", counter_, kind);
    if (!name.empty()) request.Build(name);
    return request.text();
  }

  kelo::sys::testing::TempFolder folder_{"link_thread"};
  testing::LinkLoop runner_;
  Owner owner_;
  std::int32_t counter_ = 0;
};

TEST_F(PramixThreadTest, AStopOvertakesTheWaitingJobs) {
  CManagedObjectPtr<CPramixQueue> queue = MakeManaged<CPramixQueue>(&owner_);
  ASSERT_TRUE(queue->AddJob(Job(PramixJobCode::kConnect), true));
  ASSERT_TRUE(queue->AddJob(Job(PramixJobCode::kRequest), true));
  ASSERT_TRUE(queue->AddJob(Job(PramixJobCode::kStopThread), false));
  EXPECT_FALSE(queue->AddJob(nullptr, true));
  std::vector<PramixJobCode> taken;
  while (PramixJobPtr job = queue->WaitJob(0ms).job) taken.push_back(job->GetCode());
  EXPECT_EQ(taken, (std::vector<PramixJobCode>{PramixJobCode::kStopThread, PramixJobCode::kConnect,
                                               PramixJobCode::kRequest}));
}

TEST_F(PramixThreadTest, JobsWithoutAHostGiveTheirResultsOrNone) {
  CManagedObjectPtr<CPramixThread> link = StartLink();
  link->AddJob(Job(PramixJobCode::kRequest, "<x/>"), true);
  link->AddJob(Job(PramixJobCode::kDisconnect), true);
  link->AddJob(Job(PramixJobCode::kConnect), true);
  link->AddJob(Job(PramixJobCode::kConnect), true);
  link->AddJob(Job(PramixJobCode::kRequest, "<x/>"), true);
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kRequest).size() == 2; }));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(link->StopLink());
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kThreadEnded).size() == 1; }));
  EXPECT_EQ(owner_.Of(PramixJobCode::kThreadStarted).size(), 1u);
  EXPECT_EQ(owner_.Of(PramixJobCode::kDisconnect).size(), 0u);
  ASSERT_EQ(owner_.Of(PramixJobCode::kConnect).size(), 1u);
  EXPECT_EQ(owner_.Of(PramixJobCode::kConnect)[0]->GetValue(), E_FAIL);
  EXPECT_EQ(owner_.Of(PramixJobCode::kRequest)[0]->GetValue(), kNoConnection);
  EXPECT_EQ(owner_.Of(PramixJobCode::kRequest)[1]->GetValue(), E_FAIL);
}

TEST_F(PramixThreadTest, RequestsReachTheHostAsUtf8WithOneGuidAndItsRepliesComeBack) {
  testing::ScriptedHost host(Socket(), "answer");
  CManagedObjectPtr<CPramixThread> link = StartLink();
  link->AddJob(Job(PramixJobCode::kConnect), true);
  const std::string guid_twice = "<a G=\"" + std::string(kGuidPlaceholder) + "\" H=\"" +
                                 std::string(kGuidPlaceholder) + "\" N=\"Müller\"/>";
  link->AddJob(Job(PramixJobCode::kRequest, RequestText(2001)), true);
  link->AddJob(Job(PramixJobCode::kRequest, guid_twice), true);
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kResponse).size() == 3; }));
  ASSERT_EQ(owner_.Of(PramixJobCode::kConnect).size(), 1u);
  EXPECT_EQ(owner_.Of(PramixJobCode::kConnect)[0]->GetValue(), S_OK);
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kRequest).size() == 2; }));
  for (const PramixJobPtr& result : owner_.Of(PramixJobCode::kRequest)) EXPECT_EQ(result->GetValue(), S_OK);

  const std::vector<PramixJobPtr> replies = owner_.Of(PramixJobCode::kResponse);
  EXPECT_NE(replies[0]->GetText().find("<Response Id=\"[07D1$"), std::string::npos);
  EXPECT_NE(replies[1]->GetText().find("<Notification Type=\"RecordStart\">"), std::string::npos);
  const std::string echoed = replies[2]->GetText();
  EXPECT_EQ(echoed.find('?'), std::string::npos) << echoed;
  EXPECT_NE(echoed.find("N=&quot;Müller&quot;"), std::string::npos) << echoed;
  const std::size_t g = echoed.find("G=&quot;{") + 9;
  const std::size_t h = echoed.find("H=&quot;{") + 9;
  EXPECT_EQ(echoed.substr(g, 37), echoed.substr(h, 37));
  EXPECT_TRUE(link->StopLink());
}

TEST_F(PramixThreadTest, AHostKilledMidRequestFailsItAndIsConnectedAgainOnceBack) {
  // A host that never answers holds the request until it is killed.
  auto host = std::make_unique<testing::ScriptedHost>(Socket(), "hang");
  CManagedObjectPtr<CPramixThread> link = StartLink(500ms);
  link->AddJob(Job(PramixJobCode::kConnect), true);
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kConnect).size() == 1; }));
  link->AddJob(Job(PramixJobCode::kRequest, RequestText(3004, "R/1.vsf")), true);
  const auto killed = std::chrono::steady_clock::now();
  host->Kill();
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kRequest).size() == 1; }));
  EXPECT_LT(owner_.Of(PramixJobCode::kRequest)[0]->GetValue(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - killed, CPramixServer::kCallBound);

  host->Start("answer");
  // Each request keeps the thread busy; only an idle spell reconnects, so
  // the next one waits for it.
  auto sent = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunUntil([&] {
    if (!owner_.Of(PramixJobCode::kResponse).empty()) return true;
    if (std::chrono::steady_clock::now() - sent > 2s) {
      link->AddJob(Job(PramixJobCode::kRequest, RequestText(3004, "R/1.vsf")), true);
      sent = std::chrono::steady_clock::now();
    }
    return false;
  }));
  EXPECT_TRUE(link->StopLink());
}

TEST_F(PramixThreadTest, AHostThatNeverAnswersCostsOneBoundAndTheLoopStaysFree) {
  testing::ScriptedHost host(Socket(), "hang");
  CManagedObjectPtr<CPramixThread> link = StartLink(CPramixThread::kIdleCheck, 1000ms);
  link->AddJob(Job(PramixJobCode::kConnect), true);
  link->AddJob(Job(PramixJobCode::kRequest, RequestText(3004, "R/1.vsf")), true);
  bool loop_served = false;
  owner_.CallAfter([&] { loop_served = true; });
  ASSERT_TRUE(RunUntil([&] { return loop_served; }, 5s));
  EXPECT_TRUE(owner_.Of(PramixJobCode::kRequest).empty());
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kRequest).size() == 1; }, 30s));
  EXPECT_EQ(owner_.Of(PramixJobCode::kRequest)[0]->GetValue(), RPC_E_DISCONNECTED);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(link->StopLink());
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

class LoggingReplies : public CPramixReplies {
 public:
  LoggingReplies() : CPramixReplies("0000ABCD") {}
  std::vector<std::string> labels;
  std::vector<std::string> stored;

 protected:
  void OnDataChanged(std::int32_t, const std::string& name) override { stored.push_back(name); }
  void WriteLog(std::string_view, std::string_view, std::string_view label, std::string_view) override {
    labels.emplace_back(label);
  }
};

TEST_F(PramixThreadTest, MalformedAndOversizedRepliesAreOneLineEachAndTheLinkStaysUp) {
  testing::ScriptedHost host(Socket(), "garbage");
  CManagedObjectPtr<CPramixThread> link = StartLink();
  LoggingReplies replies;
  link->AddJob(Job(PramixJobCode::kConnect), true);
  CPramixRequest first("0000ABCD", counter_, 3004);
  first.Build("R/1.vsf");
  replies.AddPending(first.id());
  link->AddJob(Job(PramixJobCode::kRequest, first.text()), true);
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kRequest).size() == 1; }));
  CPramixRequest second("0000ABCD", counter_, 3004);
  second.Build("R/2.vsf");
  replies.AddPending(second.id());
  link->AddJob(Job(PramixJobCode::kRequest, second.text()), true);
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kRequest).size() == 2; }));
  // The event that was no text and the empty one posted nothing.
  ASSERT_TRUE(RunUntil([&] { return owner_.Of(PramixJobCode::kResponse).size() == 6; }));
  for (const PramixJobPtr& reply : owner_.Of(PramixJobCode::kResponse)) replies.OnResponse(reply->GetText());
  EXPECT_EQ(replies.labels, (std::vector<std::string>{"Parser Error: ", "Parser Error: ", "Response",
                                                      "Parser Error: ", "Parser Error: ", "Response"}));
  EXPECT_EQ(owner_.Of(PramixJobCode::kRequest)[1]->GetValue(), S_OK);
  EXPECT_TRUE(link->StopLink());
}

}  // namespace
}  // namespace kelo::controller::link
