/*
 * Pins down how a disc record cleans the texts set on it and joins them into its display name, and
 * how a drive's profile number leads to media kind bits and those bits to a capacity text.
 */
#include "frame/backup/disc/disc_data.h"

#include <gtest/gtest.h>

namespace kelo::backup {

using kelo::corelib::MakeManaged;

namespace {

TEST(DiscDataTest, TextsAreTrimmedAndMakeTheDisplayName) {
  auto record = MakeManaged<CDiscData>();
  record->SetName(" /dev/sr0\t");
  record->SetVendor("HL-DT-ST ");
  record->SetProduct("  DVDRAM GH24NSD1");
  record->SetRevision(" ");
  EXPECT_EQ(record->GetName(), "/dev/sr0");
  EXPECT_EQ(record->GetRevision(), "");
  // The product stands before the vendor in the brackets, and the revision, blank once trimmed,
  // adds nothing.
  EXPECT_EQ(record->GetDisplayName(), "/dev/sr0 [DVDRAM GH24NSD1, HL-DT-ST]");
  EXPECT_EQ(record->GetFreeBlocks(), 0);
}

TEST(DiscDataTest, MediaKindsOfProfilesAndTheirTexts) {
  struct Case {
    int profile;
    DWORD kinds;
    const char* text;
  };
  const Case cases[] = {
      {0x08, kMediaCd, "700MB"},  {0x09, kMediaCd, "700MB"},  {0x0A, kMediaCd, "700MB"},
      {0x10, kMediaDvd, "4.7GB"}, {0x11, kMediaDvd, "4.7GB"}, {0x12, kMediaDvd, "4.7GB"},
      {0x13, kMediaDvd, "4.7GB"}, {0x14, kMediaDvd, "4.7GB"}, {0x1A, kMediaDvd, "4.7GB"},
      {0x1B, kMediaDvd, "4.7GB"}, {0x15, kMediaDvdDualLayer, "8.5GB"}, {0x16, kMediaDvdDualLayer, "8.5GB"},
      {0x2A, kMediaDvdDualLayer, "8.5GB"}, {0x2B, kMediaDvdDualLayer, "8.5GB"},
      // BD, removable disk, none.
      {0x41, 0, ""}, {0x43, 0, ""}, {0x02, 0, ""}, {0x00, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MediaKindsOfProfile(c.profile), c.kinds) << c.profile;
    EXPECT_EQ(MediaKindText(c.kinds), c.text) << c.profile;
  }
  // The text belongs to one exact kind: a mask of two kinds gives an empty text, not the first
  // match.
  EXPECT_EQ(MediaKindText(kMediaCd | kMediaDvd), "");
}

}  // namespace
}  // namespace kelo::backup
