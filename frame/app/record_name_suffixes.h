// CRecordNameSuffixes: where the numbering of a record name's base goes on.
// A record file is named after the second it starts in, then "-0", "-1" ...
// while a file of that name exists; each is claimed by creating it
// exclusively. Probing from "-0" for every record of a busy second would
// try every name already taken in it, a cost that grows with each record.
// This remembers, per base (folder and second), the suffix after the last
// one taken, so the next claim starts there. It is a hint only: a claim
// still fails on a file that exists, so names stay unique with other
// processes and with callers that keep no hint.
//
// Thread safety: any thread; its own lock guards the map, and it is never
// held while a file is made.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/base/mutex.h"

namespace kelo::app {

class CRecordNameSuffixes {
 public:
  // The suffix to try first for this base: 0 for a base not seen.
  unsigned long First(const std::string& base) const;
  // A name with this suffix was taken: the next claim tries the one after.
  void Taken(const std::string& base, unsigned long suffix);

 private:
  // Bases of past seconds are of no use: the map is emptied when it grows
  // beyond this many (one per device folder that is busy in one second).
  static constexpr std::size_t kMaxBases = 256;

  mutable kelo::Mutex lock_;
  std::map<std::string, unsigned long> next_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::app
