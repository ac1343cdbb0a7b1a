#include "views/file_list/core/file_searcher.h"

#include <filesystem>

#include "platform/com/task_memory.h"
#include "views/file_list/core/cache_location.h"

namespace kelo::views::file_list {
namespace {

// Folder links are not followed, so a loop of links cannot hold the walk;
// this bounds what is left (bind mounts).
constexpr int kMaxDepth = 64;

}  // namespace

CFileSearcher::~CFileSearcher() {
  if (!thread_.joinable()) return;
  // The last reference may be the thread's own.
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else
    thread_.join();
}

bool CFileSearcher::Start(const std::string& folder, const std::string& cache_name,
                          std::shared_ptr<CFileSearcher> previous) {
  if (folder.empty() || cache_name.empty() || started_.exchange(true)) return false;
  root_ = folder;
  for (char& c : root_)
    if (c == '\\') c = '/';
  writer_.SetDatabaseFile(JoinCachePath(folder, cache_name));
  if (previous) previous->RequestStop();
  thread_ = std::thread([self = shared_from_this(), previous = std::move(previous)]() mutable {
    self->Run(std::move(previous));
  });
  return true;
}

bool CFileSearcher::IsRunning() const {
  return started_ && finished_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool CFileSearcher::WaitFinished(std::chrono::milliseconds bound) {
  return !started_ || finished_.wait_for(bound) == std::future_status::ready;
}

void CFileSearcher::Run(std::shared_ptr<CFileSearcher> previous) {
  if (previous) {
    previous->WaitFinished(std::chrono::hours(24 * 365));
    previous.reset();
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (writer_.CreateFolder()) {
    const bool whole = Walk(root_, 0);
    if (whole && walk_errors_ == 0) writer_.RemoveMissing();
  }
  writer_.Close();
  CoUninitialize();
  done_.set_value();
}

bool CFileSearcher::Walk(const std::string& folder, int depth) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    ++walk_errors_;
    return !stop_requested_;
  }
  for (const fs::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) {
      ++walk_errors_;
      break;
    }
    if (stop_requested_) return false;
    const fs::directory_entry& entry = *entries;
    std::error_code kind_error;
    const fs::file_status status = entry.symlink_status(kind_error);
    if (kind_error) {
      ++walk_errors_;
      writer_.OnFile(entry.path().string());
      continue;
    }
    if (fs::is_directory(status)) {
      if (depth < kMaxDepth && !Walk(entry.path().string(), depth + 1)) return false;
    } else {
      writer_.OnFile(entry.path().string());
    }
  }
  return !stop_requested_;
}

}  // namespace kelo::views::file_list
