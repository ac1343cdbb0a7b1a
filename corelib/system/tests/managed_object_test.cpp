/*
 * Checks when reference-counted objects die, both with bare AddRef and Release calls and through
 * the smart pointer, and pins the storage constants. Destruction is observed through a counter
 * that each test owns.
 */
#include "corelib/system/managed_object.h"

#include <gtest/gtest.h>

#include "contracts/storage_interfaces.h"

namespace {

class Tracked : public CManagedObject {
 public:
  // The counter must outlive the object, because the destructor writes to it.
  explicit Tracked(int* destroyed) : m_destroyed(destroyed) {}
  ~Tracked() override { ++*m_destroyed; }

 private:
  int* m_destroyed;
};

TEST(ManagedObjectTest, CountsAndDestroysWhenLastReferenceGoes) {
  int destroyed = 0;
  auto* object = new Tracked(&destroyed);
  EXPECT_EQ(object->Release(), 0u);  // fresh object: nothing happens
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(object->AddRef(), 0u);
  EXPECT_EQ(object->AddRef(), 1u);
  // Both calls answer the count before the change, so 2 here means that one reference remains.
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
    // Takes the raw pointer overload, which must add the new reference before it drops the old
    // one.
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
  // The second object was held by moved alone and died with the scope.
  EXPECT_EQ(destroyed, 2);
}

TEST(ManagedObjectTest, StorageConstantsKeepTheirValues) {
  // Each constant gets its own hex digit: 1 << 4, 2 << 8 and 4 << 12 add up to 0x4210, so a
  // changed value shows in its place.
  EXPECT_EQ(STORE_CHANGE_TYPE_NONE | STORE_CHANGE_TYPE_UPDATE << 4 | STORE_CHANGE_TYPE_INSERT << 8 |
                STORE_CHANGE_TYPE_DELETE << 12,
            0x4210);
  EXPECT_EQ(sofNone | sofNoCache << 4 | sofNoCreate << 8, 0x210);
}

}  // namespace
