// The storage object over a root on disk and a root in memory: lookups by
// name, path and class, the caches, removal, renaming, copies, commit and
// revert, and change events.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/guid_text.h"
#include "platform/oleaut/safearray.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "storage/generic/tests/event_sink.h"
#include "storage/generic/tests/storage_test_support.h"

namespace kelo::storage::test {
namespace {

constexpr const char* kClassK = "{11111111-2222-3333-4444-555555555555}";

class StorageTest : public ::testing::TestWithParam<RootKind> {
 protected:
  // The path is kept for the tests that compare names and paths with the file of a disk root.
  void SetUp() override { root_ = NewRoot(GetParam(), &path_); }
  CComPtr<IKeloStorage2> root_;
  std::string path_;
};

// COM answers the same IUnknown pointer for one object whichever interface is asked, so two such
// pointers tell whether two references mean the same object. The reference is given back on
// return: use the result to compare, never to call, and only while something else holds the
// object.
IUnknown* Identity(IUnknown* p) {
  CComPtr<IUnknown> u;
  p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&u));
  return u.Get();
}

TEST_P(StorageTest, CreatingAChildThatIsOpenAnswersItAndOneThatExistsClosedFails) {
  CComPtr<IKeloStorage2> a = CreateChild(root_, "A");
  ASSERT_TRUE(a);
  EXPECT_EQ(Identity(CreateChild(root_, "A")), Identity(a));
  HRESULT hr = S_OK;
  // The temporary goes away at the end of the statement, and sofNoCache keeps the child out of the
  // cache. The element then exists with no object at hand, and creating it again must fail instead
  // of opening it.
  ASSERT_TRUE(CreateChild(root_, "Loose", sofNoCache));
  EXPECT_FALSE(CreateChild(root_, "Loose", sofNone, &hr));
  EXPECT_EQ(hr, E_FAIL);

  CComPtr<IKeloStream> s = NewStream(root_, "S");
  EXPECT_EQ(Identity(NewStream(root_, "S")), Identity(s));
  ASSERT_TRUE(NewStream(root_, "LooseStream", sofNoCache));
  EXPECT_FALSE(NewStream(root_, "LooseStream", sofNone, &hr));
  EXPECT_EQ(hr, E_FAIL);
}

TEST_P(StorageTest, GetStorageResolvesNamesPathsAndClasses) {
  CComPtr<IKeloStorage2> a = CreateChild(root_, "A");
  CComPtr<IKeloStorage2> b = CreateChild(a, "B");
  CComPtr<IKeloStorage2> dev = CreateChild(root_, "Dev");
  CComPtr<IKeloStorage2> device = CreateChild(dev, "Device");
  CComPtr<IKeloStorage2> x = CreateChild(device, "X");
  CComPtr<IKeloStorage2> c1 = CreateChild(root_, "C1");
  CComPtr<IKeloStorage2> c2 = CreateChild(root_, "C2");
  // Both children get the same class, so the lookup by class has two candidates and must settle on
  // the first.
  ASSERT_EQ(c1->SetClass(CComBSTR(kClassK)), S_OK);
  ASSERT_EQ(c2->SetClass(CComBSTR(kClassK)), S_OK);
  CComPtr<IKeloStorage2> z = CreateChild(c1, "Z");
  // Names whose characters border on the letters, and one beyond ASCII
  // (in the ANSI code page).
  CComPtr<IKeloStorage2> grave = CreateChild(root_, "Q[`{@x");
  // Differs from the name above in one character, ` against @. Their codes are 0x60 and 0x40, the
  // same distance as between a small and a capital letter, as is the case for { and [. A
  // comparison that folded case by dropping that one bit would take the two names for one.
  CComPtr<IKeloStorage2> at = CreateChild(root_, "Q[@{@x");
  CComPtr<IKeloStorage2> accented = CreateChild(root_, "Zo\xE9");
  // On a disk root this path begins with the file's own path, so looking it up from the root also
  // has to cope with that front part.
  const std::string b_path = kelo::text::FromUtf16(PathOf(b));

  struct Case {
    IKeloStorage* from;
    std::string name;
    IKeloStorage* expected;  // null: E_FAIL
  };
  const Case cases[] = {
      {root_, "A", a},
      {root_, "a", a},  // letter case does not matter
      {root_, "q[`{@X", grave},
      {root_, "q[@{@X", at},
      {root_, "ZO\xC9", accented},
      {root_, "A\\B", b},
      {root_, "\\A\\ \\B", b},  // leading backslashes and blanks of each rest
      {root_, b_path, b},       // what GetPath answered
      {dev, "Device\\X", x},    // "Dev" is not stripped from "Device"
      {dev, "Dev\\Device\\X", x},
      {root_, kClassK, c1},  // the first child of the class
      {root_, std::string(kClassK) + "\\Z", z},
      {root_, "{99999999-2222-3333-4444-555555555555}", nullptr},
      {root_, "", nullptr},
      {root_, "Missing", nullptr},
      {root_, "A\\Missing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Preset to success, so the E_FAIL expected below must come from the lookup itself.
    HRESULT hr = S_OK;
    CComPtr<IKeloStorage2> found = GetChild(c.from, c.name.c_str(), sofNone, &hr);
    if (!c.expected) {
      EXPECT_EQ(hr, E_FAIL);
      EXPECT_FALSE(found);
    } else {
      ASSERT_EQ(hr, S_OK);
      EXPECT_EQ(Identity(found), Identity(c.expected));
    }
  }
  // The class lookup is remembered: a later class change of C1 does not move it.
  ASSERT_EQ(c2->SetClass(CComBSTR("{00000000-0000-0000-0000-000000000000}")), S_OK);
  EXPECT_EQ(Identity(GetChild(root_, kClassK)), Identity(c1));
}

TEST_P(StorageTest, LetterCaseBeyondAsciiDoesNotMatterInAUtf8Page) {
  // Switches the code page for this scope only; it has to be in place before the names are made
  // and asked for.
  const kelo::text::testing::ScopedAnsiCodePage utf8(CP_UTF8);
  // Without the switch the byte strings below would mean other characters, and the test would
  // prove nothing.
  ASSERT_TRUE(utf8.switched());
  struct Case {
    const char* made;
    const char* asked;
  } cases[] = {
      {"\xC5\x81ucja \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87", "\xC5\x82UCJA \xC5\xBC\xC3\x93\xC5\x81\xC4\x86"},  // Łucja Żółć
      {"M\xC3\xBCller", "M\xC3\x9CLLER"},                                                  // Müller
      {"\xCE\xA9mega", "\xCF\x89MEGA"},                                                    // Ωmega
  };
  // Case has to be folded by character and not by byte: in the last row both bytes of the first
  // letter change, CE A9 against CF 89.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    CComPtr<IKeloStorage2> made = CreateChild(root_, c.made);
    ASSERT_TRUE(made);
    EXPECT_EQ(Identity(GetChild(root_, c.asked)), Identity(made));
  }
}

