#include "platform/com/remote/server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <algorithm>
#include <filesystem>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::com::remote {

struct RemoteServer::Connection {
  explicit Connection(int fd) : fd(fd) {}
  ~Connection() { ::close(fd); }
  bool Write(std::span<const std::uint8_t> frame) {
    kelo::MutexLock hold(write_lock);
    return WriteFrame(fd, frame);
  }
  // Hands a client's answer to the callback waiting for it; a second
  // answer before that one was taken breaks the protocol.
  bool PassAnswer(std::vector<std::uint8_t> frame) {
    kelo::MutexLock hold(answer_lock);
    if (answer) return false;
    answer = std::move(frame);
    answered.notify_all();
    return true;
  }
  void Queue(Request request) {
    kelo::MutexLock hold(answer_lock);
    requests.push_back(std::move(request));
    queued.notify_all();
  }
  // The next request in order; null once the connection ended.
  std::optional<Request> Next() {
    kelo::MutexLock hold(answer_lock);
    queued.wait(answer_lock, [this]() KELO_NO_THREAD_SAFETY_ANALYSIS { return closed || !requests.empty(); });
    if (closed) return std::nullopt;
    Request next = std::move(requests.front());
    requests.pop_front();
    return next;
  }
  // Ends the connection from any thread; its reader and worker see the end.
  void Disconnect() {
    kelo::MutexLock hold(answer_lock);
    closed = true;
    ::shutdown(fd, SHUT_RDWR);
    answered.notify_all();
    queued.notify_all();
  }

  const int fd;
  kelo::Mutex write_lock;
  // One callback at a time waits for the client's answer.
  kelo::Mutex callback_lock;
  kelo::Mutex answer_lock;
  std::condition_variable_any answered;
  std::condition_variable_any queued;
  std::optional<std::vector<std::uint8_t>> answer KELO_GUARDED_BY(answer_lock);
  std::deque<Request> requests KELO_GUARDED_BY(answer_lock);
  bool closed KELO_GUARDED_BY(answer_lock) = false;
  // The worker's own: the sinks it connected, let go of when it ends.
  std::vector<std::pair<CComPtr<IConnectionPoint>, DWORD>> advised;
  Table table;
};

namespace {

bool PeerIs(int fd, uid_t uid) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == uid;
}

// The socket's folder must be the user's alone: made so when missing, and
// refused when someone else could reach into it.
HRESULT PrivateFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return E_ACCESSDENIED;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return E_ACCESSDENIED;
  if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) return E_ACCESSDENIED;
  return S_OK;
}

}  // namespace

RemoteServer::RemoteServer(std::string socket_path, uid_t allowed_uid, ClassFactory factory,
                           std::chrono::milliseconds callback_bound)
    : socket_path_(std::move(socket_path)),
      allowed_uid_(allowed_uid),
      factory_(std::move(factory)),
      callback_bound_(callback_bound) {}

RemoteServer::~RemoteServer() { Stop(); }

HRESULT RemoteServer::Start() {
  sockaddr_un address{};
  if (socket_path_.size() >= sizeof address.sun_path) return E_INVALIDARG;
  if (HRESULT hr = PrivateFolder(std::filesystem::path(socket_path_).parent_path()); FAILED(hr)) return hr;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket_path_.c_str(), socket_path_.size() + 1);
  ::unlink(socket_path_.c_str());
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return E_FAIL;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(socket_path_.c_str(), 0600) != 0 || ::listen(listener_, 16) != 0) {
    ::close(listener_);
    listener_ = -1;
    return E_FAIL;
  }
  acceptor_ = std::thread([this] { Accept(); });
  return S_OK;
}

void RemoteServer::Stop() {
  if (listener_ < 0) return;
  std::vector<Reader> readers;
  {
    kelo::MutexLock hold(lock_);
    stopping_ = true;
    for (auto& connection : connections_) ::shutdown(connection->fd, SHUT_RDWR);
    readers.swap(readers_);
  }
  ::shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  for (auto& reader : readers) reader.thread.join();
  ::close(listener_);
  listener_ = -1;
  ::unlink(socket_path_.c_str());
}

