#include "platform/com/remote/server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::com::remote {

struct RemoteServer::Connection {
  explicit Connection(int fd) : fd(fd) {}
  ~Connection() { ::close(fd); }
  const int fd;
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

RemoteServer::RemoteServer(std::string socket_path, uid_t allowed_uid, ClassFactory factory)
    : socket_path_(std::move(socket_path)), allowed_uid_(allowed_uid), factory_(std::move(factory)) {}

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
  std::vector<std::thread> readers;
  {
    kelo::MutexLock hold(lock_);
    stopping_ = true;
    for (auto& connection : connections_) ::shutdown(connection->fd, SHUT_RDWR);
    readers.swap(readers_);
  }
  ::shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  for (auto& reader : readers) reader.join();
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
    readers_.emplace_back([this, connection] { Serve(connection); });
  }
}

void RemoteServer::Serve(std::shared_ptr<Connection> connection) {
  Table table;
  std::vector<std::uint8_t> frame;
  while (ReadFrame(connection->fd, frame)) {
    std::optional<Request> request = DecodeRequest(frame);
    if (!request) break;
    Reply reply;
    {
      kelo::MutexLock hold(call_lock_);
      reply = Answer(table, *request);
    }
    if (!WriteFrame(connection->fd, EncodeReply(request->op, reply))) break;
  }
  std::size_t held = table.size();
  {
    kelo::MutexLock hold(call_lock_);
    table.clear();
  }
  ChangeLiveCount(-static_cast<std::ptrdiff_t>(held));
  Forget(connection.get());
}

void RemoteServer::Forget(Connection* connection) {
  kelo::MutexLock hold(lock_);
  std::erase_if(connections_, [connection](const auto& c) { return c.get() == connection; });
}

Reply RemoteServer::Answer(Table& table, const Request& request) {
  if (request.op == Op::kCreate) return Create(table, request.clsid);
  if (request.op == Op::kGetIDsOfNames || request.op == Op::kInvoke) {
    IDispatch* target = Find(table, request.handle);
    if (!target) return Reply{RPC_E_DISCONNECTED};
    return request.op == Op::kInvoke ? Invoke(table, *target, request) : Names(*target, request);
  }
  auto held = table.find(request.handle);
  Reply reply;
  if (held == table.end()) {
    reply.hr = RPC_E_DISCONNECTED;
  } else if (request.op == Op::kAddRef) {
    ++held->second.refs;
  } else if (--held->second.refs == 0) {
    table.erase(held);
    ChangeLiveCount(-1);
  }
  return reply;
}

IDispatch* RemoteServer::Find(const Table& table, std::uint32_t handle) {
  auto found = table.find(handle);
  return found == table.end() ? nullptr : found->second.object.Get();
}

Reply RemoteServer::Create(Table& table, const GUID& clsid) {
  Reply reply;
  CComPtr<IDispatch> object = factory_(clsid);
  if (!object) {
    reply.hr = REGDB_E_CLASSNOTREG;
    return reply;
  }
  reply.handle = Hold(table, std::move(object));
  return reply;
}

std::uint32_t RemoteServer::Hold(Table& table, CComPtr<IDispatch> object) {
  for (auto& [handle, held] : table) {
    if (held.object.Get() == object.Get()) {
      ++held.refs;
      return handle;
    }
  }
  std::uint32_t handle = 0;
  {
    kelo::MutexLock hold(lock_);
    handle = next_handle_++;
  }
  table[handle] = Held{std::move(object), 1};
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
      if (value->punkVal && !object) hr = DISP_E_TYPEMISMATCH;
      out.handle = object ? keep(std::move(object)) : 0;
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

void RemoteServer::ChangeLiveCount(std::ptrdiff_t by) {
  kelo::MutexLock hold(lock_);
  live_objects_ += by;
  live_changed_.notify_all();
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
  std::unique_lock<kelo::Mutex> hold(lock_);
  return live_changed_.wait_for(hold, bound, [&]() KELO_NO_THREAD_SAFETY_ANALYSIS { return live_objects_ == count; });
}

}  // namespace kelo::com::remote
