// CConfiguratorFeedList: the feeds of one task in the order they were
// added, stepped together. The sources and targets lists build on it.
//
// Ownership: one reference per feed. GUI thread only.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/configurators/configurator_feed.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_notifier.h"

namespace kelo::configurators {

// The answer of a list whose elements answered `results`: kResultNotYet
// when any answered it, else kResultDone when any answered it or none
// failed, else kResultFailed; other values count for nothing and an empty
// list answers kResultDone.
LONG CombineFeedResults(const std::vector<LONG>& results);

template <class Feed>
class CConfiguratorFeedList : public kelo::corelib::CManagedObject {
 public:
  // Ignores none.
  void Add(kelo::corelib::CManagedObjectPtr<Feed> feed) {
    if (feed) feeds_.push_back(std::move(feed));
  }
  // Steps every feed, even after one answered kResultNotYet, and answers
  // as CombineFeedResults.
  LONG Step(LONG argument) {
    std::vector<LONG> results;
    for (const auto& feed : feeds_) results.push_back(feed->Step(argument));
    return CombineFeedResults(results);
  }
  bool IsBusy() const {
    for (const auto& feed : feeds_)
      if (feed->IsBusy()) return true;
    return false;
  }
  void Cancel() {
    for (const auto& feed : feeds_) feed->Cancel();
  }
  void SetObject(const kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier>& notifier) {
    for (const auto& feed : feeds_) feed->SetObject(notifier);
  }

  std::size_t GetCount() const { return feeds_.size(); }
  kelo::corelib::CManagedObjectPtr<Feed> GetAt(std::size_t index) const {
    return index < feeds_.size() ? feeds_[index] : nullptr;
  }

 protected:
  const std::vector<kelo::corelib::CManagedObjectPtr<Feed>>& Feeds() const { return feeds_; }

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<Feed>> feeds_;
};

// A feed of the type for each enabled entry of the data-feed list, in its
// order: a Remote one for the online service, a Local one for the deposits.
template <class List, class Remote, class Local>
kelo::corelib::CManagedObjectPtr<List> MakeFeedList(LONG type, const CString& data_feed, const FeedContext& context) {
  auto list = kelo::corelib::MakeManaged<List>();
  for (LONG location : FeedLocationsOf(data_feed)) {
    if (location == kFeedRemote) list->Add(kelo::corelib::MakeManaged<Remote>(type, context));
    if (location == kFeedLocal) list->Add(kelo::corelib::MakeManaged<Local>(type, context));
  }
  return list;
}

}  // namespace kelo::configurators
