/*
 * Pins the order of the 148 instrument pictures, the index worked out from an instrument's state,
 * and the rule that turns a picture name into its alternate.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "programs/releasedialog/core/image_store.h"

namespace kelo::release {
namespace {

TEST(InstrumentImages, NamesFollowTheScheme) {
  const auto& names = InstrumentImageNames();
  const struct {
    int index;
    const char* name;
  } cases[] = {{0, "XX_X.PNG"},   {1, "XX_R.PNG"},    {5, "GX_X.PNG"},        {34, "RC_T.PNG"},
               {35, "CXX_X.PNG"}, {70, "VXX_X.PNG"},  {105, "VCXX_X.PNG"},    {139, "VCRC_T.PNG"},
               {140, "LOAD_EMPTY.PNG"}, {144, "TEMPL_EMPTY.PNG"}, {146, "LOAD_OK.PNG"}, {147, "BARCODE.PNG"}};
  for (const auto& check : cases) EXPECT_EQ(names[check.index], check.name) << check.index;
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 148u);
  // The index is five times the first number plus the second, plus 35 for the first flag and 70
  // for the second: 2*5+3+35 = 48, and 6*5+4+35+70 = 139.
  EXPECT_EQ(InstrumentImageIndex(2, 3, true, false), 48);
  EXPECT_EQ(InstrumentImageIndex(6, 4, true, true), 139);
}

// Only the part before the extension changes, so the G of ".PNG" stays.
TEST(InstrumentImages, AlternateNameTurnsEveryGIntoB) {
  const struct {
    const char* name;
    const char* alternate;
  } cases[] = {{"GX_G.PNG", "BX_B.PNG"}, {"XX_X.PNG", "XX_X.PNG"}, {"VCGX_Y.PNG", "VCBX_Y.PNG"},
               {"TEMPL_M.PNG", "TEMPL_M.PNG"}};
  for (const auto& check : cases) EXPECT_EQ(AlternateImageName(check.name), check.alternate);
}

}  // namespace
}  // namespace kelo::release
