/*
 * Drives the property wrapper against a temporary storage: forced and unforced writes, conversion
 * between types, ranges, copying, locking and lists of choices. The tests take unused properties
 * from the fixture, so no earlier value gets in the way. Table and List build the arrays that
 * SetChoices takes; Rows and Texts turn the arrays read back into vectors that can be compared. In
 * the typed setter calls the last argument forces the write over a value already present.
 */
#include "platform/corelib/storage_client/kelo_property.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/corelib/storage_client/tests/storage_fixture.h"

namespace kelo::corelib::test {

using kelo::storage::smfSingleWriter;
using kelo::storage::spcBox;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spdTitle;
using kelo::storage::spfReadOnly;
using kelo::storage::spfVolatile;
using kelo::storage::sptEnum;
using kelo::storage::sptNumber;
using kelo::storage::spuOnce;
using kelo::storage::spuRequired;

namespace {

class KeloPropertyTest : public ::testing::Test {
 protected:
  // Counts up before use, so the first property has id 3. The test framework builds a new fixture
  // for each test, so the storage and the ids start afresh.
  CKeloProperty Fresh() { return root_.GetProperty(++id_); }

  CKeloStorage root_ = CKeloStorage::CreateTemporary(smfSingleWriter);
  ULONG id_ = 2;
};

TEST_F(KeloPropertyTest, PresentValueStaysUnlessForced) {
  CKeloProperty p = Fresh();
  ASSERT_TRUE(p.SetValueULong(7, false, false));
  // With 7 present and no force the call returns true and keeps the 7, so a caller cannot tell
  // from the result whether its value was stored.
  EXPECT_TRUE(p.SetValueULong(5, false, false)) << "reports success without writing";
  EXPECT_EQ(p.GetValueULong(), 7u);
  EXPECT_TRUE(p.SetValueULong(5, false, true));
  EXPECT_EQ(p.GetValueULong(), 5u);
}

TEST_F(KeloPropertyTest, TypedSettersStoreTheirTypes) {
  struct Case {
    // Lambdas without captures convert to plain function pointers, so each row can carry the call
    // it tests.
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
    // The type is compared and not the value, since a converted value could hide a wrong type:
    // VT_R8 and VT_DATE both hold a double.
    EXPECT_EQ(p.GetValue().vt, c.vt);
  }
  CKeloProperty guid = Fresh();
  guid.SetValueGuid(GUID{0x9F9703FC, 0xBE65, 0x4876, {0xBC, 0x96, 0x1B, 0x6E, 0x38, 0xB8, 0x35, 0x08}}, false, true);
  // A GUID is kept as text, in braces and with capital digits.
  EXPECT_EQ(guid.GetValue(), CComVariant("{9F9703FC-BE65-4876-BC96-1B6E38B83508}"));
  // A null file time is refused, whereas the null string below is stored as an empty text.
  EXPECT_FALSE(Fresh().SetValueFileTime(nullptr, false, true));
  CKeloProperty blank = Fresh();
  EXPECT_TRUE(blank.SetValueString(nullptr, false, true));
  EXPECT_EQ(blank.GetValue(), CComVariant(""));
  CKeloProperty missingResource = Fresh();
  // By the Windows convention a pointer value below 0x10000 is the id of a string resource and not
  // an address, so it must not be read as characters.
  EXPECT_TRUE(missingResource.SetValueString(reinterpret_cast<LPCSTR>(uintptr_t{0xFFF0}), false, true));
  EXPECT_EQ(missingResource.GetValue(), CComVariant("")) << "an id without a string";
}

TEST_F(KeloPropertyTest, TypedGettersConvertInNeutralEnglish) {
  // Where this locale is not installed, setlocale changes nothing and the rows run under the
  // current one; they must pass either way.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a decimal comma where the process has one
  // "1.5" rounds to 2 as an integer but stays 1.5 as a double. "abc" is no number and gives 0 and
  // false. -3 does not fit an unsigned value and gives 0, yet as a bool it is true.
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
  // The locale belongs to the whole process and would reach later tests. The loop above uses
  // EXPECT, which does not leave the test on a failure, so this line is still run.
  std::setlocale(LC_ALL, "C");
  CKeloProperty withDefault = Fresh();
  withDefault.SetDefaultString("2.25");
  // 2.25 has an exact binary form, so the double can be compared for equality.
  EXPECT_EQ(withDefault.GetDefaultDouble(), 2.25);
  EXPECT_FLOAT_EQ(withDefault.GetDefaultFloat(), 2.25f);
  EXPECT_EQ(CKeloProperty().GetValueULong(), 0u);
}

TEST_F(KeloPropertyTest, EmptyWrapperAnswersWithFailureValues) {
  CKeloProperty none;
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_FALSE(none.HasValue());
  // Force overrides a present value, but it cannot help where there is no property to write to.
  EXPECT_FALSE(none.SetValueULong(1, false, true));
  EXPECT_EQ(none.GetId(), 0u);
  EXPECT_TRUE(none.GetName().IsEmpty());
  EXPECT_FALSE(none.GetParent().IsValid());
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
  // Both texts could be converted to numbers, but the type of a bound decides and not its content.
  texts.SetRange(CComVariant("1"), CComVariant("5"));
  EXPECT_FALSE(texts.GetRangeDouble(from, to));
  CKeloProperty mixed = Fresh();
  // One text bound is enough to refuse the whole range, even with a number on the other side.
  mixed.SetRange(CComVariant(7.0), CComVariant(""));
  EXPECT_FALSE(mixed.GetRangeDouble(from, to)) << "a text bound is never read as a number";
}

TEST_F(KeloPropertyTest, CopyValueRespectsVolatileTargets) {
  CKeloProperty source = Fresh();
  source.SetValueULong(3, false, true);
  CKeloProperty target = Fresh();
  target.SetFlags(spfVolatile);
  target.SetValueULong(1, false, true);
  // Here the unforced copy returns false, unlike the unforced setter on an ordinary property with
  // a value, which returns true. In both cases the old value stays.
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
  // The definition takes the value along: the 3 set on the source arrives with its name, control,
  // type and title display.
  EXPECT_TRUE(defined.CopyDefinition(source, false));
  EXPECT_EQ(defined.GetName(), "Name");
  EXPECT_EQ(defined.GetControl(), static_cast<ULONG>(spcCombo));
  EXPECT_EQ(defined.GetType(), static_cast<ULONG>(sptEnum));
  EXPECT_TRUE(defined.IsTitle());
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
  EXPECT_FALSE(edit.IsLocked());
  // An edit control marked spuOnce is open while it has no value and locks as soon as it gets one.
  edit.SetValueString("done", false, true);
  EXPECT_TRUE(edit.IsLocked());
  CKeloProperty box = Fresh();
  box.SetUi(spuOnce);
  box.SetControl(spcBox);
  // The box now has a value, but false leaves it open; only the switch to true below locks it. A
  // test for the mere presence of a value would lock it too early.
  box.SetValueBool(false, false, true);
  EXPECT_FALSE(box.IsLocked());
  box.SetValueBool(true, false, true);
  EXPECT_TRUE(box.IsLocked());
  CKeloProperty plain = Fresh();
  // Without spuOnce or the read-only flag, a value does not lock the property.
  plain.SetValueString("x", false, true);
  EXPECT_FALSE(plain.IsLocked());
  CKeloProperty required = Fresh();
  required.SetUi(spuRequired);
  EXPECT_FALSE(required.IsSatisfied());
}

TEST_F(KeloPropertyTest, ChoicesTextsAndKeys) {
  CKeloProperty p = Fresh();
  CStringArray list;
  // A list without entries is refused.
  EXPECT_FALSE(p.SetChoiceList(list));
  list.Add("a");
  list.Add("b");
  ASSERT_TRUE(p.SetChoiceList(list));
  CComVariant choices = p.GetChoices();
  EXPECT_EQ(choices.vt, VT_ARRAY | VT_BSTR);
  CString built;
  EXPECT_TRUE(p.BuildFrom(CComVariant(5u), built));
  EXPECT_FALSE(built.IsEmpty());
  CComVariant parsed(1);
  CKeloProperty number = Fresh();
  number.SetType(sptNumber);
  number.SetValueULong(1, false, true);
  EXPECT_TRUE(number.ParseTo("12", parsed));
  EXPECT_NE(parsed.vt, VT_EMPTY);
  // parsed still holds the result of the call before, so VT_EMPTY afterwards shows that even a
  // failing call clears it.
  EXPECT_FALSE(CKeloProperty().ParseTo("12", parsed));
  EXPECT_EQ(parsed.vt, VT_EMPTY) << "the out value is cleared first";
  root_.SetClass("{9F9703FC-BE65-4876-BC96-1B6E38B83508}");
  // Fresh has given out ids 3 and 4 in this test, so 5 is still unused; one more Fresh call above
  // would share this property. The key is the compact name of the class just set, followed by the
  // id.
  CKeloProperty five = root_.GetProperty(5);
  EXPECT_EQ(five.GetKey(false), "25aozpwm4v3qe40s1q1qd2wgIa_5");
}

// A two-dimensional table: rows of (text, number).
CComVariant Table(const std::vector<std::pair<const char16_t*, ULONG>>& rows) {
  // The first dimension counts the rows and the second has the two columns, text and number; both
  // start at 0.
  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows.size()), 0}, {2, 0}};
  CComVariant table;
  table.vt = VT_ARRAY | VT_VARIANT;
  table.parray = SafeArrayCreate(VT_VARIANT, 2, bounds);
  for (LONG row = 0; row < static_cast<LONG>(rows.size()); ++row) {
    CComVariant text(rows[row].first), number(static_cast<unsigned int>(rows[row].second));
    LONG textAt[2] = {row, 0}, numberAt[2] = {row, 1};
    // SafeArrayPutElement stores a copy, so text and number can release their own contents at the
    // end of each pass.
    SafeArrayPutElement(table.parray, textAt, &text);
    SafeArrayPutElement(table.parray, numberAt, &number);
  }
  return table;
}

