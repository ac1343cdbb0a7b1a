// CComCommunicationExt: a transport whose worker thread fetches whole
// files or messages and hands their bytes to the parser. It owns the start
// and stop sequence, the trace file and the data time stamps; a subclass
// supplies the worker.
#pragma once

#include <string>

#include "platform/base/mutex.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/system/uptime.h"
#include "transports/framework/com_communication.h"
#include "transports/framework/trace_file.h"

namespace kelo::ftp {

class CComCommunicationExt : public kelo::transports::CComCommunication {
 public:
  using CComCommunication::CComCommunication;

  HRESULT StartTransport() override;
  HRESULT StopTransport() override;

  // On the worker: the bytes to the trace file and the parser's queue.
  // False when they could not be queued (the queue stayed full until the
  // transport stopped); the caller then treats its file as unread.
  bool OnData(const BYTE* bytes, ULONG length);
  // The transport's own link state and device message, written only when
  // they change, so that the parser's 4 and 5 stay while the link stays up;
  // a value counts as written only once the device information took it.
  void SetOwnLinkState(ULONG state);
  void SetOwnMessage(const std::string& text);

 protected:
  virtual LPCSTR GetTraceName() const = 0;
  virtual bool StartThread() = 0;
  virtual bool StopThread() = 0;
  virtual bool IsRunning() = 0;
  // Waits a moment for room in the parser's queue; false when stopping.
  virtual bool WaitForRoom() = 0;

  std::string AskFolder();
  kelo::transports::ICommunication* GetSelf() { return Events()->GetCommunication(); }

 private:
  kelo::transports::CTraceFile trace_;
  kelo::corelib::CUptime uptime_;
  kelo::Mutex state_lock_;
  ULONG own_link_state_ KELO_GUARDED_BY(state_lock_) = 0;
  std::string own_message_ KELO_GUARDED_BY(state_lock_);     // last message the device information took
  std::string logged_message_ KELO_GUARDED_BY(state_lock_);  // last message written to the log
};

}  // namespace kelo::ftp
