#include "protocols/records/biotool_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "protocols/records/biotool_frame.h"

namespace {

using kelo::biotool::BuildRecord;
using kelo::biotool::kMaxFrameLength;
using kelo::biotool::kMinFrameLength;
using kelo::biotool::kRecordHeadLength;
using kelo::corelib::CComSafeArrayExt;

// The record's length field is 16 bits wide: the longest frame must still
// state its length exactly, and one byte more must be refused rather than
// hand the parser a record whose length has wrapped.
TEST(BiotoolRecordBuilder, TheLengthFieldHoldsEveryFrameItAcceptsAndNoLongerOne) {
  struct Case {
    const char* name;
    ULONG frame_length;
    bool built;
  };
  const Case cases[] = {
      {"the shortest answer", kMinFrameLength, true},
      {"the longest answer", kMaxFrameLength, true},
      {"one byte too long", kMaxFrameLength + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> frame(c.frame_length, 0x5A);
    CComVariant record;
    ASSERT_EQ(BuildRecord(&record, kelo::biotool::KindRead, 0x0102030405060708ull, frame), c.built);
    if (!c.built) {
      EXPECT_EQ(record.vt, VT_EMPTY);
      continue;
    }
    ULONG length = CComSafeArrayExt::GetByteCount(record);
    ASSERT_EQ(length, c.frame_length + kRecordHeadLength);
    const BYTE* bytes = static_cast<const BYTE*>(record.parray->pvData);
    EXPECT_EQ(bytes[0], 0xED);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_EQ(bytes[2] + 256u * bytes[3], length);
    EXPECT_EQ(bytes[4], 1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[5 + i], 8 - i) << "up-time byte " << i;
    EXPECT_EQ(bytes[13], kelo::biotool::KindRead);
    EXPECT_EQ(bytes[kRecordHeadLength], 0x5A);
    EXPECT_EQ(bytes[length - 1], 0x5A);
  }
}

TEST(BiotoolRecordBuilder, WithoutAPlaceForTheRecordNothingIsBuilt) {
  std::vector<BYTE> frame(kMinFrameLength, 0);
  EXPECT_FALSE(BuildRecord(nullptr, kelo::biotool::KindIdentify, 0, frame));
}

}  // namespace
