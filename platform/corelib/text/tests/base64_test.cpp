#include "platform/corelib/text/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kelo::corelib::CBase64;

std::vector<BYTE> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64, DecodesWhatItEncodes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
      {std::string("\0\x80\xfb", 3), "AID7"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(CBase64::Encode(bytes.data(), bytes.size()), text);
    EXPECT_EQ(CBase64::GetEncodedLength(bytes.size()), text.size());
    std::vector<BYTE> decoded;
    ASSERT_TRUE(CBase64::Decode(text.data(), text.size(), &decoded)) << text;
    // The padding adds no bytes.
    EXPECT_EQ(decoded, Bytes(bytes)) << text;
  }
}

TEST(Base64, RefusesWhatIsNotBase64AndKeepsTheCallersBytes) {
  const char* const cases[] = {
      "Zm9vYmFy1",   // 9 characters
      "Zm9vYmF",     // 7 characters
      "Zm9v YmFy",   // outside the alphabet
      "Zm9-",        // the URL alphabet is another coding
      "Zg==Zm9v",    // padding before the last group
      "Z===",        // a group of one character
      "Zm=v",        // padding inside the group
      "Zm9vYmFy\n",  // a line break
  };
  for (const char* text : cases) {
    std::vector<BYTE> bytes = Bytes("kept");
    EXPECT_FALSE(CBase64::Decode(text, std::char_traits<char>::length(text), &bytes)) << text;
    EXPECT_EQ(bytes, Bytes("kept")) << text;
  }
  // A zero character is outside the alphabet like any other.
  const std::string with_zero("Zm9v\0AAA", 8);
  std::vector<BYTE> bytes;
  EXPECT_FALSE(CBase64::Decode(with_zero.data(), with_zero.size(), &bytes));
}

TEST(Base64, DecodedLengthIsKnownOnlyForWholeGroups) {
  EXPECT_EQ(CBase64::GetDecodedLength(0), 0);
  EXPECT_EQ(CBase64::GetDecodedLength(8), 6);
  EXPECT_EQ(CBase64::GetDecodedLength(10), -1);
}

TEST(Base64, DecodingAppends) {
  std::vector<BYTE> bytes = Bytes("ab");
  ASSERT_TRUE(CBase64::Decode("Y2Q=", 4, &bytes));
  EXPECT_EQ(bytes, Bytes("abcd"));
}

}  // namespace