// Reads a table back as pairs. An array of another type or shape gives no rows, and a cell of the
// wrong type gives a marker text or 0xFFFFFFFF, so a mistake shows up as a plain mismatch in the
// comparison.
std::vector<std::pair<std::u16string, ULONG>> Rows(const CComVariant& table) {
  std::vector<std::pair<std::u16string, ULONG>> rows;
  if (table.vt != (VT_ARRAY | VT_VARIANT) || SafeArrayGetDim(table.parray) != 2) return rows;
  // Should the bound not be readable, -1 stays and the loop does not run. Dimensions are counted
  // from 1 in this call, unlike the indices.
  LONG last = -1;
  SafeArrayGetUBound(table.parray, 1, &last);
  for (LONG row = 0; row <= last; ++row) {
    CComVariant text, number;
    LONG textAt[2] = {row, 0}, numberAt[2] = {row, 1};
    SafeArrayGetElement(table.parray, textAt, &text);
    SafeArrayGetElement(table.parray, numberAt, &number);
    rows.emplace_back(text.vt == VT_BSTR ? std::u16string(text.bstrVal, SysStringLen(text.bstrVal)) : u"<not text>",
                      number.vt == VT_UI4 ? number.ulVal : 0xFFFFFFFFu);
  }
  return rows;
}

