// A module's translation joined from its own words and shared tables.
#include <gtest/gtest.h>

#include <string>

#include "parsers/framework/shared_translation.h"

namespace {

using kelo::com::StringEntry;

// Its ids decide which texts the joined table holds; its words are not expected in the result.
constexpr StringEntry kBuiltIn[] = {{1104, u"Inconnu\nS\u00e9chage\nInconnu"}, {20101, u"D\u00e9but"},
                                    {20102, u"Fin"}};
// Leaves out 20101, so that id has to fall back to the shared table.
constexpr StringEntry kOwn[] = {{1104, u"Unknown\nDrying\nUnknown"}, {20102, u"Finish"}};
// 20106 is absent from the built-in table and must be dropped in the join.
constexpr StringEntry kShared[] = {{1104, u"Unknown\nRunning\nUnknown"}, {20101, u"Start"}, {20102, u"End"},
                                   {20106, u"Result"}};

TEST(ModuleTranslationTest, OwnWordsWinAndOnlyTheBuiltInTablesIdsAreTranslated) {
  // Being constexpr, the join is evaluated at compile time, which needs constexpr input tables.
  constexpr auto table = kelo::parsers::ModuleTranslation(kBuiltIn, kOwn, kShared);
  auto text_of = [&](UINT id) {
    // Bounded by count, so only entries the join reports as filled are searched.
    for (std::size_t i = 0; i < table.count; ++i)
      if (table.entries[i].id == id) return std::u16string(table.entries[i].text);
    return std::u16string(u"(none)");
  };
  EXPECT_EQ(table.count, 3u);
  EXPECT_EQ(text_of(1104), u"Unknown\nDrying\nUnknown");
  EXPECT_EQ(text_of(20101), u"Start") << "a shared word where the module has none of its own";
  EXPECT_EQ(text_of(20102), u"Finish");
  EXPECT_EQ(text_of(20106), u"(none)") << "a text the module does not carry stays absent";
}

}  // namespace
