// The export settings in their stream "PdfExportSettings", byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "platform/corelib/storage_client/kelo_stream.h"
#include "export/pdf/settings.h"

namespace kelo::exports::pdf {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

// Seven values of four bytes, lowest byte first: the magic, the version, three flags, the count of
// 30 (0x1E) and the colour flag.
const std::vector<BYTE> kDefaultStream = {0xDE, 0xFA, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                          1, 0, 0, 0, 0x1E, 0, 0, 0, 1, 0, 0, 0};

// The result is cut to the bytes really read, so a short read shows up as a wrong size instead of
// as trailing zeros.
std::vector<BYTE> StreamBytes(const CKeloStorage& storage) {
  const CKeloStream stream = storage.GetStream(kSettingsStreamName);
  std::vector<BYTE> bytes(stream.IsValid() ? stream.GetSize() : 0);
  ULONG read = 0;
  if (!bytes.empty()) stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), 0, &read);
  bytes.resize(read);
  return bytes;
}

// A failed ASSERT leaves only this helper; the calling test goes on and fails at its own checks.
void PutStream(const CKeloStorage& storage, const std::vector<BYTE>& bytes) {
  const CKeloStream stream = storage.CreateStream(kSettingsStreamName);
  ASSERT_TRUE(stream.IsValid());
  ASSERT_TRUE(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size())));
}

TEST(PdfSettings, TheDefaultsAreWrittenAsTheir28Bytes) {
  CKeloStorage options = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(CSettings().SaveToStorage(options));
  EXPECT_EQ(StreamBytes(options), kDefaultStream);
}

TEST(PdfSettings, TheCountIsStoredBeforeTheColourFlagAndReadBack) {
  CKeloStorage options = CKeloStorage::CreateTemporary(smfSingleWriter);
  CSettings written;
  written.ShowChartSeparately = 0;
  written.PrintMeasuredValues = 0;
  written.KeepChartConfiguration = 1;
  // Two different bytes make the byte order visible: 0x1234 must appear as 0x34, 0x12. The count
  // starts at offset 20, after the magic, the version and three flags of four bytes each.
  written.MeasuredValueCount = 0x1234;
  written.PrintInColour = 0;
  ASSERT_TRUE(written.SaveToStorage(options));
  const std::vector<BYTE> bytes = StreamBytes(options);
  ASSERT_EQ(bytes.size(), 28u);
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 20, bytes.end()), (std::vector<BYTE>{0x34, 0x12, 0, 0, 0, 0, 0, 0}));

  CSettings read;
  ASSERT_TRUE(read.LoadFromStorage(options));
  EXPECT_EQ(read.ShowChartSeparately, 0);
  EXPECT_EQ(read.PrintMeasuredValues, 0);
  EXPECT_EQ(read.KeepChartConfiguration, 1);
  EXPECT_EQ(read.MeasuredValueCount, 0x1234);
  EXPECT_EQ(read.PrintInColour, 0);
}

TEST(PdfSettings, ASecondSaveWritesOverTheStartOfTheStream) {
  CKeloStorage options = CKeloStorage::CreateTemporary(smfSingleWriter);
  // Saving does not shorten a stream: 28 of the 40 bytes are replaced and the last 12 stay, so the
  // size remains 40.
  std::vector<BYTE> longer(40, 0xAA);
  PutStream(options, longer);
  ASSERT_TRUE(CSettings().SaveToStorage(options));
  const std::vector<BYTE> bytes = StreamBytes(options);
  ASSERT_EQ(bytes.size(), 40u);
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 28), kDefaultStream);
}

TEST(PdfSettings, ForeignMissingOrShortStreamsAreRefused) {
  // The vector is taken by value, so cutting it leaves the caller's copy whole for the next case.
  auto with = [](std::vector<BYTE> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
  };
  std::vector<BYTE> version2 = kDefaultStream;
  version2[4] = 2;
  std::vector<BYTE> magic = kDefaultStream;
  magic[0] = 0xDF;
  std::vector<BYTE> zeros = kDefaultStream;
  // Starts at offset 8 to keep the magic and version valid; a refusal of a cut copy is then due to
  // its length alone.
  for (size_t at = 8; at < zeros.size(); ++at) zeros[at] = 0;
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
    bool loads;
    LONG show_chart;    // after the load
    LONG print_values;  // after the load
  } cases[] = {
      {"version 2", version2, false, 7, 7},
      {"another magic", magic, false, 7, 7},
      {"only magic and version", with(zeros, 8), false, 7, 7},
      {"cut after the first value", with(zeros, 12), false, 0, 7},
      {"cut inside the second value", with(zeros, 14), false, 0, 7},
      {"whole", zeros, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CKeloStorage options = CKeloStorage::CreateTemporary(smfSingleWriter);
    PutStream(options, c.bytes);
    CSettings settings;
    // 7 is neither a default nor a stored value, so finding it afterwards means the field was not
    // touched. Loading is not all or nothing: with 12 bytes the first value is already 0 when the
    // second cannot be read, and with 14 bytes the half-present second value is not taken either.
    settings.ShowChartSeparately = 7;
    settings.PrintMeasuredValues = 7;
    EXPECT_EQ(settings.LoadFromStorage(options), c.loads);
    EXPECT_EQ(settings.ShowChartSeparately, c.show_chart);
    EXPECT_EQ(settings.PrintMeasuredValues, c.print_values);
  }
  CSettings settings;
  EXPECT_FALSE(settings.LoadFromStorage(CKeloStorage::CreateTemporary(smfSingleWriter)));  // no stream
  // A default-constructed storage has nothing behind it; loading and saving both report failure.
  EXPECT_FALSE(settings.LoadFromStorage(CKeloStorage()));
  EXPECT_FALSE(settings.SaveToStorage(CKeloStorage()));
  // The failed loads leave the default count in place.
  EXPECT_EQ(settings.MeasuredValueCount, 30);
}

}  // namespace
}  // namespace kelo::exports::pdf
