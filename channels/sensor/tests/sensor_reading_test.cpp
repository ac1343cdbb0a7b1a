// The channel's reading of many samples: the words of a stream through a
// window, which must answer what the stream holds as it grows, shrinks and
// is read out of order, and the time texts, which must be COleDateTime's
// byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "channels/sensor/stream_word_reader.h"
#include "channels/sensor/time_stamp_format.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/coledatetime.h"

using kelo::channels::CStreamWordReader;
using kelo::channels::CTimeStampFormat;

namespace {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

// A stream of the words 0, 1, 2 ... as the record's writers append them.
struct WordStream {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStream stream = root.CreateStream("Words");

  void Append(ULONG first, ULONG count) {
    for (ULONG word = first; word < first + count; ++word) ASSERT_TRUE(stream.WriteLong(static_cast<LONG>(word)));
  }
};

// The word the stream itself answers, to hold the reader against.
std::optional<ULONG> Direct(const CKeloStream& stream, ULONG position) {
  ULONG value = 0;
  if (!stream.ReadULong(value, position)) return std::nullopt;
  return value;
}

std::optional<ULONG> Windowed(CStreamWordReader& reader, ULONG position) {
  ULONG value = 0;
  if (!reader.ReadULong(value, position)) return std::nullopt;
  return value;
}

TEST(StreamWordReader, AnswersWhatTheStreamAnswersAtEveryKindOfPosition) {
  WordStream words;
  words.Append(0, 20000);  // 80,000 bytes: more than two windows
  CStreamWordReader reader(words.stream.Clone());
  ASSERT_TRUE(reader.IsValid());
  EXPECT_EQ(reader.GetSize(), 80000u);
  // Forwards, backwards, across the windows' bounds at positions that are
  // no multiple of 4 (samples of 2 or 3 bytes), the last word, a word cut
  // short by the end, past the end and where positions run out.
  const ULONG positions[] = {0,     4,     32764, 32766, 32768, 65534, 4,          79996, 79997,
                             80000, 79999, 40002, 2,     0,     65535, 0xFFFFFFFF, 0xFFFFFFFC};
  for (ULONG position : positions) EXPECT_EQ(Windowed(reader, position), Direct(words.stream, position)) << position;
}

TEST(StreamWordReader, FollowsTheStreamAsItGrowsAndShrinks) {
  WordStream words;
  words.Append(0, 10);
  CStreamWordReader reader(words.stream.Clone());
  EXPECT_EQ(Windowed(reader, 36), 9u);
  EXPECT_EQ(Windowed(reader, 40), std::nullopt) << "not yet written";
  words.Append(10, 5);
  EXPECT_EQ(Windowed(reader, 40), 10u) << "appended after the window was read";
  EXPECT_EQ(Windowed(reader, 56), 14u);
  words.stream.SetSize(8);
  EXPECT_EQ(Windowed(reader, 4), 1u);
  EXPECT_EQ(Windowed(reader, 8), std::nullopt) << "cut off since";
  EXPECT_EQ(Windowed(reader, 56), std::nullopt);

  CStreamWordReader none;
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ(Windowed(none, 0), std::nullopt);
}

TEST(TimeStampFormat, WritesWhatCOleDateTimeWrites) {
  const char* const patterns[] = {
      "%d.%m.%Y %H:%M:%S", "%d/%m/%Y %H:%M:%S", "%#d.%#m.%#Y %#H:%#M:%#S", "%Y%m%d%H%M%S", "",
      "100%% at %H", "ends in %", "ends in %#", "\xB0" "C %S s", "%A %d %B", "%x", "%q%d", "%#q", "%%%d%%",
  };
  // Around the day's end (rounded to the next second, and day), the
  // calendar's edges, before 1899 where the fraction counts forwards, and
  // dates COleDateTime cannot take apart.
  const double dates[] = {
      COleDateTime(2024, 3, 21, 10, 5, 0), COleDateTime(2024, 2, 29, 23, 59, 59).m_dt + 0.6 / 86400.0,
      COleDateTime(100, 1, 1, 0, 0, 0),    COleDateTime(9999, 12, 31, 23, 59, 59),
      COleDateTime(1899, 12, 30, 0, 0, 1), -1.25,
      45372.499994,                        0.0,
      3.0e6,                               -7.0e5,
      std::numeric_limits<double>::quiet_NaN(),
  };
  for (const char* pattern : patterns) {
    const CTimeStampFormat format(pattern);
    for (double date : dates) {
      EXPECT_EQ(format.Format(date), COleDateTime(date).Format(pattern)) << '"' << pattern << "\" " << date;
    }
  }
}

}  // namespace
