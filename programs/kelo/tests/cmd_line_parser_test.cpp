// The switches of the raw command line, one table of cases.
#include <gtest/gtest.h>

#include "programs/kelo/cmd_line_parser.h"

namespace kelo::main {
namespace {

TEST(CmdLineParser, KeysAndValues) {
  struct Case {
    const char* line;
    const char* key;
    bool has_key;
    // Empty optional where the key is absent and also where it stands without a value, as in
    // "-lang" or "-lang:"; has_key tells the two apart.
    std::optional<std::string> value;
  };
  // A repeated key keeps its first value, and a missing closing quote ends the value with the
  // line. A dash inside a word starts a key too: "C:\data-x\file" gives the key "x\file".
  const Case cases[] = {
      {"-lang:eng -oem:brand", "lang", true, "eng"},
      {"-lang:eng -oem:brand", "oem", true, "brand"},
      {"-lang:\"eng\"", "lang", true, "eng"},
      {"-lang:\"my eng\" -oem:x", "lang", true, "my eng"},
      {"-lang:\"my eng\" -oem:x", "oem", true, "x"},
      {"-lang:eng -lang:deu", "lang", true, "eng"},
      {"-Lang:ENG", "lang", true, "ENG"},
      {"-lang", "lang", true, std::nullopt},
      {"-lang -oem:x", "lang", true, std::nullopt},
      {"-lang:", "lang", true, std::nullopt},
      {"a -lang:eng", "lang", true, "eng"},
      {"-lang:\"eng", "lang", true, "eng"},
      {"file -", "", false, std::nullopt},
      {"C:\\data-x\\file", "x\\file", true, std::nullopt},
      // "/" begins every absolute path here and starts no switch.
      {"/oem:brand", "oem", false, std::nullopt},
      {"/home/me/lang:fra.vsf", "lang", false, std::nullopt},
      {"", "lang", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // With false, letter case is ignored in keys only: "-Lang:ENG" is found as "lang", its value
    // still "ENG".
    const CCmdLineParser parser(c.line, false);
    EXPECT_EQ(parser.HasKey(c.key), c.has_key) << c.line;
    EXPECT_EQ(parser.GetValue(c.key), c.value) << c.line;
    EXPECT_EQ(parser.HasValue(c.key), c.value.has_value() && !c.value->empty()) << c.line;
  }
}

TEST(CmdLineParser, CaseSensitivityCopyAndReparse) {
  const CCmdLineParser sensitive("-Lang:ENG", true);
  EXPECT_FALSE(sensitive.HasKey("lang"));
  EXPECT_EQ(sensitive.GetValue("Lang"), "ENG");

  CCmdLineParser parser("-lang -oem:brand", false);
  // A value set beforehand shows whether a failed copy leaves the target alone.
  std::string value = "before";
  EXPECT_FALSE(parser.CopyValue("missing", value));
  EXPECT_EQ(value, "before");
  // A key without a value still copies, and empties the target.
  EXPECT_TRUE(parser.CopyValue("lang", value));
  EXPECT_EQ(value, "");
  EXPECT_TRUE(parser.CopyValue("OEM", value));
  EXPECT_EQ(value, "brand");
  // The key loses its outer spaces, the value keeps them.
  parser.Add("  Extra ", std::string(" kept "));
  EXPECT_EQ(parser.GetValue("extra"), " kept ");
  // Parsing again drops the keys of the earlier line.
  parser.Parse("-other");
  EXPECT_FALSE(parser.HasKey("oem"));
  EXPECT_TRUE(parser.HasKey("other"));
}

}  // namespace
}  // namespace kelo::main
