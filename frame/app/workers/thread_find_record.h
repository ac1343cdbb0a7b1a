// CThreadFindRecord: walks a folder tree for the automation server and
// hands over, one at a time, every file whose name ends in the search text
// (from its last dot on when it has one, so ".vsf" and "*.vsf" find every
// record file), without regard to case. A record still being born
// ("<name>.vsf.part") or a folder named like a record is no record file.
// The walk is depth first, the entries of a folder in name order.
//
// The consumer alternates TakeResult and Continue. TakeResult answers the
// next path, or empty once the walk has ended (also when the thread was
// stopped or never started). Destroying the object stops the walk.
//
// Thread safety: lock_ guards the current result; the result event and
// the continue event hand it over between the two threads.
#pragma once

#include <filesystem>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/mutex.h"
#include "platform/sys/kernel_object.h"
#include "platform/corelib/system/thread_base.h"

namespace kelo::app {

class CThreadFindRecord : public kelo::corelib::CThreadBase {
 public:
  CThreadFindRecord(const CString& start_folder, const CString& search_text);
  ~CThreadFindRecord() override;

  int GetEventCount() override { return 2; }
  int GetHandleCount() override { return 2; }

  CString TakeResult();
  void Continue();

 protected:
  void Run() override;

 private:
  // False once stopped.
  bool Walk(const std::filesystem::path& folder);
  bool Offer(const std::string& path);

  const std::filesystem::path start_;
  std::string ending_;  // lower case
  kelo::sys::UniqueHandle result_event_;
  mutable kelo::Mutex lock_;
  CString result_ KELO_GUARDED_BY(lock_);
  bool ended_ KELO_GUARDED_BY(lock_) = false;
};

}  // namespace kelo::app
