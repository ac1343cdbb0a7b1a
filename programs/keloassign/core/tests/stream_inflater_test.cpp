/*
 * Checks how ChargeListReader unpacks an answer: a four-byte count, then a zlib or gzip stream
 * holding 16-bit text with a terminating zero. Units, Deflate and Answer build those layers from
 * the inside out. The tests feed the result whole or in two parts and look at the state Finish
 * returns.
 */
#include "programs/keloassign/core/stream_inflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace kelo::assign {
namespace {

// zlib form, or gzip form with `gzip`.
Bytes Deflate(const Bytes& plain, bool gzip = false) {
  z_stream stream{};
  // Window bits of 15 give the zlib form, and adding 16 asks zlib for a gzip wrapper.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
  // deflate is called just once with Z_FINISH, so the buffer must hold the whole output from the
  // start.
  Bytes out(deflateBound(&stream, static_cast<uLong>(plain.size())) + 32);
  stream.next_in = const_cast<Bytef*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Low byte first, so u"NOT_FOUND" becomes 9 * 2 + 2 = 20 bytes.
Bytes Units(const std::u16string& text) {
  Bytes units;
  for (char16_t unit : text) {
    units.push_back(static_cast<std::uint8_t>(unit));
    units.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  units.push_back(0);
  units.push_back(0);
  return units;
}

// The count is written low byte first: 20 becomes 14 00 00 00.
Bytes Answer(std::uint32_t count, const Bytes& compressed) {
  Bytes out = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
               static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
  out.insert(out.end(), compressed.begin(), compressed.end());
  return out;
}

TEST(StreamInflaterTest, ChargeListCountsBoundTheText) {
  const Bytes list = Units(u"NOT_FOUND");
  const auto size = static_cast<std::uint32_t>(list.size());
  const Bytes full(kChargeListDefaultCount, 0x41);
  // One byte past the default bound, which applies when the count is 0.
  Bytes over = full;
  over.push_back(0x41);
  const Bytes compressed = Deflate(list);
  using S = ChargeListReader::State;
  // A count other than 0 must match the inflated size exactly, so for 20 bytes both 22 and 18
  // fail. A stream that lacks its last three bytes is bad even though those belong to the checksum
  // and not to the text.
  const struct {
    const char* what;
    Bytes bytes;
    S state;
  } cases[] = {
      {"exact count", Answer(size, compressed), S::kDone},
      {"gzip", Answer(size, Deflate(list, true)), S::kDone},
      {"count 0, short text", Answer(0, compressed), S::kDone},
      {"count 0, 262144 bytes", Answer(0, Deflate(full)), S::kDone},
      {"count 0, one byte more", Answer(0, Deflate(over)), S::kBadCount},
      {"count too high", Answer(size + 2, compressed), S::kBadCount},
      {"count too low", Answer(size - 2, compressed), S::kBadCount},
      {"count above the cap", Answer(kChargeListCountCap + 1, compressed), S::kBadCount},
      {"not compressed", Answer(size, list), S::kBadStream},
      {"cut short", Answer(size, Bytes(compressed.begin(), compressed.end() - 3)), S::kBadStream},
      {"count cut short", Bytes{1, 0}, S::kBadStream},
  };
  for (const auto& c : cases) {
    ChargeListReader reader;
    reader.Feed(c.bytes);
    EXPECT_EQ(reader.Finish(), c.state) << c.what;
  }
}

TEST(StreamInflaterTest, ChargeListReadsTheSameAtEverySplit) {
  const std::u16string text = u"cat\u0002a\u0003doc\u0003rem\u0014m\u0013n\u0013x\u001d\u0006";
  const Bytes answer = Answer(static_cast<std::uint32_t>(Units(text).size()), Deflate(Units(text)));
  // Splits 1 to 3 fall inside the count, and the first and last split leave one part empty.
  for (std::size_t split = 0; split <= answer.size(); ++split) {
    ChargeListReader reader;
    const std::span<const std::uint8_t> all(answer);
    reader.Feed(all.first(split));
    reader.Feed(all.subspan(split));
    ASSERT_EQ(reader.Finish(), ChargeListReader::State::kDone) << split;
    // The terminating zero that Units added is counted but isn't part of the text.
    EXPECT_EQ(reader.Text(), text);
  }
}

}  // namespace
}  // namespace kelo::assign
