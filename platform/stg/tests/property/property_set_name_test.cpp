/*
 * Checks the mapping between a format id and the name of its storage element in both directions.
 * NameOf encodes an id, and the tests decode names back and compare ids. The well-known sets have
 * fixed names, while other ids become character 5 followed by 26 characters of 5 bits each, lowest
 * bits first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/stg/property_set_name.h"

namespace {

constexpr FMTID kPropertyBag = {0x20001801, 0x5DE6, 0x11D1, {0x8E, 0x38, 0x00, 0xC0, 0x4F, 0xB9, 0x38, 0x6D}};
constexpr FMTID kValueSet = {0x43C8F1C0, 0x11DD, 0x4438, {0x81, 0xC4, 0x32, 0x88, 0x0C, 0x6B, 0xB5, 0xB6}};
constexpr FMTID kRecordClass = {0x9F9703FC, 0xBE65, 0x4876, {0xBC, 0x96, 0x1B, 0x6E, 0x38, 0xB8, 0x35, 0x08}};
constexpr FMTID kAllBits = {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

std::u16string NameOf(const FMTID& fmtid) {
  OLECHAR name[CCH_MAX_PROPSTG_NAME + 1];
  EXPECT_EQ(FmtIdToPropStgName(&fmtid, name), S_OK);
  return name;
}

TEST(PropertySetName, CodesWellKnownAndOtherFormatIds) {
  struct Case {
    FMTID fmtid;
    std::u16string name;
  } cases[] = {
      {FMTID_SummaryInformation, u"\005SummaryInformation"},
      {FMTID_DocSummaryInformation, u"\005DocumentSummaryInformation"},
      {FMTID_UserDefinedProperties, u"\005DocumentSummaryInformation"},
      {kPropertyBag, u"\005Bagaaqy23kudbhchAaq5u2chNd"},
      {kRecordClass, u"\00525aozpwm4v3qe40s1q1qd2wgIa"},
      {GUID_NULL, u"\005AaaaaaaaAaaaaaaaAaaaaaaaAa"},
      {kAllBits, u"\0055555555555555555555555555h"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOf(c.fmtid), c.name);
    // Decoding this shared name yields the document summary id, so the way back cannot be checked
    // for this entry.
    if (c.fmtid == FMTID_UserDefinedProperties) continue;  // shares its name
    FMTID back;
    std::u16string name = c.name;
    ASSERT_EQ(PropStgNameToFmtId(name.data(), &back), S_OK);
    EXPECT_EQ(back, c.fmtid);
  }
}

TEST(PropertySetName, DecodesAttributeSetNamesInAnyCase) {
  for (BYTE last = 0; last <= 0x0E; ++last) {
    FMTID fmtid = kValueSet;
    // The low five bits of 0xC0 are zero, so adding 0 to 14 moves the first coded letter from a to
    // o.
    fmtid.Data1 += last;
    std::u16string name = NameOf(fmtid);
    ASSERT_EQ(name.size(), 27u);
    // Upper-casing the letters shows that case carries no information when a name is decoded.
    for (char16_t& c : name)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    FMTID back;
    ASSERT_EQ(PropStgNameToFmtId(name.data(), &back), S_OK);
    EXPECT_EQ(back, fmtid);
    std::u16string bare = name.substr(1);  // without the leading character 5
    ASSERT_EQ(PropStgNameToFmtId(bare.data(), &back), S_OK);
    EXPECT_EQ(back, fmtid);
  }
}

TEST(PropertySetName, RefusesBadNames) {
  const std::u16string bad[] = {
      u"",
      u"\005",
      u"\005Bagaaqy23kudbhchAaq5u2chN",    // 25 characters
      u"\005Bagaaqy23kudbhchAaq5u2chNda",  // 27 characters
      u"\005Bagaaqy23kudbhchAaq5u2chNi",   // last character beyond 128 bits
      u"\005Bagaaqy23kudbhchAaq5u2ch9d",   // not in the alphabet
      u"\005Bagaaqy23kudbhchAaq5u2ch d",
      u"\005SummaryInfo",
  };
  for (std::u16string name : bad) {
    // The output starts with a known id, so the last check shows that a refused name leaves it
    // untouched.
    FMTID out = kValueSet;
    EXPECT_EQ(PropStgNameToFmtId(name.data(), &out), STG_E_INVALIDNAME);
    EXPECT_EQ(out, kValueSet);
  }
}

}  // namespace
