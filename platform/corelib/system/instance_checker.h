// Lets a program run once per user: the first instance publishes itself,
// a later one hands it its command line and ends.
//
// The first instance holds a named mutex between processes for the rest of
// its life; the kernel drops it when the process ends, even by a crash, and
// the next start counts as first. Beside it the first instance listens on a
// local socket of the same name in the user's private runtime folder, and a
// listener thread passes each hand-over to the instance's receiver. Taking
// the mutex is the check: PublishInstance fails when another process holds
// it already, so of two instances that start at the same moment only one
// publishes.
//
// A hand-over carries its kind, a tag and the command line with its
// terminating zero; the sender waits until the receiver has returned. The
// listener accepts only hand-overs that carry the tag it was published with
// and a well-formed command line of at most kMaxCommandLine bytes.
#pragma once

#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/sys/kernel_object.h"

namespace kelo::corelib {

class CInstanceChecker {
 public:
  // Called on the listener thread, one hand-over at a time; the window
  // work belongs to the receiver's own thread.
  class Receiver {
   public:
    virtual ~Receiver() = default;
    // Null when the later instance only asks to be brought to the front.
    virtual void OnActivate(LPCSTR commandLine) = 0;
    virtual void OnQuit(int exitCode) = 0;
  };

  // With its terminating zero.
  static constexpr DWORD kMaxCommandLine = 32768;

  explicit CInstanceChecker(LPCSTR id);
  virtual ~CInstanceChecker();
  CInstanceChecker(const CInstanceChecker&) = delete;
  CInstanceChecker& operator=(const CInstanceChecker&) = delete;

  // Some process, this one included, has published the instance.
  bool IsInstanceRunning();
  // Publishes this process until it ends or WithdrawInstance. False when
  // another instance holds the name already or the listener cannot be set
  // up. The receiver must stay alive as long as the publication.
  bool PublishInstance(DWORD tag, Receiver* receiver);
  // Hands the command line (null: activation only) to the running instance
  // and waits for it to be taken; true when it was accepted.
  bool ActivateRunningInstance(LPCSTR commandLine, DWORD tag);
  // Asks the running instance to quit with the exit code.
  void QuitRunningInstance(int exitCode);
  // Takes the mutex named by the id, waiting for it, until ReleaseHeldLock
  // (on the same thread).
  bool HoldNamedLock();
  void ReleaseHeldLock();

  // The name of the published instance: "CInstanceChecker_MMF_" + id.
  virtual CString GetMappingName();
  // The file system path of the published instance's socket.
  std::string GetChannelPath();

  // Ends this process's publication: the listener stops and the name is
  // free again.
  static void WithdrawInstance();

 private:
  bool Deliver(DWORD kind, DWORD value, LPCSTR text);

  CString id_;
  kelo::sys::UniqueHandle named_mutex_;
  bool lock_held_ = false;
};

}  // namespace kelo::corelib
