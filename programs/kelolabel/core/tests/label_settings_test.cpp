/*
 * Checks that label and printer settings survive a trip through the registry and that bad stored
 * values give way to defaults. The fixture points KELO_REGISTRY_DIR at a temporary folder before
 * each of its tests, and the tests write raw values with the registry calls so that
 * LoadLabelSettings is checked apart from SaveLabelSettings. The tests without the fixture cover
 * pure rules: which bar-code font fits the release setting, and which text size fits a label size.
 */
#include "kits/companion/label/label_settings.h"
#include "programs/kelolabel/core/printer_setup.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/registry.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::label {
namespace {

// A user registry of the test's own, the shared one put back afterwards.
class LabelSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* shared = std::getenv("KELO_REGISTRY_DIR");
    // Kept as a copy, because setenv may invalidate what getenv returned.
    shared_registry_ = shared != nullptr ? shared : "";
    ASSERT_EQ(::setenv("KELO_REGISTRY_DIR", registry_.path().c_str(), 1), 0);
  }
  void TearDown() override { ::setenv("KELO_REGISTRY_DIR", shared_registry_.c_str(), 1); }

  // Opens the key if it already exists, so values set earlier in the same test stay in place. The
  // caller closes the handle.
  static HKEY CreateKey() {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kLabelSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
  static void SetNumber(HKEY key, const char* name, DWORD value) {
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
              ERROR_SUCCESS);
  }
  static void SetText(HKEY key, const char* name, const std::string& text) {
    // The size includes the terminating null, as REG_SZ data should.
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
  }
  static std::string Text(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kLabelSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
    char text[64] = {};
    // One byte less than the buffer, so the last zero always remains and the text is terminated
    // even if the stored data is not.
    DWORD size = sizeof text - 1;
    DWORD type = 0;
    const LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? text : "<none>";
  }

  // GoogleTest builds a new fixture object for each test, so each starts with an empty registry
  // folder.
  sys::testing::TempFolder registry_{"label_settings"};
  std::string shared_registry_;
};

TEST_F(LabelSettingsTest, WithoutTheKeyTheDefaultsStandAndNothingIsWritten) {
  const LoadedSettings loaded = LoadLabelSettings();
  EXPECT_FALSE(loaded.key_found);
  EXPECT_EQ(loaded.settings, LabelSettings{});
  EXPECT_EQ(loaded.settings.text, (FontSetting{"Arial", 8, 90, 92}));
  EXPECT_EQ(loaded.settings.printer, "<NONE>");
  // Loading must not create the key as a side effect.
  EXPECT_EQ(Text("Version"), "<no key>");
}

TEST_F(LabelSettingsTest, ValuesOutsideTheirRangeKeepTheDefaults) {
  struct Case {
    const char* name;
    DWORD stored;
    // A pointer to member lets one table check different int fields.
    int LabelSettings::*field;
    int expected;
  };
  // Zero is refused for the width and the page count but is a real value for the expiry days and
  // the offset. Orientation 3 falls back to 1, while 2 is kept.
  const Case cases[] = {
      {"MaxX", 0, &LabelSettings::width_mm, 52},       {"MaxY", 30, &LabelSettings::height_mm, 30},
      {"Orientation", 3, &LabelSettings::orientation, 1}, {"Orientation", 2, &LabelSettings::orientation, 2},
      {"ExpirationDate", 0, &LabelSettings::expiry_days, 0}, {"Offset", 0, &LabelSettings::offset_mm, 0},
      {"Offset", 3, &LabelSettings::offset_mm, 3},     {"PageCount", 0, &LabelSettings::page_count, 1},
  };
  // The key lives on between rounds, so each round adds to what the earlier ones stored; only the
  // field named in the case is compared.
  for (const Case& c : cases) {
    HKEY key = CreateKey();
    SetNumber(key, c.name, c.stored);
    RegCloseKey(key);
    const LoadedSettings loaded = LoadLabelSettings();
    EXPECT_TRUE(loaded.key_found);
    EXPECT_EQ(loaded.settings.*c.field, c.expected) << c.name << " " << c.stored;
  }
  // The test never stores Version itself: once the key exists, loading writes it.
  EXPECT_EQ(Text("Version"), "3.7.28");
}

// The codes 90 to 92 are restored. Style 93 and 94 fall back to 90, and weight 7 to the default of
// its own font, while weight 91 is kept. An empty face name and a size of 0 also give way to the
// defaults.
TEST_F(LabelSettingsTest, OnlyNormalLightAndBoldCodesAreRestored) {
  HKEY key = CreateKey();
  SetNumber(key, "TextFontStyle", 93);  // italic starts as normal
  SetNumber(key, "TextFontWeight", 91);
  SetNumber(key, "BarCodeFontStyle", 94);
  SetNumber(key, "BarCodeFontWeight", 7);
  SetText(key, "TextFontFaceName", "");
  SetNumber(key, "TextFontSize", 0);
  RegCloseKey(key);
  const LabelSettings settings = LoadLabelSettings().settings;
  EXPECT_EQ(settings.text, (FontSetting{"Arial", 8, 90, 91}));
  EXPECT_EQ(settings.bar_code, (FontSetting{"Bar-Code 39", 18, 90, 90}));
}

