/*
 * Checks the property wrapper against real properties of a temporary storage: when a write takes
 * effect, which variant type each setter stores, how values convert, and when a property counts as
 * locked. The fixture hands out a new id for each property, so the cases in one test do not
 * influence each other. The last bool of the setters is the force flag, and most cases pass true
 * to be sure of the write.
 */
#include "corelib/storage_client/kelo_property.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/atl/ccomvariant.h"
#include "corelib/storage_client/tests/storage_fixture.h"

namespace kelo::corelib::test {
namespace {

class KeloPropertyTest : public ::testing::Test {
 protected:
  // Increments before use, so the first property of a test has id 3. The test framework builds a
  // new fixture for each test, which restarts the ids and the storage.
  CKeloProperty Fresh() { return root_.GetProperty(++id_); }

  CKeloStorage root_ = CKeloStorage::CreateTemporary(smfSingleWriter);
  ULONG id_ = 2;
};

TEST_F(KeloPropertyTest, PresentValueStaysUnlessForced) {
  CKeloProperty p = Fresh();
  ASSERT_TRUE(p.SetValueULong(7, false, false));
  // Without force a present value wins: the 5 is dropped and 7 stays, yet the call succeeds. A
  // true result therefore does not prove that the value was stored.
  EXPECT_TRUE(p.SetValueULong(5, false, false)) << "reports success without writing";
  EXPECT_EQ(p.GetValueULong(), 7u);
  EXPECT_TRUE(p.SetValueULong(5, false, true));
  EXPECT_EQ(p.GetValueULong(), 5u);
}

TEST_F(KeloPropertyTest, TypedSettersStoreTheirTypes) {
  struct Case {
    // The setters differ in their parameters; lambdas without captures convert to this one
    // function pointer type, so a single loop can run them all.
    bool (*set)(const CKeloProperty&);
    VARTYPE vt;
  } cases[] = {
      {[](const CKeloProperty& p) { return p.SetValueULong(1, false, true); }, VT_UI4},
      {[](const CKeloProperty& p) { return p.SetValueLong(-1, false, true); }, VT_I4},
      {[](const CKeloProperty& p) { return p.SetValueBool(true, false, true); }, VT_BOOL},
      {[](const CKeloProperty& p) { return p.SetValueByte(9, false, true); }, VT_UI1},
      {[](const CKeloProperty& p) { return p.SetValueDouble(2.5, VT_R8, false, true); }, VT_R8},
      {[](const CKeloProperty& p) { return p.SetValueDouble(2.5, VT_DATE, false, true); }, VT_DATE},
      {[](const CKeloProperty& p) { return p.SetValueDate(COleDateTime(2024, 5, 6, 7, 8, 9), false, true); }, VT_DATE},
      {[](const CKeloProperty& p) { return p.SetValueString("text", false, true); }, VT_BSTR},
      {[](const CKeloProperty& p) { return p.SetValueWide(u"text", false, true); }, VT_BSTR},
      {[](const CKeloProperty& p) { return p.SetValueGuid(GUID{1, 2, 3, {4}}, false, true); }, VT_BSTR},
  };
  for (const Case& c : cases) {
    CKeloProperty p = Fresh();
    ASSERT_TRUE(c.set(p));
    EXPECT_EQ(p.GetValue().vt, c.vt);
  }
  CKeloProperty guid = Fresh();
  guid.SetValueGuid(GUID{0x9F9703FC, 0xBE65, 0x4876, {0xBC, 0x96, 0x1B, 0x6E, 0x38, 0xB8, 0x35, 0x08}}, false, true);
  // A GUID is stored as text, in upper case and with braces.
  EXPECT_EQ(guid.GetValue(), CComVariant("{9F9703FC-BE65-4876-BC96-1B6E38B83508}"));
  // A null time is refused, whereas the null string below is accepted and stored as empty text.
  EXPECT_FALSE(Fresh().SetValueFileTime(nullptr, false, true));
  CKeloProperty blank = Fresh();
  EXPECT_TRUE(blank.SetValueString(nullptr, false, true));
  EXPECT_EQ(blank.GetValue(), CComVariant(""));
  CKeloProperty missingResource = Fresh();
  // A pointer value below 0x10000 follows the Windows convention for a resource id, so it must be
  // looked up and not read as an address.
  EXPECT_TRUE(missingResource.SetValueString(reinterpret_cast<LPCSTR>(uintptr_t{0xFFF0}), false, true));
  EXPECT_EQ(missingResource.GetValue(), CComVariant("")) << "an id without a string";
}

TEST_F(KeloPropertyTest, TypedGettersConvertInNeutralEnglish) {
  // Under a German locale a conversion that followed the process would expect "1,5", so the "1.5"
  // row would show it.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a decimal comma where the process has one
  struct Case {
    CComVariant stored;
    ULONG asULong;
    double asDouble;
    bool asBool;
  } cases[] = {
      {CComVariant("12"), 12, 12.0, true},   {CComVariant("abc"), 0, 0.0, false},
      {CComVariant("1.5"), 2, 1.5, true},    {CComVariant(1u), 1, 1.0, true},
      {CComVariant(0), 0, 0.0, false},       {CComVariant(-3), 0, -3.0, true},
  };
  for (const Case& c : cases) {
    CKeloProperty p = Fresh();
    p.SetValue(c.stored, false, true);
    EXPECT_EQ(p.GetValueULong(), c.asULong) << c.stored.vt;
    EXPECT_EQ(p.GetValueDouble(), c.asDouble) << c.stored.vt;
    EXPECT_EQ(p.GetValueBool(), c.asBool) << c.stored.vt;
  }
  // The locale belongs to the whole process, so it is put back for the tests that run later.
  std::setlocale(LC_ALL, "C");
  CKeloProperty withDefault = Fresh();
  withDefault.SetDefaultString("2.25");
  // 2.25 has an exact binary form, so an exact comparison holds.
  EXPECT_EQ(withDefault.GetDefaultDouble(), 2.25);
  EXPECT_FLOAT_EQ(withDefault.GetDefaultFloat(), 2.25f);
  EXPECT_EQ(CKeloProperty().GetValueULong(), 0u);
}

TEST_F(KeloPropertyTest, EmptyWrapperAnswersWithFailureValues) {
  CKeloProperty none;
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_FALSE(none.HasValue());
  EXPECT_FALSE(none.SetValueULong(1, false, true));
  EXPECT_EQ(none.GetId(), 0u);
  EXPECT_TRUE(none.GetName().IsEmpty());
  EXPECT_FALSE(none.GetParent().IsValid());
  // Neither a valid source nor the force flag helps when the target wrapper is empty.
  EXPECT_FALSE(none.CopyValue(Fresh(), false, true));
}

TEST_F(KeloPropertyTest, RangesReadAsNumbersOnlyWhenNumeric) {
  double from = -1, to = -1;
  CKeloProperty numbers = Fresh();
  numbers.SetRange(CComVariant(2), CComVariant(8.5));
  EXPECT_TRUE(numbers.GetRangeDouble(from, to));
  EXPECT_EQ(from, 2.0);
  EXPECT_EQ(to, 8.5);
  CKeloProperty texts = Fresh();
  texts.SetRange(CComVariant("1"), CComVariant("5"));
  // Even bounds whose text looks numeric are refused, since the stored type decides and not the
  // content.
  EXPECT_FALSE(texts.GetRangeDouble(from, to));
  CKeloProperty mixed = Fresh();
  mixed.SetRange(CComVariant(7.0), CComVariant(""));
  EXPECT_FALSE(mixed.GetRangeDouble(from, to)) << "a text bound is never read as a number";
}

TEST_F(KeloPropertyTest, CopyValueRespectsVolatileTargets) {
  CKeloProperty source = Fresh();
  source.SetValueULong(3, false, true);
  CKeloProperty target = Fresh();
  target.SetFlags(spfVolatile);
  target.SetValueULong(1, false, true);
  // Here the refused copy reports false, unlike the unforced setter above, which reports success
  // for a value it leaves alone.
  EXPECT_FALSE(target.CopyValue(source, false, false));
  EXPECT_EQ(target.GetValueULong(), 1u);
  EXPECT_TRUE(target.CopyValue(source, false, true));
  EXPECT_EQ(target.GetValueULong(), 3u);

  source.SetName("Name");
  source.SetDisplay(spdTitle);
  source.SetControl(spcCombo);
  source.SetType(sptEnum);
  source.SetUi(spuRequired);
  source.SetFormat("%d");
  CKeloProperty defined = Fresh();
  EXPECT_TRUE(defined.CopyDefinition(source, false));
  EXPECT_EQ(defined.GetName(), "Name");
  EXPECT_EQ(defined.GetControl(), static_cast<ULONG>(spcCombo));
  EXPECT_EQ(defined.GetType(), static_cast<ULONG>(sptEnum));
  EXPECT_TRUE(defined.IsTitle());
  // The value 3 travels with the definition.
  EXPECT_EQ(defined.GetValueULong(), 3u);
  EXPECT_FALSE(defined.HasFormat()) << "the format is not part of the definition";
}

TEST_F(KeloPropertyTest, LockedByReadOnlyOrByAnEditOnceValue) {
  CKeloProperty readOnly = Fresh();
  readOnly.SetFlags(spfReadOnly);
  EXPECT_TRUE(readOnly.IsLocked());
  CKeloProperty edit = Fresh();
  edit.SetUi(spuOnce);
  edit.SetControl(spcEdit);
  // The once flag alone does not lock; the edit control locks when it gets a value.
  EXPECT_FALSE(edit.IsLocked());
  edit.SetValueString("done", false, true);
  EXPECT_TRUE(edit.IsLocked());
  CKeloProperty box = Fresh();
  box.SetUi(spuOnce);
  box.SetControl(spcBox);
  box.SetValueBool(false, false, true);
  // For a box a stored false is not yet a final choice, so only true locks it.
  EXPECT_FALSE(box.IsLocked());
  box.SetValueBool(true, false, true);
  EXPECT_TRUE(box.IsLocked());
  CKeloProperty plain = Fresh();
  plain.SetValueString("x", false, true);
  EXPECT_FALSE(plain.IsLocked());
  CKeloProperty required = Fresh();
  required.SetUi(spuRequired);
  // Required and still without a value, so it is not satisfied.
  EXPECT_FALSE(required.IsSatisfied());
}

TEST_F(KeloPropertyTest, ChoicesTextsAndKeys) {
  CKeloProperty p = Fresh();
  CStringArray list;
  // An empty list is refused.
  EXPECT_FALSE(p.SetChoiceList(list));
  list.Add("a");
  list.Add("b");
  ASSERT_TRUE(p.SetChoiceList(list));
  CComVariant choices = p.GetChoices();
  EXPECT_EQ(choices.vt, VT_ARRAY | VT_BSTR);
  CString built;
  EXPECT_TRUE(p.BuildFrom(CComVariant(5u), built));
  EXPECT_FALSE(built.IsEmpty());
  // Starts as an integer, so the VT_EMPTY seen at the end can only come from the failed call.
  CComVariant parsed(1);
  CKeloProperty number = Fresh();
  number.SetType(sptNumber);
  number.SetValueULong(1, false, true);
  EXPECT_TRUE(number.ParseTo("12", parsed));
  EXPECT_NE(parsed.vt, VT_EMPTY);
  EXPECT_FALSE(CKeloProperty().ParseTo("12", parsed));
  EXPECT_EQ(parsed.vt, VT_EMPTY) << "the out value is cleared first";
  root_.SetClass("{9F9703FC-BE65-4876-BC96-1B6E38B83508}");
  // Fresh has used ids 3 and 4 in this test, so 5 is untouched. A further Fresh call above would
  // take it.
  CKeloProperty five = root_.GetProperty(5);
  // The key is compared as a whole; the part after the underscore is the property id.
  EXPECT_EQ(five.GetKey(false), "25aozpwm4v3qe40s1q1qd2wgIa_5");
}

}  // namespace
}  // namespace kelo::corelib::test