TEST_P(StorageTest, NoCacheHandsOutANewObjectEachTime) {
  ASSERT_TRUE(CreateChild(root_, "A"));
  CComPtr<IKeloStorage2> first = GetChild(root_, "A", sofNoCache);
  CComPtr<IKeloStorage2> cached = GetChild(root_, "A");
  EXPECT_EQ(Identity(cached), Identity(GetChild(root_, "A")));
  // Two objects for one property, both held, so their addresses can be compared: with sofNoCache
  // they must differ.
  CComPtr<IKeloProperty3> p1 = Property(root_, 5, sofNoCache);
  CComPtr<IKeloProperty3> p2 = Property(root_, 5, sofNoCache);
  EXPECT_NE(Identity(p1), Identity(p2));
  // Both temporaries live until the comparison is done, so equal pointers cannot come from one
  // object freed and a second one made in its place.
  EXPECT_EQ(Identity(Property(root_, 6)), Identity(Property(root_, 6)));
}

TEST_P(StorageTest, PropertiesExistOnlyOnceAnAttributeIsStored) {
  HRESULT hr = S_OK;
  // With sofNoCreate a missing property is a failure; the plain call two lines on answers an
  // object although nothing is stored for it.
  EXPECT_FALSE(Property(root_, 5, sofNoCreate, &hr));
  EXPECT_EQ(hr, E_FAIL);
  CComPtr<IKeloProperty3> p = Property(root_, 5);
  ASSERT_TRUE(p);
  ULONG count = 99;
  ASSERT_EQ(root_->GetChildCount(&count), S_OK);
  EXPECT_EQ(count, 0u);  // nothing written yet

  ASSERT_EQ(Property(root_, 7, sofNoCache)->SetInfo(CComBSTR("info only")), S_OK);
  EXPECT_FALSE(Property(root_, 7, sofNoCreate | sofNoCache, &hr));  // Info alone does not count
  ASSERT_EQ(p->SetFlags(spfMutable), S_OK);
  // sofNoCache keeps the object p out of the answer: the property must be found from what SetFlags
  // stored.
  EXPECT_TRUE(Property(root_, 5, sofNoCreate | sofNoCache, &hr));
  // Removing a property that was never there counts as success.
  EXPECT_EQ(root_->RemoveProperty(12345), S_OK);
}