void RemoteServer::Accept() {
  for (;;) {
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    auto connection = std::make_shared<Connection>(fd);
    // Refused before a single frame is read.
    if (!PeerIs(fd, allowed_uid_)) continue;
    kelo::MutexLock hold(lock_);
    if (stopping_) return;
    connections_.push_back(connection);
    std::erase_if(readers_, [](Reader& reader) {
      if (!*reader.ended) return false;
      reader.thread.join();
      return true;
    });
    auto ended = std::make_shared<std::atomic<bool>>(false);
    readers_.push_back(Reader{ended, std::thread([this, connection, ended] {
                                Serve(connection);
                                *ended = true;
                              })});
  }
}

// The reader only reads, so that a client's answer to a callback gets
// through while this connection's calls wait for the objects or raise that
// very callback; the calls are made in order on the connection's worker.
void RemoteServer::Serve(std::shared_ptr<Connection> connection) {
  std::thread worker([this, connection] { Work(connection); });
  std::vector<std::uint8_t> frame;
  while (ReadFrame(connection->fd, frame)) {
    if (frame[0] == static_cast<std::uint8_t>(Op::kReply)) {
      if (!connection->PassAnswer(std::move(frame))) break;
      continue;
    }
    std::optional<Request> request = DecodeRequest(frame);
    if (!request || request->op == Op::kCallback) break;
    connection->Queue(std::move(*request));
  }
  connection->Disconnect();
  worker.join();
  Forget(connection.get());
}

bool RemoteServer::RunCall(const std::function<void()>& call) {
  if (!run_call_) {
    call();
    return true;
  }
  return run_call_(call);
}

void RemoteServer::Work(const std::shared_ptr<Connection>& connection) {
  Table& table = connection->table;
  while (std::optional<Request> request = connection->Next()) {
    Reply reply{RPC_E_DISCONNECTED};
    {
      kelo::MutexLock hold(call_lock_);
      RunCall([&] { reply = Answer(connection, table, *request); });
    }
    if (!connection->Write(EncodeReply(request->op, reply))) connection->Disconnect();
    TellIfIdle();
  }
  std::map<std::uint32_t, Held> released;
  {
    kelo::MutexLock hold(table.lock);
    released.swap(table.held);
  }
  const std::size_t held = released.size();
  {
    kelo::MutexLock hold(call_lock_);
    // Where the objects live; when that is gone, here.
    auto let_go = [&] {
      for (auto& [point, cookie] : connection->advised) point->Unadvise(cookie);
      connection->advised.clear();
      released.clear();
    };
    if (!RunCall(let_go)) let_go();
  }
  ChangeLiveCount(-static_cast<std::ptrdiff_t>(held));
  TellIfIdle();
}

void RemoteServer::Forget(Connection* connection) {
  kelo::MutexLock hold(lock_);
  std::erase_if(connections_, [connection](const auto& c) { return c.get() == connection; });
}

Reply RemoteServer::Answer(const std::shared_ptr<Connection>& connection, Table& table,
                           const Request& request) {
  if (request.op == Op::kCreate) return Create(table, request.clsid);
  if (request.op == Op::kGetIDsOfNames || request.op == Op::kInvoke || request.op == Op::kAdvise) {
    IDispatch* target = Find(table, request.handle);
    if (!target) return Reply{RPC_E_DISCONNECTED};
    if (request.op == Op::kAdvise) return Advise(connection, *target, request.iid);
    return request.op == Op::kInvoke ? Invoke(table, *target, request) : Names(*target, request);
  }
  return Count(table, request);
}

Reply RemoteServer::Count(Table& table, const Request& request) {
  Reply reply;
  CComPtr<IDispatch> released;  // let go of outside the table's lock
  {
    kelo::MutexLock hold(table.lock);
    auto held = table.held.find(request.handle);
    if (held == table.held.end()) {
      reply.hr = RPC_E_DISCONNECTED;
      return reply;
    }
    if (request.op == Op::kAddRef) {
      ++held->second.refs;
      return reply;
    }
    if (--held->second.refs != 0) return reply;
    released = std::move(held->second.object);
    table.held.erase(held);
  }
  ChangeLiveCount(-1);
  return reply;
}

// Only the connection's worker erases, so the object outlives the lock.
IDispatch* RemoteServer::Find(Table& table, std::uint32_t handle) {
  kelo::MutexLock hold(table.lock);
  auto found = table.held.find(handle);
  return found == table.held.end() ? nullptr : found->second.object.Get();
}

