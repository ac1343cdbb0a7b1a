/*
 * Checks the conversion between GUID values and their text, through the COM calls and through the
 * kelo::com helpers. One table of good and bad texts runs through CLSIDFromString, IIDFromString
 * and ParseGuid together, so the three must agree on what is valid. IsSameGuid and GuidKey are
 * held to a looser rule: a text without braces still counts as a GUID, and a text that is no GUID
 * is taken as it stands. Fresh GUIDs from CoCreateGuid then go to text and back.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/com/guid_text.h"
#include "platform/com/same_guid.h"
#include "platform/com/task_memory.h"

namespace {

constexpr GUID kEngines = {0x6E7D49E3, 0xB0CB, 0x4E6D, {0x99, 0x75, 0x60, 0x93, 0x51, 0xB7, 0xF8, 0x1F}};

TEST(GuidText, WritesBracedUpperCaseAndAnswersCharactersWritten) {
  // The text has 38 characters and the count includes the terminator, so 39 is both the smallest
  // buffer that works and the answer. One element less gives 0, not a shortened text.
  OLECHAR buf[39];
  EXPECT_EQ(StringFromGUID2(kEngines, buf, 39), 39);
  EXPECT_EQ(std::u16string(buf), u"{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}");
  EXPECT_EQ(StringFromGUID2(kEngines, buf, 38), 0);
  EXPECT_EQ(kelo::com::GuidToString(kEngines), "{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}");

  // StringFromCLSID allocates the text itself, so the caller has to give it back with
  // CoTaskMemFree.
  LPOLESTR text = nullptr;
  ASSERT_EQ(StringFromCLSID(kEngines, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}");
  CoTaskMemFree(text);
}

TEST(GuidText, ParsesEitherCaseAndRefusesBadText) {
  struct Case {
    const char16_t* text;
    bool ok;
  };
  const Case cases[] = {
      {u"{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}", true},
      {u"{6e7d49e3-b0cb-4e6d-9975-609351b7f81f}", true},
      {u"{6e7D49E3-B0cb-4E6D-9975-609351B7f81F}", true},
      {u"6E7D49E3-B0CB-4E6D-9975-609351B7F81F", false},     // no braces
      {u"{6E7D49E3-B0CB-4E6D-9975-609351B7F81F", false},    // no closing brace
      {u"{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}x", false},  // trailing text
      {u"{6E7D49E3B0CB-4E6D-9975-609351B7F81F0}", false},   // hyphen misplaced
      {u"{6E7D49G3-B0CB-4E6D-9975-609351B7F81F}", false},   // not a digit
      {u"{ 6E7D49E3-B0CB-4E6D-9975-609351B7F81}", false},
      {u"", false},
      {u"Quorvane.Kelo.Engines", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    CLSID clsid;
    IID iid;
    EXPECT_EQ(CLSIDFromString(c.text, &clsid), c.ok ? S_OK : CO_E_CLASSSTRING);
    // The same refusal carries a different code for an interface id: E_INVALIDARG instead of
    // CO_E_CLASSSTRING.
    EXPECT_EQ(IIDFromString(c.text, &iid), c.ok ? S_OK : E_INVALIDARG);
    EXPECT_EQ(kelo::com::ParseGuid(std::u16string_view(c.text)).has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(clsid, kEngines);
    }
  }
  CLSID clsid;
  EXPECT_EQ(CLSIDFromString(nullptr, &clsid), CO_E_CLASSSTRING);
}

// The stage class as the record format spells it and as a storage gives it
// back: one value.
TEST(GuidText, TextsNameTheSameGuidWhateverTheirCaseAndBraces) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"{E66B7DB1-E1E8-4b8d-A389-EE1989BDA8D1}", "{E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}", true},
      {"{e66b7db1-e1e8-4b8d-a389-ee1989bda8d1}", "E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1", true},
      {"{E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}", "{E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D2}", false},
      {"{E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}", "Stage", false},
      {"{E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1", "{E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}", false},
      {"Quorvane.Kelo.Engines", "Quorvane.Kelo.Engines", true},
      {"Quorvane.Kelo.Engines", "quorvane.kelo.engines", false},
      {"", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kelo::com::IsSameGuid(c.a, c.b), c.same) << c.a << " " << c.b;
    // The swapped call shows that the answer does not depend on which side is malformed or lacks
    // braces.
    EXPECT_EQ(kelo::com::IsSameGuid(c.b, c.a), c.same) << c.b << " " << c.a;
  }
  // The key of a GUID text is its braced upper-case form, while other text comes back unchanged.
  EXPECT_EQ(kelo::com::GuidKey("e66b7db1-e1e8-4b8d-a389-ee1989bda8d1"), "{E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}");
  EXPECT_EQ(kelo::com::GuidKey("Stage"), "Stage");
}

TEST(GuidText, NewGuidsAreVersionFourAndRoundTrip) {
  std::set<GUID> seen;
  for (int i = 0; i < 64; ++i) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    // The version is the top four bits of Data3, so a value such as 0x4ABC passes.
    EXPECT_EQ(g.Data3 >> 12, 4);
    // The variant is the top two bits, which must be binary 10: the byte lies between 0x80 and
    // 0xBF.
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
    // ParseGuid answers an optional, and an empty one never equals g, so a failed parse fails here
    // too.
    EXPECT_EQ(kelo::com::ParseGuid(kelo::com::GuidToString(g)), g);
    EXPECT_EQ(kelo::com::ParseGuid(kelo::com::GuidToString16(g)), g);
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 64u);
}

}  // namespace
