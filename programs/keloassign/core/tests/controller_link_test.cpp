/*
 * Pins the parts of the controller protocol that need no socket: picking a broadcast target and a
 * discovery reply, building requests, and reading answers. Most tests are tables of input and
 * expected output. Answers go from bytes through AnswerReader to a text, which ReadCheckAnswer or
 * SplitServiceAccount then interprets. Hex, Text and Frame make the byte inputs, and Frame can
 * also build frames whose length or trailer is wrong.
 */
#include "programs/keloassign/core/controller_link.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo::assign {
namespace {

using kelo::controller::kCheckAssignment;
using kelo::controller::kCheckUsage;

// Steps by three characters, two digits and a separator, so "1a " gives the single byte 0x1A. A
// missing separator after the last pair does no harm.
Bytes Hex(const std::string& text) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 3)
    out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(ControllerLinkTest, BroadcastTargetsAreBuiltAsText) {
  const struct {
    std::string local;
    std::string target;
  } cases[] = {
      {"192.168.10.17", "192.168.10.255"}, {"10.1.2.3", "10.1.2.255"},    {"127.0.0.1", "127.0.0.255"},
      {"", "255.255.255.255"},             {"LOCALHOST", "255.255.255.255"}, {"localhost", "255.255.255.255"},
      {"10.1.2", "255.255.255.255"},       {"10.1.2.300", "255.255.255.255"}, {"host.example", "255.255.255.255"},
  };
  for (const auto& c : cases) EXPECT_EQ(BroadcastTarget(c.local), c.target) << c.local;
}

TEST(ControllerLinkTest, RepliesCountByTheirFirst18CharactersAndNeedAPortOfDigits) {
  // Counting as a reply and having a port are separate answers: "KVDDSServiceAddrOK:0:" counts but
  // gives no port. The port follows the first colon, must lie in 1 to 65535 and consist of digits
  // throughout, so "30a0" isn't read as 30. The closing colon may be missing. The prefix is
  // case-sensitive.
  const struct {
    std::string datagram;
    bool counts;
    std::optional<int> port;
  } cases[] = {
      {"KVDDSServiceAddrOK:3000:", true, 3000},
      {"KVDDSServiceAddrOK:65535", true, 65535},
      {"KVDDSServiceAddrOK:1:", true, 1},
      {"KVDDSServiceAddrOKanything:4000:", true, 4000},
      {"KVDDSServiceAddrOK", true, std::nullopt},
      {"KVDDSServiceAddrOK:0:", true, std::nullopt},
      {"KVDDSServiceAddrOK:65536:", true, std::nullopt},
      {"KVDDSServiceAddrOK:30a0:", true, std::nullopt},
      {"KVDDSServiceAddrOK:-1:", true, std::nullopt},
      {"KVDDSServiceAddrOK::", true, std::nullopt},
      {"KVDDSServiceAddrOk:3000:", false, std::nullopt},
      {"KVDDSServiceAddr", false, std::nullopt},
      {"GetKVDDSServiceAddr", false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDiscoveryReply(Text(c.datagram)), c.counts) << c.datagram;
    EXPECT_EQ(DiscoveryReplyPort(Text(c.datagram)), c.port) << c.datagram;
  }
}

TEST(ControllerLinkTest, DiscoveryPrefersTheConfiguredControllerOverTheFirstReply) {
  DiscoveryChoice choice("10.0.0.9");
  EXPECT_FALSE(choice.Offer("10.0.0.5", Text("KVDDSServiceAddrOK:3001:")));
  EXPECT_FALSE(choice.Offer("10.0.0.6", Text("KVDDSServiceAddrOK:3002:")));
  // A bad port from the configured controller neither ends the search nor displaces the fallback.
  EXPECT_FALSE(choice.Offer("10.0.0.9", Text("KVDDSServiceAddrOK:bad:")));
  ASSERT_TRUE(choice.chosen());
  EXPECT_EQ(choice.chosen()->sender, "10.0.0.5");
  EXPECT_TRUE(choice.Offer("10.0.0.9", Text("KVDDSServiceAddrOK:3009:")));
  // Once the configured controller has been accepted, a later offer still returns true but leaves
  // the choice alone.
  EXPECT_TRUE(choice.Offer("10.0.0.7", Text("KVDDSServiceAddrOK:3007:")));
  EXPECT_EQ(choice.chosen()->sender, "10.0.0.9");
  EXPECT_EQ(choice.chosen()->port, 3009);

  DiscoveryChoice unconfigured("");
  EXPECT_FALSE(unconfigured.Offer("10.0.0.5", Text("wrong")));
  EXPECT_FALSE(unconfigured.chosen());
  // With no configured address a good reply is kept, yet Offer stays false, so it doesn't end the
  // search.
  EXPECT_FALSE(unconfigured.Offer("10.0.0.6", Text("KVDDSServiceAddrOK:3002:")));
  EXPECT_EQ(unconfigured.chosen()->sender, "10.0.0.6");
}

