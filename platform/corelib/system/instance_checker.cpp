#include "platform/corelib/system/instance_checker.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/corelib/system/thread_base.h"
#include "platform/sys/last_error.h"
#include "platform/sys/mutexes.h"
#include "platform/sys/shell_folders.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

namespace {

// The wire form of one hand-over: three 32-bit words in host order (both
// ends run on this machine), then `size` bytes of command line.
struct Header {
  DWORD kind;
  DWORD value;  // the tag of an activation, the exit code of a quit
  DWORD size;   // command line with its zero; 0 for activation only
};
constexpr DWORD kKindActivate = 1;
constexpr DWORD kKindQuit = 2;
constexpr char kAccepted = 1;
constexpr char kRejected = 0;

// A later instance waits this long for the first to take its hand-over; the
// listener gives a silent sender this long before it drops it.
constexpr int kSenderTimeoutMs = 10000;
constexpr int kListenerReadTimeoutMs = 2000;

class Socket {
 public:
  explicit Socket(int fd = -1) : fd_(fd) {}
  ~Socket() { Reset(); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

void SetTimeouts(int fd, int milliseconds) {
  timeval tv{milliseconds / 1000, (milliseconds % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    ssize_t got = ::recv(fd, bytes, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t put = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool MakeAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size());
  return true;
}

// Serves the hand-overs of later instances until it is stopped.
class CInstanceListener : public CThreadBase {
 public:
  CInstanceListener(int listenFd, DWORD tag, CInstanceChecker::Receiver* receiver)
      : listen_fd_(listenFd), tag_(tag), receiver_(receiver) {}
  ~CInstanceListener() override {
    Stop();
    if (wake_[0] >= 0) ::close(wake_[0]);
    if (wake_[1] >= 0) ::close(wake_[1]);
  }

  bool Open() { return ::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) == 0; }

 protected:
  void Run() override {
    for (;;) {
      pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      int ready = ::poll(fds, 2, -1);
      if (IsStopSignaled()) return;
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return;
      if (!(fds[0].revents & POLLIN)) continue;
      Socket peer(::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC));
      if (peer.Get() >= 0) Serve(peer.Get());
    }
  }
  void OnStop() override {
    char byte = 0;
    if (wake_[1] >= 0) (void)!::write(wake_[1], &byte, 1);
  }
  // A start stops an earlier run first, whose wake byte would stay in the
  // pipe and make every poll of this run return at once: the listener
  // would spin on a core for the life of the program.
  void OnStart() override {
    char bytes[64];
    while (wake_[0] >= 0 && ::read(wake_[0], bytes, sizeof bytes) > 0) {
    }
  }

 private:
  void Serve(int fd) {
    SetTimeouts(fd, kListenerReadTimeoutMs);
    Header header{};
    if (!ReadAll(fd, &header, sizeof header)) return;
    std::vector<char> text;
    bool accepted = false;
    if (header.kind == kKindActivate && header.value == tag_ &&
        header.size <= CInstanceChecker::kMaxCommandLine) {
      text.resize(header.size);
      accepted = ReadAll(fd, text.data(), text.size()) &&
                 (text.empty() || std::memchr(text.data(), 0, text.size()) == &text.back());
    } else if (header.kind == kKindQuit && header.size == 0) {
      accepted = true;
    }
    if (accepted) {
      try {
        if (header.kind == kKindQuit) {
          receiver_->OnQuit(static_cast<int>(header.value));
        } else {
          receiver_->OnActivate(text.empty() ? nullptr : text.data());
        }
      } catch (...) {
        // A receiver's failure must not end the listener.
      }
    }
    char reply = accepted ? kAccepted : kRejected;
    WriteAll(fd, &reply, 1);
  }

  int listen_fd_;
  DWORD tag_;
  CInstanceChecker::Receiver* receiver_;
  int wake_[2] = {-1, -1};
};

// This process's publication. It lives until WithdrawInstance or the end of
// the process; at the end the kernel drops the mutex, and the socket file
// left behind is replaced by the next first instance.
struct Publication {
  kelo::sys::UniqueHandle mutex;
  Socket listenSocket;
  std::string path;
  CManagedObjectPtr<CInstanceListener> listener;
};

kelo::Mutex g_publicationLock;
Publication* g_publication KELO_GUARDED_BY(g_publicationLock) = nullptr;  // never destroyed at exit: see above

std::u16string WideName(const CString& name) { return kelo::text::ToUtf16(name.GetString()); }

// Socket file names keep letters, digits and "._-"; other bytes are coded.
std::string FileName(const CString& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "instance.";
  for (unsigned char c : std::string(name.GetString())) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
        c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

CInstanceChecker::CInstanceChecker(LPCSTR id) : id_(id) {
  std::u16string name = WideName(id_);
  named_mutex_.Reset(CreateMutexW(nullptr, FALSE, name.c_str()));
}

CInstanceChecker::~CInstanceChecker() { ReleaseHeldLock(); }

CString CInstanceChecker::GetMappingName() { return CString("CInstanceChecker_MMF_") + id_; }

std::string CInstanceChecker::GetChannelPath() {
  std::string folder = kelo::sys::RuntimeFolder();
  return folder.empty() ? std::string() : folder + "/" + FileName(GetMappingName());
}

bool CInstanceChecker::IsInstanceRunning() {
  std::u16string name = WideName(GetMappingName());
  kelo::sys::UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, name.c_str()));
  return static_cast<bool>(mutex);
}

bool CInstanceChecker::PublishInstance(DWORD tag, Receiver* receiver) {
  if (receiver == nullptr) return false;
  kelo::MutexLock guard(g_publicationLock);
  if (g_publication != nullptr) return false;
  auto publication = std::make_unique<Publication>();
  std::u16string name = WideName(GetMappingName());
  publication->mutex.Reset(CreateMutexW(nullptr, FALSE, name.c_str()));
  if (!publication->mutex || GetLastError() == ERROR_ALREADY_EXISTS) return false;

  // Holding the name makes this process the only one that may replace a
  // socket file left by an instance that crashed.
  publication->path = GetChannelPath();
  sockaddr_un address;
  if (!MakeAddress(publication->path, &address)) return false;
  ::unlink(publication->path.c_str());
  publication->listenSocket.Reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  int fd = publication->listenSocket.Get();
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 8) != 0) {
    return false;
  }
  publication->listener = MakeManaged<CInstanceListener>(fd, tag, receiver);
  if (!publication->listener->Open() || !publication->listener->Start(THREAD_PRIORITY_NORMAL)) {
    publication->listener = nullptr;
    ::unlink(publication->path.c_str());
    return false;
  }
  g_publication = publication.release();
  return true;
}

