// The property object: the first-read and re-read rules of the attribute
// slots, writes that change nothing, volatile properties, ranges, choices,
// events, and every attribute surviving a commit.
#include <thread>

#include "platform/oleaut/safearray.h"
#include "platform/stg/compound_file.h"
#include "platform/stg/prop_variant.h"
#include "platform/stg/property_set_storage.h"
#include "storage/generic/tests/event_sink.h"
#include "storage/generic/tests/storage_test_support.h"
#include "platform/text/code_page.h"

namespace kelo::storage::test {
namespace {

class PropertyTest : public ::testing::TestWithParam<RootKind> {
 protected:
  void SetUp() override { root_ = NewRoot(GetParam(), &path_); }
  CComPtr<IKeloStorage2> root_;
  std::string path_;
};

// The caller owns the array and frees it through VariantClear. The array keeps copies of the
// strings, so each BSTR is freed right after it is put in.
SAFEARRAY* Texts(std::initializer_list<const char16_t*> texts) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
  LONG i = 0;
  for (const char16_t* t : texts) {
    BSTR b = SysAllocString(t);
    SafeArrayPutElement(a, &i, b);
    SysFreeString(b);
    ++i;
  }
  return a;
}

TEST_P(PropertyTest, FirstReadOfAMissingSetFailsAndLaterReadsAnswerEmpty) {
  CComPtr<IKeloProperty3> p = Property(root_, 5);
  VARIANT_BOOL has = VARIANT_TRUE;
  ASSERT_EQ(p->HasValue(&has), S_OK);
  EXPECT_EQ(has, VARIANT_FALSE);

  // A property not touched so far, so that the GetValue below really is a first read.
  CComPtr<IKeloProperty3> q = Property(root_, 6);
  Var v;
  v.v.vt = VT_I2;  // left alone on failure
  EXPECT_EQ(q->GetValue(&v), E_FAIL);
  EXPECT_EQ(v.v.vt, VT_I2);
  // The same call on the same object now succeeds: the failed attempt is remembered, and the slot
  // counts as read and empty.
  EXPECT_EQ(q->GetValue(&v), S_OK);
  EXPECT_EQ(v.v.vt, VT_EMPTY);

  // The Name set exists once another property has a name: first S_FALSE, then S_OK.
  ASSERT_EQ(Property(root_, 7)->SetName(CComBSTR("seven")), S_OK);
  // Creates the Flags set as well, so that the first GetFlags on property 8 finds a set without an
  // entry for it and answers S_FALSE instead of failing.
  ASSERT_EQ(Property(root_, 7)->SetFlags(spfMutable), S_OK);
  CComPtr<IKeloProperty3> r = Property(root_, 8);
  BSTR name = nullptr;
  EXPECT_EQ(r->GetName(&name), S_FALSE);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(r->GetName(&name), S_OK);
  // Starts at 99 to show that GetFlags writes 0 even when it answers S_FALSE, unlike the failing
  // GetValue above.
  ULONG flags = 99;
  EXPECT_EQ(r->GetFlags(&flags), S_FALSE);
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(r->GetName(nullptr), E_INVALIDARG);
}

TEST_P(PropertyTest, NullAndEmptyNamesAndThePath) {
  CComPtr<IKeloStorage2> section = CreateChild(root_, "Section");
  CComPtr<IKeloProperty3> p = Property(section, 12);
  // A null name means no name, and the path then ends in the id, 12.
  ASSERT_EQ(p->SetName(nullptr), S_OK);
  VARIANT_BOOL has = VARIANT_TRUE;
  ASSERT_EQ(p->HasName(&has), S_OK);
  EXPECT_EQ(has, VARIANT_FALSE);
  BSTR path = nullptr;
  ASSERT_EQ(p->GetPath(&path), S_OK);
  EXPECT_TRUE(Take(path).ends_with(u"Section\\12"));

  // An empty name is still a name: HasName answers true, and the path takes the empty text in
  // place of the id, so it ends in the backslash.
  ASSERT_EQ(p->SetName(CComBSTR(u"")), S_OK);
  ASSERT_EQ(p->HasName(&has), S_OK);
  EXPECT_EQ(has, VARIANT_TRUE);
  ASSERT_EQ(p->GetPath(&path), S_OK);
  EXPECT_EQ(Take(path).back(), u'\\');
}

// A sink may read the property on a thread of its own and wait for it: the
// change is announced after the property's lock is let go.
TEST_P(PropertyTest, ASinkMayWaitForAnotherThreadThatReadsTheProperty) {
  CComPtr<IKeloProperty3> p = Property(root_, 12);
  CComPtr<EventSink> sink = MakeComObject<EventSink>(DIID__IKeloPropertyEvents);
  ASSERT_NE(sink->Advise(p), 0u);
  OtherThread other;
  bool finished_inside = false;
  LONG seen = 0;
  sink->SetDuring([&] {
    other.Start([&] {
      Var v;
      EXPECT_EQ(p->GetValue(&v), S_OK);
      seen = v.v.lVal;
    });
    // Waits while the event is still running. If SetValue held the property's lock here, the
    // reader would be stuck until the wait ran out, and finished_inside would stay false.
    finished_inside = other.WaitFinished();
  });
  ASSERT_EQ(p->SetValue(I4(31), VARIANT_TRUE), S_OK);
  EXPECT_TRUE(finished_inside);
  // The reader saw the new value, so the change is in place before it is announced.
  EXPECT_EQ(seen, 31);
}

TEST_P(PropertyTest, AWriteThatChangesNothingIsNeitherStoredNorAnnounced) {
  CComPtr<IKeloProperty3> p = Property(root_, 9);
  CComPtr<EventSink> sink = MakeComObject<EventSink>(DIID__IKeloPropertyEvents);
  ASSERT_NE(sink->Advise(p), 0u);
  struct Case {
    VARIANT value;
    VARIANT_BOOL notify;
    // The total since the sink was connected, not the events of this case alone.
    std::size_t events_after;
  };
  VARIANT null_value;
  VariantInit(&null_value);
  null_value.vt = VT_NULL;
  // The cases build on each other, since each value is compared with the one the case before left
  // behind. Reordering them changes the expected totals.
  const Case cases[] = {
      {I4(4), VARIANT_TRUE, 1},
      {I4(4), VARIANT_TRUE, 1},        // same value: nothing
      {UI4(4), VARIANT_TRUE, 2},       // another type is another value
      {I4(5), 1, 2},                   // 1 is not VARIANT_TRUE
      {null_value, VARIANT_TRUE, 3},
      {null_value, VARIANT_TRUE, 4},   // VT_NULL never equals itself
      {R8(-0.0), VARIANT_TRUE, 5},
      {R8(0.0), VARIANT_TRUE, 6},      // bytes are compared, not numbers
  };
  for (const Case& c : cases) {
    ASSERT_EQ(p->SetValue(c.value, c.notify), S_OK);
    EXPECT_EQ(sink->calls().size(), c.events_after);
  }
  std::vector<EventCall> calls = sink->calls();
  EXPECT_EQ(calls[0].id, DISPID_PROPERTY_EVENTS_ON_CHANGED);
  // The event is delivered on the thread that called SetValue, before that call returns, which is
  // why the totals can be checked straight after each write.
  EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
  ASSERT_EQ(calls[0].args.size(), 2u);
  // Arguments arrive last first, so args[0] is the kind of change and args[1] the object. Only the
  // type of args[1] is checked, because the sink takes no reference to the pointer it records.
  EXPECT_EQ(calls[0].args[0].vt, VT_I4);
  EXPECT_EQ(calls[0].args[0].lVal, STORE_CHANGE_TYPE_UPDATE);
  EXPECT_EQ(calls[0].args[1].vt, VT_DISPATCH);
}

TEST_P(PropertyTest, AVolatilePropertyKeepsItsChangesInMemory) {
  // Opened with sofNoCache so that p and the second object below do not share state; otherwise
  // both would answer 2.
  CComPtr<IKeloProperty3> p = Property(root_, 10, sofNoCache);
  ASSERT_EQ(p->SetValue(I4(1), 0), S_OK);
  ASSERT_EQ(p->SetFlags(spfVolatile), S_OK);
  // The 1 was stored while the property was still lasting. This 2 comes after the flag and stays
  // in p, so the fresh object reads 1.
  ASSERT_EQ(p->SetValue(I4(2), 0), S_OK);
  Var mine, other;
  ASSERT_EQ(p->GetValue(&mine), S_OK);
  EXPECT_EQ(mine.v.lVal, 2);
  CComPtr<IKeloProperty3> fresh = Property(root_, 10, sofNoCache);
  ASSERT_EQ(fresh->GetValue(&other), S_OK);
  EXPECT_EQ(other.v.lVal, 1);
  ULONG flags = 0;
  ASSERT_EQ(fresh->GetFlags(&flags), S_OK);
  EXPECT_EQ(flags, static_cast<ULONG>(spfVolatile));  // making it volatile was stored
}

TEST_P(PropertyTest, RangesAndChoices) {
  CComPtr<IKeloProperty3> p = Property(root_, 11);
  ASSERT_EQ(p->SetRange(I4(3), I4(7)), S_OK);
  Var from, to;
  ASSERT_EQ(p->GetRange(&from, &to), S_OK);
  EXPECT_EQ(from.v.lVal, 3);
  EXPECT_EQ(to.v.lVal, 7);
  EXPECT_EQ(p->GetRange(nullptr, nullptr), E_INVALIDARG);

  VARIANT texts;
  texts.vt = VT_ARRAY | VT_BSTR;
  // The empty middle text must be kept as an element: three elements give the upper bound 2
  // checked below.
  texts.parray = Texts({u"a", u"", u"c"});
  ASSERT_EQ(p->SetChoices(texts), S_OK);
  // Frees the test's own array, so the choices read back below cannot depend on it.
  VariantClear(&texts);
  Var back;
  // A separate object, so the answer comes from what was stored and not from what p holds.
  ASSERT_EQ(Property(root_, 11, sofNoCache)->GetChoices(&back), S_OK);
  ASSERT_EQ(back.v.vt, VT_ARRAY | VT_BSTR);
  LONG upper = 0;
  SafeArrayGetUBound(back.v.parray, 1, &upper);
  EXPECT_EQ(upper, 2);

  // Choices must be an array of one dimension; this one has two rows and two columns and is
  // refused.
  SAFEARRAYBOUND square[2] = {{2, 0}, {2, 0}};
  VARIANT bad;
  bad.vt = VT_ARRAY | VT_BSTR;
  bad.parray = SafeArrayCreate(VT_BSTR, 2, square);
  EXPECT_EQ(p->SetChoices(bad), E_FAIL);
  VariantClear(&bad);
  // VariantClear has reset the type to VT_EMPTY, so it is set again for the second array, a vector
  // without elements, which is refused as well.
  bad.vt = VT_ARRAY | VT_BSTR;
  bad.parray = SafeArrayCreateVector(VT_BSTR, 0, 0);
  EXPECT_EQ(p->SetChoices(bad), E_FAIL);
  VariantClear(&bad);
}

TEST_P(PropertyTest, EnumerationChoicesComeFromTheFormat) {
  struct Case {
    const char16_t* format;
    HRESULT expected;
    LONG rows;
  };
  // A row is a text closed by a line feed. Text after the last line feed makes no row, so
  // "A\nB\nC" gives A and B just as "A\nB\n" does, and "A" alone gives none and fails.
  const Case cases[] = {
      {u"A\nB\nC", S_OK, 2},
      {u"A\nB\n", S_OK, 2},
      {u"A", E_FAIL, 0},
      {u"", E_FAIL, 0},
  };
  ULONG id = 20;
  for (const Case& c : cases) {
    // Each case takes a new id, so no type, format or remembered read carries over from the case
    // before.
    CComPtr<IKeloProperty3> p = Property(root_, id++);
    ASSERT_EQ(p->SetType(sptEnum), S_OK);
    ASSERT_EQ(p->SetFormat(CComBSTR(c.format)), S_OK);
    Var choices;
    EXPECT_EQ(p->GetChoices(&choices), c.expected);
    if (c.expected != S_OK) continue;
    ASSERT_EQ(choices.v.vt, VT_ARRAY | VT_VARIANT);
    ASSERT_EQ(SafeArrayGetDim(choices.v.parray), 2u);
    LONG upper = -1;
    SafeArrayGetUBound(choices.v.parray, 1, &upper);
    EXPECT_EQ(upper + 1, c.rows);
    // The first index is the row and the second the column. Row 1 holds the text B in column 0 and
    // the number 1 in column 1.
    LONG at[2] = {1, 0};
    Var cell;
    ASSERT_EQ(SafeArrayGetElement(choices.v.parray, at, &cell.v), S_OK);
    EXPECT_EQ(Text(cell.v.bstrVal), u"B");
    at[1] = 1;
    Var number;
    ASSERT_EQ(SafeArrayGetElement(choices.v.parray, at, &number.v), S_OK);
    EXPECT_EQ(number.v.vt, VT_UI4);
    EXPECT_EQ(number.v.ulVal, 1u);
  }
}

TEST_P(PropertyTest, AttributesStoredByAnotherWriterReadAsTheyCan) {
  if (GetParam() == RootKind::kMemory) GTEST_SKIP() << "another writer needs a file";
  // Makes the Flags set exist in the file, because the code below opens that set and does not
  // create it.
  ASSERT_EQ(Property(root_, 30)->SetFlags(spfMutable), S_OK);
  ASSERT_EQ(root_->Commit(), S_OK);
  // The file is opened for exclusive use next, so the root has to let go of it first.
  root_ = nullptr;
  {
    CComPtr<IStorage> file;
    ASSERT_EQ(StgOpenStorage(kelo::text::ToUtf16(path_).c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                             nullptr, 0, &file),
              S_OK);
    CComPtr<IPropertySetStorage> sets;
    ASSERT_EQ(StgCreatePropSetStg(file, 0, &sets), S_OK);
    CComPtr<IPropertyStorage> flags;
    ASSERT_EQ(sets->Open(AttributeFmtid(Attribute::kFlags), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &flags), S_OK);
    PROPSPEC spec{};
    spec.ulKind = PRSPEC_PROPID;
    spec.propid = 30;
    // The same number as before, but written as the signed type VT_I4. GetFlags below succeeds and
    // answers 0 rather than spfMutable.
    PROPVARIANT value = I4(spfMutable);
    ASSERT_EQ(flags->WriteMultiple(1, &spec, &value, PID_FIRST_USABLE), S_OK);
    ASSERT_EQ(flags->Commit(STGC_DEFAULT), S_OK);
    flags = nullptr;
    // And a range of one end only.
    CComPtr<IPropertyStorage> range;
    const FMTID range_set = AttributeFmtid(Attribute::kRange);
    ASSERT_EQ(sets->Create(range_set, &range_set, PROPSETFLAG_NONSIMPLE, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &range),
              S_OK);
    PROPVARIANT one_end[1] = {I4(5)};
    PROPVARIANT list;
    PropVariantInit(&list);
    // A range is stored as a vector of VARIANTs, here with one element instead of two. It points
    // to a local array, so it must not be passed to PropVariantClear, which would try to free that
    // array.
    list.vt = VT_VECTOR | VT_VARIANT;
    list.capropvar.cElems = 1;
    list.capropvar.pElems = one_end;
    ASSERT_EQ(range->WriteMultiple(1, &spec, &list, PID_FIRST_USABLE), S_OK);
    ASSERT_EQ(range->Commit(STGC_DEFAULT), S_OK);
    range = nullptr;
    // And a value of a type that only property sets know (a class id).
    CComPtr<IPropertyStorage> values;
    const FMTID value_set = AttributeFmtid(Attribute::kValue);
    // The test has written no value so far, so the set may not exist; it is then created.
    if (sets->Open(value_set, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &values) != S_OK) {
      ASSERT_EQ(sets->Create(value_set, &value_set, PROPSETFLAG_DEFAULT, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &values),
                S_OK);
    }
    CLSID class_id = {0x1C4984C2, 0x28F1, 0x46E3, {0xBA, 0xB0, 1, 2, 3, 4, 5, 6}};
    PROPVARIANT class_value;
    PropVariantInit(&class_value);
    class_value.vt = VT_CLSID;
    // Points to a local variable, so this one must not be cleared either.
    class_value.puuid = &class_id;
    ASSERT_EQ(values->WriteMultiple(1, &spec, &class_value, PID_FIRST_USABLE), S_OK);
    ASSERT_EQ(values->Commit(STGC_DEFAULT), S_OK);
    values = nullptr;
    // The sets are committed and released before the file is committed; the end of the block then
    // releases the file, so that it can be opened again below.
    sets = nullptr;
    ASSERT_EQ(file->Commit(STGC_DEFAULT), S_OK);
  }
  CComPtr<IKeloStorage2> again = OpenRoot(path_, smfMultiReader);
  ASSERT_TRUE(again);
  ULONG read = 99;
  EXPECT_EQ(Property(again, 30)->GetFlags(&read), S_OK);
  EXPECT_EQ(read, 0u);
  Var from, to;
  // Starts as VT_I2 to show that the missing end is written as VT_EMPTY and not merely left alone.
  to.v.vt = VT_I2;
  ASSERT_EQ(Property(again, 30)->GetRange(&from, &to), S_OK);
  EXPECT_EQ(from.v.lVal, 5);
  EXPECT_EQ(to.v.vt, VT_EMPTY);
  // No VARIANT carries the class id: refused, and nothing of it is left
  // behind (the leak checker sees to that).
  Var value;
  EXPECT_EQ(Property(again, 30)->GetValue(&value.v), DISP_E_BADVARTYPE);
  EXPECT_EQ(value.v.vt, VT_EMPTY);
  BSTR text = nullptr;
  // Build meets the same unreadable value, passes on its error and hands out no text.
  EXPECT_EQ(Property(again, 30)->Build(VARIANT_FALSE, &text), DISP_E_BADVARTYPE);
  EXPECT_EQ(text, nullptr);
}

TEST_P(PropertyTest, EveryAttributeSurvivesCommitAndReopen) {
  if (GetParam() == RootKind::kMemory) GTEST_SKIP() << "a root in memory cannot be opened again";
  {
    // The child storage is only a temporary here, so p has to go on working after the test's
    // reference to it is gone. The block ends before the root is released, so p does not keep the
    // file in use.
    CComPtr<IKeloProperty3> p = Property(CreateChild(root_, "0000.Information"), 100);
    ASSERT_EQ(p->SetValue(Var(u"Steam 134").v, 0), S_OK);
    ASSERT_EQ(p->SetName(CComBSTR("Program")), S_OK);
    ASSERT_EQ(p->SetFlags(spfReadOnly | spfGdpr), S_OK);
    ASSERT_EQ(p->SetType(sptText), S_OK);
    ASSERT_EQ(p->SetControl(spcCombo), S_OK);
    ASSERT_EQ(p->SetFormat(CComBSTR("fmt")), S_OK);
    ASSERT_EQ(p->SetMask(CComBSTR("mask")), S_OK);
    ASSERT_EQ(p->SetDefault(I4(-3)), S_OK);
    // The two ends may have different types, an integer and a double, and each must come back as
    // its own type.
    ASSERT_EQ(p->SetRange(I4(1), R8(2.5)), S_OK);
    ASSERT_EQ(p->SetDisplay(spdPrint | spdCollapsed), S_OK);
    ASSERT_EQ(p->SetUi(spuRequired), S_OK);
    ASSERT_EQ(p->SetEdit(speUser), S_OK);
    ASSERT_EQ(p->SetSequence(-12), S_OK);
    ASSERT_EQ(p->SetInfo(CComBSTR("info")), S_OK);
    ASSERT_EQ(root_->Commit(), S_OK);
  }
  root_ = nullptr;
  // Opened for reading only: none of the reads below may need to write to the file.
  CComPtr<IKeloStorage2> again = OpenRoot(path_, smfSingleReader);
  ASSERT_TRUE(again);
  CComPtr<IKeloProperty3> p = Property(GetChild(again, "0000.Information"), 100);
  Var value, def, from, to;
  BSTR text = nullptr;
  ULONG number = 0;
  LONG sequence = 0;
  // A new object over a new root holds nothing yet, so this first read has to find its entry in
  // the file; S_FALSE or an error would fail the test.
  ASSERT_EQ(p->GetValue(&value), S_OK);
  EXPECT_EQ(Text(value.v.bstrVal), u"Steam 134");
  ASSERT_EQ(p->GetName(&text), S_OK);
  EXPECT_EQ(Take(text), u"Program");
  ASSERT_EQ(p->GetFlags(&number), S_OK);
  EXPECT_EQ(number, static_cast<ULONG>(spfReadOnly | spfGdpr));
  ASSERT_EQ(p->GetType(&number), S_OK);
  EXPECT_EQ(number, static_cast<ULONG>(sptText));
  ASSERT_EQ(p->GetControl(&number), S_OK);
  EXPECT_EQ(number, static_cast<ULONG>(spcCombo));
  ASSERT_EQ(p->GetFormat(&text), S_OK);
  EXPECT_EQ(Take(text), u"fmt");
  ASSERT_EQ(p->GetMask(&text), S_OK);
  EXPECT_EQ(Take(text), u"mask");
  ASSERT_EQ(p->GetDefault(&def), S_OK);
  EXPECT_EQ(def.v.lVal, -3);
  ASSERT_EQ(p->GetRange(&from, &to), S_OK);
  EXPECT_EQ(from.v.lVal, 1);
  EXPECT_EQ(to.v.dblVal, 2.5);
  ASSERT_EQ(p->GetDisplay(&number), S_OK);
  EXPECT_EQ(number, static_cast<ULONG>(spdPrint | spdCollapsed));
  ASSERT_EQ(p->GetUi(&number), S_OK);
  EXPECT_EQ(number, static_cast<ULONG>(spuRequired));
  ASSERT_EQ(p->GetEdit(&number), S_OK);
  EXPECT_EQ(number, static_cast<ULONG>(speUser));
  ASSERT_EQ(p->GetSequence(&sequence), S_OK);
  EXPECT_EQ(sequence, -12);
  ASSERT_EQ(p->GetInfo(&text), S_OK);
  EXPECT_EQ(Take(text), u"info");
}

// An object made by its class id has no node behind it. It reports the id 0xFFFFFFFF, refuses to
// store a value and has no parent. It needs no root, so it runs once and not for each kind.
TEST(PropertyObject, AnUnboundObjectAnswersButStoresNothing) {
  CComPtr<IKeloProperty3> p;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComKeloProperty, p), S_OK);
  ULONG id = 0;
  ASSERT_EQ(p->GetId(&id), S_OK);
  EXPECT_EQ(id, 0xFFFFFFFFu);
  EXPECT_EQ(p->SetValue(I4(1), 0), E_FAIL);
  VARIANT_BOOL has = VARIANT_TRUE;
  ASSERT_EQ(p->HasValue(&has), S_OK);
  // The refused SetValue left nothing behind in the object either.
  EXPECT_EQ(has, VARIANT_FALSE);
  IDispatch* parent = nullptr;
  EXPECT_EQ(p->GetParent(&parent), E_FAIL);
  EXPECT_EQ(parent, nullptr);
}

// Runs each test of the fixture on a disk root and on a memory root; the two that need a file to
// open again skip themselves in memory.
INSTANTIATE_TEST_SUITE_P(Roots, PropertyTest, ::testing::Values(RootKind::kDisk, RootKind::kMemory), RootKindName);

}  // namespace
}  // namespace kelo::storage::test
