/*
 * Checks the BSTR wrapper for conversion from ANSI, appending, transfer of ownership and
 * comparison. Raw strings that leave a wrapper are freed by the test itself, while those attached
 * to one are left to it.
 */
#include "platform/atl/ccombstr.h"

#include <gtest/gtest.h>

#include "platform/oleaut/bstr.h"

namespace {

TEST(CComBSTRTest, OwnsConvertsAndAppends) {
  CComBSTR a("Gr\xfc\xdf");  // ANSI text in the process code page
  EXPECT_EQ(a.View(), u"Gr\u00fc\u00df");
  EXPECT_EQ(a.Length(), 4u);
  EXPECT_EQ(a.ByteLength(), 8u);

  EXPECT_EQ(a.Append(u"e"), S_OK);
  // Byte 0x80 is expected to become the euro sign, as in code page 1252; Latin-1 would give
  // U+0080.
  EXPECT_EQ(a.Append(" \x80"), S_OK);
  EXPECT_EQ(a.Append(u'!'), S_OK);
  EXPECT_EQ(a.Append(u"xyz", 1), S_OK);
  a += CComBSTR(u"+");
  EXPECT_EQ(a.View(), u"Gr\u00fc\u00dfe \u20ac!x+");

  CComBSTR self(u"ab");
  self.Append(self.m_str);  // appending itself
  EXPECT_EQ(self.View(), u"abab");

  // Embedded zeros survive copies.
  CComBSTR zeros(3, u"a\0b");
  // The copy must go by the stored length, since one that stops at the first zero would hold a
  // single character.
  CComBSTR copy(zeros);
  EXPECT_EQ(copy.Length(), 3u);
  EXPECT_TRUE(copy == zeros);
}

TEST(CComBSTRTest, OwnershipTransfers) {
  CComBSTR a(u"text");
  BSTR raw = a.Copy();
  EXPECT_NE(raw, a.m_str);
  CComBSTR b;
  // Attach takes over raw without copying it, so the test frees the string only after Detach hands
  // it back.
  b.Attach(raw);
  EXPECT_TRUE(b == a);
  BSTR detached = b.Detach();
  EXPECT_TRUE(!b);
  EXPECT_EQ(SysStringLen(detached), 4u);
  SysFreeString(detached);

  BSTR* slot = &a;  // frees the held text first
  EXPECT_EQ(*slot, nullptr);
  *slot = SysAllocString(u"new");
  EXPECT_EQ(a.View(), u"new");

  BSTR out = nullptr;
  // The result is a separate string that the test must free; a still owns its own.
  EXPECT_EQ(a.CopyTo(&out), S_OK);
  EXPECT_EQ(std::u16string(out), u"new");
  SysFreeString(out);
  EXPECT_EQ(a.CopyTo(nullptr), E_POINTER);

  CComBSTR moved(std::move(a));
  EXPECT_EQ(a.m_str, nullptr);
  EXPECT_EQ(moved.View(), u"new");
}

TEST(CComBSTRTest, Comparison) {
  EXPECT_TRUE(CComBSTR() == CComBSTR(u""));  // null is the empty text
  EXPECT_TRUE(CComBSTR() == nullptr);
  // Comparison with nullptr tells a null string from an empty one, although the two compare equal
  // as texts.
  EXPECT_FALSE(CComBSTR(u"") == nullptr);
  EXPECT_TRUE(CComBSTR(u"abc") == u"abc");
  EXPECT_FALSE(CComBSTR(u"abc") == u"ABC");
  EXPECT_TRUE(CComBSTR(u"ab") < CComBSTR(u"abc"));
  EXPECT_FALSE(CComBSTR(u"b") < CComBSTR(u"a"));
}

}  // namespace