void CInstanceChecker::WithdrawInstance() {
  kelo::MutexLock guard(g_publicationLock);
  if (g_publication == nullptr) return;
  g_publication->listener = nullptr;  // stops the listener
  // Still the name's holder: the file removed is this instance's own.
  ::unlink(g_publication->path.c_str());
  delete g_publication;
  g_publication = nullptr;
}

bool CInstanceChecker::Deliver(DWORD kind, DWORD value, LPCSTR text) {
  DWORD size = text == nullptr ? 0 : static_cast<DWORD>(std::strlen(text)) + 1;
  if (size > kMaxCommandLine) return false;
  sockaddr_un address;
  if (!MakeAddress(GetChannelPath(), &address)) return false;
  Socket peer(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (peer.Get() < 0) return false;
  SetTimeouts(peer.Get(), kSenderTimeoutMs);
  if (::connect(peer.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    return false;
  }
  Header header{kind, value, size};
  char reply = kRejected;
  return WriteAll(peer.Get(), &header, sizeof header) && WriteAll(peer.Get(), text, size) &&
         ReadAll(peer.Get(), &reply, 1) && reply == kAccepted;
}

bool CInstanceChecker::ActivateRunningInstance(LPCSTR commandLine, DWORD tag) {
  bool delivered = IsInstanceRunning() && Deliver(kKindActivate, tag, commandLine);
  ReleaseHeldLock();
  return delivered;
}

void CInstanceChecker::QuitRunningInstance(int exitCode) {
  if (IsInstanceRunning()) Deliver(kKindQuit, static_cast<DWORD>(exitCode), nullptr);
}

bool CInstanceChecker::HoldNamedLock() {
  if (lock_held_) return true;
  if (!named_mutex_) return false;
  DWORD result = WaitForSingleObject(named_mutex_.Get(), INFINITE);
  lock_held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0;
  return lock_held_;
}

void CInstanceChecker::ReleaseHeldLock() {
  if (lock_held_) ReleaseMutex(named_mutex_.Get());
  lock_held_ = false;
}

}  // namespace kelo::corelib
