// The enumerators of a node, and a tree written by several threads while
// another one walks it.
#include <atomic>
#include <thread>
#include <vector>

#include "storage/generic/tests/storage_test_support.h"

namespace kelo::storage::test {
namespace {

// Uses up the caller's reference to d: Adopt takes over one reference, so an extra one is added
// for it, and the Release below gives up the caller's own. A caller must neither use nor release d
// afterwards.
std::vector<std::u16string> Names(IDispatch* d) {
  std::vector<std::u16string> names;
  CComPtr<IKeloStorageEnumerator> storages = Adopt<IKeloStorageEnumerator>(d ? (d->AddRef(), d) : nullptr);
  CComPtr<IKeloStreamEnumerator> streams = As<IKeloStreamEnumerator>(d);
  if (d) d->Release();
  BSTR name = nullptr;
  if (storages) {
    // The end of the list arrives as E_FAIL, so the loop runs on S_OK alone. Each name belongs to
    // the caller, and Take frees it while copying.
    for (HRESULT hr = storages->GetFirst(&name); hr == S_OK; hr = storages->GetNext(&name)) names.push_back(Take(name));
  } else if (streams) {
    for (HRESULT hr = streams->GetFirst(&name); hr == S_OK; hr = streams->GetNext(&name)) names.push_back(Take(name));
  }
  return names;
}

class EnumeratorTest : public ::testing::TestWithParam<RootKind> {};

TEST_P(EnumeratorTest, StoragesAndStreamsAreListedApartAndPropertySetsNever) {
  CComPtr<IKeloStorage2> root = NewRoot(GetParam());
  IDispatch* d = nullptr;
  ASSERT_EQ(root->GetStorageEnumerator(&d), S_OK);
  EXPECT_TRUE(Names(d).empty());
  // B is made before A but expected after it, so the listing does not follow the order of
  // creation.
  CreateChild(root, "B");
  CreateChild(root, "A");
  NewStream(root, "S");
  // A value and a name give the root property sets of its own; the two exact lists below would
  // fail if one of them showed up as a storage or a stream.
  ASSERT_EQ(Property(root, 2)->SetValue(I4(1), 0), S_OK);
  ASSERT_EQ(Property(root, 2)->SetName(CComBSTR("two")), S_OK);

  ASSERT_EQ(root->GetStorageEnumerator(&d), S_OK);
  EXPECT_EQ(Names(d), (std::vector<std::u16string>{u"A", u"B"}));
  ASSERT_EQ(root->GetStreamEnumerator(&d), S_OK);
  EXPECT_EQ(Names(d), (std::vector<std::u16string>{u"S"}));

  ASSERT_EQ(root->GetStorageEnumerator(&d), S_OK);
  CComPtr<IKeloStorageEnumerator> e = Adopt<IKeloStorageEnumerator>(d);
  BSTR name = nullptr;
  ASSERT_EQ(e->GetNext(&name), S_OK);  // a fresh one starts at the first
  EXPECT_EQ(Take(name), u"A");
  ASSERT_EQ(e->GetNext(&name), S_OK);
  SysFreeString(name);
  EXPECT_EQ(e->GetNext(&name), E_FAIL);
  ASSERT_EQ(e->GetFirst(&name), S_OK);  // and starts over after the end
  EXPECT_EQ(Take(name), u"A");
  // d still holds a pointer from before and is overwritten here with a new reference, which Adopt
  // then releases.
  ASSERT_EQ(e->GetParent(&d), S_OK);
  EXPECT_TRUE(Adopt<IKeloStorage>(d));
  EXPECT_EQ(e->GetNext(nullptr), E_INVALIDARG);

  // An enumerator made by its class id belongs to no node: it has no first name, yet GetParent
  // succeeds and writes null over the old pointer in d.
  CComPtr<IKeloStorageEnumerator> bare;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComKeloStorageEnumerator, bare), S_OK);
  EXPECT_EQ(bare->GetFirst(&name), E_FAIL);
  ASSERT_EQ(bare->GetParent(&d), S_OK);
  EXPECT_EQ(d, nullptr);
}