// The length counts payload bytes (2 per character and 2 for the
// terminating zero), the same vector the controller's framing test pins.
TEST(ControllerLinkTest, RequestBytesAreTheCodeAndOneFramedText) {
  // Numbers are written low byte first. "A", the mark 3 and "é" make 3 * 2 + 2 = 8 payload bytes,
  // hence 08 00 00 00 after the head ad de ed fe.
  const struct {
    std::uint8_t code;
    // No text and an empty text differ: nullopt sends just the code byte, while u"" sends a whole
    // frame with a payload of two zero bytes.
    std::optional<std::u16string> text;
    std::string hex;
  } cases[] = {
      {26, std::nullopt, "1a "},
      {199, std::nullopt, "c7 "},
      {190, u"", "be ad de ed fe 02 00 00 00 00 00 ed fe ad de 00 00 00 00 "},
      {185, u"\u0003", "b9 ad de ed fe 04 00 00 00 03 00 00 00 ed fe ad de 00 00 00 00 "},
      {190, u"A\u0003\u00e9", "be ad de ed fe 08 00 00 00 41 00 03 00 e9 00 00 00 ed fe ad de 00 00 00 00 "},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestBytes(c.code, c.text), Hex(c.hex)) << int{c.code};
}

// Writes the claimed length without comparing it with the payload, so a test can make the two
// disagree. A trailer_last other than 0xDE spoils the trailer.
Bytes Frame(std::uint32_t claimed, const Bytes& payload, std::uint8_t trailer_last = 0xDE) {
  Bytes out = {0xAD, 0xDE, 0xED, 0xFE};
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(claimed >> shift));
  out.insert(out.end(), payload.begin(), payload.end());
  for (std::uint8_t b : {std::uint8_t{0xED}, std::uint8_t{0xFE}, std::uint8_t{0xAD}, trailer_last}) out.push_back(b);
  out.insert(out.end(), 4, 0);
  return out;
}

TEST(ControllerLinkTest, AnswersCountOnlyWithHeadLengthAndTrailerConsistent) {
  const Bytes ok = kelo::controller::EncodeTextFrame(u"OK:1");
  Bytes bad_head = ok;
  bad_head[1] = 0;
  // Ten bytes, so a claim of 12 makes the reader look for the trailer two bytes too late, and a
  // claim of 8 makes it find 41 41 there.
  const Bytes payload(10, 0x41);
  const struct {
    const char* what;
    Bytes bytes;
    // A claimed length above this limit must give kTooLong. The row that claims kCheckAnswerLimit
    // + 1 has no payload at all, so the length alone has to decide it.
    std::size_t limit;
    // An answer lacking its last byte stays in kReading. It isn't malformed, since the rest could
    // still come.
    AnswerReader::State state;
    std::u16string text;
  } cases[] = {
      {"answer", ok, 64, AnswerReader::State::kAnswer, u"OK:1"},
      {"empty text", kelo::controller::EncodeTextFrame(u""), 64, AnswerReader::State::kAnswer, u""},
      {"length longer than its bytes", Frame(12, payload), 64, AnswerReader::State::kMalformed, u""},
      {"length shorter than its bytes", Frame(8, payload), 64, AnswerReader::State::kMalformed, u""},
      {"bad trailer", Frame(10, payload, 0xDF), 64, AnswerReader::State::kMalformed, u""},
      {"bad head", bad_head, 64, AnswerReader::State::kMalformed, u""},
      {"beyond the buffer", Frame(10, payload), 8, AnswerReader::State::kTooLong, u""},
      {"beyond any buffer", Frame(kCheckAnswerLimit + 1, {}), kCheckAnswerLimit, AnswerReader::State::kTooLong, u""},
      {"cut short", Bytes(ok.begin(), ok.end() - 1), 64, AnswerReader::State::kReading, u""},
  };
  for (const auto& c : cases) {
    // Every split point: the answer must not depend on how the bytes arrive.
    for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
      AnswerReader reader(c.limit);
      const std::span<const std::uint8_t> all(c.bytes);
      std::size_t used = reader.Feed(all.first(split));
      // Feed may take less than it was offered, so the second call goes on from the bytes really
      // used and not from the split.
      if (!reader.Done()) used += reader.Feed(all.subspan(used));
      EXPECT_EQ(reader.state(), c.state) << c.what << " split at " << split;
      if (c.state == AnswerReader::State::kAnswer) {
        EXPECT_EQ(reader.Text(), c.text) << c.what;
        // The reader has to consume the four zero bytes after the trailer too, or they would be
        // taken for the start of the next answer.
        EXPECT_EQ(used, c.bytes.size()) << c.what;
      }
    }
  }
}

