/*
 * Keeps the jobs in one vector in order of arrival and finds them by a linear search over the
 * item.
 */
#include "kits/companion/jobs/release_job_store.h"

#include <algorithm>

namespace kelo::controller {

void ReleaseJobStore::Put(std::string item, std::u16string job) {
  // Dropping first moves a replaced job to the back, and a full store then evicts no other item
  // for it.
  Drop(item);
  if (jobs_.size() >= kMaxJobs) jobs_.erase(jobs_.begin());
  jobs_.push_back(Job{std::move(item), std::move(job)});
}

std::u16string ReleaseJobStore::Get(std::string_view item) const {
  const auto found = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.item == item; });
  return found == jobs_.end() ? std::u16string() : found->text;
}

bool ReleaseJobStore::Drop(std::string_view item) {
  const auto found = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.item == item; });
  if (found == jobs_.end()) return false;
  jobs_.erase(found);
  return true;
}

}  // namespace kelo::controller