TEST_P(StorageTest, ChildCountCountsStoragesStreamsAndPropertySets) {
  ULONG count = 99;
  ASSERT_EQ(root_->GetChildCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  // The returned object is dropped at once; the element it made stays and is counted.
  CreateChild(root_, "A");
  NewStream(root_, "S");
  CComPtr<IKeloProperty3> p = Property(root_, 2);
  ASSERT_EQ(p->SetValue(I4(3), VARIANT_FALSE), S_OK);
  ASSERT_EQ(p->SetName(CComBSTR("three")), S_OK);
  ASSERT_EQ(root_->GetChildCount(&count), S_OK);
  // One storage, one stream, and one property set each for the value and the name: 1 + 1 + 2.
  EXPECT_EQ(count, 4u);
}

// Collects the ids in the order the enumerator gives them. A node that refuses an enumerator
// yields an empty list, so callers that care about the failure must ask for the enumerator
// themselves.
std::vector<ULONG> Ids(IKeloStorage* s) {
  IDispatch* d = nullptr;
  std::vector<ULONG> ids;
  if (FAILED(s->GetPropertyEnumerator(&d))) return ids;
  CComPtr<IKeloPropertyEnumerator> e = Adopt<IKeloPropertyEnumerator>(d);
  ULONG id = 0;
  // Any result other than S_OK ends the walk, be it the end of the list or an error.
  for (HRESULT hr = e->GetFirst(&id); hr == S_OK; hr = e->GetNext(&id)) ids.push_back(id);
  return ids;
}

TEST_P(StorageTest, PropertyEnumerationListsNamedPropertiesOnceOneHasAName) {
  IDispatch* d = nullptr;
  // With no property in the node there is not even an empty enumerator.
  EXPECT_EQ(root_->GetPropertyEnumerator(&d), E_FAIL);
  for (ULONG id : {3u, 4u, 9u}) ASSERT_EQ(Property(root_, id)->SetValue(I4(static_cast<LONG>(id)), 0), S_OK);
  EXPECT_EQ(Ids(root_), (std::vector<ULONG>{3, 4, 9}));
  ASSERT_EQ(Property(root_, 4)->SetName(CComBSTR("four")), S_OK);
  // A single name changes what is listed: 3 and 9 still have their values but drop out, because
  // only named properties are now shown.
  EXPECT_EQ(Ids(root_), (std::vector<ULONG>{4}));

  ASSERT_EQ(root_->GetPropertyEnumeratorExt(&d, CComBSTR("{43C8F1C0-11DD-4438-81C4-32880C6BB5B6}")), S_OK);
  // The result is not used; adopting it gives back the reference that the call handed out.
  Adopt<IKeloPropertyEnumerator>(d);
  EXPECT_EQ(root_->GetPropertyEnumeratorExt(&d, CComBSTR("{43C8F1C5-11DD-4438-81C4-32880C6BB5B6}")), E_FAIL);
  EXPECT_EQ(root_->GetPropertyEnumeratorExt(&d, nullptr), E_INVALIDARG);
}

TEST_P(StorageTest, RemovedPropertyIsGoneForNewObjects) {
  CComPtr<IKeloProperty3> p = Property(root_, 8);
  ASSERT_EQ(p->SetValue(I4(1), 0), S_OK);
  ASSERT_EQ(p->SetName(CComBSTR("eight")), S_OK);
  // p is still held here, so the removal must also cut the tie between the node and an object in a
  // client's hands.
  ASSERT_EQ(root_->RemoveProperty(8), S_OK);
  HRESULT hr = S_OK;
  EXPECT_FALSE(Property(root_, 8, sofNoCreate, &hr));
  VARIANT_BOOL has = VARIANT_TRUE;
  // Without sofNoCreate a new object is made for the id. It must not inherit the name of the
  // removed property; has is preset to true so that a call that wrote nothing would show.
  ASSERT_EQ(Property(root_, 8)->HasName(&has), S_OK);
  EXPECT_EQ(has, VARIANT_FALSE);
}

// Many cached properties, some removed between the others: each one kept is
// found again as the object handed out, each removed one is a new object.
TEST_P(StorageTest, ManyPropertiesStayCachedThroughRemovals) {
  constexpr ULONG kProperties = 300;
  // The first 150 ids are dense, 2 to 151, and the rest lie 7 apart from 66586 on, so the cache is
  // tried with neighbouring ids as well as with wide gaps.
  auto id_of = [](ULONG i) { return i < kProperties / 2 ? i + 2 : 0x10000 + i * 7; };
  std::vector<CComPtr<IKeloProperty3>> made;
  for (ULONG i = 0; i < kProperties; ++i) {
    made.push_back(Property(root_, id_of(i)));
    ASSERT_TRUE(made.back());
  }
  for (ULONG i = 0; i < kProperties; i += 3) ASSERT_EQ(root_->RemoveProperty(id_of(i)), S_OK);
  for (ULONG i = 0; i < kProperties; ++i) {
    CComPtr<IKeloProperty3> found = Property(root_, id_of(i));
    ASSERT_TRUE(found) << i;
    // made holds every old object to the end of the test, the removed ones too. A new object can
    // therefore not land on an old address and pass for the cached one.
    EXPECT_EQ(Identity(found) == Identity(made[i]), i % 3 != 0) << i;
  }
}

TEST_P(StorageTest, RemovingAHeldChildLeavesTheClientObjectWithoutNode) {
  CComPtr<IKeloStorage2> held = CreateChild(root_, "Held");
  CComPtr<IKeloStorage2> grandchild = CreateChild(held, "G");
  // Both the child and its own child are still referenced by the test; the removal must succeed
  // all the same.
  ASSERT_EQ(root_->RemoveStorage(CComBSTR("Held")), S_OK);
  BSTR name = nullptr;
  EXPECT_EQ(held->GetName(&name), E_FAIL);
  EXPECT_FALSE(CreateChild(held, "More"));
  ULONG count = 0;
  EXPECT_EQ(held->GetChildCount(&count), E_FAIL);
  // The grandchild's element went with its parent's: it answers, but has no name.
  BSTR gone = nullptr;
  EXPECT_EQ(grandchild->GetName(&gone), E_FAIL);
  HRESULT hr = S_OK;
  EXPECT_FALSE(GetChild(root_, "Held", sofNone, &hr));
  // Asking to remove a class that no child has is a success, although the lookup of a missing
  // child just above fails.
  EXPECT_EQ(root_->RemoveStorage(CComBSTR("{99999999-2222-3333-4444-555555555555}")), S_OK);
}

// A storage's last reference may go on any thread while another reaches it
// through the links of its property and of its child, as its parent is
// closed too: each reach finds it whole or finds it gone, and once gone,
// gone for good.
TEST_P(StorageTest, AStorageReleasedWhileAnotherThreadReachesItIsFoundWholeOrGone) {
  constexpr int kRounds = 100;
  for (int round = 0; round < kRounds; ++round) {
    CComPtr<IKeloStorage2> root = NewRoot(GetParam());
    // Kept out of the cache, so that the parent does not hold on to it and the test's own
    // reference can be the last.
    CComPtr<IKeloStorage2> loose = CreateChild(root, "Loose", sofNoCache);
    ASSERT_TRUE(loose);
    CComPtr<IKeloProperty3> property = Property(loose, 2);
    CComPtr<IKeloStorage2> grandchild = CreateChild(loose, "G");
    ASSERT_TRUE(property && grandchild);
    // Tells the other thread that a failure to find the parent is now allowed. Before it is set,
    // loose is still held here and the parent must be reachable.
    std::atomic<bool> releasing{false};
    std::thread reacher([&] {
      bool found_gone = false;
      for (int i = 0; i < 40; ++i) {
        IDispatch* parent = nullptr;
        const HRESULT hr = property->GetParent(&parent);
        if (FAILED(hr)) {
          EXPECT_TRUE(releasing.load()) << "gone while its holder held it";
        }
        if (found_gone) {
          EXPECT_EQ(parent, nullptr) << "a storage came back";
        }
        // Once the parent was missing this stays true, and every later pass must find it missing
        // as well.
        found_gone = found_gone || parent == nullptr;
        // GetParent hands out a reference. If loose was let go in the meantime, this one may be
        // the last, and the storage then ends on this thread.
        if (parent) parent->Release();
        const std::u16string path = PathOf(grandchild);
        // The grandchild must answer a path ending in its own name on every pass, however many of
        // its ancestors are already closed.
        EXPECT_TRUE(path.ends_with(u"G")) << round;
      }
    });
    // Must come before the references are dropped: set afterwards, the other thread could see a
    // rightful failure while the flag still said otherwise.
    releasing = true;
    loose = nullptr;
    root = nullptr;
    // Joined before the last checks, because the other thread may still hold a reference to the
    // parent until it ends.
    reacher.join();
    IDispatch* parent = nullptr;
    // A parent that is gone is an error with a null pointer, unlike the parent of a root, which is
    // null with S_OK.
    EXPECT_EQ(property->GetParent(&parent), E_FAIL);
    EXPECT_EQ(parent, nullptr);
  }
}

TEST_P(StorageTest, RemoveStorageOfTheOwnNameRemovesTheChildNotTheNode) {
  // A path may begin with the name of the storage it is asked on, as the lookups with "Dev" show.
  // With a child of the same name, "Data" could mean either, and for a removal it must mean the
  // child.
  CComPtr<IKeloStorage2> data = CreateChild(root_, "Data");
  ASSERT_TRUE(CreateChild(data, "Data"));
  ASSERT_EQ(data->RemoveStorage(CComBSTR("Data")), S_OK);
  EXPECT_EQ(NameOf(data), u"Data");
  EXPECT_FALSE(GetChild(data, "Data"));
  EXPECT_TRUE(CreateChild(data, "Other"));
}

TEST_P(StorageTest, RenameMovesTheElementAndDropsTheOldCacheEntries) {
  CComPtr<IKeloStorage2> old_child = CreateChild(root_, "Old");
  ASSERT_EQ(old_child->SetClass(CComBSTR(kClassK)), S_OK);
  // This lookup is made so that the root remembers the child under its class; the rename has to
  // deal with that entry as well as with the one under the name.
  ASSERT_EQ(Identity(GetChild(root_, kClassK)), Identity(old_child));
  ASSERT_EQ(Property(old_child, 2)->SetValue(I4(42), 0), S_OK);
  // The object is let go first, as an element that is still open could not be opened under its new
  // name.
  old_child = nullptr;
  // The old name may be given as a class, just as in GetStorage; the element found that way is the
  // one renamed.
  EXPECT_EQ(root_->RenameStorage(CComBSTR(kClassK), CComBSTR("New")), S_OK);
  EXPECT_FALSE(GetChild(root_, "Old"));
  // The class belongs to the element and moves with it, so the same class now leads to the new
  // name.
  CComPtr<IKeloStorage2> renamed = GetChild(root_, kClassK);
  ASSERT_TRUE(renamed);
  EXPECT_EQ(NameOf(renamed), u"New");
  Var v;
  ASSERT_EQ(Property(renamed, 2)->GetValue(&v), S_OK);
  EXPECT_EQ(v.v.lVal, 42);

  // The stream object lives only for this statement, so nothing holds the stream when it is
  // renamed.
  NewStream(root_, "S1")->Write(I4(7), nullptr, nullptr);
  EXPECT_EQ(root_->RenameStream(CComBSTR("S1"), CComBSTR("S2")), S_OK);
  IDispatch* d = nullptr;
  EXPECT_EQ(root_->GetStream(CComBSTR("S1"), sofNone, &d), E_FAIL);
  ASSERT_EQ(root_->GetStream(CComBSTR("S2"), sofNone, &d), S_OK);
  Adopt<IKeloStream>(d);
}

// Many children, so that the cache grows several times and entries share
// their first places; removals in between must leave every other child
// answered by the object handed out for it.
TEST_P(StorageTest, ManyChildrenStayCachedThroughRemovalsAndRenames) {
  constexpr int kChildren = 300;
  auto name_of = [](int i) { return "Child" + std::to_string(i); };
  std::vector<CComPtr<IKeloStorage2>> made;
  for (int i = 0; i < kChildren; ++i) {
    made.push_back(CreateChild(root_, name_of(i).c_str()));
    ASSERT_TRUE(made.back());
  }
  for (int i = 0; i < kChildren; i += 3) ASSERT_EQ(root_->RemoveStorage(CComBSTR(name_of(i).c_str())), S_OK);
  // An element open through an object cannot be opened again under its new
  // name: the renamed ones are let go first.
  for (int i = 1; i < kChildren; i += 30) {
    made[i] = nullptr;
    ASSERT_EQ(root_->RenameStorage(CComBSTR(name_of(i).c_str()), CComBSTR(("Renamed" + name_of(i)).c_str())), S_OK);
  }
  for (int i = 0; i < kChildren; ++i) {
    SCOPED_TRACE(name_of(i));
    // Asked in capitals, so each hit also shows that the cache finds its entries without regard to
    // letter case.
    std::string upper = name_of(i);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    CComPtr<IKeloStorage2> found = GetChild(root_, upper.c_str());
    // Removed and renamed children must both be unknown under the old name; the renamed ones are
    // asked for once more below.
    if (i % 3 == 0 || i % 30 == 1) {
      EXPECT_FALSE(found);
    } else {
      ASSERT_TRUE(found);
      // made still holds the kept children, so equal identities mean the cached object and not a
      // new one at the same address.
      EXPECT_EQ(Identity(found), Identity(made[i]));
    }
    if (i % 30 == 1) EXPECT_TRUE(GetChild(root_, ("Renamed" + name_of(i)).c_str()));
  }
}

// The cache holds a short key in the child object and a long one apart: a
// child of either kind is found again as the object that was made.
TEST_P(StorageTest, ChildrenOfShortAndLongNamesStayCached) {
  // The lengths 15 and 16 sit next to each other and 31 is the longest name a compound file
  // element can have. The last two names use characters beyond ASCII.
  const std::u16string kNames[] = {u"a", std::u16string(15, u'b'), std::u16string(16, u'c'), std::u16string(31, u'd'),
                                   std::u16string(20, u'\u00C4'), std::u16string(31, u'\u20AC')};
  std::vector<CComPtr<IKeloStorage2>> made;
  for (const std::u16string& name : kNames) {
    // Calls the storage directly with UTF-16 text, so the names do not pass through the ANSI code
    // page.
    IDispatch* child = nullptr;
    ASSERT_EQ(root_->CreateStorage(CComBSTR(name.c_str()), sofNone, &child), S_OK) << name.size();
    made.push_back(Adopt<IKeloStorage2>(child));
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    std::u16string asked = kNames[i];
    // Only a to z are raised; the two names beyond ASCII are asked for exactly as they were made.
    for (char16_t& c : asked) c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    IDispatch* found = nullptr;
    ASSERT_EQ(root_->GetStorage(CComBSTR(asked.c_str()), sofNone, &found), S_OK) << i;
    EXPECT_EQ(Identity(Adopt<IKeloStorage2>(found)), Identity(made[i])) << i;
  }
}

TEST_P(StorageTest, CopyBringsChildrenStreamsAndPropertiesAcrossRoots) {
  CComPtr<IKeloStorage2> source = CreateChild(root_, "Source");
  ASSERT_EQ(Property(source, 2)->SetValue(I4(22), 0), S_OK);
  ASSERT_EQ(Property(source, 2)->SetName(CComBSTR("twenty-two")), S_OK);
  ASSERT_EQ(Property(CreateChild(source, "Inner"), 3)->SetValue(R8(0.5), 0), S_OK);
  ASSERT_EQ(NewStream(source, "Bytes")->Write(I4(0x01020304), nullptr, nullptr), S_OK);

  // The other root is always of the opposite kind, so over the two runs a copy goes from disk to
  // memory and from memory to disk.
  CComPtr<IKeloStorage2> other = NewRoot(GetParam() == RootKind::kDisk ? RootKind::kMemory : RootKind::kDisk);
  CComPtr<IKeloStorage2> target = CreateChild(other, "Target");
  ASSERT_EQ(Property(target, 2)->SetValue(I4(-1), 0), S_OK);  // overwritten by the copy
  CComPtr<IKeloStorage2> second = CreateChild(other, "Second");
  ASSERT_EQ(target->Copy(source), S_OK);
  // The second target is empty while the first already has a value; both ways of copying must end
  // with the same content.
  ASSERT_EQ(second->CopyExt(source, 0), S_OK);

  for (IKeloStorage* copy : {static_cast<IKeloStorage*>(target), static_cast<IKeloStorage*>(second)}) {
    Var v, inner;
    // Read through a new object: one cached before the copy could answer without showing what the
    // copy wrote into the node.
    ASSERT_EQ(Property(copy, 2, sofNoCache)->GetValue(&v), S_OK);
    EXPECT_EQ(v.v.lVal, 22);
    BSTR name = nullptr;
    ASSERT_EQ(Property(copy, 2, sofNoCache)->GetName(&name), S_OK);
    EXPECT_EQ(Take(name), u"twenty-two");
    ASSERT_EQ(Property(GetChild(copy, "Inner"), 3)->GetValue(&inner), S_OK);
    EXPECT_EQ(inner.v.dblVal, 0.5);
    IDispatch* d = nullptr;
    ASSERT_EQ(copy->GetStream(CComBSTR("Bytes"), sofNone, &d), S_OK);
    Var word;
    // The type set beforehand tells Read what to fetch. The four bytes were written as a signed
    // integer and come back as an unsigned one with the same bits.
    word.v.vt = VT_UI4;
    ASSERT_EQ(Adopt<IKeloStream>(d)->Read(&word.v, nullptr, nullptr), S_OK);
    EXPECT_EQ(word.v.ulVal, 0x01020304u);
  }
  EXPECT_EQ(target->Copy(nullptr), E_INVALIDARG);
}

TEST_P(StorageTest, ClassNamePathAndParent) {
  BSTR text = nullptr;
  ASSERT_EQ(root_->GetClass(&text), S_OK);
  // A storage whose class was never set answers the null class and not an error.
  EXPECT_EQ(Take(text), u"{00000000-0000-0000-0000-000000000000}");
  CComPtr<IKeloStorage2> a = CreateChild(root_, "A");
  // Given in small letters and read back in capitals, so the class is kept as a value and its text
  // is built afresh.
  ASSERT_EQ(a->SetClass(CComBSTR("{9f9703fc-be65-4876-bc96-1b6e38b83508}")), S_OK);
  ASSERT_EQ(a->GetClass(&text), S_OK);
  EXPECT_EQ(Take(text), u"{9F9703FC-BE65-4876-BC96-1B6E38B83508}");
  EXPECT_EQ(a->SetClass(CComBSTR("not a class")), E_FAIL);

  IDispatch* parent = nullptr;
  // A root has no parent, which is not a failure: S_OK with a null pointer.
  ASSERT_EQ(root_->GetParent(&parent), S_OK);
  EXPECT_EQ(parent, nullptr);
  ASSERT_EQ(a->GetParent(&parent), S_OK);
  EXPECT_EQ(Identity(Adopt<IKeloStorage>(parent)), Identity(root_));
  if (GetParam() == RootKind::kMemory) {
    // A root in memory has no name to give, so its path is empty and its children's paths start
    // with their own names, without a leading backslash.
    EXPECT_EQ(root_->GetName(&text), E_FAIL);
    EXPECT_EQ(PathOf(root_), u"");
    EXPECT_EQ(PathOf(a), u"A");
  } else {
    // A root on disk is named by its file path, and that becomes the first part of every path
    // below it.
    EXPECT_EQ(NameOf(root_), kelo::text::ToUtf16(path_));
    EXPECT_EQ(PathOf(a), kelo::text::ToUtf16(path_) + u"\\A");
  }
}

TEST_P(StorageTest, NotifyClientsFiresOnChangedOnTheCallersThread) {
  EXPECT_EQ(root_->NotifyClients(STORE_CHANGE_TYPE_INSERT, nullptr), S_OK);  // no sinks
  CComPtr<EventSink> sink = MakeComObject<EventSink>(DIID__IKeloStorageEvents);
  ASSERT_NE(sink->Advise(root_), 0u);
  CComPtr<IKeloStorage2> child = CreateChild(root_, "New");
  ASSERT_EQ(root_->NotifyClients(STORE_CHANGE_TYPE_INSERT, child), S_OK);
  // Read directly after the call, with no waiting: the sink must have been called before
  // NotifyClients returned.
  std::vector<EventCall> calls = sink->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].id, DISPID_STORAGE_EVENTS_ON_CHANGED);
  EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
  ASSERT_EQ(calls[0].args.size(), 3u);  // Child, Type, Storage (last first)
  EXPECT_EQ(calls[0].args[1].vt, VT_I4);
  EXPECT_EQ(calls[0].args[1].lVal, STORE_CHANGE_TYPE_INSERT);
  // IDispatch passes arguments in reverse, so index 0 is the last parameter, the child, and index
  // 2 the first, the storage.
  EXPECT_EQ(Identity(calls[0].args[0].pdispVal), Identity(child));
  EXPECT_EQ(Identity(calls[0].args[2].pdispVal), Identity(root_));
}

