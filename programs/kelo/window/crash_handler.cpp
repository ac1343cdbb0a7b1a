/*
 * Writes a crash report from inside a signal handler and then lets the signal end the process.
 * Install fills the fixed buffers, prepares backtrace and the alternate stack, and hooks the
 * signals last; from then on OnCrash may run at any moment and reads what Install left. OnCrash
 * passes the first crash to WriteReport, which builds the file name and the text in FixedText
 * buffers on the stack and writes them with plain system calls. The destructor undoes the hooks in
 * the reverse order, after which another object may install.
 */
#include "programs/kelo/window/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>

namespace kelo::frame {
namespace {

struct CrashSignal {
  int number;
  const char* name;
};
// The position in this table is also the index into g_previous, where Install saves and the
// destructor finds the earlier disposition.
constexpr CrashSignal kCrashSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};
constexpr int kSignalCount = static_cast<int>(sizeof kCrashSignals / sizeof kCrashSignals[0]);
constexpr int kMaxFrames = 64;

// What the handler reads is set before it is installed and not changed
// while it is: the signal handler may only read fixed memory.
char g_folder[4096];
char g_extension[32];
char g_heading[512];
struct sigaction g_previous[kSignalCount];
stack_t g_previous_stack;
// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char g_stack[256 * 1024];
std::atomic<bool> g_installed{false};
// Set by the first crash and not cleared again, so that a process writes at most one report.
std::atomic_flag g_writing = ATOMIC_FLAG_INIT;

// Refuses a text instead of cutting it. The terminator needs a place too: g_extension with its 32
// bytes takes 31 characters. A NUL inside the text would end it early for the handler, so it is
// refused as well.
bool CopyText(char* target, std::size_t size, const std::string& text) {
  if (text.size() >= size || text.find('\0') != std::string::npos) return false;
  std::memcpy(target, text.c_str(), text.size() + 1);
  return true;
}

// A text built in a fixed buffer, as the signal handler may.
class FixedText {
 public:
  // What does not fit is dropped, and the buffer stays terminated.
  void Add(const char* text) {
    while (*text && length_ + 1 < sizeof buffer_) buffer_[length_++] = *text++;
    buffer_[length_] = '\0';
  }
  // Digits come out lowest first and are then turned round. The do loop gives zero its one digit,
  // and digits is a minimum width: 5 with width 2 becomes "05", while 255 in base 16 becomes "ff".
  void AddNumber(unsigned long long value, int digits = 1, int base = 10) {
    char reversed[32];
    int count = 0;
    do {
      reversed[count++] = "0123456789abcdef"[value % static_cast<unsigned>(base)];
      value /= static_cast<unsigned>(base);
    } while (value != 0 && count < 32);
    while (count < digits && count < 32) reversed[count++] = '0';
    char forward[33];
    for (int i = 0; i < count; ++i) forward[i] = reversed[count - 1 - i];
    forward[count] = '\0';
    Add(forward);
  }
  const char* c_str() const { return buffer_; }
  std::size_t size() const { return length_; }