Reply RemoteServer::Create(Table& table, const GUID& clsid) {
  Reply reply;
  if (check_creation_) {
    if (HRESULT refused = check_creation_(clsid); FAILED(refused)) {
      reply.hr = refused;
      return reply;
    }
  }
  CComPtr<IDispatch> object = factory_(clsid);
  if (!object) {
    reply.hr = REGDB_E_CLASSNOTREG;
    return reply;
  }
  reply.handle = Hold(table, std::move(object));
  return reply;
}

std::uint32_t RemoteServer::Hold(Table& table, CComPtr<IDispatch> object) {
  std::uint32_t handle = 0;
  {
    kelo::MutexLock hold_table(table.lock);
    for (auto& [held_handle, held] : table.held) {
      if (held.object.Get() == object.Get()) {
        ++held.refs;
        return held_handle;
      }
    }
    {
      kelo::MutexLock hold(lock_);
      handle = next_handle_++;
    }
    table.held[handle] = Held{std::move(object), 1};
  }
  ChangeLiveCount(1);
  return handle;
}

Reply RemoteServer::Names(IDispatch& target, const Request& request) {
  Reply reply;
  std::vector<std::u16string> names;
  std::vector<LPOLESTR> pointers;
  for (const auto& name : request.names) names.push_back(kelo::text::Utf8ToUtf16(name));
  for (auto& name : names) pointers.push_back(name.data());
  reply.dispids.assign(names.size(), DISPID_UNKNOWN);
  reply.hr = target.GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()),
                                    LOCALE_USER_DEFAULT, reply.dispids.data());
  return reply;
}

namespace {

// The value a wire value stands for; objects come from the connection's
// table, so a client names only what it holds.
template <class Lookup>
HRESULT ToVariant(const WireValue& in, Lookup&& lookup, VARIANT& out) {
  VariantInit(&out);
  VARTYPE type = in.type & ~VT_BYREF;
  out.vt = type;
  switch (type) {
    case VT_I4: case VT_ERROR: out.lVal = static_cast<LONG>(in.integer); break;
    case VT_UI4: out.ulVal = static_cast<ULONG>(in.integer); break;
    case VT_BOOL: out.boolVal = in.integer ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_DATE: out.date = in.date; break;
    case VT_BSTR: {
      std::u16string text = kelo::text::Utf8ToUtf16(in.text);
      out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      if (!out.bstrVal) return E_OUTOFMEMORY;
      break;
    }
    case VT_ARRAY | VT_UI1: {
      out.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(in.bytes.size()));
      void* data = nullptr;
      if (!out.parray || FAILED(SafeArrayAccessData(out.parray, &data))) return E_OUTOFMEMORY;
      if (!in.bytes.empty()) std::memcpy(data, in.bytes.data(), in.bytes.size());
      SafeArrayUnaccessData(out.parray);
      break;
    }
    case VT_DISPATCH: case VT_UNKNOWN: {
      IDispatch* object = nullptr;
      if (in.handle != 0 && !(object = lookup(in.handle))) return RPC_E_DISCONNECTED;
      if (object) object->AddRef();
      out.pdispVal = object;
      break;
    }
    default: break;
  }
  return S_OK;
}

template <class Keep>
HRESULT FromVariant(const VARIANT& in, Keep&& keep, WireValue& out) {
  const VARIANT* value = &in;
  VARIANT inner;
  VariantInit(&inner);
  if (in.vt & VT_BYREF) {
    if (FAILED(VariantCopyInd(&inner, &in))) return DISP_E_TYPEMISMATCH;
    value = &inner;
  }
  out = WireValue{};
  out.type = value->vt;
  HRESULT hr = S_OK;
  switch (value->vt) {
    case VT_EMPTY: case VT_NULL: break;
    case VT_I4: case VT_ERROR: out.integer = value->lVal; break;
    case VT_UI4: out.integer = value->ulVal; break;
    case VT_BOOL: out.integer = value->boolVal ? -1 : 0; break;
    case VT_DATE: out.date = value->date; break;
    case VT_BSTR:
      out.text = kelo::text::Utf16ToUtf8(std::u16string_view(value->bstrVal ? value->bstrVal : u"",
                                                             SysStringLen(value->bstrVal)));
      break;
    case VT_ARRAY | VT_UI1: {
      LONG low = 0, high = -1;
      void* data = nullptr;
      SafeArrayGetLBound(value->parray, 1, &low);
      SafeArrayGetUBound(value->parray, 1, &high);
      if (SUCCEEDED(SafeArrayAccessData(value->parray, &data))) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.bytes.assign(bytes, bytes + (high - low + 1));
        SafeArrayUnaccessData(value->parray);
      }
      break;
    }
    case VT_DISPATCH: case VT_UNKNOWN: {
      CComPtr<IDispatch> object;
      if (value->punkVal) value->punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
      out.handle = object ? keep(std::move(object)) : 0;
      if (value->punkVal && !out.handle) hr = DISP_E_TYPEMISMATCH;
      break;
    }
    default: hr = DISP_E_TYPEMISMATCH;
  }
  VariantClear(&inner);
  return hr;
}

}  // namespace

