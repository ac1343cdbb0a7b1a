#include "frame/configurators/configurator_worker_wait.h"

#include "platform/corelib/system/thread_base.h"
#include "frame/app/workers/worker_thread_internet.h"
#include "frame/configurators/configurator_codes.h"

namespace kelo::configurators {

using kelo::corelib::CThreadBase;
using kelo::corelib::WaitForHandlePumping;

namespace {
constexpr DWORD kWaitSliceMs = 100;
}

LONG AwaitWorker(kelo::app::CWorkerThreadInternet& worker, LONG argument) { return AwaitThread(worker, argument); }

LONG AwaitThread(CThreadBase& worker, LONG argument) {
  if ((argument & kNoWaitMask) == 0)
    while (worker.IsRunning()) WaitForHandlePumping(worker.GetThreadHandle(), kWaitSliceMs);
  return worker.IsRunning() ? kResultNotYet : kResultDone;
}

CString WorkerResultText(const kelo::app::CWorkerThreadInternet& worker) {
  const CComVariant& information = worker.GetInformation();
  return information.vt == VT_BSTR ? CString(information.bstrVal) : CString();
}

}  // namespace kelo::configurators
