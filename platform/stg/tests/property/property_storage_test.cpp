/*
 * Exercises property storages from creation to the stored bytes, over an in-memory storage and
 * over plain streams. The fixture makes a property set storage on top of a MemoryStorage, and
 * tests write through the COM interfaces, then look at the child elements directly or parse them
 * again. Because writes are buffered, a stored set is inspected after a commit or after the last
 * release, except where buffering itself is under test. The stream tests start from bytes built by
 * hand instead, so they can compare what a commit writes with an exact expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stg/tests/property/memory_storage.h"
#include "platform/stg/property_set_format.h"
#include "platform/stg/property_set_name.h"
#include "platform/stg/memory_stream.h"
#include "platform/stg/property_set_storage.h"
#include "platform/stg/tests/property/set_bytes.h"
#include "platform/stg/tests/property/test_values.h"
#include "platform/text/testing/scoped_ansi_code_page.h"

namespace kelo::stg {
namespace {

using test::MemoryStorage;
using test::Scalar;

constexpr FMTID kValueSet = {0x43C8F1C0, 0x11DD, 0x4438, {0x81, 0xC4, 0x32, 0x88, 0x0C, 0x6B, 0xB5, 0xB6}};
// Sets are opened for exclusive use; opening with STGM_SHARE_DENY_NONE is refused, as a test below
// shows.
constexpr DWORD kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

PROPSPEC Id(PROPID id) {
  PROPSPEC s{};
  s.ulKind = PRSPEC_PROPID;
  s.propid = id;
  return s;
}

// The spec just points at the caller's text, so that text must outlive it; the string literals
// passed here do. The cast is needed because the field is not const.
PROPSPEC Named(const char16_t* name) {
  PROPSPEC s{};
  s.ulKind = PRSPEC_LPWSTR;
  s.lpwstr = const_cast<LPOLESTR>(name);
  return s;
}

// Gives the key under which a set sits among the storage's children, for tests that look past the
// property interfaces.
std::u16string ElementName(const FMTID& fmtid) {
  OLECHAR name[CCH_MAX_PROPSTG_NAME + 1];
  FmtIdToPropStgName(&fmtid, name);
  return name;
}

class PropertyStorageTest : public ::testing::Test {
 protected:
  // Both pointers are kept: sets_ is the interface under test, and storage_ lets a test see or
  // damage what was really stored.
  void SetUp() override {
    storage_ = MakeComObject<MemoryStorage>();
    ASSERT_EQ(StgCreatePropSetStg(storage_, 0, &sets_), S_OK);
  }

  // The format id is passed as the class id too, which is why Stat and the storage element later
  // report kValueSet as their clsid. A failed creation is recorded but does not stop the test.
  CComPtr<IPropertyStorage> Create(DWORD flags, const FMTID& fmtid = kValueSet, DWORD mode = kMode) {
    CComPtr<IPropertyStorage> ps;
    EXPECT_EQ(sets_->Create(fmtid, &fmtid, flags, mode, &ps), S_OK);
    return ps;
  }

  // The bytes of the set's stream as they are in the storage now.
  std::vector<BYTE> Stored(const FMTID& fmtid = kValueSet) {
    // A simple set is a stream directly under its name, while a non-simple one is a storage with
    // the bytes in its CONTENTS child. A missing element gives an empty vector. The result is a
    // copy, so it can serve as a snapshot to compare with later bytes.
    auto& children = storage_->node().children;
    auto it = children.find(ElementName(fmtid));
    if (it == children.end()) return {};
    if (!it->second->isStorage) return *it->second->data;
    auto contents = it->second->children.find(u"CONTENTS");
    return contents == it->second->children.end() ? std::vector<BYTE>{} : *contents->second->data;
  }

  // Parses the stored bytes independently of any open property storage, so changes still waiting
  // in a buffer do not show up here.
  PropertySetData StoredSet(const FMTID& fmtid = kValueSet) {
    std::vector<BYTE> bytes = Stored(fmtid);
    PropertySetData set;
    EXPECT_EQ(ParsePropertySet(bytes.data(), bytes.size(), set), S_OK);
    return set;
  }

  CComPtr<MemoryStorage> storage_;
  CComPtr<IPropertySetStorage> sets_;
};

TEST_F(PropertyStorageTest, ReadsBackEveryTypeAfterReopening) {
  for (DWORD flags : {PROPSETFLAG_DEFAULT, PROPSETFLAG_NONSIMPLE, PROPSETFLAG_ANSI}) {
    SCOPED_TRACE(flags);
    std::vector<test::SampleValue> samples = test::AllSampleValues();
    {
      // The inner scope releases the writer, so the values read below come from a newly opened set
      // and not from the writer's memory.
      CComPtr<IPropertyStorage> ps = Create(flags);
      for (std::size_t i = 0; i < samples.size(); ++i) {
        // Ids 0 and 1 belong to the dictionary and the code page, so sample 0 gets id 2, sample 1
        // gets id 3 and so on. The reading loop repeats the same sum.
        PROPSPEC spec = Id(static_cast<PROPID>(2 + i));
        PROPVARIANT v = samples[i].make();
        ASSERT_EQ(ps->WriteMultiple(1, &spec, &v, PID_FIRST_USABLE), S_OK) << samples[i].label;
        PropVariantClear(&v);
      }
      ASSERT_EQ(ps->Commit(STGC_DEFAULT), S_OK);
    }
    CComPtr<IPropertyStorage> ps;
    ASSERT_EQ(sets_->Open(kValueSet, kMode, &ps), S_OK);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      PROPSPEC spec = Id(static_cast<PROPID>(2 + i));
      PROPVARIANT expected = samples[i].make(), read{};
      // The first sample is VT_EMPTY and still has to read with S_OK: a stored empty value counts
      // as present, unlike an absent property, which gives S_FALSE when read alone.
      ASSERT_EQ(ps->ReadMultiple(1, &spec, &read), S_OK) << samples[i].label;
      EXPECT_EQ(read.vt, expected.vt) << samples[i].label;
      // Values that own memory have different pointers after a round trip, so their serialized
      // bytes are compared instead.
      EXPECT_EQ(test::StoredForm(read), test::StoredForm(expected)) << samples[i].label;
      PropVariantClear(&read);
      PropVariantClear(&expected);
    }
    STATPROPSETSTG stat;
    ASSERT_EQ(ps->Stat(&stat), S_OK);
    EXPECT_EQ(stat.fmtid, kValueSet);
    EXPECT_EQ(stat.clsid, kValueSet);
    EXPECT_EQ(stat.grfFlags, flags);
    // 1200 is UTF-16, used unless the set is ANSI; an ANSI set takes the process page, here 1252.
    EXPECT_EQ(StoredSet().sections[0].codePage, flags == PROPSETFLAG_ANSI ? 1252u : 1200u);
    ps.Release();
    // The next pass creates the same set again, which would fail with STG_E_FILEALREADYEXISTS if
    // this one stayed.
    ASSERT_EQ(sets_->Delete(kValueSet), S_OK);
  }
}

TEST_F(PropertyStorageTest, AbsentPropertiesAreEmptyWithSFalse) {
  CComPtr<IPropertyStorage> ps = Create(PROPSETFLAG_NONSIMPLE);
  PROPSPEC specs[] = {Id(2), Named(u"missing"), Id(PID_LOCALE)};
  PROPVARIANT values[3];
  // S_FALSE means that none of the requested properties exists. Once id 2 is written, the same
  // request returns S_OK although the other two are still absent, so a caller has to look at each
  // vt.
  EXPECT_EQ(ps->ReadMultiple(3, specs, values), S_FALSE);
  for (const PROPVARIANT& v : values) EXPECT_EQ(v.vt, VT_EMPTY);

  PROPVARIANT one = Scalar(VT_I4, 1);
  ASSERT_EQ(ps->WriteMultiple(1, &specs[0], &one, PID_FIRST_USABLE), S_OK);
  EXPECT_EQ(ps->ReadMultiple(3, specs, values), S_OK);
  EXPECT_EQ(values[0].vt, VT_I4);
  EXPECT_EQ(values[1].vt, VT_EMPTY);

  // The code page reads as an ordinary property although this test never wrote it.
  PROPSPEC codePage = Id(PID_CODEPAGE);
  ASSERT_EQ(ps->ReadMultiple(1, &codePage, values), S_OK);
  EXPECT_EQ(values[0].vt, VT_I2);
  EXPECT_EQ(values[0].iVal, 1200);

  // Deleting ids and names that do not exist is no error, so a mixed list succeeds and still
  // removes id 2.
  PROPSPEC gone[] = {Id(2), Id(77), Named(u"nobody")};
  EXPECT_EQ(ps->DeleteMultiple(3, gone), S_OK);
  EXPECT_EQ(ps->ReadMultiple(1, &specs[0], values), S_FALSE);
}

TEST_F(PropertyStorageTest, NamesTakeIdsFromTheFirstGivenAndLandInTheDictionary) {
  CComPtr<IPropertyStorage> ps = Create(PROPSETFLAG_DEFAULT);
  PROPSPEC taken = Id(5);
  PROPVARIANT v = Scalar(VT_I4, 5);
  ASSERT_EQ(ps->WriteMultiple(1, &taken, &v, 2), S_OK);
  // Ids for new names are searched from 4 upwards: Alpha takes 4, Beta finds 5 taken and gets 6,
  // and ALPHA matches Alpha regardless of case, so its value 3 replaces the 1 at id 4.
  PROPSPEC named[] = {Named(u"Alpha"), Named(u"Beta"), Named(u"ALPHA")};
  PROPVARIANT values[] = {Scalar(VT_I4, 1), Scalar(VT_I4, 2), Scalar(VT_I4, 3)};
  ASSERT_EQ(ps->WriteMultiple(3, named, values, 4), S_OK);

  // Id 5 has a value but no name. Its slot comes back null while the call still succeeds, because
  // the other ids have names.
  PROPID ids[] = {4, 6, 5};
  LPOLESTR names[3];
  ASSERT_EQ(ps->ReadPropertyNames(3, ids, names), S_OK);
  EXPECT_EQ(std::u16string(names[0]), u"Alpha");  // the case written first stays
  EXPECT_EQ(std::u16string(names[1]), u"Beta");
  EXPECT_EQ(names[2], nullptr);
  for (LPOLESTR n : names) CoTaskMemFree(n);

  PROPVARIANT read{};
  PROPSPEC byId = Id(4);
  ASSERT_EQ(ps->ReadMultiple(1, &byId, &read), S_OK);
  EXPECT_EQ(read.lVal, 3);  // "ALPHA" is the same name

  // The first id for new names has to lie from 2 up to just below PID_MIN_READONLY. The bound is
  // checked even though Alpha already has its id and needs no new one.
  EXPECT_EQ(ps->WriteMultiple(1, named, values, 1), STG_E_INVALIDPARAMETER);
  EXPECT_EQ(ps->WriteMultiple(1, named, values, PID_MIN_READONLY), STG_E_INVALIDPARAMETER);

  LPOLESTR rename[] = {const_cast<LPOLESTR>(u"Gamma")};
  PROPID five = 5;
  // Id 5 was written without a name, so this adds a dictionary entry. Giving it "beta" next is
  // refused because id 6 already holds that name in another case.
  ASSERT_EQ(ps->WritePropertyNames(1, &five, rename), S_OK);
  LPOLESTR clash[] = {const_cast<LPOLESTR>(u"beta")};
  EXPECT_EQ(ps->WritePropertyNames(1, &five, clash), STG_E_INVALIDPARAMETER);
  PROPID four = 4;
  ASSERT_EQ(ps->DeletePropertyNames(1, &four), S_OK);
  ASSERT_EQ(ps->Commit(STGC_DEFAULT), S_OK);

  PropertySetData stored = StoredSet();
  // The entries stand in the order in which they were added, not by id: Beta at 6 came before
  // Gamma at 5, and Alpha is gone.
  const auto& dictionary = stored.sections[0].names;
  ASSERT_EQ(dictionary.size(), 2u);
  EXPECT_EQ(dictionary[0].id, 6u);
  EXPECT_EQ(dictionary[0].name, u"Beta");
  EXPECT_EQ(dictionary[1].id, 5u);
  EXPECT_EQ(dictionary[1].name, u"Gamma");
}

TEST_F(PropertyStorageTest, NamesAnAnsiSetCannotHoldAreRefused) {
  CComPtr<IPropertyStorage> ps = Create(PROPSETFLAG_ANSI);
  // The first name fits page 1252, which has both of its special letters; the second is Cyrillic,
  // which that page lacks. Refusing it avoids storing a name that could not be read back.
  PROPSPEC specs[] = {Named(u"Gr\u00F6\u00DFe"), Named(u"\u041C\u0438\u0440")};
  PROPVARIANT values[] = {Scalar(VT_I4, 1), Scalar(VT_I4, 2)};
  EXPECT_EQ(ps->WriteMultiple(1, &specs[1], &values[1], 2), STG_E_INVALIDPARAMETER);
  ASSERT_EQ(ps->WriteMultiple(1, &specs[0], &values[0], 2), S_OK);
  PROPID id = 3;
  LPOLESTR cyrillic[] = {const_cast<LPOLESTR>(u"\u0414\u043E\u043C")};
  EXPECT_EQ(ps->WritePropertyNames(1, &id, cyrillic), STG_E_INVALIDPARAMETER);
  ASSERT_EQ(ps->Commit(STGC_DEFAULT), S_OK);
  PropertySetData stored = StoredSet();
  // A single entry shows that neither refused name left anything in the dictionary.
  ASSERT_EQ(stored.sections[0].names.size(), 1u);
  EXPECT_EQ(stored.sections[0].names[0].name, u"Gr\u00F6\u00DFe");
}

TEST(PropertyStorageOnStream, CreatesAndOpensASetInAMemoryStream) {
  CComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  PROPSPEC spec = Id(2);
  PROPVARIANT v{};
  v.vt = VT_LPWSTR;
  v.pwszVal = test::TaskWide(u"kept");
  {
    // No commit is made here: leaving the scope drops the last reference, and that writes the
    // buffered set into the stream. The reopened set below depends on it.
    CComPtr<IPropertyStorage> ps;
    ASSERT_EQ(StgCreatePropStg(stream, kValueSet, nullptr, PROPSETFLAG_DEFAULT, 0, &ps), S_OK);
    ASSERT_EQ(ps->WriteMultiple(1, &spec, &v, 2), S_OK);
  }
  PropVariantClear(&v);
  CComPtr<IPropertyStorage> ps;
  ASSERT_EQ(StgOpenPropStg(stream, kValueSet, PROPSETFLAG_DEFAULT, 0, &ps), S_OK);
  PROPVARIANT read{};
  ASSERT_EQ(ps->ReadMultiple(1, &spec, &read), S_OK);
  EXPECT_EQ(std::u16string(read.pwszVal), u"kept");
  PropVariantClear(&read);
}

TEST_F(PropertyStorageTest, EnumeratesInStoredOrderWithoutSpecialProperties) {
  CComPtr<IPropertyStorage> ps = Create(PROPSETFLAG_NONSIMPLE);
  PROPSPEC specs[] = {Id(9), Named(u"n"), Id(3), Id(PID_LOCALE)};
  PROPVARIANT values[] = {Scalar(VT_I4, 1), Scalar(VT_I2, 2), Scalar(VT_UI1, 3), Scalar(VT_UI4, 1033)};
  ASSERT_EQ(ps->WriteMultiple(4, specs, values, 100), S_OK);
  // A new value of another type replaces the old one in place, so id 9 stays first in the
  // enumeration although it was written again.
  PROPVARIANT replaced = Scalar(VT_R8, 0);
  ASSERT_EQ(ps->WriteMultiple(1, &specs[0], &replaced, 100), S_OK);  // keeps its place
  PROPSPEC more = Id(2);
  // This goes to the end. With id 3 deleted, the order is 9, 100 for the name "n", then 2; the
  // locale is stored but not listed.
  ASSERT_EQ(ps->WriteMultiple(1, &more, &values[0], 100), S_OK);
  ASSERT_EQ(ps->DeleteMultiple(1, &specs[2]), S_OK);

  CComPtr<IEnumSTATPROPSTG> e;
  ASSERT_EQ(ps->Enum(&e), S_OK);
  STATPROPSTG items[5];
  ULONG fetched = 0;
  // Asking for five items when three are left returns S_FALSE and fills just the first three, so
  // the loop that frees the names stops at fetched.
  EXPECT_EQ(e->Next(5, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 3u);
  EXPECT_EQ(items[0].propid, 9u);
  EXPECT_EQ(items[0].vt, VT_R8);
  EXPECT_EQ(items[1].propid, 100u);
  EXPECT_EQ(std::u16string(items[1].lpwstrName), u"n");
  EXPECT_EQ(items[2].propid, 2u);
  for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(items[i].lpwstrName);
}

TEST_F(PropertyStorageTest, RefusesValuesTheFormatCannotHold) {
  CComPtr<IPropertyStorage> simple = Create(PROPSETFLAG_DEFAULT);
  int dummy = 0;
  PROPVARIANT intVector{};
  intVector.vt = VT_VECTOR | VT_VARIANT;
  // VT_INT is accepted as a value on its own but not as an element of a vector of values. The
  // vector points at this local variable, so it must not be passed to PropVariantClear.
  PROPVARIANT element = Scalar(VT_INT, 1);
  intVector.capropvar.cElems = 1;
  intVector.capropvar.pElems = &element;
  struct Case {
    const char* what;
    PROPVARIANT value;
    HRESULT expected;
  } cases[] = {
      {"array", [] { PROPVARIANT v{}; v.vt = VT_ARRAY | VT_I4; return v; }(), STG_E_INVALIDPARAMETER},
      {"by reference", [&] { PROPVARIANT v{}; v.vt = VT_BYREF | VT_I4; v.plVal = &dummy; return v; }(),
       STG_E_INVALIDPARAMETER},
      {"interface", Scalar(VT_UNKNOWN, 0), STG_E_INVALIDPARAMETER},
      {"stream in a simple set", Scalar(VT_STREAM, 0), STG_E_PROPSETMISMATCHED},
      {"vector of decimals", Scalar(VT_VECTOR | VT_DECIMAL, 0), STG_E_INVALIDPARAMETER},
      {"VT_INT inside a vector of values", intVector, STG_E_INVALIDPARAMETER},
      {"clipboard data", Scalar(VT_CF, 0), STG_E_INVALIDPARAMETER},
      {"unknown type", Scalar(0x7F, 0), STG_E_INVALIDPARAMETER},
  };
  PROPSPEC specs[] = {Id(2), Id(3)};
  for (Case& c : cases) {
    // A valid value goes before the bad one in the same call. If values were applied one by one,
    // id 2 would remain after the refusal, and the read after the loop would return S_OK instead
    // of S_FALSE.
    PROPVARIANT values[] = {Scalar(VT_I4, 1), c.value};
    EXPECT_EQ(simple->WriteMultiple(2, specs, values, 2), c.expected) << c.what;
  }
  PROPVARIANT read[2];
  EXPECT_EQ(simple->ReadMultiple(2, specs, read), S_FALSE);  // nothing of a refused call stays

  // These ids are reserved by the format and cannot be written as values, whatever the type.
  PROPSPEC special[] = {Id(PID_DICTIONARY), Id(PID_BEHAVIOR), Id(PID_ILLEGAL)};
  PROPVARIANT value = Scalar(VT_UI4, 1);
  for (PROPSPEC& s : special) EXPECT_EQ(simple->WriteMultiple(1, &s, &value, 2), STG_E_INVALIDPARAMETER);
}

TEST_F(PropertyStorageTest, RefusesWritesThatOutgrowTheSetLimit) {
  CComPtr<IPropertyStorage> ps = Create(PROPSETFLAG_DEFAULT);
  // One blob of half the limit fits. Two of them come to about the limit, and the headers and the
  // size fields then push the set over it.
  std::vector<BYTE> payload(kMaxWrittenSetSize / 2, 0xAB);
  PROPVARIANT blob{};
  blob.vt = VT_BLOB;
  blob.blob.cbSize = static_cast<ULONG>(payload.size());
  blob.blob.pBlobData = payload.data();
  PROPSPEC first = Id(2), second = Id(3), named = Named(u"more");
  ASSERT_EQ(ps->WriteMultiple(1, &first, &blob, 2), S_OK);
  PROPVARIANT small = Scalar(VT_I4, 1);
  PROPSPEC both[] = {first, named};
  PROPVARIANT bigger[] = {blob, small};
  bigger[0].blob.cbSize = static_cast<ULONG>(kMaxWrittenSetSize);
  // Growing the vector may move its memory, so both blobs get their data pointer again afterwards.
  // The blob variable keeps its old cbSize of half the limit.
  payload.resize(kMaxWrittenSetSize, 0xCD);
  bigger[0].blob.pBlobData = payload.data();
  blob.blob.pBlobData = payload.data();
  // The call replaces id 2 and adds a name; since the result is too large, neither may happen. The
  // reads below find id 2 at its old size and no property called "more".
  EXPECT_EQ(ps->WriteMultiple(2, both, bigger, 2), STG_E_MEDIUMFULL);
  EXPECT_EQ(ps->WriteMultiple(1, &second, &blob, 2), STG_E_MEDIUMFULL);

  PROPVARIANT read{};
  ASSERT_EQ(ps->ReadMultiple(1, &first, &read), S_OK);
  EXPECT_EQ(read.blob.cbSize, kMaxWrittenSetSize / 2);
  EXPECT_EQ(read.blob.pBlobData[0], 0xAB);
  PropVariantClear(&read);
  EXPECT_EQ(ps->ReadMultiple(1, &named, &read), S_FALSE);
  EXPECT_EQ(ps->Commit(STGC_DEFAULT), S_OK);
}

TEST_F(PropertyStorageTest, BuffersUntilCommitOrLastReleaseUnlessTransacted) {
  PROPSPEC spec = Id(2);
  PROPVARIANT v = Scalar(VT_I4, 42);
  {
    CComPtr<IPropertyStorage> ps = Create(PROPSETFLAG_DEFAULT);
    // Taken right after creation, this snapshot lets the next check show that a write stays in the
    // buffer and leaves the stored bytes alone.
    std::vector<BYTE> empty = Stored();
    ASSERT_EQ(ps->WriteMultiple(1, &spec, &v, 2), S_OK);
    EXPECT_EQ(Stored(), empty);
    // Revert throws away the buffered write, so id 2 is absent again. It is then written a second
    // time, to be stored by the release at the end of the scope.
    ASSERT_EQ(ps->Revert(), S_OK);
    PROPVARIANT read{};
    EXPECT_EQ(ps->ReadMultiple(1, &spec, &read), S_FALSE);
    ASSERT_EQ(ps->WriteMultiple(1, &spec, &v, 2), S_OK);
  }
  EXPECT_EQ(StoredSet().sections[0].properties.size(), 1u);  // written on release

  {
    CComPtr<IPropertyStorage> ps;
    // In transacted mode a release without a commit discards the changes, so the deletion below
    // never reaches the storage.
    ASSERT_EQ(sets_->Open(kValueSet, kMode | STGM_TRANSACTED, &ps), S_OK);
    ASSERT_EQ(ps->DeleteMultiple(1, &spec), S_OK);
  }
  EXPECT_EQ(StoredSet().sections[0].properties.size(), 1u);  // dropped with the transaction

  CComPtr<IPropertyStorage> unbuffered = Create(PROPSETFLAG_UNBUFFERED | PROPSETFLAG_NONSIMPLE,
                                                FMTID_SummaryInformation);
  ASSERT_EQ(unbuffered->WriteMultiple(1, &spec, &v, 2), S_OK);
  // The set is still open and was not committed: an unbuffered set stores its bytes as part of the
  // write.
  EXPECT_EQ(StoredSet(FMTID_SummaryInformation).sections[0].properties.size(), 1u);

  CComPtr<IPropertyStorage> readOnly;
  ASSERT_EQ(sets_->Open(kValueSet, STGM_READ | STGM_SHARE_EXCLUSIVE, &readOnly), S_OK);
  // Opening for reading succeeds, and the refusal comes with the first attempt to change
  // something.
  EXPECT_EQ(readOnly->WriteMultiple(1, &spec, &v, 2), STG_E_ACCESSDENIED);
  EXPECT_EQ(readOnly->DeleteMultiple(1, &spec), STG_E_ACCESSDENIED);
}

TEST_F(PropertyStorageTest, SetsOfAStorageAreMadeOpenedListedAndDeleted) {
  // The temporary pointer is released at once, which leaves the stored element but no open set
  // that could interfere with the calls below.
  Create(PROPSETFLAG_NONSIMPLE).Release();
  Create(PROPSETFLAG_ANSI, FMTID_SummaryInformation).Release();
  auto& children = storage_->node().children;
  // This check ends the test on failure, because the following lines dereference the entry.
  ASSERT_TRUE(children.count(ElementName(kValueSet)));
  EXPECT_TRUE(children[ElementName(kValueSet)]->isStorage);
  EXPECT_EQ(children[ElementName(kValueSet)]->clsid, kValueSet);
  EXPECT_FALSE(children[u"\005SummaryInformation"]->isStorage);

  CComPtr<IPropertyStorage> again;
  EXPECT_EQ(sets_->Create(kValueSet, nullptr, PROPSETFLAG_NONSIMPLE, kMode, &again), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(sets_->Open(FMTID_DocSummaryInformation, kMode, &again), STG_E_FILENOTFOUND);
  // The set exists, so the refusal concerns the sharing mode alone.
  EXPECT_EQ(sets_->Open(kValueSet, STGM_READWRITE | STGM_SHARE_DENY_NONE, &again), STG_E_INVALIDFLAG);

  CComPtr<IEnumSTATPROPSETSTG> e;
  ASSERT_EQ(sets_->Enum(&e), S_OK);
  STATPROPSETSTG items[3];
  ULONG fetched = 0;
  EXPECT_EQ(e->Next(3, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(items[0].fmtid, kValueSet);
  // The flags are worked out for each stored set: one kept as a storage is listed as non-simple,
  // and one with an ANSI code page as ANSI.
  EXPECT_EQ(items[0].grfFlags, PROPSETFLAG_NONSIMPLE);
  EXPECT_EQ(items[1].fmtid, FMTID_SummaryInformation);
  EXPECT_EQ(items[1].grfFlags, PROPSETFLAG_ANSI);

  EXPECT_EQ(sets_->Delete(kValueSet), S_OK);
  EXPECT_FALSE(children.count(ElementName(kValueSet)));

  CComPtr<IStorage> back = sets_.As<IStorage>();  // other interfaces come from the storage
  // Compared as IStorage pointers, since an object with several interfaces can have a different
  // address for each of them.
  EXPECT_EQ(back.Get(), static_cast<IStorage*>(storage_.Get()));
}

TEST_F(PropertyStorageTest, UserDefinedPropertiesShareTheDocumentSummaryStream) {
  PROPSPEC spec = Id(2);
  PROPVARIANT summary = Scalar(VT_I4, 1), user = Scalar(VT_I4, 2);
  CComPtr<IPropertyStorage> doc = Create(PROPSETFLAG_DEFAULT, FMTID_DocSummaryInformation);
  ASSERT_EQ(doc->WriteMultiple(1, &spec, &summary, 2), S_OK);
  // The first set has to be in the stream before the second is created, as that one adds its
  // section to the same stream.
  doc.Release();
  CComPtr<IPropertyStorage> custom = Create(PROPSETFLAG_DEFAULT, FMTID_UserDefinedProperties);
  ASSERT_EQ(custom->WriteMultiple(1, &spec, &user, 2), S_OK);
  custom.Release();

  PropertySetData set = StoredSet(FMTID_DocSummaryInformation);
  ASSERT_EQ(set.sections.size(), 2u);
  EXPECT_EQ(set.sections[0].fmtid, FMTID_DocSummaryInformation);
  EXPECT_EQ(set.sections[1].fmtid, FMTID_UserDefinedProperties);
  // Both sets use id 2 with different values, which shows that ids are separate in each section.
  EXPECT_EQ(set.sections[0].properties.at(0).value.get().lVal, 1);
  EXPECT_EQ(set.sections[1].properties.at(0).value.get().lVal, 2);

  // Deleting the user-defined set removes its section and keeps the stream, because the document
  // summary still lives there.
  ASSERT_EQ(sets_->Delete(FMTID_UserDefinedProperties), S_OK);
  EXPECT_EQ(StoredSet(FMTID_DocSummaryInformation).sections.size(), 1u);
}

TEST_F(PropertyStorageTest, DamagedSetsFailToOpen) {
  Create(PROPSETFLAG_DEFAULT).Release();
  // The fixed header takes 28 bytes: 2 + 2 + 4, a class id of 16 and a section count of 4. Cut to
  // 20 bytes, the stream ends inside the class id.
  storage_->node().children[ElementName(kValueSet)]->data->resize(20);
  CComPtr<IPropertyStorage> ps;
  EXPECT_EQ(sets_->Open(kValueSet, kMode, &ps), STG_E_INVALIDHEADER);
  EXPECT_FALSE(ps);
}

// A memory stream holding the bytes, and a property storage over it.
struct StreamSet {
  explicit StreamSet(const test::Bytes& bytes, const FMTID& fmtid = kValueSet) {
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    // The write leaves the stream position at the end, so opening the set has to find its start
    // without relying on the position.
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), S_OK);
    EXPECT_EQ(StgOpenPropStg(stream, fmtid, PROPSETFLAG_DEFAULT, 0, &set), S_OK);
  }
  // Reads the whole stream and not the set's buffer, so changes show up after a commit. It moves
  // the stream position.
  test::Bytes Bytes() {
    STATSTG st{};
    stream->Stat(&st, STATFLAG_NONAME);
    test::Bytes out(static_cast<std::size_t>(st.cbSize.QuadPart));
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    stream->Read(out.data(), static_cast<ULONG>(out.size()), nullptr);
    return out;
  }
  CComPtr<IStream> stream;
  CComPtr<IPropertyStorage> set;
};

// Gives a readable mismatch when the type is wrong, instead of following a pointer of another kind
// in the union.
std::u16string Wide(const PROPVARIANT& v) { return v.vt == VT_LPWSTR && v.pwszVal ? v.pwszVal : u"(not VT_LPWSTR)"; }

// A set in UTF-8, as LibreOffice writes its documents: what the process
// ANSI page cannot hold reaches the caller whole as VT_LPWSTR, the rest as
// VT_LPSTR in the ANSI page, and a commit for another value keeps every
// text's bytes.
TEST(PropertyStorageTexts, TextsOutsideTheAnsiPageReachTheCallerWholeAndStayInTheFile) {
  const std::string_view greek = "\xCE\xA4\xCE\xAF\xCF\x84\xCE\xBB\xCE\xBF\xCF\x82 \xF0\x9F\xA6\xB7";
  const std::u16string greekWide = u"\u03A4\u03AF\u03C4\u03BB\u03BF\u03C2 \U0001F9B7";
  // This list builds the input stream and later, with two values added, the expected output.
  // Comparing whole streams shows that the untouched texts keep their original UTF-8 bytes.
  std::vector<std::pair<PROPID, test::Bytes>> values = {
      {PID_CODEPAGE, test::CodePage(65001)},
      {2, test::Lpstr(greek)},
      {3, test::Lpstr("caf\xC3\xA9")},
      {4, test::LpstrVector({"plain", greek})},
      {5, test::Variants({test::Lpstr(greek), test::Lpstr("plain")})},
  };
  StreamSet s(test::SetStream({{kValueSet, values}}));
  PROPSPEC specs[] = {Id(2), Id(3), Id(4), Id(5)};
  PROPVARIANT read[4];
  ASSERT_EQ(s.set->ReadMultiple(4, specs, read), S_OK);
  EXPECT_EQ(Wide(read[0]), greekWide);
  ASSERT_EQ(read[1].vt, VT_LPSTR);
  EXPECT_STREQ(read[1].pszVal, "caf\xE9");
  // A vector has one element type, so a single text outside the ANSI page turns all its elements
  // wide, "plain" included. In the vector of typed values below, each element is converted on its
  // own and "plain" stays VT_LPSTR.
  ASSERT_EQ(read[2].vt, VT_VECTOR | VT_LPWSTR);
  EXPECT_EQ(std::u16string(read[2].calpwstr.pElems[0]), u"plain");
  EXPECT_EQ(std::u16string(read[2].calpwstr.pElems[1]), greekWide);
  ASSERT_EQ(read[3].vt, VT_VECTOR | VT_VARIANT);
  EXPECT_EQ(Wide(read[3].capropvar.pElems[0]), greekWide);
  EXPECT_EQ(read[3].capropvar.pElems[1].vt, VT_LPSTR);
  FreePropVariantArray(4, read);

  PROPSPEC other[] = {Id(6), Id(7)};
  PROPVARIANT written[] = {Scalar(VT_I4, 42), PROPVARIANT{}};
  written[1].vt = VT_LPSTR;
  // The literal is split because the letter e would otherwise be taken as another digit of the
  // hexadecimal escape.
  written[1].pszVal = test::TaskNarrow("Gr\xFC\xDF" "e");
  ASSERT_EQ(s.set->WriteMultiple(2, other, written, PID_FIRST_USABLE), S_OK);
  ASSERT_EQ(s.set->Commit(STGC_DEFAULT), S_OK);
  values.push_back({6, test::I4(42)});
  values.push_back({7, test::Lpstr("Gr\xC3\xBC\xC3\x9F" "e")});  // the caller's text, in the set's page
  EXPECT_EQ(s.Bytes(), test::SetStream({{kValueSet, values}}));
  PROPVARIANT back{};
  ASSERT_EQ(s.set->ReadMultiple(1, &other[1], &back), S_OK);
  ASSERT_EQ(back.vt, VT_LPSTR);
  EXPECT_STREQ(back.pszVal, written[1].pszVal);
  PropVariantClear(&back);
  PropVariantClear(&written[1]);
}

// An ANSI set takes the installation's page, as the process has it, and
// keeps a text of that language in the page's bytes; a UTF-8 installation
// keeps a text of several scripts.
TEST_F(PropertyStorageTest, AnAnsiSetIsWrittenInTheInstallationsPage) {
  struct Case {
    UINT page;
    std::u16string text;
    std::string stored;
  } cases[] = {
      {1250, u"Za\u017C\u00F3\u0142\u0107 \u015B", "Za\xBF\xF3\xB3\xE6 \x9C"},
      {1253, u"\u0391\u03C0\u03BF\u03C3\u03C4\u03B5\u03AF\u03C1\u03C9\u03C3\u03B7",
       "\xC1\xF0\xEF\xF3\xF4\xE5\xDF\xF1\xF9\xF3\xE7"},
      {1252, u"caf\u00E9 \u20AC", "caf\xE9 \x80"},
      {65001, u"Praxis \u0141ukasz \u03A9mega", "Praxis \xC5\x81ukasz \xCE\xA9mega"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    {
      // Declared before the property storage, so it is destroyed after it: the set is written on
      // release while the switched page is still in force.
      const kelo::text::testing::ScopedAnsiCodePage installation(c.page);
      ASSERT_TRUE(installation.switched());
      CComPtr<IPropertyStorage> ps = Create(PROPSETFLAG_ANSI);
      PROPSPEC spec = Id(2);
      PROPVARIANT value{};
      value.vt = VT_BSTR;
      value.bstrVal = test::Bstr(c.text);
      // The result is kept until the value is cleared, because a failing ASSERT_EQ returns from
      // the test at once and would leak the string.
      const HRESULT written = ps->WriteMultiple(1, &spec, &value, PID_FIRST_USABLE);
      PropVariantClear(&value);
      ASSERT_EQ(written, S_OK);
    }
    EXPECT_EQ(StoredSet().sections[0].codePage, c.page);
    const std::vector<BYTE> stored = Stored();
    // Looks for the text in the raw stream, as a round trip alone would not tell which bytes were
    // stored. In page 1252, for instance, the euro sign has to appear as 0x80.
    EXPECT_NE(std::string(stored.begin(), stored.end()).find(c.stored), std::string::npos);
    // Read back in the page it declares, whatever the process's page now.
    CComPtr<IPropertyStorage> ps;
    ASSERT_EQ(sets_->Open(kValueSet, kMode, &ps), S_OK);
    PROPSPEC spec = Id(2);
    PROPVARIANT read{};
    ASSERT_EQ(ps->ReadMultiple(1, &spec, &read), S_OK);
    ASSERT_EQ(read.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(read.bstrVal), c.text);
    PropVariantClear(&read);
    ps.Release();
    ASSERT_EQ(sets_->Delete(kValueSet), S_OK);
  }
}

TEST_F(PropertyStorageTest, TextsTheSetsCodePageLacksAreRefused) {
  auto lpstr = [](const char* text) {
    PROPVARIANT v{};
    v.vt = VT_LPSTR;
    v.pszVal = test::TaskNarrow(text);
    return v;
  };
  auto bstr = [](std::u16string_view text) {
    PROPVARIANT v{};
    v.vt = VT_BSTR;
    v.bstrVal = test::Bstr(text);
    return v;
  };
  CComPtr<IPropertyStorage> cyrillic = Create(PROPSETFLAG_ANSI);
  PROPSPEC codePage = Id(PID_CODEPAGE), spec = Id(2);
  PROPVARIANT page = Scalar(VT_I2, 1251);
  // Writing the code page property moves the still empty set from 1252 to 1251, and later texts
  // are checked against the new page.
  ASSERT_EQ(cyrillic->WriteMultiple(1, &codePage, &page, 2), S_OK);
  struct Case {
    const char* what;
    IPropertyStorage* set;
    PROPVARIANT value;
    HRESULT expected;
  } cases[] = {
      {"an ANSI text with a letter the page lacks", cyrillic, lpstr("caf\xE9"), STG_E_INVALIDPARAMETER},
      {"an ANSI text the page holds", cyrillic, lpstr("\x80 5"), S_OK},  // the euro sign is in both
      {"a Cyrillic text", cyrillic, bstr(u"\u041C\u0438\u0440"), S_OK},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.set->WriteMultiple(1, &spec, &c.value, 2), c.expected) << c.what;
    PropVariantClear(&c.value);
  }
  CComPtr<IPropertyStorage> western = Create(PROPSETFLAG_ANSI, FMTID_SummaryInformation);
  PROPVARIANT text = bstr(u"\u041C\u0438\u0440");
  EXPECT_EQ(western->WriteMultiple(1, &spec, &text, 2), STG_E_INVALIDPARAMETER);
  PropVariantClear(&text);
}

// The usual summary read asks for ids 2 to 19 at once: a thumbnail among
// them is read, and a value without a form to hand out reads as absent
// instead of failing the others.
TEST(PropertyStorageTexts, ABatchReadsEveryValueItCan) {
  const test::Bytes thumbnail = test::ValueBytes()
                                    .Put(test::Type(VT_CF))
                                    .U32(4 + 6)
                                    .U32(0xFFFFFFFF)
                                    .Put(test::Bytes{3, 0, 0, 0, 0xAB, 0xCD})
                                    .bytes();
  const test::Bytes array = test::ValueBytes().Put(test::Type(VT_ARRAY | VT_I4)).U32(3).U32(1).U32(1).U32(0).U32(7).bytes();
  StreamSet s(test::SetStream({{FMTID_SummaryInformation,
                                {{PID_CODEPAGE, test::CodePage(1252)},
                                 {2, test::Lpstr("Title")},
                                 {17, thumbnail},
                                 {18, array},
                                 {19, test::I4(1)}}}}),
              FMTID_SummaryInformation);
  PROPSPEC specs[18];
  for (PROPID id = 2; id <= 19; ++id) specs[id - 2] = Id(id);
  PROPVARIANT read[18];
  // Ids 3 to 16 are absent and 18 has no form to hand out, yet the call succeeds. Results stand at
  // id minus 2, so the thumbnail with id 17 is at index 15.
  ASSERT_EQ(s.set->ReadMultiple(18, specs, read), S_OK);
  EXPECT_STREQ(read[0].pszVal, "Title");
  ASSERT_EQ(read[15].vt, VT_CF);
  ASSERT_NE(read[15].pclipdata, nullptr);
  EXPECT_EQ(read[15].pclipdata->cbSize, 10u);
  EXPECT_EQ(read[15].pclipdata->ulClipFmt, -1);
  EXPECT_EQ(read[15].pclipdata->pClipData[4], 0xAB);
  EXPECT_EQ(read[16].vt, VT_EMPTY);
  EXPECT_EQ(read[17].lVal, 1);
  FreePropVariantArray(18, read);
}

}  // namespace
}  // namespace kelo::stg