// A sink may hand work on the same storage to a thread of its own and wait
// for it: the event goes out without the storage's lock.
TEST_P(StorageTest, ASinkMayWaitForAnotherThreadThatUsesTheStorage) {
  CComPtr<EventSink> sink = MakeComObject<EventSink>(DIID__IKeloStorageEvents);
  ASSERT_NE(sink->Advise(root_), 0u);
  OtherThread other;
  bool finished_inside = false;
  // The lambda for the other thread captures a copy of this pointer, which gives that thread a
  // reference of its own.
  CComPtr<IKeloStorage2> root = root_;
  sink->SetDuring([&] {
    other.Start([root] {
      CComPtr<IKeloStorage2> child = CreateChild(root, "FromTheSink");
      EXPECT_TRUE(child);
    });
    // Becomes true only if the other thread finished while the event was still being handled. If
    // the storage's lock were held around the event, CreateChild would block and the wait could
    // not succeed.
    finished_inside = other.WaitFinished();
  });
  ASSERT_EQ(root_->NotifyClients(STORE_CHANGE_TYPE_UPDATE, nullptr), S_OK);
  EXPECT_TRUE(finished_inside);
  EXPECT_EQ(sink->calls().size(), 1u);
}

TEST_P(StorageTest, RevertDropsWhatChangedSinceTheLastCommit) {
  ASSERT_EQ(Property(root_, 2)->SetValue(I4(1), 0), S_OK);
  ASSERT_TRUE(CreateChild(root_, "Kept"));
  ASSERT_EQ(root_->Commit(), S_OK);
  if (GetParam() == RootKind::kMemory) return;  // direct: nothing to revert
  ASSERT_EQ(Property(root_, 2)->SetValue(I4(2), 0), S_OK);
  ASSERT_TRUE(CreateChild(root_, "Dropped"));
  ASSERT_EQ(root_->Revert(), S_OK);
  // The storage made before the commit survives, the one made after it is gone, and property 2 is
  // back at 1 from 2.
  EXPECT_TRUE(GetChild(root_, "Kept"));
  EXPECT_FALSE(GetChild(root_, "Dropped"));
  Var v;
  ASSERT_EQ(Property(root_, 2)->GetValue(&v), S_OK);
  EXPECT_EQ(v.v.lVal, 1);
}

