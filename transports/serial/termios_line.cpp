// Only the kernel's termios2 headers: glibc's <termios.h> declares a struct
// of the same name with another layout.
#include "transports/serial/termios_line.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <asm/termios.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>

#include "platform/base/winerror.h"
#include "platform/sys/clock.h"

// Declared by hand because <sys/ioctl.h> defines structures, such as winsize, that the kernel
// headers above define as well.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace kelo::serial {

namespace {

struct RateCode {
  DWORD rate;
  unsigned code;
};
// The rates the classic speed codes carry; every other rate goes by BOTHER.
constexpr RateCode kRateCodes[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// Callers above the line see Win32 codes only. EBUSY counts as access denied, as Windows answers
// for a port already in use; an unlisted number such as EIO becomes ERROR_GEN_FAILURE.
DWORD ToWin32(int error_number) {
  switch (error_number) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY: return ERROR_ACCESS_DENIED;
    case ENXIO:
    case ENODEV: return ERROR_DEVICE_NOT_CONNECTED;
    case ENOTTY:
    case ENOSYS: return ERROR_NOT_SUPPORTED;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_GEN_FAILURE;
  }
}

// Compares before subtracting, since the unsigned difference would wrap once the end has passed:
// end 1000 and now 1005 give 0.
DWORD Remaining(ULONGLONG end) {
  ULONGLONG now = GetTickCount64();
  return now >= end ? 0 : static_cast<DWORD>(end - now);
}

// Infinite becomes poll's -1. Larger finite values are capped at INT_MAX, because a negative int
// would make poll wait forever.
int PollTimeout(DWORD ms) { return ms == 0xFFFFFFFF ? -1 : static_cast<int>(ms > 0x7FFFFFFF ? 0x7FFFFFFF : ms); }

}  // namespace

std::unique_ptr<ISerialLine> CreateTermiosLine() { return std::make_unique<TermiosLine>(); }

TermiosLine::TermiosLine() {
  // The pipe lives as long as the object, not as long as an opening. Both ends are non-blocking,
  // so that Interrupt cannot hang on a full pipe and ClearInterrupt can read until it is empty.
  // Without a pipe the line still works, but its waits cannot be interrupted.
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
}

TermiosLine::~TermiosLine() {
  Close();
  for (int fd : wake_)
    if (fd >= 0) close(fd);
}

// Always answers false, so that a failing call can store its error and return in one statement.
bool TermiosLine::Fail(int error_number) {
  error_ = ToWin32(error_number);
  return false;
}

bool TermiosLine::Open(const std::string& device) {
  if (fd_ >= 0) return Fail(EBUSY);
  // O_NONBLOCK keeps the opening from waiting for a carrier and makes later reads and writes
  // return at once; O_NOCTTY keeps the port from becoming the process's controlling terminal.
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(errno);
  termios2 tio{};
  // Not a tty, or one another program holds exclusively: no port.
  if (ioctl(fd, TCGETS2, &tio) != 0 || ioctl(fd, TIOCEXCL) != 0) {
    // Saved first, because close may overwrite errno.
    int error_number = errno;
    close(fd);
    return Fail(error_number);
  }
  fd_ = fd;
  // A raw line: no echo, no line editing, no character translation.
  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // CLOCAL ignores the carrier line, so a device that does not drive it can still talk; CREAD
  // turns the receiver on.
  tio.c_cflag |= CREAD | CLOCAL;
  // With both at zero a read returns immediately, with 0 bytes when nothing has arrived.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ioctl(fd, TCSETS2, &tio);
  settings_ = Decode(tio, LineSettings{});
  settings_.dtrControl = LineControl::kEnable;
  settings_.rtsControl = LineControl::kEnable;
  // The driver's counters run on across openings. With no earlier values to compare, the next call
  // only takes them as the starting point, so old errors are not reported for this opening. It
  // needs fd_ to be set already.
  have_counters_ = false;
  PendingLineErrors();
  pending_errors_ = unreported_errors_ = 0;
  // A request raised against an earlier opening must not cancel the first wait of this one.
  ClearInterrupt();
  return true;
}

void TermiosLine::Close() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

bool TermiosLine::SetQueueSizes(DWORD, DWORD) {
  // The tty layer sizes its own buffers.
  return fd_ >= 0 ? true : Fail(EBADF);
}

