// Serves dispatch objects of this process to other programs of the same
// user over a Unix-domain socket.
//
// The socket lies in a folder only the user may enter (0700) and is itself
// 0600; beyond that every connection's peer uid is asked of the kernel and
// compared with the expected one before a single frame is read, so a peer of
// another user is closed before it can create anything. Only the classes the
// factory answers can be created; every object a connection holds lives in
// that connection's table, with the client's count of references, and the
// table is emptied when the connection ends however it ends (a client
// killed outright included). A frame that does not decode ends its own
// connection only.
//
// Each connection is read on a thread of its own; the calls of all of them
// are made one at a time, as the objects are written for a single thread.
//
// A client's sinks are served back over its connection: an event waits for
// the client's answer at most the callback bound. A client that does not
// answer in time is disconnected, so one hung program cannot hold up the
// window or the other clients, who still get the event; its sinks then
// answer RPC_E_DISCONNECTED at once.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/com/com_ptr.h"
#include "platform/com/remote/wire.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::com::remote {

class RemoteServer {
 public:
  // Null for a class that has no class object.
  using ClassFactory = std::function<CComPtr<IDispatch>(const GUID& clsid)>;

  static constexpr std::chrono::milliseconds kCallbackBound{5000};

  RemoteServer(std::string socket_path, uid_t allowed_uid, ClassFactory factory,
               std::chrono::milliseconds callback_bound = kCallbackBound);
  ~RemoteServer();
  RemoteServer(const RemoteServer&) = delete;
  RemoteServer& operator=(const RemoteServer&) = delete;

  // Called, on the thread that let go, each time the last object held by a
  // client is released, once the client has the answer: a program started
  // for its clients ends then. Set before Start; it must not Stop the
  // server on its own thread.
  void SetOnIdle(std::function<void()> on_idle) { on_idle_ = std::move(on_idle); }

  // Runs each call into the objects (and the release of a connection's
  // objects when it ends) where the objects live, a GUI thread say, and
  // answers whether it ran; without one the calls run on the connection's
  // own thread. A call that did not run answers RPC_E_DISCONNECTED. Set
  // before Start.
  using CallRunner = std::function<bool(const std::function<void()>& call)>;
  void SetCallRunner(CallRunner runner) { run_call_ = std::move(runner); }

  // Asked where the calls run, before the factory: a failure is the
  // client's answer and nothing is made (a class whose making is switched
  // off for the moment). Set before Start.
  using CreationCheck = std::function<HRESULT(const GUID& clsid)>;
  void SetCreationCheck(CreationCheck check) { check_creation_ = std::move(check); }

  // Makes the socket's folder when missing, binds and listens. An error
  // when the folder is not this user's alone or the socket cannot be bound.
  HRESULT Start();
  // Closes the listener and every connection; their objects are released.
  void Stop();

  std::size_t LiveObjectCount();
  std::size_t ConnectionCount();
  // Waits until exactly that many objects are held by clients, or the bound.
  bool WaitForLiveObjects(std::size_t count, std::chrono::milliseconds bound);

 private:
  struct Held {
    CComPtr<IDispatch> object;
    std::uint32_t refs = 0;
  };
  // A connection's objects. Its calls and the events its sinks hear (which
  // hand objects to the client too) may come from different threads.
  struct Table {
    kelo::Mutex lock;
    std::map<std::uint32_t, Held> held KELO_GUARDED_BY(lock);
  };
  struct Connection;
  class Sink;

  void Accept();
  void Serve(std::shared_ptr<Connection> connection);
  void Work(const std::shared_ptr<Connection>& connection);
  Reply Answer(const std::shared_ptr<Connection>& connection, Table& table, const Request& request);
  Reply Create(Table& table, const GUID& clsid);
  Reply Invoke(Table& table, IDispatch& target, const Request& request);
  Reply Names(IDispatch& target, const Request& request);
  Reply Advise(const std::shared_ptr<Connection>& connection, IDispatch& target, const GUID& iid);
  static IDispatch* Find(Table& table, std::uint32_t handle);
  Reply Count(Table& table, const Request& request);
  bool RunCall(const std::function<void()>& call);
  std::uint32_t Hold(Table& table, CComPtr<IDispatch> object);
  void ChangeLiveCount(std::ptrdiff_t by);
  void TellIfIdle();
  void Forget(Connection* connection);

  const std::string socket_path_;
  const uid_t allowed_uid_;
  const ClassFactory factory_;
  const std::chrono::milliseconds callback_bound_;
  std::function<void()> on_idle_;
  CallRunner run_call_;
  CreationCheck check_creation_;
  int listener_ = -1;
  std::thread acceptor_;
  // Calls into the objects, one at a time.
  kelo::Mutex call_lock_;
  kelo::Mutex lock_;
  std::condition_variable_any live_changed_;
  std::size_t live_objects_ KELO_GUARDED_BY(lock_) = 0;
  bool idle_pending_ KELO_GUARDED_BY(lock_) = false;
  std::uint32_t next_handle_ KELO_GUARDED_BY(lock_) = 1;
  std::vector<std::shared_ptr<Connection>> connections_ KELO_GUARDED_BY(lock_);
  // Each with the flag its thread sets as it ends; ended ones are joined at
  // the next connection, so that a long run keeps no dead threads.
  struct Reader {
    std::shared_ptr<std::atomic<bool>> ended;
    std::thread thread;
  };
  std::vector<Reader> readers_ KELO_GUARDED_BY(lock_);
  bool stopping_ KELO_GUARDED_BY(lock_) = false;
};

}  // namespace kelo::com::remote
