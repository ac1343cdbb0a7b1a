// What the link does with recorded replies and notifications.
#include "kits/companion/link/pramix_replies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kelo::controller::link {
namespace {

std::string Recorded(const char* name) {
  std::ifstream in(std::filesystem::path(KELO_LINK_REPLIES) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RecordingReplies : public CPramixReplies {
 public:
  RecordingReplies() : CPramixReplies("0000ABCD") {}
  std::vector<std::string> changed, notified, sent, log_labels, matched;
  bool remote_release = true;

 protected:
  void OnDataChanged(std::int32_t kind, const std::string& name) override {
    changed.push_back(std::to_string(kind) + " " + name);
  }
  void OnHostNotification(const std::string& name) override { notified.push_back(name); }
  void MatchPendingReply(std::int32_t result, const std::string& tag, const std::string& id) override {
    matched.push_back(std::to_string(result) + " " + tag + " " + id);
  }
  bool RemoteReleaseOn() const override { return remote_release; }
  void SendRequest(const CPramixRequest& request) override { sent.push_back(request.id()); }
  void WriteLog(std::string_view, std::string_view, std::string_view label, std::string_view) override {
    log_labels.emplace_back(label);
  }
};

TEST(PramixRepliesTest, TheSameNotificationTwiceChangesTheDataOnceAndIsPassedOnTwice) {
  RecordingReplies replies;
  replies.OnResponse(Recorded("notify_record_end.xml"));
  replies.OnResponse(Recorded("notify_record_end.xml"));
  EXPECT_EQ(replies.changed, (std::vector<std::string>{"7000 R/2026/0815.vsf"}));
  EXPECT_EQ(replies.notified, (std::vector<std::string>{"R/2026/0815.vsf", "R/2026/0815.vsf"}));
  EXPECT_EQ(replies.GetStoredRecord("R/2026/0815.vsf").GetValue("7"), "Zyklus beendet");
  EXPECT_EQ(replies.GetStoredRecord("R/2026/0816.vsf").Count(), 1u);
}

TEST(PramixRepliesTest, NotificationsWithoutRecordOrRecordEndsWithoutRemoteReleaseGoNowhere) {
  struct Case {
    const char* file;
    bool remote_release;
    std::size_t notified;
  };
  const Case cases[] = {
      {"notify_end_session.xml", true, 0},
      {"notify_record_end.xml", false, 0},
      {"notify_record_end.xml", true, 1},
  };
  for (const Case& c : cases) {
    RecordingReplies replies;
    replies.remote_release = c.remote_release;
    replies.OnResponse(Recorded(c.file));
    EXPECT_EQ(replies.notified.size(), c.notified) << c.file << c.remote_release;
    EXPECT_EQ(replies.StoredCount(), c.notified) << c.file << c.remote_release;
  }
}

TEST(PramixRepliesTest, ADeviceListAsksForEachDeviceAndARecordListForNothing) {
  RecordingReplies replies;
  ASSERT_TRUE(replies.AddPending("[07D1$20261230-170509042$0000ABCD00000001]"));
  replies.OnResponse(Recorded("devices_2001.xml"));
  ASSERT_EQ(replies.sent.size(), 2u);
  EXPECT_EQ(replies.sent[0], "[0BB9$(DEV-1)$0000ABCD00000000]");
  EXPECT_EQ(replies.sent[1], "[0BB9$(DEV-2)$0000ABCD00000001]");
  EXPECT_EQ(replies.changed, (std::vector<std::string>{"2001 [07D1$20261230-170509042$0000ABCD00000001]"}));

  const std::string records = "<Pramix><Response Id=\"[07D4$20261230-170509042$0000ABCD00000009]\">"
                              "<KeloStorage Class=\"x\" Name=\"R/1.vsf\"/></Response></Pramix>";
  ASSERT_TRUE(replies.AddPending("[07D4$20261230-170509042$0000ABCD00000009]"));
  replies.OnResponse(records);
  EXPECT_EQ(replies.sent.size(), 2u);
  EXPECT_EQ(replies.StoredCount(), 2u);
}

TEST(PramixRepliesTest, UnmatchedMalformedAndLateRepliesAreOneLogLineAndChangeNothing) {
  RecordingReplies replies;
  const CPramixReplies::Clock::time_point start{};
  replies.OnResponse(Recorded("record_3004.xml"), start);
  replies.OnResponse("<Pramix><Response", start);
  ASSERT_TRUE(replies.AddPending("[0BBC$(R/2026/0815.vsf)$0000ABCD00000007]", start));
  replies.OnResponse(Recorded("record_3004.xml"), start + CPramixReplies::kReplyTimeout);
  EXPECT_EQ(replies.log_labels, (std::vector<std::string>{"Alien   ", "Parser Error: ", "Timeout ", "Alien   "}));
  EXPECT_EQ(replies.StoredCount(), 0u);
  EXPECT_TRUE(replies.changed.empty());

  ASSERT_TRUE(replies.AddPending("[0BBC$(R/2026/0815.vsf)$0000ABCD00000007]", start));
  replies.OnResponse(Recorded("record_3004.xml"), start + std::chrono::seconds(5));
  EXPECT_EQ(replies.changed, (std::vector<std::string>{"3004 R/2026/0815.vsf"}));
}

TEST(PramixRepliesTest, ThePendingListIsBounded) {
  RecordingReplies replies;
  for (std::size_t i = 0; i < CPramixReplies::kMaxPending; ++i) ASSERT_TRUE(replies.AddPending(std::to_string(i)));
  EXPECT_FALSE(replies.AddPending("one more"));
  EXPECT_EQ(replies.PendingCount(), CPramixReplies::kMaxPending);
  EXPECT_EQ(replies.log_labels, (std::vector<std::string>{"Dropped "}));
}

TEST(PramixRepliesTest, PasswordChecksGoToTheirMatch) {
  RecordingReplies replies;
  const std::pair<const char*, const char*> cases[] = {
      {"<Result HRESULT=\"0\"/>", "0"}, {"<Result/>", "4711"}, {"", "1"}};
  for (const auto& [body, result] : cases) {
    const std::string id = std::string("[0BF9$(anna)$0000ABCD") + result + "]";
    ASSERT_TRUE(replies.AddPending(id));
    replies.OnResponse("<Pramix><Response Id=\"" + id + "\">" + body + "</Response></Pramix>");
    EXPECT_EQ(replies.matched.back(), std::string(result) + " anna " + id);
  }
}

}  // namespace
}  // namespace kelo::controller::link
