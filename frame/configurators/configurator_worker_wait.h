// How a feed waits for its transfer worker: with the no-wait flag clear it
// waits until the worker's thread ends, in slices of 100 ms that keep the
// calling thread's window messages flowing; then it reads the results.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/thread_base.h"

namespace kelo::app {
class CWorkerThreadInternet;
}

namespace kelo::configurators {

// kResultNotYet while the worker still runs, else kResultDone.
LONG AwaitWorker(kelo::app::CWorkerThreadInternet& worker, LONG argument);
LONG AwaitThread(kelo::corelib::CThreadBase& worker, LONG argument);
// What the internet engine said of the transfer; empty when nothing.
CString WorkerResultText(const kelo::app::CWorkerThreadInternet& worker);

}  // namespace kelo::configurators
