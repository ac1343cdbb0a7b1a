// CWorkingSetTuttnauerEdge: what the protocol of the Tuttnauer Edge web
// interface remembers between its requests: the cycle numbers still to
// fetch and already fetched, when a history file that failed may be asked
// for again, and the host the requests name.
//
// A history file stays pending until it was read: a device that is away
// for a while loses none. Each failure in a row doubles the wait before
// the next request of that file, from a second up to kLongestWaitMs.
//
// Owned by the family's state and shared with its frames on the one thread
// that drives them; no lock. Nothing of it is stored.
#pragma once

#include <map>
#include <string>

#include "protocols/http/id_cache.h"
#include "protocols/http/working_set.h"

namespace kelo::tuttnauer {

class CWorkingSetTuttnauerEdge : public http::CWorkingSet {
 public:
  static constexpr ULONGLONG kFirstWaitMs = 1000;
  static constexpr ULONGLONG kLongestWaitMs = 5 * 60 * 1000;

  CWorkingSetTuttnauerEdge() : cycles_(kelo::corelib::MakeManaged<http::CIdCache>(http::CIdCache::kRememberDone)) {}

  http::CIdCache& Cycles() { return *cycles_; }
  std::string& Host() { return host_; }

  // The first pending cycle whose history file may be asked for at `now`
  // (milliseconds of the tick count); null when none is due.
  http::CId* NextDueCycle(ULONGLONG now) const;
  // The cycle's file came: it is done and never asked for again.
  void OnFileRead(http::CId& cycle);
  // The cycle's file did not come: it stays pending. Answers how long it
  // waits before it is asked for again.
  ULONGLONG OnFileFailed(http::CId& cycle, ULONGLONG now);

 private:
  struct Retry {
    ULONG failures = 0;
    ULONGLONG due = 0;
  };

  kelo::corelib::CManagedObjectPtr<http::CIdCache> cycles_;
  std::map<std::string, Retry> retries_;  // by the cycle's key
  std::string host_;
};

}  // namespace kelo::tuttnauer
