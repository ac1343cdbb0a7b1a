// The link's connection to the main program's XML host over the remote
// layer of the component model: the host object, its one event, the
// liveness test and the requests. Every call is bounded, so a host that
// accepts and never answers costs the link thread one bound, not its life;
// a call that fails on the way drops the connection, for the next idle
// check to make anew.
//
// Link thread only, the replies included: they are heard while a call
// waits and in ServeReplies.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "kits/companion/link/pramix_queue.h"
#include "platform/com/remote/client.h"

namespace kelo::controller::link {

class CPramixServer : public kelo::corelib::CManagedObject {
 public:
  static constexpr std::chrono::milliseconds kCallBound{10000};

  CPramixServer(std::string socket_path, std::chrono::milliseconds call_bound = kCallBound);
  ~CPramixServer() override;

  // E_FAIL when already connected or the host cannot be reached or made;
  // else the subscription's result. Replies go to the queue's owner.
  HRESULT Connect(kelo::corelib::CManagedObjectPtr<CPramixQueue> queue);
  // E_FAIL when not connected.
  HRESULT Disconnect();
  // Asks the host's state; a failure drops the connection.
  bool IsAlive();
  // The request's text with one fresh GUID for its placeholder; E_FAIL
  // without a connection.
  HRESULT Request(const CPramixJob& order);
  bool IsConnected() const { return client_.has_value(); }

  // The connection's descriptor, -1 when there is none.
  int ReplyDescriptor() const { return client_ ? client_->fd() : -1; }
  // Answers the host's waiting event; a failure drops the connection.
  void ServeReplies();

  // Events that were not one text, or an empty one: nothing was posted.
  std::uint32_t IgnoredEvents() const { return ignored_events_.load(); }

 private:
  com::remote::Reply OnEvent(const com::remote::Request& callback);
  void Drop();

  const std::string socket_path_;
  const std::chrono::milliseconds call_bound_;
  std::optional<com::remote::RemoteClient> client_;
  std::uint32_t host_ = 0;
  kelo::corelib::CManagedObjectPtr<CPramixQueue> queue_;
  std::atomic<std::uint32_t> ignored_events_{0};
};

// Where the main program serves its objects for this user (empty when the
// user's runtime folder cannot be made private).
std::string XmlHostSocketPath();

}  // namespace kelo::controller::link
