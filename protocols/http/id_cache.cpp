#include "protocols/http/id_cache.h"

namespace kelo::http {

using kelo::corelib::CManagedObjectPtr;

void CIdCache::Add(CManagedObjectPtr<CId> id) {
  if (id == nullptr || id->IsEmpty() || Contains(id)) return;
  ((flags_ & kStage) != 0 ? staged_ : pending_)[id->Get(CId::kKeyIndex)] = id;
}

bool CIdCache::Contains(CId* id) {
  if (id == nullptr) return false;
  std::string key = id->Get(CId::kKeyIndex);
  return pending_.count(key) != 0 || staged_.count(key) != 0 ||
         ((flags_ & kRememberDone) != 0 && done_.count(key) != 0);
}

CId* CIdCache::GetFront() {
  if (!front_ && !pending_.empty())
    front_ = (flags_ & kHighestFirst) != 0 ? pending_.rbegin()->second : pending_.begin()->second;
  return front_.Get();
}

bool CIdCache::FrontIsPending() {
  if (!front_) return false;
  auto it = pending_.find(front_->Get(CId::kKeyIndex));
  return it != pending_.end() && it->second.Get() == front_.Get();
}

void CIdCache::RemoveFront() {
  if (!FrontIsPending()) return;
  std::string key = front_->Get(CId::kKeyIndex);
  if ((flags_ & kRememberDone) != 0 && !front_->IsEmpty()) done_[key] = front_;
  front_ = nullptr;
  pending_.erase(key);
}

void CIdCache::DropFront() {
  if (!FrontIsPending()) return;
  pending_.erase(front_->Get(CId::kKeyIndex));
  front_ = nullptr;
}

void CIdCache::MarkDone(CId* id) {
  if (id == nullptr || id->IsEmpty()) return;
  std::string key = id->Get(CId::kKeyIndex);
  if (front_ && front_->Get(CId::kKeyIndex) == key) front_ = nullptr;
  pending_.erase(key);
  staged_.erase(key);
  if ((flags_ & kRememberDone) != 0) done_[key] = id;
}

CId* CIdCache::FindPending(const std::function<bool(CId&)>& wanted) const {
  auto take = [&](const auto& entry) { return entry.second && wanted(*entry.second); };
  if ((flags_ & kHighestFirst) != 0) {
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
      if (take(*it)) return it->second.Get();
    }
    return nullptr;
  }
  for (const auto& entry : pending_) {
    if (take(entry)) return entry.second.Get();
  }
  return nullptr;
}

void CIdCache::Promote() {
  for (auto& [key, id] : staged_) pending_.emplace(key, id);
  staged_.clear();
}

}  // namespace kelo::http