// A value set while another thread commits is either in that commit or in
// the next one: a revert after the next commit still finds it. The value is
// a long list, so that the commit meets the write while it is under way.
TEST(StorageCommitTest, AValueSetDuringACommitIsInTheNextCommit) {
  constexpr ULONG kCount = 20000;
  CComPtr<IKeloStorage2> root = NewRoot(RootKind::kDisk);
  ASSERT_TRUE(root);
  for (LONG round = 1; round <= 24; ++round) {
    CComPtr<IKeloProperty3> property = Property(root, 2);
    ASSERT_TRUE(property);
    // The text differs in every round, so a lost value shows up as the one from the round before.
    const std::u16string text = kelo::text::Utf8ToUtf16(std::to_string(round));
    const CComBSTR element(text.c_str());
    Var list;
    list.v.vt = VT_ARRAY | VT_BSTR;
    list.v.parray = SafeArrayCreateVector(VT_BSTR, 0, kCount);
    ASSERT_TRUE(list.v.parray);
    for (LONG i = 0; i < static_cast<LONG>(kCount); ++i) {
      // The array takes a copy of the string each time, so one element can fill all 20000 places.
      ASSERT_EQ(SafeArrayPutElement(list.v.parray, &i, element.m_str), S_OK);
    }
    std::atomic<int> ready{0};
    // Both threads count themselves in and spin until the count is 2. Without this the commit
    // might be over before the write begins, and the two would seldom meet.
    auto start_together = [&ready] {
      ready.fetch_add(1);
      while (ready.load() < 2) std::this_thread::yield();
    };
    std::thread committer([&] {
      start_together();
      EXPECT_EQ(root->Commit(), S_OK);
    });
    start_together();
    ASSERT_EQ(property->SetValue(list.v, 0), S_OK);
    committer.join();
    // If the first commit came too early for the value, this one must still see it as unwritten.
    ASSERT_EQ(root->Commit(), S_OK);
    // Throws away whatever no commit has taken, so the value read next can only come from a
    // commit.
    ASSERT_EQ(root->Revert(), S_OK);
    Var read;
    ASSERT_EQ(Property(root, 2)->GetValue(&read), S_OK);
    ASSERT_EQ(read.v.vt, VT_ARRAY | VT_BSTR);
    // All elements hold the same text, so the first is enough to tell which round the list belongs
    // to.
    BSTR first = nullptr;
    LONG at = 0;
    ASSERT_EQ(SafeArrayGetElement(read.v.parray, &at, &first), S_OK);
    ASSERT_EQ(Take(first), text) << "the value set in round " << round << " was lost";
  }
}

