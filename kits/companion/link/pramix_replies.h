// What the link does with each reply and notification of the XML host: the
// requests still waiting for their answers (bounded, and dropped after the
// reply time-out), the latest list per subject, the follow-up requests of a
// list, and the hooks the controller's link logic overrides.
//
// One thread (the controller's loop).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/codes/kelo_data.h"
#include "kits/companion/link/pramix_request.h"

namespace kelo::controller::link {

class CPramixReplies {
 public:
  using Clock = std::chrono::steady_clock;

  // A host that stops answering cannot make the list grow without end,
  // and an answer later than the time-out is taken as another's.
  static constexpr std::size_t kMaxPending = 256;
  static constexpr std::chrono::seconds kReplyTimeout{120};
  static constexpr std::size_t kMaxStoredLists = 4096;

  explicit CPramixReplies(std::string id_text);
  virtual ~CPramixReplies() = default;
  CPramixReplies(const CPramixReplies&) = delete;
  CPramixReplies& operator=(const CPramixReplies&) = delete;

  const std::string& id_text() const { return id_text_; }
  std::int32_t& request_counter() { return request_counter_; }

  // False, with a logged line, when the list is full.
  bool AddPending(const std::string& id, Clock::time_point now = Clock::now());
  bool RemovePendingRequest(const std::string& id);
  // Drops the entries older than the time-out, a logged line each.
  std::size_t ExpirePending(Clock::time_point now = Clock::now());
  std::size_t PendingCount() const { return pending_.size(); }

  void OnResponse(std::string_view text, Clock::time_point now = Clock::now());

  int FindListEntry(const CKeloData& list) const;
  void StoreList(const CKeloData& list);
  // The stored list of the record, or one holding only its first element.
  CKeloData GetStoredRecord(const std::string& record_name) const;
  std::size_t StoredCount() const { return stored_.size(); }
  // Removes the first stored list whose key is named so; false for none.
  bool RemoveStoredList(const std::string& name);
  // The stored list of that kind whose key is named so, taken out of the
  // store; empty for none.
  CKeloData TakeStoredList(const std::string& name, std::int32_t kind);
  // The same, left in the store.
  CKeloData StoredList(const std::string& name, std::int32_t kind) const;

 protected:
  // Hooks of the controller's link logic.
  virtual void OnDataChanged(std::int32_t /*kind*/, const std::string& /*name*/) {}
  virtual void OnHostNotification(const std::string& /*name*/) {}
  virtual void OnUserFieldChoices(const std::string& /*name*/) {}
  virtual void MatchPendingReply(std::int32_t /*result*/, const std::string& /*tag*/, const std::string& /*id*/) {}
  // The main program's remote-release setting; on while nobody says.
  virtual bool RemoteReleaseOn() const { return true; }
  // Sends a request of a list's follow-up.
  virtual void SendRequest(const CPramixRequest& /*request*/) {}
  // One line of the link's logs: label, id, tag and the text the long log adds.
  virtual void WriteLog(std::string_view /*id*/, std::string_view /*text*/, std::string_view /*label*/,
                        std::string_view /*tag*/) {}

  void SendRequests(const CKeloData& list);

 private:
  struct Pending {
    std::string id;
    Clock::time_point sent;
  };
  void OnNotification(const class CKeloResponse& response);
  void OnReply(const class CKeloResponse& response);

  std::string id_text_;
  std::int32_t request_counter_ = 0;
  std::deque<Pending> pending_;
  std::vector<CKeloData> stored_;
};

}  // namespace kelo::controller::link