 private:
  // Room for the longest g_folder and the file name after it.
  char buffer_[4096 + 256] = {};
  std::size_t length_ = 0;
};

// The civil date of a day count since 1970-01-01 (proleptic Gregorian).
void CivilDate(long long days, long long& year, unsigned& month, unsigned& day) {
  // Moves day 0 to 1 March of year 0, so that a leap day is the last day of its year. Day 0 of
  // 1970 becomes 719468: era 4, day_of_era 135080, year_of_era 369, day_of_year 306, shifted_month
  // 10, which gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned day_of_era = static_cast<unsigned>(days - era * 146097);
  const unsigned year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const unsigned shifted_month = (5 * day_of_year + 2) / 153;
  day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  year = static_cast<long long>(year_of_era) + era * 400 + (month <= 2 ? 1 : 0);
}

// "20261228-003512" for the file name, "2026-12-28 00:35:12" for the text.
void AddTime(FixedText& text, time_t now, bool for_file) {
  const long long seconds = static_cast<long long>(now);
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  // Division rounds towards zero, so a time before 1970 leaves a negative rest: -1 becomes day -1
  // with rest 86399, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  long long year = 0;
  unsigned month = 0, day = 0;
  CivilDate(days, year, month, day);
  text.AddNumber(static_cast<unsigned long long>(year), 4);
  if (!for_file) text.Add("-");
  text.AddNumber(month, 2);
  if (!for_file) text.Add("-");
  text.AddNumber(day, 2);
  text.Add(for_file ? "-" : " ");
  text.AddNumber(static_cast<unsigned long long>(rest / 3600), 2);
  if (!for_file) text.Add(":");
  text.AddNumber(static_cast<unsigned long long>(rest / 60 % 60), 2);
  if (!for_file) text.Add(":");
  text.AddNumber(static_cast<unsigned long long>(rest % 60), 2);
}

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    // An interrupted write is tried again and a partial one goes on with the remainder; another
    // error gives up and leaves the report short.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

const char* SignalName(int number) {
  for (const CrashSignal& known : kCrashSignals)
    if (known.number == number) return known.name;
  return "signal";
}

void WriteReport(int number, const siginfo_t* info) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  FixedText path;
  path.Add(g_folder);
  path.Add("/Crash-");
  AddTime(path, now.tv_sec, true);
  path.Add("-");
  path.AddNumber(static_cast<unsigned long long>(getpid()));
  path.Add(g_extension);
  // O_EXCL refuses a name that already exists, so an earlier report is not overwritten; then no
  // report is written. The file is readable by its owner alone.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return;
  FixedText text;
  text.Add(g_heading);
  text.Add("\nSignal: ");
  text.AddNumber(static_cast<unsigned long long>(number));
  text.Add(" (");
  text.Add(SignalName(number));
  text.Add("), code ");
  // The code is negative for some sent signals: -6 is printed as "-" and 6. Widening before the
  // sign change keeps the smallest int from overflowing.
  const int code = info ? info->si_code : 0;
  if (code < 0) text.Add("-");
  text.AddNumber(static_cast<unsigned long long>(code < 0 ? -static_cast<long long>(code) : code));
  text.Add("\nAddress: 0x");
  text.AddNumber(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 1, 16);
  text.Add("\nProcess: ");
  text.AddNumber(static_cast<unsigned long long>(getpid()));
  text.Add("\nThread: ");
  text.AddNumber(static_cast<unsigned long long>(syscall(SYS_gettid)));
  text.Add("\nTime (UTC): ");
  AddTime(text, now.tv_sec, false);
  text.Add("\nStack:\n");
  // Written before the stack is walked, so these lines are already in the file if a damaged stack
  // makes backtrace crash in turn.
  WriteAll(fd, text.c_str(), text.size());
  void* frames[kMaxFrames];
  // Of a deeper stack, the innermost kMaxFrames frames are reported.
  const int count = backtrace(frames, kMaxFrames);
  backtrace_symbols_fd(frames, count, fd);
  fsync(fd);
  close(fd);
}

void OnCrash(int number, siginfo_t* info, void*) {
  const int saved_errno = errno;
  if (!g_writing.test_and_set()) WriteReport(number, info);
  // The default course: a fault the handler returns to happens again and
  // ends the process, a sent signal is raised once more.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(number, &fallback, nullptr);
  // The signal is blocked while its own handler runs, so it stays pending here and takes its
  // default course when OnCrash returns.
  raise(number);
  errno = saved_errno;
}

}  // namespace

bool CCrashHandler::Install(const std::string& folder, const std::string& extension, const std::string& heading) {
  // The exchange claims the process-wide place in one step; a failure further down has to give it
  // back.
  if (installed_ || g_installed.exchange(true)) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!CopyText(g_folder, sizeof g_folder, folder) || !CopyText(g_extension, sizeof g_extension, extension) ||
      !CopyText(g_heading, sizeof g_heading, heading) || !std::filesystem::is_directory(folder, error)) {
    g_installed = false;
    return false;
  }
  // The first call of backtrace loads what it needs; the handler must not.
  void* frame[1];
  backtrace(frame, 1);
  stack_t stack{};
  stack.ss_sp = g_stack;
  stack.ss_size = sizeof g_stack;
  // An alternate stack belongs to the calling thread, so the object must be destroyed on the
  // thread that installed it.
  sigaltstack(&stack, &g_previous_stack);
  struct sigaction action {};
  action.sa_sigaction = OnCrash;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  // Last, because a crash may enter OnCrash from the first of these calls on.
  for (int i = 0; i < kSignalCount; ++i) sigaction(kCrashSignals[i].number, &action, &g_previous[i]);
  installed_ = true;
  return true;
}

CCrashHandler::~CCrashHandler() {
  // An object whose Install failed or was not called must not touch the handlers of another one.
  if (!installed_) return;
  // The dispositions go back before the stack, so that OnCrash is no longer entered when g_stack
  // is withdrawn.
  for (int i = 0; i < kSignalCount; ++i) sigaction(kCrashSignals[i].number, &g_previous[i], nullptr);
  if (g_previous_stack.ss_sp == nullptr) g_previous_stack.ss_flags = SS_DISABLE;
  sigaltstack(&g_previous_stack, nullptr);
  g_installed = false;
}

}  // namespace kelo::frame