// What a commit put into the file, read from a copy taken while the root
// stays open: closing the root would write everything out by itself.
LONG CommittedValue(const std::string& path, const char* storage, ULONG id) {
  const std::string copy = TempPath("committed.vsf");
  // Overwrites the copy from the call before, so every call sees the file as it is now.
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
  // Opened for reading only, with sofNoCreate below, so looking at the copy adds nothing to it.
  CComPtr<IKeloStorage2> root = OpenRoot(copy, smfSingleReader);
  CComPtr<IKeloStorage2> node = root ? GetChild(root, storage) : nullptr;
  CComPtr<IKeloProperty3> property = node ? Property(node, id, sofNoCreate) : nullptr;
  Var v;
  if (!property || property->GetValue(&v) != S_OK || v.v.vt != VT_I4) return -1;
  return v.v.lVal;
}

TEST(StorageCommitTest, EveryChangedPropertySetDeepInTheTreeReachesTheFile) {
  std::string path;
  CComPtr<IKeloStorage2> root = NewRoot(RootKind::kDisk, &path);
  {
    // The scope ends before the commit, so no child object is held then and only the root can
    // bring the branches into the file.
    CComPtr<IKeloStorage2> a = CreateChild(root, "A");
    ASSERT_TRUE(CreateChild(CreateChild(a, "B"), "C"));
    ASSERT_TRUE(CreateChild(a, "D"));
    ASSERT_TRUE(CreateChild(root, "E"));
  }
  ASSERT_EQ(root->Commit(), S_OK);
  // Held across the commits: a set it wrote to once must be written again.
  CComPtr<IKeloProperty3> held = Property(GetChild(root, "A\\B\\C"), 3);
  ASSERT_TRUE(held);

  struct Change {
    const char* storage;
    LONG value;
  };
  struct Round {
    const char* what;
    std::vector<Change> changes;
    LONG held_value;  // 0: the held property is left alone
  };
  const Round rounds[] = {
      {"deep child and both siblings, each released before the commit",
       {{"A\\B\\C", 11}, {"A\\B", 31}, {"A\\D", 21}},
       41},
      {"the same nodes changed after a commit", {{"A\\B\\C", 12}, {"A\\D", 22}}, 0},
      {"only the held property", {}, 42},
      {"a node beside the changed branch", {{"E", 51}}, 43},
  };
  // Grows over the rounds: four entries after the first and five after the last. Every commit is
  // checked against all of them, so a later commit that loses an older value is noticed too.
  std::map<std::pair<std::string, ULONG>, LONG> expected;
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.what);
    for (const Change& change : round.changes) {
      // The storage and the property are released at the end of the statement, so the change must
      // be remembered somewhere other than in these objects until the commit.
      ASSERT_EQ(Property(GetChild(root, change.storage), 2)->SetValue(I4(change.value), 0), S_OK);
      expected[{change.storage, 2}] = change.value;
    }
    if (round.held_value != 0) {
      ASSERT_EQ(held->SetValue(I4(round.held_value), 0), S_OK);
      expected[{"A\\B\\C", 3}] = round.held_value;
    }
    ASSERT_EQ(root->Commit(), S_OK);
    for (const auto& [where, value] : expected)
      EXPECT_EQ(CommittedValue(path, where.first.c_str(), where.second), value) << where.first << " " << where.second;
  }
}

