// The release jobs waiting for the release dialog, one per item (the data
// file of the record being released). A newer job for an item replaces the
// older one, since only the latest record state may be released; a job
// goes once its release is stored; and the store keeps at most kMaxJobs,
// dropping the oldest, so that jobs no dialog ever fetched cannot pile up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::controller {

class ReleaseJobStore {
 public:
  static constexpr std::size_t kMaxJobs = 64;

  void Put(std::string item, std::u16string job);
  // The job stored under the item, empty when there is none.
  std::u16string Get(std::string_view item) const;
  // After the release of the item is stored; false when none was waiting.
  bool Drop(std::string_view item);
  std::size_t size() const { return jobs_.size(); }

 private:
  struct Job {
    std::string item;
    std::u16string text;
  };
  // Oldest first.
  std::vector<Job> jobs_;
};

}  // namespace kelo::controller
