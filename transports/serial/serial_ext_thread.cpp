#include "transports/serial/serial_ext_thread.h"

#include "platform/com/task_memory.h"
#include "platform/sys/events.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"

namespace kelo::serial {

CSerialExtThread::CSerialExtThread(std::unique_ptr<ISerialLine> line)
    : CSerialExt(std::move(line)), worker_(*this) {}

CSerialExtThread::~CSerialExtThread() { worker_.Stop(); }

bool CSerialExtThread::Start() {
  if (worker_.IsRunning()) return true;
  return worker_.Start(THREAD_PRIORITY_NORMAL);
}

void CSerialExtThread::Stop() { worker_.Stop(); }

void CSerialExtThread::ClosePortHandle() {
  close_requested_ = true;
  Line().Interrupt();
}

bool CSerialExtThread::OuterStopSignalled() { return worker_.IsStopSignaled(); }

void CSerialExtThread::WorkerMain() {
  HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  CreateProtocol();
  Run();
  // Stopping closes the port the regular way (its last send entry goes out).
  Close();
  ReleaseProtocol();
  if (SUCCEEDED(apartment)) CoUninitialize();
}

void CSerialExtThread::Run() {
  HANDLE outer_stop = worker_.GetEvent(0);
  bool first = true;
  while (!OuterStopSignalled()) {
    LONG opened = Open(GetPortName().GetString(), 4096, 4096);
    if (IsOpen() && opened == 0) {
      if (reconnect_delay_ != 0 && !first && kelo::sys::SleepOrStop(outer_stop, reconnect_delay_)) break;
      first = false;
      ThreadProc();
      // The stop reaches this thread's own event before the worker's (the
      // worker signals it on its way to stopping): either one ends the loop,
      // so the port is closed the regular way and not quietly here.
      bool stopping = StopSignalled();
      ResetEvent(StopEvent());
      if (stopping) break;
    }
    if (OuterStopSignalled()) break;
    // A loop that ended with the port still held would find it "already
    // opened" on every later attempt: let it go here, quietly.
    if (IsOpen()) Line().Close();
    OnLinkLost();
    if (kelo::sys::SleepOrStop(outer_stop, retry_interval_)) break;
  }
}

}  // namespace kelo::serial