TEST(StorageCommitTest, AChildRemovedOrRenamedWithUnwrittenSetsDoesNotFailTheCommit) {
  std::string path;
  CComPtr<IKeloStorage2> root = NewRoot(RootKind::kDisk, &path);
  // Only the inner storage is held; its parent, the one removed later, is a temporary.
  CComPtr<IKeloStorage2> gone = CreateChild(CreateChild(root, "Gone"), "Deep");
  CComPtr<IKeloStorage2> moved = CreateChild(root, "Old");
  ASSERT_EQ(root->Commit(), S_OK);
  // Both values are left uncommitted on purpose: the removal and the renaming below then meet sets
  // that are still waiting to be written.
  ASSERT_EQ(Property(gone, 2)->SetValue(I4(7), 0), S_OK);
  ASSERT_EQ(Property(moved, 2)->SetValue(I4(8), 0), S_OK);
  ASSERT_EQ(root->RemoveStorage(CComBSTR("Gone")), S_OK);
  ASSERT_EQ(root->RenameStorage(CComBSTR("Old"), CComBSTR("New")), S_OK);
  // The sets of the removed branch have nowhere to go any more. The commit must pass over them and
  // not fail.
  EXPECT_EQ(root->Commit(), S_OK);
  // A second commit with a new change shows that nothing left over from the removed branch blocks
  // the ones that follow.
  ASSERT_EQ(Property(CreateChild(root, "Later"), 2)->SetValue(I4(9), 0), S_OK);
  EXPECT_EQ(root->Commit(), S_OK);
  EXPECT_EQ(CommittedValue(path, "Later", 2), 9);
}

