#include "frame/app/workers/thread_find_record.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "platform/sys/events.h"
#include "platform/sys/waiting.h"
#include "platform/corelib/system/file_helpers.h"

namespace kelo::app {

namespace fs = std::filesystem;

namespace {

constexpr int kContinue = 1;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool EndsWith(const std::string& name, const std::string& ending) {
  return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

CThreadFindRecord::CThreadFindRecord(const CString& start_folder, const CString& search_text)
    : start_(start_folder.IsEmpty() ? fs::path() : fs::path(kelo::corelib::NativePath(start_folder))),
      result_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  ending_ = Lower(search_text.GetString());
  const std::size_t dot = ending_.rfind('.');
  if (dot != std::string::npos) ending_ = ending_.substr(dot);
}

CThreadFindRecord::~CThreadFindRecord() { Stop(); }

void CThreadFindRecord::Run() {
  if (!start_.empty()) Walk(start_);
  kelo::MutexLock hold(lock_);
  result_.Empty();
  ended_ = true;
  SetEvent(result_event_.Get());
}

bool CThreadFindRecord::Walk(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    entries.push_back(*entry);
  std::sort(entries.begin(), entries.end());
  for (const fs::directory_entry& entry : entries) {
    if (IsStopSignaled()) return false;
    std::error_code kind_error;
    if (entry.is_directory(kind_error) && !entry.is_symlink(kind_error)) {
      if (!Walk(entry.path())) return false;
    } else if (EndsWith(Lower(entry.path().filename().string()), ending_)) {
      if (!Offer(entry.path().string())) return false;
    }
  }
  return true;
}

bool CThreadFindRecord::Offer(const std::string& path) {
  {
    kelo::MutexLock hold(lock_);
    result_ = kelo::corelib::AnsiPath(path);
  }
  SetEvent(result_event_.Get());
  const HANDLE waits[2] = {GetEvent(0), GetEvent(kContinue)};
  const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  ResetEvent(GetEvent(kContinue));
  kelo::MutexLock hold(lock_);
  result_.Empty();
  return woken == WAIT_OBJECT_0 + kContinue;
}

CString CThreadFindRecord::TakeResult() {
  // The thread's end counts as the end of the walk, so no wait outlives it.
  HANDLE thread = GetThreadHandle();
  if (thread == nullptr) return CString();
  const HANDLE waits[2] = {result_event_.Get(), thread};
  const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  kelo::MutexLock hold(lock_);
  const CString result = woken == WAIT_OBJECT_0 ? result_ : CString();
  if (!ended_) ResetEvent(result_event_.Get());
  return result;
}

void CThreadFindRecord::Continue() { SetEvent(GetEvent(kContinue)); }

}  // namespace kelo::app
