// How the link's synchronisation paces the main program and how long a
// stage waits for it.
#pragma once

#include <chrono>

namespace kelo::controller {

struct SyncTimings {
  // Between one record's content request and the next, so that a long
  // record list does not flood the main program.
  std::chrono::milliseconds record_pacing{500};
  // A stage that hears nothing from the main program for this long ends
  // the synchronisation; a record's content not here by then is skipped.
  std::chrono::milliseconds stage_timeout{120000};
};

}  // namespace kelo::controller
