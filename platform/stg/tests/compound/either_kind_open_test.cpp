// Opening a child of either kind in one call answers what opening it as a
// stream and then as a storage answers, and property sets found that way read
// as before, in every mode a root is opened in.
#include <gtest/gtest.h>

#include <string>

#include "platform/stg/cstorage.h"
#include "platform/stg/prop_variant.h"
#include "platform/stg/property_set_name.h"
#include "platform/stg/property_set_storage.h"
#include "platform/stg/tests/compound/test_files.h"

namespace kelo::stg::testing {
namespace {

constexpr DWORD kT = STGM_TRANSACTED;
// Direct and transacted roots, four read-only and two writable. The order matters to the first
// test: the direct writable round leaves new elements in the file.
constexpr DWORD kRootModes[] = {
    STGM_READ | STGM_SHARE_DENY_WRITE,       STGM_READ | STGM_SHARE_EXCLUSIVE,
    STGM_READ | STGM_SHARE_DENY_NONE,        kT | STGM_READ | STGM_SHARE_DENY_NONE,
    STGM_READWRITE | STGM_SHARE_EXCLUSIVE,   kT | STGM_READWRITE | STGM_SHARE_DENY_WRITE,
};

constexpr FMTID kSimpleSet = {0x1D5C0A40, 0x2B7E, 0x4F11, {0x8A, 0x01, 0x3C, 0x55, 0x90, 0x12, 0x6E, 0x01}};
constexpr FMTID kStorageSet = {0x1D5C0A40, 0x2B7E, 0x4F11, {0x8A, 0x01, 0x3C, 0x55, 0x90, 0x12, 0x6E, 0x02}};
constexpr FMTID kMissingSet = {0x1D5C0A40, 0x2B7E, 0x4F11, {0x8A, 0x01, 0x3C, 0x55, 0x90, 0x12, 0x6E, 0x03}};
constexpr FMTID kEmptyStorageSet = {0x1D5C0A40, 0x2B7E, 0x4F11, {0x8A, 0x01, 0x3C, 0x55, 0x90, 0x12, 0x6E, 0x04}};
constexpr FMTID kGarbageSet = {0x1D5C0A40, 0x2B7E, 0x4F11, {0x8A, 0x01, 0x3C, 0x55, 0x90, 0x12, 0x6E, 0x05}};

// Gives the element name under which a property set is stored, so the fixture can plant elements
// there without the property-set code. The buffer has room for the longest name and its
// terminator.
std::u16string SetName(const FMTID& fmtid) {
  OLECHAR name[CCH_MAX_PROPSTG_NAME + 1];
  FmtIdToPropStgName(&fmtid, name);
  return name;
}

// Returns void because the ASSERT macros need it; a failed one ends this helper, not the test that
// called it.
void WriteSet(IPropertySetStorage* sets, const FMTID& fmtid, DWORD flags, const char16_t* text) {
  CComPtr<IPropertyStorage> set;
  ASSERT_EQ(sets->Create(fmtid, &fmtid, flags, kRW | STGM_CREATE, &set), S_OK);
  PROPSPEC spec{};
  spec.ulKind = PRSPEC_PROPID;
  // Ids 0 and 1 are reserved for the dictionary and the code page. The reading test asks for this
  // same id.
  spec.propid = 4;
  PROPVARIANT value{};
  value.vt = VT_LPWSTR;
  // The cast is needed because PROPVARIANT holds a non-const pointer. The text is a literal here,
  // so this value must not go to PropVariantClear.
  value.pwszVal = const_cast<LPOLESTR>(text);
  // The last argument is the lowest id to give to properties specified by name; this one is
  // specified by id, so it has no effect.
  ASSERT_EQ(set->WriteMultiple(1, &spec, &value, 2), S_OK);
  ASSERT_EQ(set->Commit(STGC_DEFAULT), S_OK);
}

// A file with a stream, a storage, both kinds of property set, a set
// storage without its contents and a set stream that holds no set.
void WriteFixture(const std::u16string& path) {
  CComPtr<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(path.c_str(), kRW | STGM_CREATE, 0, &root), S_OK);
  ASSERT_EQ(WriteStream(root, u"Stream", Pattern(40, 1)), S_OK);
  CComPtr<IStorage> storage;
  ASSERT_EQ(root->CreateStorage(u"Storage", kRW, 0, 0, &storage), S_OK);
  ASSERT_EQ(WriteStream(storage, u"inner", Pattern(10, 2)), S_OK);
  storage.Release();
  CComPtr<IPropertySetStorage> sets;
  ASSERT_EQ(StgCreatePropSetStg(root, 0, &sets), S_OK);
  WriteSet(sets, kSimpleSet, PROPSETFLAG_DEFAULT, u"in a stream");
  // PROPSETFLAG_NONSIMPLE puts the set into a storage of its own with a contents stream inside,
  // where the default flag above makes a single stream.
  WriteSet(sets, kStorageSet, PROPSETFLAG_NONSIMPLE, u"in a storage");
  CComPtr<IStorage> empty;
  // A bare storage under a set's name: the name is found, the contents stream is not.
  ASSERT_EQ(root->CreateStorage(SetName(kEmptyStorageSet).c_str(), kRW, 0, 0, &empty), S_OK);
  empty.Release();
  ASSERT_EQ(WriteStream(root, SetName(kGarbageSet).c_str(), Pattern(64, 3)), S_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

// What the child is, as its own Stat tells.
std::u16string Described(IStream* stream, IStorage* storage) {
  STATSTG st{};
  // With neither object the result stays S_FALSE, which the next line turns into "none".
  HRESULT hr = stream ? stream->Stat(&st, STATFLAG_DEFAULT) : storage ? storage->Stat(&st, STATFLAG_DEFAULT) : S_FALSE;
  if (hr != S_OK) return u"none";
  std::u16string text = (st.type == STGTY_STREAM ? u"stream " : u"storage ") + std::u16string(st.pwcsName);
  // STATFLAG_DEFAULT makes Stat allocate the name, and the caller owns it; it is freed once text
  // holds a copy.
  CoTaskMemFree(st.pwcsName);
  return text;
}

// Result and description are kept, not the object, so the child is released when the helper
// returns. Otherwise the first way of opening would hold it against the second.
struct Opened {
  HRESULT hr;
  std::u16string what;
};

// The reference answer. A storage is tried after the stream open has failed, and if that fails
// too, the stream's error is the one reported. "Storage" opened with good modes thus gives S_OK,
// and "Missing" gives what OpenStream said.
Opened OpenOneThenTheOther(IStorage* parent, const char16_t* name, DWORD stream_mode, DWORD storage_mode) {
  CComPtr<IStream> stream;
  HRESULT hr = parent->OpenStream(name, nullptr, stream_mode, 0, &stream);
  if (SUCCEEDED(hr)) return {hr, Described(stream, nullptr)};
  CComPtr<IStorage> storage;
  if (FAILED(parent->OpenStorage(name, nullptr, storage_mode, nullptr, 0, &storage))) return {hr, u"none"};
  return {S_OK, Described(nullptr, storage)};
}

Opened OpenInOneCall(IStorage* parent, const char16_t* name, DWORD stream_mode, DWORD storage_mode) {
  // The temporary pointer takes a reference of its own for the query; element then keeps the
  // object alive.
  CComPtr<IDocFileElement> element = CComPtr<IStorage>(parent).As<IDocFileElement>();
  if (!element) return {E_NOINTERFACE, u"none"};
  CComPtr<IStream> stream;
  CComPtr<IStorage> storage;
  HRESULT hr = element->OpenChildOfEitherKind(name, stream_mode, storage_mode, &stream, &storage);
  // At most one output may be set, and none beside a failure. Both texts differ from what the
  // reference can return, so a breach shows up as a mismatch.
  if (stream && storage) return {E_UNEXPECTED, u"both"};
  if (FAILED(hr) && (stream || storage)) return {hr, u"an object beside a failure"};
  return {hr, Described(stream, storage)};
}

TEST(EitherKindOpen, AnswersAsAStreamOpenAndThenAStorageOpenWouldInEveryRootMode) {
  ScratchDir dir;
  const std::u16string path = dir.Path16("either.cfb");
  WriteFixture(path);
  // Covers each kind, a different case, a missing name, an illegal character, an empty name and
  // two children that may be held.
  const char16_t* names[] = {u"Stream", u"Storage", u"STORAGE", u"Missing", u"bad/name", u"", u"HeldStream",
                             u"HeldStorage"};
  struct Modes {
    DWORD stream, storage;
  } modes[] = {
      {kRW, kRW},
      {STGM_READ | STGM_SHARE_EXCLUSIVE, kT | STGM_READ | STGM_SHARE_EXCLUSIVE},  // storage mode refused
      {STGM_READ | STGM_SHARE_DENY_WRITE, kRW},                                    // stream mode refused
      {STGM_READ | STGM_SHARE_DENY_WRITE, STGM_READ | STGM_SHARE_DENY_NONE},       // both refused
  };
  for (DWORD root_mode : kRootModes) {
    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, root_mode, nullptr, 0, &root), S_OK) << std::hex << root_mode;
    // Children held open by someone else are refused to both.
    CComPtr<IStorage> held_storage;
    CComPtr<IStream> held_stream;
    // STGM_READ is 0, so this picks out the writable roots. In the read-only rounds before them
    // the two names do not exist yet, and both ways must agree on that as well. STGM_CREATE is
    // needed because the direct round leaves both elements in the file for the transacted round to
    // replace.
    if (root_mode & STGM_READWRITE) {
      ASSERT_EQ(root->CreateStorage(u"HeldStorage", kRW | STGM_CREATE, 0, 0, &held_storage), S_OK);
      ASSERT_EQ(root->CreateStream(u"HeldStream", kRW | STGM_CREATE, 0, 0, &held_stream), S_OK);
    }
    for (const Modes& m : modes) {
      for (const char16_t* name : names) {
        const Opened expected = OpenOneThenTheOther(root, name, m.stream, m.storage);
        const Opened got = OpenInOneCall(root, name, m.stream, m.storage);
        EXPECT_EQ(got.hr, expected.hr) << std::hex << root_mode << " " << m.stream << " " << m.storage << " "
                                       << std::string(name, name + std::char_traits<char16_t>::length(name));
        EXPECT_EQ(got.what, expected.what);
      }
    }
    // A null name and null outputs are refused without touching anything.
    CComPtr<IDocFileElement> element = root.As<IDocFileElement>();
    ASSERT_TRUE(element);
    CComPtr<IStream> stream;
    CComPtr<IStorage> storage;
    EXPECT_EQ(element->OpenChildOfEitherKind(nullptr, kRW, kRW, &stream, &storage), STG_E_INVALIDPOINTER);
    EXPECT_EQ(element->OpenChildOfEitherKind(u"Stream", kRW, kRW, nullptr, &storage), STG_E_INVALIDPOINTER);
    // Covers both refused calls: the one without a name and the one without a place for the
    // stream.
    EXPECT_FALSE(stream || storage);
    // What was opened in one call is held: the next open is refused.
    ASSERT_EQ(element->OpenChildOfEitherKind(u"Storage", kRW, kRW, &stream, &storage), S_OK);
    CComPtr<IStorage> again;
    EXPECT_EQ(root->OpenStorage(u"Storage", nullptr, kRW, nullptr, 0, &again), STG_E_ACCESSDENIED);
  }
}

TEST(EitherKindOpen, PropertySetsOfBothKindsOpenAndDamagedOnesFailInEveryRootMode) {
  ScratchDir dir;
  const std::u16string path = dir.Path16("sets.cfb");
  WriteFixture(path);
  struct Case {
    const FMTID* fmtid;
    HRESULT expected;
    // Null marks a case where no set opens; second_open is then not looked at.
    const char16_t* text;
    // A set's element is held while the set is open; a held storage is
    // not found as a stream, which is the answer.
    HRESULT second_open;
  } cases[] = {
      {&kSimpleSet, S_OK, u"in a stream", STG_E_ACCESSDENIED},
      {&kStorageSet, S_OK, u"in a storage", STG_E_FILENOTFOUND},
      {&kMissingSet, STG_E_FILENOTFOUND, nullptr, S_OK},
      {&kEmptyStorageSet, STG_E_FILENOTFOUND, nullptr, S_OK},  // its contents stream is missing
      {&kGarbageSet, STG_E_INVALIDHEADER, nullptr, S_OK},
  };
  for (DWORD root_mode : kRootModes) {
    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, root_mode, nullptr, 0, &root), S_OK) << std::hex << root_mode;
    CComPtr<IPropertySetStorage> sets;
    ASSERT_EQ(StgCreatePropSetStg(root, 0, &sets), S_OK);
    for (const Case& c : cases) {
      CComPtr<IPropertyStorage> set;
      // The set lives until the end of this pass of the loop, so the second open below meets an
      // element that is still held.
      EXPECT_EQ(sets->Open(*c.fmtid, kRW, &set), c.expected) << std::hex << root_mode << " " << c.fmtid->Data4[7];
      if (!c.text) {
        EXPECT_FALSE(set);
        continue;
      }
      ASSERT_TRUE(set);
      PROPSPEC spec{};
      spec.ulKind = PRSPEC_PROPID;
      spec.propid = 4;
      PROPVARIANT value{};
      ASSERT_EQ(set->ReadMultiple(1, &spec, &value), S_OK);
      // The string pointer is one member of a union, so the type has to be certain before it is
      // read.
      ASSERT_EQ(value.vt, VT_LPWSTR);
      EXPECT_EQ(std::u16string(value.pwszVal), c.text);
      // ReadMultiple allocated the string for the caller; it is freed after the comparison.
      PropVariantClear(&value);
      CComPtr<IPropertyStorage> second;
      // For the set in a storage the code is that of the stream lookup, the same precedence as in
      // OpenOneThenTheOther.
      EXPECT_EQ(sets->Open(*c.fmtid, kRW, &second), c.second_open);
    }
  }
}

}  // namespace
}  // namespace kelo::stg::testing
