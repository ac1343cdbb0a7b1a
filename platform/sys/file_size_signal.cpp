/*
 * Sets one signal disposition, which holds for all threads of the process.
 */
#include "platform/sys/file_size_signal.h"

#include <csignal>

namespace kelo::sys {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace kelo::sys