// Clears and sets just the bits that the settings cover, so tio should come from the device when
// its other flags are to survive.
void TermiosLine::Encode(const LineSettings& s, termios2* tio) {
  tio->c_cflag &= ~(CBAUD | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | (CBAUD << IBSHIFT));
  // 9600 finds B9600; 250000 has no code, stays BOTHER and travels in the speed fields. The code
  // is stored twice, the shifted copy being the input rate.
  unsigned code = BOTHER;
  for (const RateCode& r : kRateCodes)
    if (r.rate == s.baudRate) code = r.code;
  tio->c_cflag |= code | (code << IBSHIFT);
  tio->c_ispeed = s.baudRate;
  tio->c_ospeed = s.baudRate;
  static constexpr unsigned kSizes[] = {CS5, CS6, CS7, CS8};
  tio->c_cflag |= (s.dataBits >= 5 && s.dataBits <= 8) ? kSizes[s.dataBits - 5] : CS8;
  switch (s.parity) {
    case LineParity::kNone: break;
    case LineParity::kOdd: tio->c_cflag |= PARENB | PARODD; break;
    case LineParity::kEven: tio->c_cflag |= PARENB; break;
    // CMSPAR makes the parity bit constant: one with PARODD (mark), zero without it (space).
    case LineParity::kMark: tio->c_cflag |= PARENB | CMSPAR | PARODD; break;
    case LineParity::kSpace: tio->c_cflag |= PARENB | CMSPAR; break;
  }
  // One and a half stop bits exist only with five data bits, where the
  // UART gives them for CSTOPB; otherwise two is the nearest.
  if (s.stopBits != 0) tio->c_cflag |= CSTOPB;
  // CRTSCTS works in both directions, so either wish turns on both; Decode then reports it as
  // ctsFlow.
  if (s.ctsFlow || s.rtsControl == LineControl::kHandshake) tio->c_cflag |= CRTSCTS;
  tio->c_iflag &= ~(INPCK | IGNPAR | IXON | IXOFF);
  if (s.parity != LineParity::kNone && s.parityCheck) tio->c_iflag |= INPCK;
  if (s.xonXoffOut) tio->c_iflag |= IXON;
  if (s.xonXoffIn) tio->c_iflag |= IXOFF;
}

// The base supplies what the flags cannot express, such as the DTR and RTS modes.
LineSettings TermiosLine::Decode(const termios2& tio, const LineSettings& base) {
  LineSettings s = base;
  s.baudRate = tio.c_ospeed;
  switch (tio.c_cflag & CSIZE) {
    case CS5: s.dataBits = 5; break;
    case CS6: s.dataBits = 6; break;
    case CS7: s.dataBits = 7; break;
    default: s.dataBits = 8; break;
  }
  if (!(tio.c_cflag & PARENB)) {
    s.parity = LineParity::kNone;
  } else if (tio.c_cflag & CMSPAR) {
    s.parity = (tio.c_cflag & PARODD) ? LineParity::kMark : LineParity::kSpace;
  } else {
    s.parity = (tio.c_cflag & PARODD) ? LineParity::kOdd : LineParity::kEven;
  }
  s.parityCheck = (tio.c_iflag & INPCK) != 0;
  if (!(tio.c_cflag & CSTOPB)) {
    s.stopBits = 0;
  } else {
    // CSTOPB alone does not tell 1.5 from 2. A wish of 1 is confirmed with five data bits and
    // becomes 2 with any other size.
    s.stopBits = (s.dataBits == 5 && base.stopBits == 1) ? 1 : 2;
  }
  s.ctsFlow = (tio.c_cflag & CRTSCTS) != 0;
  s.xonXoffOut = (tio.c_iflag & IXON) != 0;
  s.xonXoffIn = (tio.c_iflag & IXOFF) != 0;
  return s;
}

// Shows without a device what encoding makes of the settings: eight data bits with stopBits 1 come
// back with 2.
LineSettings TermiosLine::RoundTrip(const LineSettings& settings) {
  termios2 tio{};
  Encode(settings, &tio);
  return Decode(tio, settings);
}

bool TermiosLine::GetSettings(LineSettings* settings) {
  if (fd_ < 0) return Fail(EBADF);
  termios2 tio{};
  if (ioctl(fd_, TCGETS2, &tio) != 0) return Fail(errno);
  // What termios cannot hold (DSR flow, the control modes, the event
  // character) is kept here.
  *settings = Decode(tio, settings_);
  // Returns the wish, not the running count. With eight data bits and a wish of 1 the line runs
  // two, yet a later change to five data bits still writes 1 back and gets one and a half.
  settings->stopBits = settings_.stopBits;
  settings->dsrFlow = settings_.dsrFlow;
  return true;
}