TEST(ControllerLinkTest, ABufferedAnswerLeavesWhatFollowsIt) {
  Bytes two = kelo::controller::EncodeTextFrame(u"NA");
  const Bytes next = kelo::controller::EncodeTextFrame(u"OK");
  two.insert(two.end(), next.begin(), next.end());
  AnswerReader reader(kCheckAnswerLimit);
  // Both answers arrive in one buffer, but Feed stops at the end of the first. The caller keeps
  // the remaining bytes.
  EXPECT_EQ(reader.Feed(two), two.size() - next.size());
  EXPECT_EQ(reader.Text(), u"NA");
}

TEST(ControllerLinkTest, CheckAnswersGiveTheirResults) {
  using R = CheckResult;
  // The request code decides what a word means: DIRTY is kAlreadyUsed for a usage check but kOther
  // for an assignment check, and NO_ASSIGN is the reverse case. The reply is what follows the
  // first colon, so "OK:a:b" gives "a:b". An empty answer is kOther, while no answer at all is
  // kNotConnected.
  const struct {
    std::optional<std::u16string> answer;
    R usage;
    R assignment;
    std::u16string reply;
  } cases[] = {
      {u"ok:12345", R::kPassed, R::kPassed, u"12345"},
      {u"OK", R::kPassed, R::kPassed, u""},
      {u"OK:a:b", R::kPassed, R::kPassed, u"a:b"},
      {u"OKAY", R::kPassed, R::kPassed, u""},
      {u"DIRTY", R::kAlreadyUsed, R::kOther, u""},
      {u"NO_ASSIGN", R::kOther, R::kNotAssigned, u""},
      {u"NO_RELEASED", R::kNotReleased, R::kNotReleased, u""},
      {u"EXPIRED", R::kExpired, R::kOther, u""},
      {u"NA", R::kOther, R::kOther, u""},
      {u"", R::kOther, R::kOther, u""},
      {std::nullopt, R::kNotConnected, R::kNotConnected, u""},
  };
  for (const auto& c : cases) {
    const CheckAnswer usage = ReadCheckAnswer(kCheckUsage, c.answer);
    const CheckAnswer assignment = ReadCheckAnswer(kCheckAssignment, c.answer);
    EXPECT_EQ(usage.result, c.usage);
    EXPECT_EQ(assignment.result, c.assignment);
    EXPECT_EQ(usage.reply, c.reply);
    EXPECT_EQ(assignment.reply, c.reply);
  }
}

TEST(ControllerLinkTest, TheAccountIsSplitAtTheFirstMark) {
  // Later marks belong to the credential. A missing mark or an empty user isn't an error here:
  // "svc" alone gives an empty credential.
  const struct {
    std::u16string answer;
    std::u16string user;
    std::u16string credential;
  } cases[] = {
      {u"svc\u0003pw", u"svc", u"pw"},
      {u"svc", u"svc", u""},
      {u"svc\u0003p\u0003w", u"svc", u"p\u0003w"},
      {u"\u0003pw", u"", u"pw"},
  };
  for (const auto& c : cases) {
    const ServiceAccount account = SplitServiceAccount(c.answer);
    EXPECT_EQ(account.user, c.user);
    EXPECT_EQ(account.credential, c.credential);
  }
}

}  // namespace
}  // namespace kelo::assign