TEST(StorageCommitTest, AChangeThatCouldNotBeWrittenFailsEveryLaterCommit) {
  std::string path;
  {
    // The root that writes lives in this scope only, so the file is closed before it is opened for
    // reading.
    CComPtr<IKeloStorage2> root = NewRoot(RootKind::kDisk, &path);
    ASSERT_EQ(Property(CreateChild(CreateChild(root, "A"), "B"), 2)->SetValue(I4(5), 0), S_OK);
    ASSERT_EQ(root->Commit(), S_OK);
  }
  // Open only to read: the change is taken, but its set cannot be written.
  CComPtr<IKeloStorage2> root = OpenRoot(path, smfSingleReader);
  CComPtr<IKeloStorage2> a = GetChild(root, "A");
  // The write itself reports success; only a commit can tell that the change did not get through.
  ASSERT_EQ(Property(GetChild(a, "B"), 2)->SetValue(I4(99), 0), S_OK);
  // Committed twice on the same storage and then on the root: the first failure must not use up
  // the pending change, or the next commit would report success for a value that was never
  // written.
  for (IKeloStorage2* committed : {a.Get(), a.Get(), root.Get()}) EXPECT_TRUE(FAILED(committed->Commit()));
}

// The root has no child "A" and no stream "S", so these calls must refuse the null argument before
// they look anything up; a lookup made first would end in E_FAIL.
TEST_P(StorageTest, RequiredArgumentsAreChecked) {
  IDispatch* d = nullptr;
  EXPECT_EQ(root_->CreateStorage(nullptr, 0, &d), E_INVALIDARG);
  EXPECT_EQ(root_->CreateStorage(CComBSTR("A"), 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(root_->GetStorage(nullptr, 0, &d), E_INVALIDARG);
  EXPECT_EQ(root_->GetStream(CComBSTR("S"), 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(root_->CreateProperty(1, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(root_->GetStorageEnumerator(nullptr), E_INVALIDARG);
  EXPECT_EQ(root_->RemoveStorage(nullptr), E_INVALIDARG);
  EXPECT_EQ(root_->SetClass(nullptr), E_INVALIDARG);
  EXPECT_EQ(root_->GetClass(nullptr), E_INVALIDARG);
  EXPECT_EQ(root_->RenameStorage(CComBSTR("A"), nullptr), E_INVALIDARG);
  EXPECT_EQ(root_->GetChildCount(nullptr), E_INVALIDARG);
}

// Runs every TEST_P above on both kinds of root. The StorageCommitTest cases are not part of this,
// as each makes a disk root of its own.
INSTANTIATE_TEST_SUITE_P(Roots, StorageTest, ::testing::Values(RootKind::kDisk, RootKind::kMemory), RootKindName);

}  // namespace
}  // namespace kelo::storage::test
