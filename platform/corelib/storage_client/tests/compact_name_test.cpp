/*
 * Checks the coding of a GUID's 16 bytes as a 26-character name and back, and the property keys
 * built on such names. Characters carry 5 bits each, lowest bits first: a to z stand for 0 to 25,
 * and the digits 0 to 5 for 26 to 31. A key joins the compact name of the record class, an
 * underscore and either the property id or a hash of its name.
 */
#include "platform/corelib/text/compact_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/corelib/text/base32_compact.h"
#include "platform/corelib/storage_client/property_key.h"
#include "platform/text/testing/scoped_ansi_code_page.h"

using kelo::corelib::CBase32Compact;
using kelo::corelib::CCompactName;

namespace {

using kelo::corelib::CPropertyKey;

// In memory the first bytes are FC 03 97 9F. The low 5 bits of FC are 28, written 2; its top 3
// bits with the low 2 bits of 03 give 31, written 5. So the name starts with 25.
constexpr GUID kRecordClass = {0x9F9703FC, 0xBE65, 0x4876, {0xBC, 0x96, 0x1B, 0x6E, 0x38, 0xB8, 0x35, 0x08}};

std::string Narrow(const CComBSTR& name) {
  std::string text;
  for (unsigned i = 0; i < name.Length(); ++i) text += static_cast<char>(name.m_str[i]);
  return text;
}

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// 25 characters hold 125 bits and the last one the remaining 3, which is why a GUID of all ones
// ends in h (7). Letters at positions 0, 8, 16 and 24 are written as capitals; digits there stay
// as they are.
TEST(CompactName, CodesWorkedValues) {
  GUID ones;
  std::memset(&ones, 0xFF, sizeof ones);
  struct Case {
    GUID guid;
    const char* name;
  } cases[] = {
      {kRecordClass, "25aozpwm4v3qe40s1q1qd2wgIa"},
      {GUID_NULL, "AaaaaaaaAaaaaaaaAaaaaaaaAa"},
      {ones, "5555555555555555555555555h"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(CCompactName::MakeCompactName(c.guid)), c.name);
    GUID back{};
    EXPECT_EQ(CCompactName::GuidFromCompactName(Wide(c.name).c_str(), &back), 0u) << c.name;
    EXPECT_EQ(back, c.guid) << c.name;
  }
  char encoded[27] = {};
  EXPECT_EQ(CBase32Compact::Encode(encoded, reinterpret_cast<const BYTE*>(&kRecordClass), 16), 26);
  EXPECT_STREQ(encoded, "25aozpwm4v3qe40s1q1qd2wgIa");
  EXPECT_EQ(CBase32Compact::GetEncodedLength(16), 26);
  EXPECT_EQ(CBase32Compact::GetEncodedLength(15), -1);
}

TEST(CompactName, DecodingAcceptsEitherCaseAndRejectsBadNames) {
  GUID guid{};
  EXPECT_EQ(CCompactName::GuidFromCompactName(u"25AOZPWM4V3QE40S1Q1QD2WGIA", &guid), 0u);
  EXPECT_EQ(guid, kRecordClass);
  // Decoding stops after 26 characters, so the XYZ behind them changes nothing.
  EXPECT_EQ(CCompactName::GuidFromCompactName(u"25aozpwm4v3qe40s1q1qd2wgIaXYZ", &guid), 0u);
  EXPECT_EQ(guid, kRecordClass);
  // The characters [, { and 6 come right after Z, z and 5, so they catch a range check that
  // reaches one too far.
  const char16_t* bad[] = {
      u"25aozpwm4v3qe40s1q1qd2wgIi",  // last value 8: a bit beyond the GUID
      u"25aozpwm4v3qe40s1q1qd2wgI",   // 25 characters
      u"25aozpwm4v3qe40s1q1qd2wg[a", u"{5aozpwm4v3qe40s1q1qd2wgIa", u"65aozpwm4v3qe40s1q1qd2wgIa",
      u"95aozpwm4v3qe40s1q1qd2wgIa", u"25aozpwm4v3qe40s1q1qd2w Ia", u"25aozpwm4v3qe40s1q1qd2w-Ia",
      nullptr,
  };
  for (const char16_t* name : bad) EXPECT_EQ(CCompactName::GuidFromCompactName(name, &guid), 87u);
}

TEST(CompactName, GuidTexts) {
  EXPECT_EQ(Narrow(CCompactName::MakeCompactNameOf("{9F9703FC-BE65-4876-BC96-1B6E38B83508}")),
            "25aozpwm4v3qe40s1q1qd2wgIa");
  EXPECT_EQ(CCompactName::MakeCompactNameOf("9F9703FC-BE65-4876-BC96-1B6E38B83508").m_str, nullptr);
  EXPECT_EQ(CCompactName::MakeCompactNameOf(nullptr).m_str, nullptr);
  EXPECT_EQ(Narrow(CCompactName::MakeCompactNameOfHex("9F9703FCBE654876BC961B6E38B83508")),
            "25aozpwm4v3qe40s1q1qd2wgIa");
  // The digest of "abc" read as a GUID text: its first 8, 4 and 4 digits are
  // stored least significant byte first.
  EXPECT_EQ(Narrow(CCompactName::MakeCompactNameOfHex("900150983cd24fb0d6963f7d28e17f72")),
            "Yeucaik02bm5el1s5j5qsq5pSd");
  // 31 digits here and 33 below: the text must have exactly 32.
  EXPECT_EQ(CCompactName::MakeCompactNameOfHex("9F9703FCBE654876BC961B6E38B8350").m_str, nullptr);
  EXPECT_EQ(CCompactName::MakeCompactNameOfHex("9F9703FCBE654876BC961B6E38B835080").m_str, nullptr);

  EXPECT_TRUE(CCompactName::IsGuidString("{9F9703FC-BE65-4876-BC96-1B6E38B83508}"));
  EXPECT_TRUE(CCompactName::IsGuidString(u"{9f9703fc-be65-4876-bc96-1b6e38b83508}"));
  EXPECT_FALSE(CCompactName::IsGuidString("9F9703FC-BE65-4876-BC96-1B6E38B83508"));
  EXPECT_FALSE(CCompactName::IsGuidString(static_cast<LPCSTR>(nullptr)));
  // A null pointer counts as the null GUID, but an empty text does not.
  EXPECT_TRUE(CCompactName::IsNullGuid(nullptr));
  EXPECT_TRUE(CCompactName::IsNullGuid(u"{00000000-0000-0000-0000-000000000000}"));
  EXPECT_FALSE(CCompactName::IsNullGuid(u""));
  EXPECT_FALSE(CCompactName::IsNullGuid(u"{00000000-0000-0000-0000-000000000001}"));
}

TEST(PropertyKey, KeysByIdAndByName) {
  const char* record = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";
  EXPECT_EQ(CPropertyKey::HashName("abc"), 4216411921u);
  // Bytes from 0x80 on count as negative: "Größe" in Windows-1252.
  EXPECT_EQ(CPropertyKey::HashName("Gr\xF6\xDF" "e"), 749102781u);
  {
    // A UTF-8 installation keeps the keys its language's page made.
    const kelo::text::testing::ScopedAnsiCodePage utf8(CP_UTF8, 1252);
    // The UTF-8 pairs C3 B6 and C3 9F must hash like F6 and DF, their single bytes in code page
    // 1252.
    EXPECT_EQ(CPropertyKey::HashName("Gr\xC3\xB6\xC3\x9F" "e"), 749102781u);
  }
  struct Case {
    const char* classText;
    DWORD id;
    const char* name;
    const char* key;
  } cases[] = {
      {record, 5, nullptr, "25aozpwm4v3qe40s1q1qd2wgIa_5"},
      {record, 5, "abc", "25aozpwm4v3qe40s1q1qd2wgIa_4216411921"},
      {record, 0xFFFFFFFF, "", ""},
      {record, 0xFFFFFFFF, nullptr, ""},
      {"", 5, nullptr, ""},
      {nullptr, 5, nullptr, ""},
      {"not a guid", 5, nullptr, ""},
  };
  // A name goes before the id: id 5 with "abc" gives the hash. Without a name, id 0xFFFFFFFF gives
  // an empty key, as does a class text that is not a GUID.
  for (const Case& c : cases)
    EXPECT_STREQ(static_cast<LPCSTR>(CPropertyKey::MakeKey(c.classText, c.id, c.name)), c.key);
}

}  // namespace
