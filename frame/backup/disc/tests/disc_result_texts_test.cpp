/*
 * Pins the codes, order and wording of the disc result texts against a copy written out here, and
 * checks what the two lookups answer for codes inside and outside their tables. kPinned holds both
 * tables end to end, so a single index runs through it and is split at kImageRowCount to reach
 * either ImageResultTexts or RecorderResultTexts. The other tests cover the sign and uniqueness of
 * the codes, lookups that come back empty, and the double blanks kept in some recorder texts.
 * Changing a code or an English text in the tables means changing kPinned at the same position.
 */
#include "frame/backup/disc/disc_result_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace kelo::backup {
namespace {

// HRESULT is a signed 32-bit type, and a literal such as 0x8004020F is too large for it, so it
// arrives here unsigned. The cast keeps the bits, which makes the result negative.
constexpr HRESULT Code(uint32_t value) { return static_cast<HRESULT>(value); }

// One expected row. The code stays unsigned so that the hex literals can stand in a braced list;
// as HRESULT members they would be narrowing conversions, which do not compile there.
struct PinnedText {
  uint32_t code;
  const char* english;
};

// Every row as users read it, so that no slip of the wording is ever
// "corrected": the image rows first, then the recorder rows.
// clang-format off
constexpr PinnedText kPinned[] = {
      {0xC0AAB100, "Internal IMAPI error occured."},
      {0xC0AAB101, "The value specified for a parameter is not valid."},
      {0xC0AAB102, "FileSystemImage object is in read only mode."},
      {0xC0AAB103, "No output file system specified."},
      {0xC0AAB104, "The specified Volume Identifier is either too long\nor contains one or more invalid characters."},
      {0xC0AAB105, "Invalid file dates. First time is earlier than second time."},
      {0xC0AAB106, "The file system must be empty for this function."},
      {0xC0AAB108, "Specified path does not identify a file."},
      {0xC0AAB109, "Specified path does not identify a directory."},
      {0xC0AAB10A, "The directory is not empty."},
      {0xC0AAB10B, "File is not part of the file system.\nIt must be added to complete this operation."},
      {0xC0AAB110, "Path is badly formed or contains invalid characters."},
      {0xC0AAB111, "The name specified is not legal:\nName of file or directory object created while\nthe UseRestrictedCharacterSet property is set\nmay only contain ANSI characters."},
      {0xC0AAB112, "Name already exists."},
      {0xC0AAB113, "Attempt to add file failed:\nCannot create a file-system-specific unique name for the file system."},
      {0xC0AAB118, "Cannot find item in FileSystemImage hierarchy."},
      {0xC0AAB119, "File not found in FileSystemImage hierarchy."},
      {0xC0AAB11A, "Directory not found in FileSystemImage hierarchy."},
      {0xC0AAB120, "Adding would result in a result image having a\nsize larger than the current configured limit."},
      {0xC0AAB121, "Value specified for FreeMediaBlocks property is\ntoo small for estimated image size based on current data."},
      {0xC0AAB128, "Data stream supplied for file is inconsistent."},
      {0xC0AAB129, "Cannot read data from stream supplied for file."},
      {0xC0AAB12A, "The following error was encountered when trying to create data stream for file"},
      {0xC0AAB130, "This file system image has too many directories for the file system."},
      {0xC0AAB131, "ISO9660 is limited to 8 levels of directories."},
      {0xC0AAB132, "Data file is too large for file system."},
      {0xC0AAB138, "Cannot initialize stash file."},
      {0xC0AAB139, "Error seeking in stash file."},
      {0xC0AAB13A, "Error encountered writing to stash file."},
      {0xC0AAB13B, "Error encountered reading from stash file."},
      {0xC0AAB13C, "Error encountered when truncating data stash file."},
      {0xC0AAB140, "The working directory is not valid."},
      {0xC0AAB141, "Cannot set working directory."},
      {0xC0AAB142, "Attempt to move the data stash file to directory was not successful."},
      {0xC0AAB148, "The boot object could not be added to the image."},
      {0xC0AAB149, "A boot object can only be included in an initial disc image."},
      {0xC0AAB14A, "The emulation type requested does not match the boot image size."},
      {0xC0AAB150, "Optical media is empty."},
      {0xC0AAB151, "The specified disc does not contain one of the supported file systems."},
      {0xC0AAB152, "The specified disc does not contain a file system."},
      {0xC0AAB153, "Consistency error encountered while importing the file system."},
      {0xC0AAB154, "The file system on the selected disc contains a feature not supported for import."},
      {0xC0AAB155, "Could not import file system from disc.\nA file already exists within the image hierarchy as a directory."},
      {0xC0AAB156, "Cannot seek to block on source disc."},
      {0xC0AAB157, "Import from previous session failed due to an error reading a block on the media."},
      {0xC0AAB158, "Current disc is not the same one from which file system was imported."},
      {0xC0AAB159, "IMAPI does not allow multi-session with the current media type."},
      {0xC0AAB15A, "IMAPI can not do multi-session with the current media\nbecause it does not support a compatible UDF revision for write."},
      {0xC0AAB15B, "IMAPI does not support the multisession type requested."},
      {0xC0AAB15C, "IMAPI supports none of the multisession type(s)\nprovided on the current media."},
      {0xC0AAB15D, "MultisessionInterfaces property must be set prior calling this method."},
      {0xC0AAB15E, "Could not import file system from disc. \nDirectory already exists within the image hierarchy as a file."},
      {0x8004020B, "A call to IDiscMaster::Open has not been made."},
      {0x8004020C, "A recorder object has not been initialized."},
      {0x8004020D, "The user canceled the operation."},
      {0x8004020E, "A generic error occurred."},
      {0x8004020F, "There is no disc in the device."},
      {0x80040210, "The media is not a type that can be used."},
      {0x80040211, "The recorder does not support any properties."},
      {0x80040212, "The device cannot be used or is already in use."},
      {0x80040213, "The device is not present or has been removed."},
      {0x80040214, "The recorder does not support an operation."},
      {0x80040215, "The drive interface could not be initialized for writing."},
      {0x80040216, "The drive interface could not be initialized for closing."},
      {0x80040217, "An error occurred while enabling/disabling file system access or during auto-insertion detection."},
      {0x80040218, "An error occurred while writing the image file."},
      {0x80040219, "An error occurred while trying to read disc data from the device."},
      {0x8004021A, "An audio track is not open for writing."},
      {0x8004021B, "An open audio track is already being staged."},
      {0x8004021C, "The disc cannot hold any more data."},
      {0x8004021D, "The application tried to add a badly named element to a disc."},
      {0x8004021E, "The staged image is not suitable for a burn. It has been corrupted or cleared and has no usable content."},
      {0x8004021F, "An active format master has not been selected using  IDiscMaster::SetActiveDiscMasterFormat."},
      {0x80040220, "An active disc recorder has not been selected using  IDiscMaster::SetActiveDiscRecorder."},
      {0x80040221, "A call to IJolietDiscMaster has been made when  IRedbookDiscMaster is the active format, or vice versa. To use a different format, change the format and clear the image file contents."},
      {0x80040222, "A call to IDiscMaster::Open has already been made against this object by your application."},
      {0x80040223, "The IMAPI multi-session disc has been removed from the active recorder."},
      {0x80040224, "The file to add is already in the image file and the overwrite flag was not set."},
      {0x80040225, "Another application is already using the IMAPI stash file required to stage a disc image. Try again later."},
      {0x80040226, "Another application is already using this device, so IMAPI cannot access the device."},
      {0x80040227, "Content streaming was lost; a buffer under-run may have occurred."},
      {0x80040228, "The stash is located on a compressed volume and cannot be read."},
      {0x80040229, "The stash is located on an encrypted volume and cannot be read."},
      {0x8004022A, "There is not enough free space to create the stash file on the specified volume."},
      {0x8004022B, "The selected stash location is on a removable media."},
      {0x8004022C, "The media cannot be written to."},
      {0x8004022D, "The track is not big enough."},
      {0x8004022E, "Attempt to create a bootable image on a non-blank disc."},
};
// clang-format on
constexpr size_t kImageRowCount = 52;

// Compares each pinned entry with the table row at the same position, then with what the lookups
// return for its code. Position counts as much as wording: two swapped rows fail here even if a
// lookup by code would still find both.
TEST(DiscResultTextsTest, EveryRowGivesItsText) {
  // The sizes are asserted before the loop because it indexes both tables by position and would
  // read past the end of a shorter one. ASSERT leaves the test at once, where EXPECT would carry
  // on into the loop.
  ASSERT_EQ(ImageResultTexts().size(), kImageRowCount);
  // kPinned has 88 entries, so 88 - 52 leaves 36 recorder rows: the codes 0x8004020B to 0x8004022E
  // without a gap.
  ASSERT_EQ(RecorderResultTexts().size(), std::size(kPinned) - kImageRowCount);
  for (size_t i = 0; i < std::size(kPinned); ++i) {
    const PinnedText& pinned = kPinned[i];
    const bool image_row = i < kImageRowCount;
    // Index 51 is the last image row, 0xC0AAB15E; index 52 becomes index 0 of the recorder table,
    // 0x8004020B.
    const ResultTextRow& row = image_row ? ImageResultTexts()[i] : RecorderResultTexts()[i - kImageRowCount];
    // Adds the English text to any failure reported in this pass, so that the row at fault can be
    // told from the other 87.
    SCOPED_TRACE(pinned.english);
    EXPECT_EQ(row.code, Code(pinned.code));
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(row.english, pinned.english);
    // Runs for the recorder rows as well, because the image lookup has to answer the codes of both
    // tables.
    EXPECT_EQ(LookupImageResultText(Code(pinned.code), TextLanguage::kEnglish), pinned.english);
    // The reverse does not hold: the recorder lookup gives an empty text for an image code, as
    // LookupEdgeCases checks with 0xC0AAB150.
    if (!image_row) {
      EXPECT_EQ(LookupRecorderResultText(Code(pinned.code), TextLanguage::kEnglish), pinned.english);
    }
    // The German text keeps the line breaks of the English one.
    const std::string german = LookupImageResultText(Code(pinned.code), TextLanguage::kGerman);
    // Needed beside the next check, since an empty German text would also differ from the English
    // one.
    EXPECT_FALSE(german.empty());
    EXPECT_NE(german, pinned.english);
    // Only the number of line breaks is compared, not where they fall. For 0xC0AAB111 both texts
    // must have three, for a one-line text such as that of 0xC0AAB112 none.
    EXPECT_EQ(std::count(german.begin(), german.end(), '\n'),
              std::count(pinned.english, pinned.english + std::char_traits<char>::length(pinned.english), '\n'));
  }
}

TEST(DiscResultTextsTest, CodesAreFailuresAndEachStandsOnce) {
  std::set<HRESULT> codes;
  for (const PinnedText& pinned : kPinned) {
    // The top bit of an HRESULT marks a failure and is also its sign bit, so codes starting with
    // 0x8 or 0xC are below zero.
    EXPECT_LT(Code(pinned.code), 0);
    // insert reports false in second when the code is already in the set, so a repeated code fails
    // at its second entry. The code is printed in hex to match the way it is written in kPinned.
    EXPECT_TRUE(codes.insert(Code(pinned.code)).second) << std::hex << pinned.code;
  }
}

// Covers what the walk over kPinned cannot: codes that a lookup has no text for, where the answer
// must be an empty string and not some general message, plus a few hits in full, one of them in
// German.
TEST(DiscResultTextsTest, LookupEdgeCases) {
  struct Case {
    uint32_t code;
    // True asks LookupImageResultText, false LookupRecorderResultText. The same code can give
    // different answers: 0xC0AAB150 has a text in the first and none in the second.
    bool image_lookup;
    TextLanguage language;
    const char* text;
  };
  // The last case, 0xC0AAB107, lies in a gap of the image table between 0xC0AAB106 and 0xC0AAB108,
  // so a lookup that settled for a neighbouring row would be caught.
  const Case cases[] = {
      {0xC0AAB150, true, TextLanguage::kEnglish, "Optical media is empty."},
      {0xC0AAB10B, true, TextLanguage::kEnglish,
       "File is not part of the file system.\nIt must be added to complete this operation."},
      {0x8004020F, true, TextLanguage::kEnglish, "There is no disc in the device."},
      {0x8004020F, true, TextLanguage::kGerman, "Im Laufwerk liegt keine Disc."},
      // An image code is not among the recorder texts.
      {0xC0AAB150, false, TextLanguage::kEnglish, ""},
      // A failure in neither table, and no system text for it.
      {0x80004005, true, TextLanguage::kEnglish, ""},
      {0x80004005, false, TextLanguage::kGerman, ""},
      {0xC0AAB107, true, TextLanguage::kEnglish, ""},
  };
  for (const Case& c : cases) {
    const std::string text = c.image_lookup ? LookupImageResultText(Code(c.code), c.language)
                                            : LookupRecorderResultText(Code(c.code), c.language);
    EXPECT_EQ(text, c.text) << std::hex << c.code;
  }
}

// Guards the two blanks in a row inside the texts of 0x8004021F, 0x80040220 and 0x80040221, which
// look like typing slips and are easily tidied away.
TEST(DiscResultTextsTest, DoubleBlanksStayInTheirThreeTexts) {
  int with_double_blank = 0;
  for (const ResultTextRow& row : RecorderResultTexts()) {
    // Counts rows, not places: a text with two double blanks would still add one.
    if (std::string(row.english).find("  ") != std::string::npos) ++with_double_blank;
  }
  EXPECT_EQ(with_double_blank, 3);
}

}  // namespace
}  // namespace kelo::backup
