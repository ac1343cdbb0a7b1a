// A write past the file-size limit (ulimit -f) fails like a write to a full
// medium (EFBIG) rather than ending the program without a word: every
// program calls this at its start, so that what it was writing is reported
// and nothing half-written passes for done.
#pragma once

namespace kelo::sys {

// Ignores SIGXFSZ for the process (and the programs it starts).
void IgnoreFileSizeSignal();

}  // namespace kelo::sys
