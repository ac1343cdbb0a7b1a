#include "views/file_list/core/file_searcher.h"

#include <filesystem>

#include "platform/com/task_memory.h"
#include "views/file_list/core/cache_location.h"
#include "views/file_list/core/folder_walk.h"

namespace kelo::views::file_list {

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
  // Relative to the working folder of the call; its links are resolved
  // on the scan's thread, where a slow folder holds up no caller.
  std::error_code ignored;
  if (const std::filesystem::path absolute = std::filesystem::absolute(root_, ignored); !absolute.empty())
    root_ = absolute.string();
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
  // The rows name their files from the root whatever the spelling, or a
  // scan under another spelling would read every file again as new and
  // drop the rows of the last one.
  root_ = AbsolutePath(root_);
  // The folders are listed while the cache is opened.
  CFolderWalk walk(CFolderWalk::DefaultThreads(), stop_requested_);
  walk.Start(root_, [this](const std::string& path) { return writer_.WantsFile(path); });
  if (writer_.CreateFolder()) {
    const bool whole =
        walk.Finish([this](const CFolderWalk::File& file) { writer_.OnFile(file.path, file.written); });
    writer_.FinishReads();
    if (whole && walk.errors() == 0 && !stop_requested_) writer_.RemoveMissing();
  }
  writer_.Close();
  CoUninitialize();
  done_.set_value();
}

}  // namespace kelo::views::file_list