bool TermiosLine::SetSettings(const LineSettings& s, LineSettings* applied) {
  if (fd_ < 0) return Fail(EBADF);
  termios2 tio{};
  if (ioctl(fd_, TCGETS2, &tio) != 0) return Fail(errno);
  Encode(s, &tio);
  if (ioctl(fd_, TCSETS2, &tio) != 0) return Fail(errno);
  // The kernel may accept a request and apply only part of it, so the state is read again for
  // *applied. The kept settings change only after this read succeeds.
  termios2 now{};
  if (ioctl(fd_, TCGETS2, &now) != 0) return Fail(errno);
  LineControl dtr_before = settings_.dtrControl, rts_before = settings_.rtsControl;
  settings_ = s;
  // The modem lines follow their mode only when the mode changes, so that
  // a later state change does not undo what SetControlLines raised.
  ApplyControl(ModemLine::kDtr, dtr_before, s.dtrControl);
  ApplyControl(ModemLine::kRts, rts_before, s.rtsControl);
  if (applied != nullptr) *applied = Decode(now, s);
  return true;
}

bool TermiosLine::ApplyControl(ModemLine line, LineControl previous, LineControl wanted) {
  // Under handshake the driver moves the signal itself, so it is not forced here.
  if (previous == wanted || wanted == LineControl::kHandshake) return true;
  return SetModemLine(line, wanted == LineControl::kEnable);
}

bool TermiosLine::SetModemLine(ModemLine line, bool on) {
  if (fd_ < 0) return Fail(EBADF);
  int bits = line == ModemLine::kDtr ? TIOCM_DTR : TIOCM_RTS;
  if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) != 0) return Fail(errno);
  return true;
}

bool TermiosLine::GetModemStatus(DWORD* status) {
  if (fd_ < 0) return Fail(EBADF);
  int bits = 0;
  if (ioctl(fd_, TIOCMGET, &bits) != 0) return Fail(errno);
  DWORD s = 0;
  if (bits & TIOCM_CTS) s |= kModemCts;
  if (bits & TIOCM_DSR) s |= kModemDsr;
  if (bits & TIOCM_RNG) s |= kModemRing;
  if (bits & TIOCM_CAR) s |= kModemRlsd;
  *status = s;
  return true;
}

// Compares the driver's running counts with the last ones: frame going from 3 to 4 gives
// kLineFrame. New errors go into two sets, one emptied by ClearErrors and one by WaitEvent, so
// neither reader hides an error from the other.
DWORD TermiosLine::PendingLineErrors() {
  serial_icounter_struct now{};
  // Lines without counters (pseudo-terminals, some adapters) report none.
  if (fd_ < 0 || ioctl(fd_, TIOCGICOUNT, &now) != 0) return 0;
  DWORD errors = 0;
  if (have_counters_) {
    if (now.frame != counters_.frame) errors |= kLineFrame;
    if (now.overrun != counters_.overrun || now.buf_overrun != 0) errors |= kLineOverrun;
    if (now.parity != counters_.parity) errors |= kLineParityError;
    if (now.brk != counters_.brk) errors |= kLineBreakSeen;
  }
  counters_ = {now.frame, now.overrun, now.parity, now.brk};
  have_counters_ = true;
  pending_errors_ |= errors;
  unreported_errors_ |= errors;
  return errors;
}

bool TermiosLine::ClearErrors(DWORD* errors) {
  if (fd_ < 0) return Fail(EBADF);
  PendingLineErrors();
  *errors = pending_errors_;
  pending_errors_ = 0;
  return true;
}

bool TermiosLine::Purge() {
  if (fd_ < 0) return Fail(EBADF);
  // Drops both unread input and unsent output. tx_pending_ stays set, so a wait that asks for
  // kLineTxEmpty still gets it after the purge.
  if (ioctl(fd_, TCFLSH, TCIOFLUSH) != 0) return Fail(errno);
  return true;
}

bool TermiosLine::Read(void* buffer, DWORD length, DWORD* read) {
  *read = 0;
  if (fd_ < 0) return Fail(EBADF);
  // Zero bytes count as success. A hang-up can look the same here; WaitEvent is what detects it.
  ssize_t n = ::read(fd_, buffer, length);
  if (n >= 0) {
    *read = static_cast<DWORD>(n);
    return true;
  }
  if (errno == EAGAIN || errno == EINTR) return true;
  return Fail(errno);
}

bool TermiosLine::Interrupted() {
  if (wake_[0] < 0) return false;
  pollfd p{wake_[0], POLLIN, 0};
  // Looks without waiting and leaves the byte in the pipe, so the request stands until
  // ClearInterrupt.
  return poll(&p, 1, 0) == 1;
}

void TermiosLine::Interrupt() {
  if (wake_[1] >= 0) {
    char b = 1;
    // A failed write to a full pipe does no harm: the pipe is readable already, and that is the
    // signal.
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &b, 1);
  }
}

