#include "platform/corelib/system/managed_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/contracts/storage_interfaces.h"

namespace {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::STORE_CHANGE_TYPE_NONE;
using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::storage::sofNoCache;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CManagedObject;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

class Tracked : public CManagedObject {
 public:
  explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
  ~Tracked() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST(ManagedObjectTest, CountsAndDestroysWhenLastReferenceGoes) {
  int destroyed = 0;
  auto* object = new Tracked(&destroyed);
  EXPECT_EQ(object->Release(), 0u);  // fresh object: nothing happens
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(object->AddRef(), 0u);
  EXPECT_EQ(object->AddRef(), 1u);
  EXPECT_EQ(object->Release(), 2u);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(destroyed, 1);
}

TEST(ManagedObjectTest, PointerSharesAndReleases) {
  int destroyed = 0;
  {
    CManagedObjectPtr<Tracked> a(new Tracked(&destroyed));
    CManagedObjectPtr<Tracked> b = a;
    CManagedObjectPtr<Tracked>& same = a;
    a = same;  // self-assignment keeps the object
    a = a.Get();
    EXPECT_EQ(destroyed, 0);
    a = nullptr;
    EXPECT_EQ(destroyed, 0);
    CManagedObjectPtr<CManagedObject> base = b;
    b = new Tracked(&destroyed);  // the first object is still held by base
    EXPECT_EQ(destroyed, 0);
    base.Reset();
    EXPECT_EQ(destroyed, 1);
    CManagedObjectPtr<Tracked> moved = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_TRUE(moved);
  }
  EXPECT_EQ(destroyed, 2);
}

// Holders on several threads copy and drop the same object at once; the
// object is destroyed exactly once, after the last of them.
TEST(ManagedObjectTest, HoldersOnManyThreadsDestroyTheObjectOnce) {
  std::atomic<int> destroyed{0};
  class Shared : public CManagedObject {
   public:
    explicit Shared(std::atomic<int>* destroyed) : destroyed_(destroyed) {}
    ~Shared() override { destroyed_->fetch_add(1); }
    int value_ = 42;

   private:
    std::atomic<int>* destroyed_;
  };
  constexpr int kThreads = 8;
  constexpr int kCopies = 2000;
  {
    CManagedObjectPtr<Shared> object(new Shared(&destroyed));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([held = object] {
        for (int i = 0; i < kCopies; ++i) {
          CManagedObjectPtr<Shared> copy = held;
          EXPECT_EQ(copy->value_, 42);
        }
      });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(destroyed.load(), 0);
  }
  EXPECT_EQ(destroyed.load(), 1);
}

// A made object is held once, also through a base and also when its
// constructor already handed out a reference of its own.
TEST(ManagedObjectTest, MadeObjectsAreHeldOnce) {
  int destroyed = 0;
  {
    CManagedObjectPtr<CManagedObject> base = MakeManagedAs<CManagedObject, Tracked>(&destroyed);
    EXPECT_EQ(base->AddRef(), 1u);
    EXPECT_EQ(base->Release(), 2u);
  }
  EXPECT_EQ(destroyed, 1);

  class SelfHeld : public Tracked {
   public:
    explicit SelfHeld(int* destroyed) : Tracked(destroyed), self_(this) {}
    void Drop() { self_ = nullptr; }

   private:
    CManagedObjectPtr<SelfHeld> self_;
  };
  {
    CManagedObjectPtr<SelfHeld> made = MakeManaged<SelfHeld>(&destroyed);
    EXPECT_EQ(made->AddRef(), 2u);
    made->Release();
    made->Drop();
    EXPECT_EQ(destroyed, 1);
  }
  EXPECT_EQ(destroyed, 2);
}

TEST(ManagedObjectTest, StorageConstantsKeepTheirValues) {
  EXPECT_EQ(STORE_CHANGE_TYPE_NONE | STORE_CHANGE_TYPE_UPDATE << 4 | STORE_CHANGE_TYPE_INSERT << 8 |
                STORE_CHANGE_TYPE_DELETE << 12,
            0x4210);
  EXPECT_EQ(sofNone | sofNoCache << 4 | sofNoCreate << 8, 0x210);
}

}  // namespace
