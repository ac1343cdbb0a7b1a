/*
 * Holds one connection to the XML host and carries requests out and reply events in. Connect
 * creates the host object and subscribes to its events; Request and IsAlive then invoke it, and
 * OnEvent posts the arriving texts to the queue's owner. A call left without a reply drops the
 * client, and an empty client_ is what the methods take as "not connected". The object itself
 * survives that, so Connect can be called again.
 */
#include "kits/companion/link/pramix_server.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <utility>

#include "kits/companion/link/pramix_host_ids.h"
#include "kits/companion/link/pramix_request.h"
#include "platform/com/guid_text.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"
#include "platform/sys/shell_folders.h"

namespace kelo::controller::link {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Both directions of the socket give up after the bound, which ends the
// call that waited with no reply.
bool BoundCalls(int fd, std::chrono::milliseconds bound) {
  // Splits the bound into seconds and microseconds: 1500 ms gives 1 and 500000. A bound of zero
  // would switch the socket's time-outs off.
  timeval limit{};
  limit.tv_sec = static_cast<time_t>(bound.count() / 1000);
  limit.tv_usec = static_cast<suseconds_t>((bound.count() % 1000) * 1000);
  return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0 &&
         ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
}

}  // namespace

std::string XmlHostSocketPath() { return kelo::sys::AutomationSocketPath(); }

CPramixServer::CPramixServer(std::string socket_path, std::chrono::milliseconds call_bound)
    : socket_path_(std::move(socket_path)), call_bound_(call_bound) {}

CPramixServer::~CPramixServer() { Disconnect(); }

HRESULT CPramixServer::Connect(CManagedObjectPtr<CPramixQueue> queue) {
  if (client_) return E_FAIL;
  std::optional<com::remote::RemoteClient> client = com::remote::RemoteClient::Connect(socket_path_);
  if (!client || !BoundCalls(client->fd(), call_bound_)) return E_FAIL;
  // The handler and the queue are in place before the first call, since an event can be heard
  // while a call waits.
  client->SetCallbackHandler([this](const com::remote::Request& callback) { return OnEvent(callback); });
  queue_ = std::move(queue);
  client_ = std::move(client);
  const std::optional<com::remote::Reply> made = client_->Create(kXmlHostClass);
  if (!made || FAILED(made->hr) || made->handle == 0) {
    Drop();
    return E_FAIL;
  }
  host_ = made->handle;
  const std::optional<com::remote::Reply> advised = client_->Advise(host_, kXmlHostEvents);
  const HRESULT hr = advised ? advised->hr : E_FAIL;
  // A refused subscription undoes the connection, as no reply could arrive over it.
  if (FAILED(hr)) Drop();
  return hr;
}

HRESULT CPramixServer::Disconnect() {
  if (!client_) return E_FAIL;
  // Closing lets go of everything the connection held, the subscription too;
  // the release is a courtesy whose failure changes nothing.
  if (client_->Release(host_)) host_ = 0;
  Drop();
  return S_OK;
}

// The handle goes with the client because it means nothing on another connection. The queue stays.
void CPramixServer::Drop() {
  client_.reset();
  host_ = 0;
}

bool CPramixServer::IsAlive() {
  if (!client_) return false;
  const std::optional<com::remote::Reply> state = client_->Invoke(host_, kDispidGetState, DISPATCH_METHOD, {});
  if (!state || FAILED(state->hr)) Drop();
  return client_.has_value();
}

// One GUID serves the whole text, so placeholders repeated in it stay equal. A failure reported by
// the host is returned and keeps the connection; only a missing reply drops it.
HRESULT CPramixServer::Request(const CPramixJob& order) {
  if (!client_) return E_FAIL;
  GUID fresh{};
  if (const HRESULT made = CoCreateGuid(&fresh); FAILED(made)) return made;
  com::remote::WireValue text;
  text.type = VT_BSTR;
  text.text = ReplaceGuidPlaceholder(order.GetText(), com::GuidToString(fresh));
  const std::optional<com::remote::Reply> sent = client_->Invoke(host_, kDispidRequest, DISPATCH_METHOD, {text});
  if (!sent) {
    Drop();
    return RPC_E_DISCONNECTED;
  }
  return sent->hr;
}

void CPramixServer::ServeReplies() {
  if (client_ && !client_->ServeCallback()) Drop();
}

// The argument count is tested before the first argument is read. An event the queue does not
// accept counts as ignored too, and the host gets the same plain reply in either case.
com::remote::Reply CPramixServer::OnEvent(const com::remote::Request& callback) {
  const bool one_text = callback.dispid == kDispidOnRespond && callback.flags == DISPATCH_METHOD &&
                        callback.args.size() == 1 && callback.args[0].type == VT_BSTR &&
                        !callback.args[0].text.empty();
  if (!one_text || !queue_ || !queue_->PostToOwner(MakeManaged<CPramixJob>(PramixJobCode::kResponse, S_OK,
                                                                           callback.args[0].text)))
    ++ignored_events_;
  return com::remote::Reply{};
}

}  // namespace kelo::controller::link