TEST_P(EnumeratorTest, WritersAndAWalkerShareOneTree) {
  constexpr int kWriters = 4;
  constexpr ULONG kProperties = 150;
  CComPtr<IKeloStorage2> root = NewRoot(GetParam());
  CComPtr<IKeloStorage2> shared = CreateChild(root, "Shared");
  std::atomic<bool> done{false};
  std::atomic<int> failures{0};

  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    // w is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    writers.emplace_back([&, w] {
      CComPtr<IKeloStorage2> own = CreateChild(root, ("W" + std::to_string(w)).c_str());
      CComPtr<IKeloStream> log = NewStream(own, "Log");
      if (!own || !log) return void(++failures);
      for (ULONG i = 2; i < kProperties; ++i) {
        CComPtr<IKeloProperty3> p = Property(own, i);
        // Each writer has its own block of ids in the shared node, so no two write the same
        // property: writer 2 uses 2002 to 2149.
        CComPtr<IKeloProperty3> q = Property(shared, static_cast<ULONG>(w) * 1000 + i);
        // The factor w + 1 tells the writers' values apart: for i = 39 writer 0 stores 39 and
        // writer 3 stores 156. The chain stops at the first failing call, so a round counts as one
        // failure at most.
        if (p->SetValue(I4(static_cast<LONG>(i) * (w + 1)), VARIANT_TRUE) != S_OK ||
            p->SetName(CComBSTR(("p" + std::to_string(i)).c_str())) != S_OK ||
            q->SetValue(I4(static_cast<LONG>(i)), VARIANT_FALSE) != S_OK || log->Append(UI4(i)) != S_OK)
          ++failures;
      }
    });
  }
  std::thread walker([&] {
    while (!done) {
      IDispatch* d = nullptr;
      // The walker counts no failures. It may meet a node that has no properties yet, and then it
      // simply goes on.
      if (root->GetStorageEnumerator(&d) != S_OK) continue;
      for (const std::u16string& name : Names(d)) {
        CComPtr<IKeloStorage2> child = GetChild(root, kelo::text::FromUtf16(name).c_str());
        if (!child) continue;
        ULONG count = 0;
        child->GetChildCount(&count);
        IDispatch* ids = nullptr;
        if (child->GetPropertyEnumerator(&ids) != S_OK) continue;
        CComPtr<IKeloPropertyEnumerator> e = Adopt<IKeloPropertyEnumerator>(ids);
        ULONG id = 0;
        for (HRESULT hr = e->GetFirst(&id); hr == S_OK; hr = e->GetNext(&id)) {
          Var v;
          Property(child, id, sofNoCache)->GetValue(&v);
        }
      }
    }
  });
  // The order matters: done is set only after the writers end, so the walk covers all their work,
  // and the walker is joined only after done is set, or the join would never return.
  for (std::thread& t : writers) t.join();
  done = true;
  walker.join();
  EXPECT_EQ(failures, 0);

  for (int w = 0; w < kWriters; ++w) {
    CComPtr<IKeloStorage2> own = GetChild(root, ("W" + std::to_string(w)).c_str());
    ASSERT_TRUE(own);
    // Samples the ids 2, 39, 76 and 113.
    for (ULONG i = 2; i < kProperties; i += 37) {
      Var v, s;
      ASSERT_EQ(Property(own, i, sofNoCache)->GetValue(&v), S_OK);
      EXPECT_EQ(v.v.lVal, static_cast<LONG>(i) * (w + 1));
      ASSERT_EQ(Property(shared, static_cast<ULONG>(w) * 1000 + i, sofNoCache)->GetValue(&s), S_OK);
      EXPECT_EQ(s.v.lVal, static_cast<LONG>(i));
    }
    IDispatch* d = nullptr;
    ASSERT_EQ(own->GetStream(CComBSTR("Log"), sofNone, &d), S_OK);
    Var size;
    ASSERT_EQ(Adopt<IKeloStream>(d)->GetSize(&size), S_OK);
    // Each writer appended 148 numbers of 4 bytes, which makes 592.
    EXPECT_EQ(size.v.lVal, static_cast<LONG>((kProperties - 2) * 4));
  }
}

INSTANTIATE_TEST_SUITE_P(Roots, EnumeratorTest, ::testing::Values(RootKind::kDisk, RootKind::kMemory), RootKindName);

}  // namespace
}  // namespace kelo::storage::test
