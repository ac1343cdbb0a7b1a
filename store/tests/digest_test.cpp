// The storage digest: equal content gives an equal digest whatever the
// order of insertion, and what must not change the fingerprint does not.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>

#include "platform/oleaut/safearray.h"
#include "store/kelo_store_facility.h"
#include "store/kelo_store_signatory.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spfVolatile;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using Builder = std::function<void(const CKeloStorage&)>;

std::vector<BYTE> Digest(const CKeloStorage& storage) {
  crypto::Hash hash(crypto::Algorithm::kMd5);
  // EXPECT is used because ASSERT returns without a value and so can't stand in a function that
  // returns one.
  EXPECT_TRUE(CKeloStoreFacility::HashStorage(storage, &hash));
  return hash.Final();
}

// Each call builds into a new memory root, so two digests can agree only through their content and
// not through a shared storage.
std::vector<BYTE> DigestOf(const Builder& build) {
  CKeloStorage root = NewMemoryRoot();
  build(root);
  return Digest(root);
}

void Value(const CKeloStorage& node, ULONG id, LPCSTR text, ULONG display = spdRecord, ULONG flags = 0) {
  // CreateProperty also serves for an id that already exists: a case below uses it to change
  // property 6 of "Beta". The forced write at the end then replaces the old value.
  CKeloProperty property = node.CreateProperty(id);
  property.SetName("P");
  property.SetDisplay(display);
  // Flags are set only when the caller asks for some, so an ordinary property keeps those it was
  // created with.
  if (flags != 0) property.SetFlags(flags);
  property.SetValueString(text, false, true);
}

void Stream(const CKeloStorage& node, LPCSTR name, const std::string& bytes) {
  node.CreateStream(name).Write(bytes.data(), static_cast<ULONG>(bytes.size()));
}

// One record-like tree, its parts made in the given order.
void Tree(const CKeloStorage& root, bool reversed) {
  // The ids and names are out of order on purpose, with upper and lower case mixed, so neither
  // direction of the list is already sorted.
  std::vector<Builder> steps = {
      [](const CKeloStorage& r) { Value(r, 4, "four"); },
      [](const CKeloStorage& r) { Value(r, 9, "nine"); },
      [](const CKeloStorage& r) { Value(r, 3, "title", spdTitle); },
      [](const CKeloStorage& r) { Stream(r, "Zeta", std::string(2500, 'z')); },
      [](const CKeloStorage& r) { Stream(r, "alpha", "a"); },
      [](const CKeloStorage& r) {
        CKeloStorage child = r.CreateStorage("Beta");
        Value(child, 5, "five");
        Value(child, 6, "six");
      },
      [](const CKeloStorage& r) { Value(r.CreateStorage("alpha2"), 4, "x"); },
  };
  // Only the steps at the top are reversed. Within "Beta", property 5 is made before 6 both times.
  if (reversed) std::reverse(steps.begin(), steps.end());
  for (const Builder& step : steps) step(root);
}

TEST(DigestTest, EqualContentGivesEqualDigestsWhateverTheOrder) {
  const std::vector<BYTE> forward = DigestOf([](const CKeloStorage& r) { Tree(r, false); });
  const std::vector<BYTE> backward = DigestOf([](const CKeloStorage& r) { Tree(r, true); });
  // An MD5 digest is 16 bytes long.
  ASSERT_EQ(forward.size(), 16u);
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(forward, DigestOf([](const CKeloStorage& r) { Tree(r, false); })) << "reproducible";
  // An empty root must differ, or the equalities above would also hold for a digest that never
  // took in the tree.
  EXPECT_NE(forward, DigestOf([](const CKeloStorage&) {}));
}

TEST(DigestTest, WhatMustNotCountDoesNotAndEveryValueDoes) {
  const std::vector<BYTE> base = DigestOf([](const CKeloStorage& r) { Tree(r, false); });
  struct Case {
    const char* what;
    Builder change;
    bool changes;
  };
  // The last field tells whether the change must show in the digest. Cases with false add or alter
  // something that is left out; those with true must each give a new digest.
  const Case cases[] = {
      {"a volatile property", [](const CKeloStorage& r) { Value(r, 20, "now", spdRecord, spfVolatile); }, false},
      {"the title", [](const CKeloStorage& r) { r.GetProperty(3).SetValueString("other", false, true); }, false},
      {"an empty property", [](const CKeloStorage& r) { r.CreateProperty(21).SetName("Empty"); }, false},
      {"an array value",
       [](const CKeloStorage& r) {
         CComVariant array;
         // The type is set by hand so that the variant owns the array and frees it when it goes
         // out of scope.
         array.vt = VT_ARRAY | VT_BSTR;
         array.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
         r.CreateProperty(22).SetValue(array, false, true);
       },
       false},
      {"a signatory",
       [](const CKeloStorage& r) {
         // The section holds an ordinary value, so the digest stays the same only if the signatory
         // is left out together with its content.
         CKeloStorage signatory = r.CreateStorage("Signatory");
         signatory.SetClass(CKeloStoreSignatory::GetClassId());
         Value(signatory, 4, "signer");
       },
       false},
      {"a value", [](const CKeloStorage& r) { r.GetProperty(4).SetValueString("FOUR", false, true); }, true},
      {"a value without a name", [](const CKeloStorage& r) { r.CreateProperty(23).SetValueULong(1, false, true); }, true},
      {"a stream byte",
       [](const CKeloStorage& r) {
         r.GetStream("Zeta").Write("y", 1);
       },
       true},
      {"a child value", [](const CKeloStorage& r) { Value(r.GetStorage("Beta"), 6, "SIX"); }, true},
  };
  for (const Case& c : cases) {
    // The tree is built anew for each case and then changed, so no case sees the change of
    // another.
    const std::vector<BYTE> changed = DigestOf([&](const CKeloStorage& r) {
      Tree(r, false);
      c.change(r);
    });
    EXPECT_EQ(changed != base, c.changes) << c.what;
  }
}

TEST(DigestTest, EmptyInputs) {
  crypto::Hash hash(crypto::Algorithm::kMd5);
  // A storage without a node succeeds and a null store fails, but neither may feed the hash. The
  // digest is then that of no input at all.
  EXPECT_TRUE(CKeloStoreFacility::HashStorage(CKeloStorage(), &hash)) << "an empty storage is no error";
  EXPECT_FALSE(CKeloStoreFacility::HashStore(nullptr, &hash));
  EXPECT_EQ(hash.Final(), crypto::Hash(crypto::Algorithm::kMd5).Final()) << "nothing was fed";
  CManagedObjectPtr<CKeloStore> store(new CKeloStore(NewMemoryRoot()));
  Value(store->GetStorage(), 4, "x");
  crypto::Hash viaStore(crypto::Algorithm::kMd5);
  ASSERT_TRUE(CKeloStoreFacility::HashStore(store, &viaStore));
  // Hashing through the store gives the digest of its root storage, so the store adds nothing of
  // its own and the two ways can be compared.
  EXPECT_EQ(viaStore.Final(), Digest(store->GetStorage()));
}

}  // namespace
}  // namespace kelo::store::test