Reply RemoteServer::Invoke(Table& table, IDispatch& called, const Request& request) {
  Reply reply;
  CComPtr<IDispatch> target(&called);
  auto lookup = [&table](std::uint32_t handle) { return Find(table, handle); };
  auto keep = [this, &table](CComPtr<IDispatch> object) { return Hold(table, std::move(object)); };
  const std::size_t count = request.args.size();
  // DISPPARAMS holds the arguments last first; an in-out one points into
  // the value kept beside it.
  std::vector<VARIANT> values(count), args(count);
  for (std::size_t i = 0; i < count && SUCCEEDED(reply.hr); ++i) {
    const WireValue& arg = request.args[i];
    VARIANT& slot = args[count - 1 - i];
    reply.hr = ToVariant(arg, lookup, values[i]);
    slot = values[i];
    if (arg.type & VT_BYREF) {
      VariantInit(&slot);
      slot.vt = values[i].vt | VT_BYREF;
      slot.byref = &values[i].lVal;
    }
  }
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO error{};
  UINT bad_argument = 0;
  if (SUCCEEDED(reply.hr)) {
    DISPID put = DISPID_PROPERTYPUT;
    bool putting = request.flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    DISPPARAMS params{args.data(), putting ? &put : nullptr, static_cast<UINT>(count), putting ? 1u : 0u};
    reply.hr = target->Invoke(request.dispid, IID_NULL, LOCALE_USER_DEFAULT, request.flags, &params, &result,
                              &error, &bad_argument);
  }
  if (error.bstrDescription) {
    reply.description = kelo::text::Utf16ToUtf8(
        std::u16string_view(error.bstrDescription, SysStringLen(error.bstrDescription)));
  }
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrHelpFile);
  if (SUCCEEDED(reply.hr)) {
    HRESULT hr = FromVariant(result, keep, reply.result);
    for (std::size_t i = 0; i < count && SUCCEEDED(hr); ++i) {
      if (!(request.args[i].type & VT_BYREF)) continue;
      reply.byref.emplace_back();
      hr = FromVariant(values[i], keep, reply.byref.back());
    }
    if (FAILED(hr)) reply = Reply{hr};
  }
  VariantClear(&result);
  for (auto& value : values) VariantClear(&value);
  return reply;
}

// A client's sink as seen by the objects here. It outlives neither the
// connection's use nor its thread: once the connection ends it answers
// RPC_E_DISCONNECTED.
class RemoteServer::Sink : public ComObject<IDispatch> {
 public:
  Sink(RemoteServer& server, std::weak_ptr<Connection> connection, const GUID& events, std::uint32_t number,
       std::chrono::milliseconds bound)
      : server_(server), connection_(std::move(connection)), events_(events), number_(number), bound_(bound) {}
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override;

 protected:
  static void PassBack(Reply& reply, DISPPARAMS* params);
  // The event interface is a dispatch interface of its own id.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == events_ ? static_cast<IDispatch*>(this) : nullptr;
  }

 private:
  RemoteServer& server_;
  const std::weak_ptr<Connection> connection_;
  const GUID events_;
  const std::uint32_t number_;
  const std::chrono::milliseconds bound_;
};

