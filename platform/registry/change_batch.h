// ChangeBatch: a run of registry changes written once.
//
// From its making to Commit, the changes this process makes to any hive stay
// in memory, and a hive changed meanwhile keeps the lock between processes
// from its first change on, so that no other process's change comes between
// (reads of other processes go on and see the file as it was). Commit writes
// each changed hive once; a batch ended without Commit forgets its changes.
// Meant for one thread making many changes in a row, as a registration does:
// a hive file is then read and written once instead of once per change.
// Batches do not nest; a second one made while one is open holds nothing.
#pragma once

#include "platform/base/winerror.h"
#include "platform/base/wintypes.h"

namespace kelo::registry {

class ChangeBatch {
 public:
  ChangeBatch();
  ~ChangeBatch();
  ChangeBatch(const ChangeBatch&) = delete;
  ChangeBatch& operator=(const ChangeBatch&) = delete;

  // Writes the changed hives and ends the batch. Answers the first error: of
  // a change that failed half-way or of a write; a hive with such an error
  // is not written and reads as its file again.
  LONG Commit();

 private:
  bool open_;
};

}  // namespace kelo::registry
