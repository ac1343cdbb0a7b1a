// CIdCache: the identities of the records a protocol still has to fetch,
// ordered by key, with the one being fetched now (the front). Optionally
// new identities wait in a staged set until Promote, fetched ones are
// remembered so that they are never queued again, and the highest key is
// taken first.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "protocols/http/id.h"

namespace kelo::http {

class CIdCache : public kelo::corelib::CManagedObject {
 public:
  static constexpr ULONG kStage = 1;
  static constexpr ULONG kRememberDone = 2;
  static constexpr ULONG kHighestFirst = 4;

  explicit CIdCache(ULONG flags = 0) : flags_(flags) {}

  // Ignores no id, an empty one and one already known.
  void Add(kelo::corelib::CManagedObjectPtr<CId> id);
  bool Contains(CId* id);
  CId* GetFront();
  // The front is done: remembered (with kRememberDone) and removed.
  void RemoveFront();
  // The front is given up without being remembered.
  void DropFront();
  void Promote();
  // Records the identity as fetched without fetching it (with
  // kRememberDone; without, it is only taken out of the pending and staged
  // sets), so that no later Add queues it.
  void MarkDone(CId* id);
  // The first pending identity, in the cache's order, that `wanted`
  // takes; null when there is none. The front stays as it was.
  CId* FindPending(const std::function<bool(CId&)>& wanted) const;
  bool IsEmpty() const { return pending_.empty(); }
  size_t GetCount() const { return pending_.size(); }
  void SetFlags(ULONG flags) { flags_ = flags; }
  ULONG GetFlags() const { return flags_; }

 private:
  using IdSet = std::map<std::string, kelo::corelib::CManagedObjectPtr<CId>>;
  bool FrontIsPending();

  IdSet pending_;
  IdSet staged_;
  IdSet done_;
  ULONG flags_;
  kelo::corelib::CManagedObjectPtr<CId> front_;
};

}  // namespace kelo::http