// The counterpart of Rows for a one-dimensional list of strings; anything else gives an empty
// vector.
std::vector<std::u16string> Texts(const CComVariant& list) {
  std::vector<std::u16string> texts;
  if (list.vt != (VT_ARRAY | VT_BSTR) || SafeArrayGetDim(list.parray) != 1) return texts;
  LONG last = -1;
  SafeArrayGetUBound(list.parray, 1, &last);
  for (LONG i = 0; i <= last; ++i) {
    BSTR text = nullptr;
    SafeArrayGetElement(list.parray, &i, &text);
    // A null BSTR is a valid empty string, so it is replaced before the constructor reads it. The
    // element fetched is a copy that belongs to this function, hence the SysFreeString after it.
    texts.emplace_back(text ? text : u"", text ? SysStringLen(text) : 0);
    SysFreeString(text);
  }
  return texts;
}

CComVariant List(const std::vector<const char16_t*>& texts) {
  CComVariant list;
  list.vt = VT_ARRAY | VT_BSTR;
  list.parray = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
  for (LONG i = 0; i < static_cast<LONG>(texts.size()); ++i) {
    CComBSTR text(texts[i]);
    // For VT_BSTR the call takes the string pointer itself and not its address, as it does for the
    // variants in Table. It stores a copy, and text still frees its own string.
    SafeArrayPutElement(list.parray, &i, text.m_str);
  }
  return list;
}

TEST_F(KeloPropertyTest, AChoiceTableIsKeptAsItsLinesAndReadAsRows) {
  using Rows_ = std::vector<std::pair<std::u16string, ULONG>>;
  CKeloProperty p = Fresh();
  ASSERT_TRUE(p.SetChoices(Table({{u"a", 1}, {u"b", 2}})));
  CComVariant stored;
  // Asks the interface directly to see the stored form, in which the number comes first: the row
  // (a, 1) is kept as "1|a". The wrapper's GetChoices turns such lines back into rows.
  ASSERT_EQ(p.GetInterface()->GetChoices(&stored), S_OK);
  EXPECT_EQ(Texts(stored), (std::vector<std::u16string>{u"1|a", u"2|b"}));
  EXPECT_EQ(Rows(p.GetChoices()), (Rows_{{u"a", 1}, {u"b", 2}}));

  // A copy of the definition keeps the table.
  CKeloProperty copy = Fresh();
  ASSERT_TRUE(copy.CopyDefinition(p, false));
  EXPECT_EQ(Rows(copy.GetChoices()), (Rows_{{u"a", 1}, {u"b", 2}}));

  // Lines read as rows once any of them holds a bar, by the rule of the
  // configuration documents; without any, a list of texts stays one.
  struct Case {
    std::vector<const char16_t*> lines;
    Rows_ rows;  // empty: read back as the same list
  } cases[] = {
      {{u"10|ten", u"x|a|b", u"plain", u""}, {{u"ten", 10}, {u"a|b", 0}, {u"", 0}, {u"", 0}}},
      {{u" 7|seven"}, {{u"seven", 7}}},
      {{u"a", u"b", u""}, {}},
  };
  // Only the first bar splits a line: "x|a|b" gives the text "a|b", and 0 because x is no number.
  // In a list with a bar somewhere, a line without one becomes an empty text with 0. A space
  // before the number is accepted.
  for (const Case& c : cases) {
    CKeloProperty line = Fresh();
    ASSERT_TRUE(line.SetChoices(List(c.lines)));
    if (c.rows.empty()) {
      EXPECT_EQ(Texts(line.GetChoices()), std::vector<std::u16string>(c.lines.begin(), c.lines.end()));
    } else {
      EXPECT_EQ(Rows(line.GetChoices()), c.rows);
    }
  }
}

}  // namespace
}  // namespace kelo::corelib::test
