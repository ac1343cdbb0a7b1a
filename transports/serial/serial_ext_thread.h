// CSerialExt adds the port name; CSerialExtThread the worker thread that
// keeps the port open: it opens it, runs the event loop, and after an error,
// a lost line or a close request waits a second and opens it again.
//
// Only the worker opens and closes the port. Other threads ask for a close
// (ClosePortHandle) or a stop, and the line's wait wakes for them.
#pragma once

#include "platform/corelib/system/thread_base.h"
#include "platform/sys/events.h"
#include "transports/serial/serial.h"

namespace kelo::serial {

class CSerialExt : public CSerial {
 public:
  using CSerial::CSerial;

  // The name as configured, "\\.\" and the port's name.
  void SetPortName(LPCSTR name) { port_name_ = name; }
  const CString& GetPortName() const { return port_name_; }

  virtual bool Start() { return Open(port_name_.GetString(), 4096, 4096) == 0; }
  virtual void Stop() { Close(); }
  virtual void ClosePortHandle() {}

 private:
  CString port_name_;
};

class CSerialExtThread : public CSerialExt {
 public:
  static constexpr DWORD kRetryInterval = 1000;

  explicit CSerialExtThread(std::unique_ptr<ISerialLine> line = nullptr);
  // A subclass whose callbacks use its own members stops in its destructor.
  ~CSerialExtThread() override;

  bool Start() override;
  // Ends the worker (which closes the port) and waits for it.
  void Stop() override;
  void ClosePortHandle() override;
  bool IsRunning() { return worker_.IsRunning(); }

  void SetReconnectDelay(DWORD ms) { reconnect_delay_ = ms; }
  DWORD GetReconnectDelay() const { return reconnect_delay_; }
  // The pause between opening attempts (1000 ms); tests shorten it.
  void SetRetryInterval(DWORD ms) { retry_interval_ = ms; }

 protected:
  // The outer loop, on the worker thread.
  void Run();
  // The port went (an error, a lost line, a close request) and the worker
  // waits before it opens it again.
  virtual void OnLinkLost() {}

 private:
  class Worker : public kelo::corelib::CThreadBase {
   public:
    explicit Worker(CSerialExtThread& owner) : owner_(owner) {}
    ~Worker() override { Stop(); }

   protected:
    void Run() override { owner_.WorkerMain(); }
    void OnStop() override { owner_.SignalStop(); }
    void OnStart() override { ResetEvent(owner_.StopEvent()); }

   private:
    CSerialExtThread& owner_;
  };

  void WorkerMain();
  bool OuterStopSignalled();

  DWORD reconnect_delay_ = 0;
  DWORD retry_interval_ = kRetryInterval;
  Worker worker_;
};

}  // namespace kelo::serial
