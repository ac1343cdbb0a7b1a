#include "programs/keloassign/documents/hibc_code.h"

#include <gtest/gtest.h>

namespace kelo::assign {
namespace {

TEST(HibcCodeTest, SplitsAndChecksCodes) {
  const struct {
    const char* text;
    bool valid;
    const char* labeler;
    const char* product;
  } cases[] = {
      {"+A123BJC5D6E71G", true, "A123", "BJC5D6E7"},
      {"+A123BJC5D6E71H", false, "", ""},  // the check character changed
      {"+A123BJC5D6F71G", false, "", ""},  // another character changed
      {"+H123ABC01234561X", true, "H123", "ABC0123456"},
      // Lower-case letters count 0: this sum matches only so.
      {"+H123abc012345610", true, "H123", "abc0123456"},
      // Primary and secondary part: the product ends before the unit digit.
      {"+A99912345/$$52001510X0", true, "A999", "1234"},
      {"A123BJC5D6E71G", false, "", ""},  // no flag
      {"+A123E", false, "", ""},          // right sum, shorter than its fixed fields
      {"+", false, "", ""},
      {"", false, "", ""},
      {"+A12/8", false, "", ""},  // right sum, primary part too short
  };
  for (const auto& c : cases) {
    const CHibcCode code(c.text);
    EXPECT_EQ(code.valid(), c.valid) << c.text;
    EXPECT_EQ(code.labeler_code(), c.labeler) << c.text;
    EXPECT_EQ(code.product_number(), c.product) << c.text;
    EXPECT_STREQ(code.format(), c.valid ? "HIBC" : "NONE") << c.text;
  }
}

}  // namespace
}  // namespace kelo::assign