TEST_F(LabelSettingsTest, WhatIsSavedIsReadBack) {
  LabelSettings saved;
  saved.bar_code = {"Code-128", 20, 92, 91};
  saved.text = {"Liberation Sans", 6, 91, 90};
  saved.close_after_print = false;
  saved.expiry_days = 0;
  saved.width_mm = 30;
  saved.height_mm = 20;
  saved.offset_mm = 2;
  saved.orientation = 2;
  saved.page_count = 4;
  saved.printer = "Zebra_TLP2824";
  ASSERT_EQ(SaveLabelSettings(saved), "");
  // Set only after saving, because loading fills this field from the stored face. Without this
  // line the comparison of the whole struct would fail.
  saved.bar_code_saved_face = "Code-128";
  EXPECT_EQ(LoadLabelSettings().settings, saved);
  EXPECT_EQ(Text("BarCodeLu"), "Code-128");
  // Writes the page count over the 4 saved above.
  ASSERT_EQ(SavePageCount(9), "");
  EXPECT_EQ(LoadLabelSettings().settings.page_count, 9);
}

// The release setting fixes the face, and the stored size survives only if the saved face is
// already that one. With remote release, "Code-128" at 20 stays at 20, but "Bar-Code 39" at 20
// becomes "Code-128" at 24. Without it, "Code-128" at 24 becomes "Bar-Code 39" at 18.
TEST(BarCodeFontTest, RemoteReleaseNeedsCode128) {
  struct Case {
    bool remote_release;
    const char* saved_face;
    int stored_size;
    const char* face;
    int size;
  };
  const Case cases[] = {
      {true, "Code-128", 20, "Code-128", 20},      {true, "Bar-Code 39", 20, "Code-128", 24},
      {true, "", 20, "Code-128", 24},              {false, "Code-128", 24, "Bar-Code 39", 18},
      {false, "Bar-Code 39", 30, "Bar-Code 39", 30},
  };
  for (const Case& c : cases) {
    LabelSettings settings;
    settings.bar_code = {c.saved_face, c.stored_size, 90, 90};
    settings.bar_code_saved_face = c.saved_face;
    ChooseBarCodeFont(settings, c.remote_release);
    EXPECT_EQ(settings.bar_code.face, c.face) << c.remote_release << " " << c.saved_face;
    EXPECT_EQ(settings.bar_code.size, c.size) << c.remote_release << " " << c.saved_face;
  }
}

TEST(LabelSizeTest, CatalogueEntriesGiveSizeAndTextSize) {
  struct Case {
    const char* entry;
    bool parsed;
    int width;
    int height;
    int text_size;
  };
  // An entry is width, "*", height, "#" and free text. The larger text needs both measures: 40 by
  // 25 gives 8, but 52 by 22 is too low and 32 by 30 too narrow, so both give 6. An "x" as
  // separator or a missing width gives no size at all.
  const Case cases[] = {{"30*20#Art.: 1, small", true, 30, 20, 6}, {"40*25#Art.: 2, medium", true, 40, 25, 8},
                        {"52*22#x", true, 52, 22, 6},                {"32*30#x", true, 32, 30, 6},
                        {"40x25#x", false, 0, 0, 0},                 {"*25#x", false, 0, 0, 0}};
  for (const Case& c : cases) {
    const std::optional<LabelSize> size = ParseLabelSize(c.entry);
    ASSERT_EQ(size.has_value(), c.parsed) << c.entry;
    if (!size) continue;
    EXPECT_EQ(size->width_mm, c.width);
    EXPECT_EQ(size->height_mm, c.height);
    EXPECT_EQ(TextSizeForLabel(size->width_mm, size->height_mm), c.text_size) << c.entry;
  }
}

TEST_F(LabelSettingsTest, APrinterKeepsItsLanguageAndResolution) {
  // A printer with nothing saved gets 203 dpi and no language.
  EXPECT_EQ(LoadPrinterSetup("Zebra").dpi, 203);
  EXPECT_FALSE(LoadPrinterSetup("Zebra").language);
  ASSERT_EQ(SavePrinterSetup("Godex", {PrinterLanguage::kGodex, 300}), "");
  const PrinterSetup godex = LoadPrinterSetup("Godex");
  EXPECT_EQ(godex.language, PrinterLanguage::kGodex);
  EXPECT_EQ(godex.dpi, 300);
  // This driver name does not tell the language, so the saved one decides, and without one there
  // is no calibration language. The two names further down give ZPL and Godex with nothing saved.
  const PrintQueue raw{"Zebra", "Local Raw Printer"};
  EXPECT_FALSE(CalibrationLanguage(raw, {}));
  EXPECT_EQ(CalibrationLanguage(raw, godex), PrinterLanguage::kGodex);
  EXPECT_EQ(CalibrationLanguage({"Z", "Zebra ZPL Label Printer"}, {}), PrinterLanguage::kZpl);
  EXPECT_EQ(CalibrationLanguage({"G", "GODEX RT200"}, {}), PrinterLanguage::kGodex);
}

}  // namespace
}  // namespace kelo::label
