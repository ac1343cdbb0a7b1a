/*
 * Pins that ReleaseJobStore keeps one job per item name, tells names apart by case, answers an
 * unknown name with an empty text and drops the oldest job when full.
 */
#include "kits/companion/jobs/release_job_store.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo::controller {
namespace {

TEST(ReleaseJobStoreTest, NewerJobReplacesOlderAndStoredReleaseDropsIt) {
  ReleaseJobStore store;
  store.Put("rec1.dat", u"first");
  store.Put("rec2.dat", u"other");
  store.Put("rec1.dat", u"newer");
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(store.Get("rec1.dat"), u"newer");
  EXPECT_EQ(store.Get("REC1.DAT"), u"");
  EXPECT_EQ(store.Get("never"), u"");
  EXPECT_TRUE(store.Drop("rec1.dat"));
  EXPECT_FALSE(store.Drop("rec1.dat"));
  EXPECT_EQ(store.Get("rec1.dat"), u"");
  EXPECT_EQ(store.Get("rec2.dat"), u"other");
}

TEST(ReleaseJobStoreTest, FullStoreDropsTheOldestJob) {
  ReleaseJobStore store;
  // The bound is inclusive: kMaxJobs + 1 items go in, and the last one pushes out item0.
  for (size_t i = 0; i <= ReleaseJobStore::kMaxJobs; ++i) store.Put("item" + std::to_string(i), u"job");
  EXPECT_EQ(store.size(), ReleaseJobStore::kMaxJobs);
  EXPECT_EQ(store.Get("item0"), u"");
  EXPECT_EQ(store.Get("item1"), u"job");
  // Replacing an item refreshes it: it is no longer the oldest.
  store.Put("item1", u"again");
  // The store is full again, so this forces out item2, the oldest now that item1 was refreshed.
  store.Put("extra", u"job");
  EXPECT_EQ(store.Get("item1"), u"again");
  EXPECT_EQ(store.Get("item2"), u"");
}

}  // namespace
}  // namespace kelo::controller
