/*
 * Checks the BSTR functions for length handling, termination, null and oversized input, and
 * reallocation from a source inside the string being replaced.
 */
#include "platform/oleaut/bstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using Bstr = std::unique_ptr<OLECHAR, kelo::oleaut::BstrDeleter>;

TEST(Bstr, KeepsEmbeddedZerosAndLengthPrefix) {
  const OLECHAR text[] = {u'a', 0, u'b', 0, u'c'};
  Bstr b(SysAllocStringLen(text, 5));
  ASSERT_TRUE(b);
  EXPECT_EQ(SysStringLen(b.get()), 5u);
  EXPECT_EQ(SysStringByteLen(b.get()), 10u);
  EXPECT_EQ(std::memcmp(b.get(), text, sizeof text), 0);
  EXPECT_EQ(b.get()[5], 0);
  // The byte count is stored in the four bytes before the first character: 5 characters of 2 bytes
  // make 10.
  DWORD prefix;
  std::memcpy(&prefix, reinterpret_cast<BYTE*>(b.get()) - 4, 4);
  EXPECT_EQ(prefix, 10u);
}

TEST(Bstr, NullIsEmptyAndAllocationsTerminate) {
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);

  Bstr zeros(SysAllocStringLen(nullptr, 3));
  ASSERT_TRUE(zeros);
  EXPECT_EQ(SysStringLen(zeros.get()), 3u);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(zeros.get()[i], 0);

  // Three bytes hold only one whole character, so the character length rounds down to 1.
  Bstr odd(SysAllocStringByteLen("abc", 3));
  ASSERT_TRUE(odd);
  EXPECT_EQ(SysStringByteLen(odd.get()), 3u);
  EXPECT_EQ(SysStringLen(odd.get()), 1u);
  EXPECT_EQ(std::memcmp(odd.get(), "abc", 4), 0);  // followed by a zero byte
  EXPECT_EQ(odd.get()[2], 0);                       // and a whole zero character

  // The size in bytes, with prefix and terminator, exceeds 32 bits here, so null is expected and
  // not a short block.
  EXPECT_EQ(SysAllocStringLen(u"x", 0xFFFFFFF0u), nullptr);
  EXPECT_EQ(SysAllocStringByteLen(nullptr, 0xFFFFFFFFu), nullptr);
}

TEST(Bstr, ReallocateFromInsideItself) {
  BSTR b = SysAllocString(u"hello world");
  // The source points at "world" within `b`, so its text must be copied before the old string is
  // released.
  ASSERT_TRUE(SysReAllocStringLen(&b, b + 6, 5));
  EXPECT_EQ(std::u16string(b, SysStringLen(b)), u"world");
  ASSERT_TRUE(SysReAllocString(&b, b + 1));
  EXPECT_EQ(std::u16string(b), u"orld");
  ASSERT_TRUE(SysReAllocString(&b, nullptr));
  EXPECT_EQ(b, nullptr);
  EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
}

}  // namespace
