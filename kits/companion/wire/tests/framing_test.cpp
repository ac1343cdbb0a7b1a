/*
 * Checks the text frames, the discovery answer and log line, and the gatherer that takes frames
 * apart. Hex and Frame build the expected bytes by hand, so the encoder and the gatherer are each
 * held against the layout itself. The gatherer is fed in pieces until it is done or the bytes run
 * out, as a socket would deliver them.
 */
#include "kits/companion/wire/framing.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo::controller {
namespace {

// Each step covers two digits and one separator; the last pair is read with or without a separator
// after it.
Bytes Hex(const std::string& text) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 3) out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

// The claimed length and the real payload are separate, so that a frame can claim more than it
// carries.
Bytes Frame(std::uint32_t claimed, std::size_t payload, bool good_trailer = true) {
  Bytes out = {0xAD, 0xDE, 0xED, 0xFE};
  // Low byte first: 5000 is 0x1388 and goes out as 88 13 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(claimed >> shift));
  for (std::size_t i = 0; i < payload; ++i) out.push_back(static_cast<std::uint8_t>('a' + i % 26));
  const Bytes trailer = good_trailer ? Bytes{0xED, 0xFE, 0xAD, 0xDE} : Bytes{0xED, 0xFE, 0xAD, 0xDF};
  out.insert(out.end(), trailer.begin(), trailer.end());
  out.insert(out.end(), 4, 0x55);  // not compared
  return out;
}

TEST(FramingTest, TextsAreFramedAsTheClientsRead) {
  // The length 0e is 14 bytes: six characters and the terminating zero, two bytes each.
  EXPECT_EQ(EncodeTextFrame(u"1.6.60"),
            Hex("ad de ed fe 0e 00 00 00 31 00 2e 00 36 00 2e 00 36 00 30 00 00 00 ed fe ad de 00 00 00 00 "));
  EXPECT_EQ(EncodeTextFrame(u"\u0003"), Hex("ad de ed fe 04 00 00 00 03 00 00 00 ed fe ad de 00 00 00 00 "));
}

TEST(FramingTest, DiscoveryAnswersTheTcpPortAndLogsNineteenCharacters) {
  EXPECT_EQ(DiscoveryAnswer(3000), "KVDDSServiceAddrOK:3000:");
  EXPECT_EQ(DiscoveryAnswer(3000).size(), 24u);
  const Bytes hello = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_EQ(DiscoveryLogLine("10.1.2.3", 5000, hello), "10.1.2.3:5000 -> hello");
  const Bytes first_twenty(20, 'x');
  EXPECT_EQ(DiscoveryLogLine("10.1.2.3", 5000, first_twenty), "10.1.2.3:5000 -> " + std::string(19, 'x'));
}

TEST(FramingTest, GathererKeepsWhatItsReaderTakesAndChecksBothSignatures) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::size_t limit;
    FrameGatherer::State state;
    std::size_t kept;
  };
  const Bytes whole = Frame(10, 10);
  // Fifteen bytes are the eight of signature and length and seven of payload, hence the seven kept
  // below.
  const Bytes cut(whole.begin(), whole.begin() + 15);
  Bytes bad_head = Frame(4, 4);
  bad_head[2] = 0x00;
  // Payload past the limit is dropped but still consumed, which is why a bad trailer is noticed
  // after 5000 bytes into 1024. A claim of 131072 is the largest accepted; one byte more is
  // refused before any payload.
  const Case cases[] = {
      {"whole", Frame(10, 10), 1024, FrameGatherer::State::kComplete, 10},
      {"5000 into 1024", Frame(5000, 5000), 1024, FrameGatherer::State::kComplete, 1024},
      {"5000 into 1024, bad trailer", Frame(5000, 5000, false), 1024, FrameGatherer::State::kBadTrailer, 1024},
      {"largest claim", Frame(131072, 131072), 1024, FrameGatherer::State::kComplete, 1024},
      {"claim too long", Frame(131073, 0), 1024, FrameGatherer::State::kTooLong, 0},
      {"bad signature", bad_head, 1024, FrameGatherer::State::kBadSignature, 0},
      {"cut short", cut, 1024, FrameGatherer::State::kGathering, 7},
  };
  for (const Case& c : cases) {
    // Single bytes split every field, sevens cut the eight-byte head, and the full size offers all
    // at once; the outcome must not depend on it.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, c.bytes.size()}) {
      FrameGatherer gatherer(c.limit);
      std::size_t offset = 0;
      while (offset < c.bytes.size() && !gatherer.Done()) {
        const std::size_t offered = std::min(chunk, c.bytes.size() - offset);
        const std::size_t used = gatherer.Feed(std::span<const std::uint8_t>(c.bytes).subspan(offset, offered));
        // A call that takes nothing would keep this loop running forever, so the test ends here.
        ASSERT_GT(used, 0u) << c.what;
        offset += used;
      }
      EXPECT_EQ(gatherer.state(), c.state) << c.what << " in chunks of " << chunk;
      EXPECT_EQ(gatherer.kept().size(), c.kept) << c.what << " in chunks of " << chunk;
    }
  }
}

TEST(FramingTest, GathererLeavesTheBytesAfterItsMessage) {
  // The added byte 26 is kSendVersion, the code of a next request, and must stay unread.
  Bytes two = EncodeTextFrame(u"A");
  two.push_back(26);
  FrameGatherer gatherer(1024);
  EXPECT_EQ(gatherer.Feed(two), two.size() - 1);
  EXPECT_EQ(gatherer.KeptText(), u"A");
}

}  // namespace
}  // namespace kelo::controller
