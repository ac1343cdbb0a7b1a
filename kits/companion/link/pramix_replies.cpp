#include "kits/companion/link/pramix_replies.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "kits/companion/link/kelo_response.h"

namespace kelo::controller::link {
namespace {

std::string LogTag(std::int32_t kind) {
  char text[32];
  std::snprintf(text, sizeof text, "%d %04X", kind, static_cast<unsigned>(kind));
  return text;
}

bool SameElement(const KeloElement& a, const KeloElement& b) { return a.name == b.name && a.AsText() == b.AsText(); }

bool SameList(const CKeloData& a, const CKeloData& b) {
  if (a.Count() != b.Count()) return false;
  for (std::size_t i = 0; i < a.Count(); ++i)
    if (!SameElement(*a.At(i), *b.At(i))) return false;
  return true;
}

bool InRange(std::int32_t kind, std::int32_t first, std::int32_t last) { return kind >= first && kind <= last; }

}  // namespace

CPramixReplies::CPramixReplies(std::string id_text) : id_text_(std::move(id_text)) {}

bool CPramixReplies::AddPending(const std::string& id, Clock::time_point now) {
  ExpirePending(now);
  if (pending_.size() >= kMaxPending) {
    WriteLog(id, {}, "Dropped ", "pending list full");
    return false;
  }
  pending_.push_back({id, now});
  return true;
}

bool CPramixReplies::RemovePendingRequest(const std::string& id) {
  const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
  if (found == pending_.end()) return false;
  pending_.erase(found);
  return true;
}

std::size_t CPramixReplies::ExpirePending(Clock::time_point now) {
  std::size_t dropped = 0;
  while (!pending_.empty() && now - pending_.front().sent >= kReplyTimeout) {
    WriteLog(pending_.front().id, {}, "Timeout ", "no reply");
    pending_.pop_front();
    ++dropped;
  }
  return dropped;
}

void CPramixReplies::OnResponse(std::string_view text, Clock::time_point now) {
  ExpirePending(now);
  const CKeloResponse response(text);
  if (!response.error().empty()) {
    WriteLog({}, {}, "Parser Error: ", response.error());
    return;
  }
  const bool pending = RemovePendingRequest(response.GetResponseId());
  if (response.kind() == 0) return OnNotification(response);
  // A reply nobody here asked for, or one given up on, changes nothing.
  if (!pending) return WriteLog(response.GetResponseId(), text, "Alien   ", LogTag(response.kind()));
  WriteLog(response.GetResponseId(), text, "Response", LogTag(response.kind()));
  OnReply(response);
}

void CPramixReplies::OnNotification(const CKeloResponse& response) {
  WriteLog(response.GetResponseId(), {}, "Notify  ", LogTag(0));
  const CKeloData list = response.GetNotification();
  if (list.Count() == 0) return;
  const KeloElement& first = *list.At(0);
  if (first.AsInteger() == 9999) return;
  const KeloElement* type = list.At(2);
  if (first.AsInteger() == 7000 && !RemoteReleaseOn() && type && type->name == "Type" &&
      type->AsText() == "RecordEnd")
    return;
  StoreList(list);
  OnHostNotification(first.name);
}

void CPramixReplies::OnReply(const CKeloResponse& response) {
  const std::int32_t kind = response.kind();
  if (InRange(kind, 2001, 2099)) {
    const CKeloData list = response.GetStorages();
    SendRequests(list);
    if (kind == 2001 || kind == 2002 || kind == 2004) StoreList(list);
  } else if (kind == static_cast<std::int32_t>(PramixRequestKind::kUserFields)) {
    const CKeloData list = response.GetUserFieldChoices();
    StoreList(list);
    if (list.Count() > 0) OnUserFieldChoices(list.At(0)->name);
  } else if (kind == static_cast<std::int32_t>(PramixRequestKind::kVerify)) {
    MatchPendingReply(response.GetResult(), response.tag(), response.GetResponseId());
  } else if (InRange(kind, 3001, 3099)) {
    StoreList(response.GetRecordProperties());
  } else if (kind == static_cast<std::int32_t>(PramixRequestKind::kRelease)) {
    StoreList(response.GetStorages());
  }
}

void CPramixReplies::SendRequests(const CKeloData& list) {
  if (list.Count() < 2 || list.At(0)->AsInteger() == 2004) return;
  const std::int32_t kind = list.At(0)->AsInteger() + 1000;
  for (std::size_t i = 1; i < list.Count(); ++i) {
    CPramixRequest request(id_text_, request_counter_, kind);
    request.Build(list.At(i)->AsText());
    SendRequest(request);
  }
}

int CPramixReplies::FindListEntry(const CKeloData& list) const {
  if (list.Count() == 0) return -1;
  for (std::size_t i = 0; i < stored_.size(); ++i)
    if (stored_[i].Count() > 0 && SameElement(*stored_[i].At(0), *list.At(0))) return static_cast<int>(i);
  return -1;
}

void CPramixReplies::StoreList(const CKeloData& list) {
  if (list.Count() == 0) return;
  const int found = FindListEntry(list);
  if (found >= 0 && SameList(stored_[found], list)) return;
  if (found >= 0) stored_.erase(stored_.begin() + found);
  else if (stored_.size() >= kMaxStoredLists) stored_.erase(stored_.begin());
  stored_.push_back(list);
  OnDataChanged(list.At(0)->AsInteger(), list.At(0)->name);
}

bool CPramixReplies::RemoveStoredList(const std::string& name) {
  const auto found = std::find_if(stored_.begin(), stored_.end(),
                                  [&](const CKeloData& list) { return list.Count() > 0 && list.At(0)->name == name; });
  if (found == stored_.end()) return false;
  stored_.erase(found);
  return true;
}

CKeloData CPramixReplies::TakeStoredList(const std::string& name, std::int32_t kind) {
  CKeloData key;
  key.Append(name, kind);
  const int found = FindListEntry(key);
  if (found < 0) return {};
  CKeloData list = std::move(stored_[found]);
  stored_.erase(stored_.begin() + found);
  return list;
}

CKeloData CPramixReplies::StoredList(const std::string& name, std::int32_t kind) const {
  CKeloData key;
  key.Append(name, kind);
  const int found = FindListEntry(key);
  return found >= 0 ? stored_[found] : CKeloData();
}

CKeloData CPramixReplies::GetStoredRecord(const std::string& record_name) const {
  CKeloData key;
  key.Append(record_name, 7000);
  const int found = FindListEntry(key);
  return found >= 0 ? stored_[found] : key;
}

}  // namespace kelo::controller::link