HRESULT RemoteServer::Sink::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) {
  std::shared_ptr<Connection> connection = connection_.lock();
  if (!connection) return RPC_E_DISCONNECTED;
  Request callback{.op = Op::kCallback, .handle = number_, .dispid = dispid, .flags = flags};
  // An object in an event goes into the client's table, held for it as
  // an answered one is, until the client releases it.
  auto keep = [&](CComPtr<IDispatch> object) { return server_.Hold(connection->table, std::move(object)); };
  for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
    callback.args.emplace_back();
    if (HRESULT hr = FromVariant(params->rgvarg[i], keep, callback.args.back()); FAILED(hr)) return hr;
    // An in-out argument comes back as the client left it.
    if (params->rgvarg[i].vt & VT_BYREF) callback.args.back().type |= VT_BYREF;
  }
  kelo::MutexLock one_at_a_time(connection->callback_lock);
  if (!connection->Write(EncodeRequest(callback))) return RPC_E_DISCONNECTED;
  bool came = false;
  std::optional<std::vector<std::uint8_t>> answer;
  {
    kelo::MutexLock hold(connection->answer_lock);
    came = connection->answered.wait_for(connection->answer_lock, bound_, [&]() KELO_NO_THREAD_SAFETY_ANALYSIS {
      return connection->answer.has_value() || connection->closed;
    });
    answer.swap(connection->answer);
  }
  if (!came || !answer) {
    connection->Disconnect();
    return RPC_E_DISCONNECTED;
  }
  std::optional<Reply> reply = DecodeReply(Op::kCallback, *answer);
  if (!reply) {
    connection->Disconnect();
    return RPC_E_DISCONNECTED;
  }
  if (result) {
    auto lookup = [](std::uint32_t) -> IDispatch* { return nullptr; };
    if (FAILED(ToVariant(reply->result, lookup, *result))) VariantInit(result);
  }
  PassBack(*reply, params);
  return reply->hr;
}

// A text the client left in an in-out argument (a password, say) replaces
// the one it was given; the copies on the way are overwritten.
void RemoteServer::Sink::PassBack(Reply& reply, DISPPARAMS* params) {
  std::size_t next = 0;
  for (UINT i = params ? params->cArgs : 0; i-- > 0 && next < reply.byref.size();) {
    VARIANT& argument = params->rgvarg[i];
    if (!(argument.vt & VT_BYREF)) continue;
    WireValue& answer = reply.byref[next++];
    if (argument.vt == (VT_BYREF | VT_BSTR) && answer.type == VT_BSTR) {
      std::u16string text = kelo::text::Utf8ToUtf16(answer.text);
      SysFreeString(*argument.pbstrVal);
      *argument.pbstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      std::fill(text.begin(), text.end(), u'\0');
    }
    std::fill(answer.text.begin(), answer.text.end(), '\0');
  }
}

Reply RemoteServer::Advise(const std::shared_ptr<Connection>& connection, IDispatch& target, const GUID& iid) {
  Reply reply;
  CComPtr<IConnectionPointContainer> container;
  CComPtr<IConnectionPoint> point;
  reply.hr = target.QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  if (SUCCEEDED(reply.hr)) reply.hr = container->FindConnectionPoint(iid, &point);
  if (FAILED(reply.hr)) return reply;
  std::uint32_t number = static_cast<std::uint32_t>(connection->advised.size()) + 1;
  CComPtr<Sink> sink = MakeComObject<Sink>(*this, connection, iid, number, callback_bound_);
  DWORD cookie = 0;
  reply.hr = point->Advise(sink->GetUnknown(), &cookie);
  if (FAILED(reply.hr)) return reply;
  connection->advised.emplace_back(std::move(point), cookie);
  reply.handle = number;
  return reply;
}

void RemoteServer::ChangeLiveCount(std::ptrdiff_t by) {
  kelo::MutexLock hold(lock_);
  live_objects_ += by;
  idle_pending_ = idle_pending_ || (by < 0 && live_objects_ == 0);
  live_changed_.notify_all();
}

// After the answer to the last release is out, so that the client hears it
// before the program ends.
void RemoteServer::TellIfIdle() {
  bool idle = false;
  {
    kelo::MutexLock hold(lock_);
    idle = std::exchange(idle_pending_, false) && live_objects_ == 0;
  }
  if (idle && on_idle_) on_idle_();
}

std::size_t RemoteServer::LiveObjectCount() {
  kelo::MutexLock hold(lock_);
  return live_objects_;
}

std::size_t RemoteServer::ConnectionCount() {
  kelo::MutexLock hold(lock_);
  return connections_.size();
}

bool RemoteServer::WaitForLiveObjects(std::size_t count, std::chrono::milliseconds bound) {
  kelo::MutexLock hold(lock_);
  return live_changed_.wait_for(lock_, bound, [&]() KELO_NO_THREAD_SAFETY_ANALYSIS { return live_objects_ == count; });
}

}  // namespace kelo::com::remote