void TermiosLine::ClearInterrupt() {
  char drain[64];
  while (wake_[0] >= 0 && ::read(wake_[0], drain, sizeof drain) > 0) {
  }
}

// *written is valid for every result. With time-out 0, 100 bytes and room for 60, it holds 60 and
// the answer is kTimeout. The deadline and an interrupt are looked at only when the line takes no
// more, so bytes that fit go out even while a request stands.
LineResult TermiosLine::Write(const void* bytes, DWORD length, DWORD* written, DWORD timeout_ms) {
  *written = 0;
  if (fd_ < 0) {
    Fail(EBADF);
    return LineResult::kFailed;
  }
  const BYTE* p = static_cast<const BYTE*>(bytes);
  ULONGLONG end = GetTickCount64() + timeout_ms;
  while (*written < length) {
    ssize_t n = ::write(fd_, p + *written, length - *written);
    if (n > 0) {
      *written += static_cast<DWORD>(n);
      tx_pending_ = true;
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      Fail(errno);
      return LineResult::kFailed;
    }
    DWORD left = Remaining(end);
    if (left == 0) return LineResult::kTimeout;
    pollfd fds[2] = {{fd_, POLLOUT, 0}, {wake_[0], POLLIN, 0}};
    int r = poll(fds, wake_[0] >= 0 ? 2 : 1, PollTimeout(left));
    if (r < 0 && errno != EINTR) {
      Fail(errno);
      return LineResult::kFailed;
    }
    // Without a wake pipe this entry is not polled and its revents keeps the initial zero.
    if (fds[1].revents & POLLIN) return LineResult::kCancelled;
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      Fail(EIO);
      return LineResult::kFailed;
    }
  }
  return LineResult::kDone;
}

bool TermiosLine::OutputQueueEmpty() {
  int queued = 0;
  // A line that cannot tell its queue length counts as empty, otherwise the transmitter event
  // would never come.
  return ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued == 0;
}

LineResult TermiosLine::WaitEvent(DWORD mask, DWORD timeout_ms, DWORD* events) {
  *events = 0;
  if (fd_ < 0) {
    Fail(EBADF);
    return LineResult::kFailed;
  }
  ULONGLONG end = timeout_ms == 0xFFFFFFFF ? ~0ull : GetTickCount64() + timeout_ms;
  for (;;) {
    // Before the events: a line that is never quiet must not hide a request.
    if (Interrupted()) return LineResult::kCancelled;
    if (have_counters_ && (mask & (kLineBreak | kLineError))) PendingLineErrors();
    // Takes the whole set, including errors that ClearErrors has already handed out; those outside
    // the mask are dropped.
    DWORD errors = unreported_errors_;
    unreported_errors_ = 0;
    if ((mask & kLineBreak) && (errors & kLineBreakSeen)) *events |= kLineBreak;
    if ((mask & kLineError) && (errors & (kLineFrame | kLineOverrun | kLineParityError))) *events |= kLineError;
    // The transmitter event comes once, when what was written has left.
    if ((mask & kLineTxEmpty) && tx_pending_ && OutputQueueEmpty()) {
      tx_pending_ = false;
      *events |= kLineTxEmpty;
    }
    if (*events != 0) return LineResult::kDone;
    DWORD left = end == ~0ull ? 0xFFFFFFFF : Remaining(end);
    if (left == 0) return LineResult::kTimeout;
    // The transmitter and the error counters have no descriptor to wait on:
    // look again every few milliseconds while they are asked for.
    bool polling = ((mask & kLineTxEmpty) != 0 && tx_pending_) || (have_counters_ && (mask & (kLineBreak | kLineError)) != 0);
    // While polling, 100 ms or an endless wait is cut to 5 ms, but a remaining 3 ms stays 3.
    DWORD slice = polling && (left == 0xFFFFFFFF || left > 5) ? 5 : left;
    // Even with no requested events, poll reports hang-up and error on the port, so a lost line is
    // noticed under any mask.
    pollfd fds[2] = {{fd_, static_cast<short>((mask & kLineRxChar) ? POLLIN : 0), 0}, {wake_[0], POLLIN, 0}};
    int r = poll(fds, wake_[0] >= 0 ? 2 : 1, PollTimeout(slice));
    if (r < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      return LineResult::kFailed;
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      // The other end went away (a pseudo-terminal closed, an adapter pulled).
      Fail(ENXIO);
      return LineResult::kFailed;
    }
    // A wake-up by the pipe alone sets no event, and the next pass returns kCancelled. If data
    // arrived together with it, the data is reported first and the request cancels the next wait.
    if (fds[0].revents & POLLIN) *events |= kLineRxChar;
    if (*events != 0) return LineResult::kDone;
  }
}

}  // namespace kelo::serial
