// The client's conversation with answers built in the test: the order of
// the requests, their numbers across a renewal, chunked session answers,
// and how every kind of bad answer ends the connection with a back-off.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocols/opcua/opcua_client.h"
#include "protocols/opcua/tests/client_driver.h"

namespace kelo::opcua_testing {
namespace {

using opcua_protocol::ClientPhase;
using opcua_protocol::ClientSettings;
using opcua_protocol::Obstacle;
using opcua_protocol::OpcUaClient;

// A text that would not turn up by chance, so that tests can search the written bytes and the
// events for it.
constexpr const char* kPassword = "pw-Kx93-never-seen";

// The answers' certificate is taken as trusted unless a test says why not.
ClientSettings Settings(std::string user_name = "", std::optional<std::string> password = kPassword,
                        std::string distrust = "") {
  // The last member is the trust check: it ignores the certificate and returns the given text,
  // where empty means trusted. The password is set even without a user name, in which case the
  // login is anonymous.
  return {"opc.tcp://device:4840", {{1, "ProcessActive"}, {1, "ActTemperature"}}, std::move(user_name),
          std::move(password), [distrust](std::string_view) { return distrust; }};
}

bool Contains(const std::vector<std::string>& events, const std::string& part) {
  for (const std::string& event : events) {
    if (event.find(part) != std::string::npos) return true;
  }
  return false;
}

// Channel and session messages are compared in one series, so a renewal may not start the numbers
// over. A Hello carries neither number and is left out. Both must begin above 0.
void ExpectNumbersGrow(const std::vector<SentMessage>& sent) {
  std::uint32_t sequence = 0, request = 0;
  for (const SentMessage& message : sent) {
    if (message.type == "HEL") continue;
    EXPECT_GT(message.sequence, sequence) << message.type << " " << message.body_id;
    EXPECT_GT(message.request_id, request) << message.type << " " << message.body_id;
    sequence = message.sequence;
    request = message.request_id;
  }
}

// Walks one session along the clock, with times counted from its opening: Read at 0, answer just
// before the period ends, Read at the period, another Read and its answer at 7499 ms, renewal at
// 7500 ms. Answering each Read at once keeps a pending one from holding back the next or running
// into the answer timeout.
TEST(OpcUaClient, OpensTheSessionThenReadsEveryPeriodAndRenewsItsChannelWithGrowingNumbers) {
  for (bool byte_by_byte : {false, true}) {
    SCOPED_TRACE(byte_by_byte ? "answers one byte a call" : "answers whole");
    ClientDriver driver(Settings());
    ASSERT_TRUE(driver.OpenSession(10000, byte_by_byte));
    SentMessage read = driver.Last(opcua::kReadRequestId);
    EXPECT_EQ(read.channel_id, kChannel);
    EXPECT_EQ(read.token_id, 1u);

    // No second Read while the first is unanswered, none before the period.
    EXPECT_TRUE(driver.Advance(OpcUaClient::kReadPeriodMs - 1).empty());
    EXPECT_TRUE(driver.Feed(ReadResponse({kChannel, 1, driver.NextServerSequence(), read.request_id}, {1, 2}),
                            byte_by_byte)
                    .empty());
    // The period counts from when the last Read was sent, not from its answer, which came only 1
    // ms ago.
    std::vector<SentMessage> next = driver.Advance(1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].body_id, opcua::kReadRequestId);
    driver.Feed(ReadResponse({kChannel, 1, driver.NextServerSequence(), next[0].request_id}, {1, 2}));

    // 75 % of the 10 s lifetime after the channel opened (7.5 s after
    // the start): a renewal, and not a millisecond before.
    std::vector<SentMessage> before = driver.Advance(5499);
    // The period has long passed since the last Read, so one goes out on this tick. That leaves
    // the renewal as the only message due 1 ms later.
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].body_id, opcua::kReadRequestId);
    driver.Feed(ReadResponse({kChannel, 1, driver.NextServerSequence(), before[0].request_id}, {1, 2}));
    std::vector<SentMessage> renewal = driver.Advance(1);
    ASSERT_EQ(renewal.size(), 1u);
    EXPECT_EQ(renewal[0].type, "OPN");
    EXPECT_EQ(renewal[0].channel_id, kChannel);
    // The channel keeps its id and gets token 2, which the next Read must carry.
    driver.Feed(OpenChannelResponse({kChannel, 2, driver.NextServerSequence(), renewal[0].request_id}, 10000));
    EXPECT_EQ(driver.Client().TokenId(), 2u);
    std::vector<SentMessage> after = driver.Advance(OpcUaClient::kReadPeriodMs);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().body_id, opcua::kReadRequestId);
    EXPECT_EQ(after.back().token_id, 2u);
    EXPECT_EQ(driver.Client().Phase(), ClientPhase::kActive);
    EXPECT_FALSE(driver.Dropped());
    ExpectNumbersGrow(driver.AllSent());
  }
}

// The first half cuts a valid answer into chunks and expects a reply only to the last one. The
// second half sends intermediate chunks without a final one and expects the client to give up.
TEST(OpcUaClient, JoinsAChunkedSessionAnswerAndBoundsWhatItJoins) {
  ClientDriver driver(Settings());
  driver.Advance(0);
  std::vector<SentMessage> open = driver.Feed(Acknowledge(65536, 65536));
  std::vector<SentMessage> create =
      driver.Feed(OpenChannelResponse({kChannel, 1, driver.NextServerSequence(), open[0].request_id}, 3600000));
  ASSERT_EQ(create.size(), 1u);
  const std::string answer =
      CreateSessionResponse({kChannel, 1, driver.NextServerSequence(), create[0].request_id}, {{"anon", 0, ""}});
  std::vector<std::string> chunks = Chunked(answer, 40);
  ASSERT_GT(chunks.size(), 3u);
  // Each chunk but the last must be taken in silence; a reply here would mean the client acted on
  // part of an answer.
  for (std::size_t i = 0; i + 1 < chunks.size(); ++i) EXPECT_TRUE(driver.Feed(chunks[i]).empty());
  std::vector<SentMessage> activate = driver.Feed(chunks.back());
  ASSERT_EQ(activate.size(), 1u);
  EXPECT_EQ(activate[0].body_id, opcua::kActivateSessionRequestId);

  // Chunks that never end: cut off at the message cap, never buffered beyond it.
  ClientDriver flood(Settings());
  flood.Advance(0);
  open = flood.Feed(Acknowledge(65536, 65536));
  create = flood.Feed(OpenChannelResponse({kChannel, 1, flood.NextServerSequence(), open[0].request_id}, 3600000));
  // Keeps only the first 24 bytes, the header with channel, token, sequence and request id, so
  // that the chunk belongs to the open channel and the pending request.
  std::string chunk = CreateSessionResponse({kChannel, 1, 9, create[0].request_id}, {}).substr(0, 24);
  chunk[3] = 'C';
  // 60000 stays under the agreed 65536, so the limit on a single chunk does not end the flood. The
  // size field is then rewritten to match, low byte first: 60000 is 0xEA60, giving 60 EA 00 00.
  chunk.resize(60000, 'x');
  for (int i = 0; i < 4; ++i) chunk[4 + i] = static_cast<char>(60000u >> (8 * i));
  // At most 40 chunks, 2,400,000 bytes, so the test ends even if the client never drops the link.
  for (int i = 0; i < 40 && !flood.Dropped(); ++i) {
    flood.Feed(chunk);
    // The bound leaves room for the one chunk that crosses the cap.
    EXPECT_LE(flood.Client().BufferedBytes(), OpcUaClient::kMaxMessageSize + chunk.size());
  }
  EXPECT_TRUE(flood.Dropped());
}

// One way for a server to go wrong in an active session, and what the client must do about it.
struct BadAnswer {
  const char* name;
  // What the server sends in an active session (the pending Read's request id given).
  std::function<std::string(std::uint32_t read_request)> bytes;
  // Part of the text that one of the client's events must contain.
  const char* event;
  bool channel_closed;  // the client still closes the channel in order
  // Time to let pass after the answer; 0 judges the client on the answer's own step.
  std::uint64_t wait_ms = 0;
};

// Builds a final chunk whose size field need not match the bytes sent. With size 65537 and length
// 8 only the header arrives, so the client must refuse on the announced size without waiting for
// the rest.
std::string Raw(const char* type, std::uint32_t size, std::size_t length) {
  std::string message(type, 3);
  message += 'F';
  for (int i = 0; i < 4; ++i) message += static_cast<char>(size >> (8 * i));
  message.resize(length, '\0');
  return message;
}

// Each case gets a fresh driver with its first Read pending. The answers use sequence number 9,
// above the three numbers that opening the session took.
TEST(OpcUaClient, EveryBadAnswerEndsTheConnection) {
  const BadAnswer cases[] = {
      {"an Error message", [](std::uint32_t) { return ErrorMessage(0x80AE0000, "going down"); },
       "error 0x80AE0000: going down", false},
      {"a ServiceFault to the Read",
       [](std::uint32_t id) { return ServiceFault({kChannel, 1, 9, id}, 0x80260000); }, "fault: 0x80260000", true},
      {"a Read refused", [](std::uint32_t id) { return ReadResponse({kChannel, 1, 9, id}, {}, 0x80250000); },
       "refused the Read", true},
      {"a chunk above the server's send buffer", [](std::uint32_t) { return Raw("MSG", 65537, 8); },
       "more than the 65536 agreed", true},
      {"a size below the header", [](std::uint32_t) { return Raw("MSG", 7, 8); }, "message of 7 bytes", true},
      {"an unknown message type", [](std::uint32_t) { return Raw("XYZ", 8, 8); }, "unknown type", true},
      {"a message of another channel",
       [](std::uint32_t id) { return ReadResponse({kChannel + 1, 1, 9, id}, {1}); }, "outside the secure channel",
       true},
      {"an unknown chunk kind",
       [](std::uint32_t id) {
         std::string message = ReadResponse({kChannel, 1, 9, id}, {1});
         // Byte 3 of the header is the chunk kind; the rest of the answer stays valid, so only the
         // kind can be refused.
         message[3] = 'Q';
         return message;
       },
       "unknown kind", true},
      {"no answer", [](std::uint32_t) { return std::string(); }, "did not answer", true,
       OpcUaClient::kAnswerTimeoutMs + 1},
  };
  for (const BadAnswer& bad : cases) {
    SCOPED_TRACE(bad.name);
    ClientDriver driver(Settings());
    ASSERT_TRUE(driver.OpenSession());
    std::vector<SentMessage> sent = driver.Feed(bad.bytes(driver.Last(opcua::kReadRequestId).request_id));
    // For the silent server the empty answer above is only a tick; what counts is what the client
    // writes once the timeout has passed.
    if (bad.wait_ms != 0) sent = driver.Advance(bad.wait_ms);
    EXPECT_TRUE(driver.Dropped());
    EXPECT_EQ(driver.Client().Phase(), ClientPhase::kDisconnected);
    // The refused bytes must not be left over for the next connection's framing.
    EXPECT_EQ(driver.Client().BufferedBytes(), 0u);
    // A CloseSecureChannel must be the last message, except after the server's own Error message,
    // where none may be sent.
    EXPECT_EQ(!sent.empty() && sent.back().type == "CLO", bad.channel_closed);
    EXPECT_TRUE(Contains(driver.Client().TakeEvents(), bad.event));
  }
}

// Every case gets as far as the session's answer and must stop there: the channel is closed, no
// ActivateSession goes out, and the obstacle tells why.
TEST(OpcUaClient, RefusesTheSessionWhenThePasswordCannotBeEncryptedOrThereIsNoAnonymousLogin) {
  const std::string basic256 = "http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256";
  // The nonce is just long enough at 32 bytes, while the certificate is plain text. Cases
  // expecting an earlier reason thus also show the order: the unopened password and the short
  // nonce are reported before the certificate is parsed.
  const SessionSecrets good_nonce{std::string(32, 'n'), "not a certificate"};
  struct Case {
    const char* name;
    std::string user_name;
    std::optional<std::string> password;
    std::vector<TokenPolicy> policies;
    SessionSecrets secrets;
    const char* event;
    Obstacle obstacle;
    // What the trust check returns. Only the last case sets it; its certificate does not parse
    // either, yet the distrust is what must be reported.
    std::string distrust = {};
  };
  const Case cases[] = {
      {"a user-name policy in clear", "operator", kPassword, {{"user", 1, ""}, {"anon", 0, ""}}, good_nonce,
       "no user-name login that encrypts the password (none named)", Obstacle::kPasswordUnsendable},
      {"a padding too weak to trust", "operator", kPassword,
       {{"user", 1, "http://opcfoundation.org/UA/SecurityPolicy#Basic128Rsa15"}}, good_nonce, "Basic128Rsa15): the",
       Obstacle::kPasswordUnsendable},
      {"the channel policy None named for the token", "operator", kPassword,
       {{"user", 1, "http://opcfoundation.org/UA/SecurityPolicy#None"}}, good_nonce, "no user-name login",
       Obstacle::kPasswordUnsendable},
      {"only an anonymous policy", "operator", kPassword, {{"anon", 0, ""}}, good_nonce, "(no user-name policy)",
       Obstacle::kPasswordUnsendable},
      {"a password that does not open here", "operator", std::nullopt, {{"user", 1, basic256}}, good_nonce,
       "does not open with this installation's key", Obstacle::kPasswordUnopened},
      {"a nonce too short to keep a replay out", "operator", kPassword, {{"user", 1, basic256}},
       {std::string(16, 'n'), "not a certificate"}, "nonce has 16 bytes, fewer than 32", Obstacle::kPasswordUnsendable},
      {"a certificate that does not parse", "operator", kPassword, {{"user", 1, basic256}}, good_nonce,
       "certificate does not parse", Obstacle::kPasswordUnsendable},
      {"no anonymous policy", "", kPassword, {{"user", 1, ""}}, good_nonce, "no anonymous login",
       Obstacle::kNoAnonymousLogin},
      {"a server certificate the installation does not trust", "operator", kPassword, {{"user", 1, basic256}},
       good_nonce, "not trusted here: the password is not sent", Obstacle::kServerUntrusted,
       "the certificate is not trusted here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientDriver driver(Settings(c.user_name, c.password, c.distrust));
    driver.Advance(0);
    std::vector<SentMessage> sent = driver.AnswerUpToSession(c.policies, c.secrets);
    EXPECT_TRUE(driver.Dropped());
    // The one message written on the session's answer is the closing of the channel.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "CLO");
    // An empty type means that no such request was ever sent.
    EXPECT_EQ(driver.Last(opcua::kActivateSessionRequestId).type, "");
    // Searches everything written since the Hello, not only the last step.
    EXPECT_EQ(driver.Written().find(kPassword), std::string::npos);
    const std::vector<std::string> events = driver.Client().TakeEvents();
    EXPECT_TRUE(Contains(events, c.event));
    EXPECT_FALSE(Contains(events, kPassword));
    EXPECT_EQ(driver.Client().CurrentObstacle(), c.obstacle);
    // The message names the certificate to trust: SHA-1 of the answer's bytes.
    if (c.obstacle == Obstacle::kServerUntrusted) {
      EXPECT_EQ(driver.Client().UntrustedThumbprint(), "34491FE877745149646CE28C6B98961E9124390B");
    }
  }
}

// A refusal goes on standing while the client connects again, so that the
// device message does not come and go with each attempt; the first Read a
// session answers takes it back.
TEST(OpcUaClient, ARefusedLoginStandsAcrossReconnectionsUntilASessionReads) {
  // Follows the obstacle through a refused login, a second connection and its first answered Read.
  ClientDriver driver(Settings());
  EXPECT_EQ(driver.Client().CurrentObstacle(), Obstacle::kNone);
  driver.Advance(0);
  std::vector<SentMessage> activate = driver.AnswerUpToSession({{"anon", 0, ""}});
  ASSERT_EQ(activate.size(), 1u);
  constexpr std::uint32_t kBadUserAccessDenied = 0x801F0000;
  driver.Feed(ActivateSessionResponse({kChannel, 1, driver.NextServerSequence(), activate[0].request_id},
                                      kBadUserAccessDenied));
  EXPECT_TRUE(driver.Dropped());
  EXPECT_EQ(driver.Client().CurrentObstacle(), Obstacle::kLoginRefused);

  // Skip moves the clock without a tick. Advance would already draw the Hello here, and
  // OpenSession, which expects to see it on its own first tick, would fail.
  driver.Skip(OpcUaClient::kFirstBackOffMs);
  ASSERT_TRUE(driver.OpenSession());
  EXPECT_EQ(driver.Client().CurrentObstacle(), Obstacle::kLoginRefused) << "a session that has not read yet";
  const std::uint32_t read = driver.Last(opcua::kReadRequestId).request_id;
  // The Read's answer, not the activation before it, is what clears the obstacle.
  driver.Feed(ReadResponse({kChannel, 1, driver.NextServerSequence(), read}, {1, 2}));
  EXPECT_EQ(driver.Client().CurrentObstacle(), Obstacle::kNone);
}

// Nine failed attempts in a row check each wait from both sides: silence until 1 ms before its
// end, then a Hello on the next millisecond.
TEST(OpcUaClient, BacksOffDoublingUpToAMinuteAndStartsOverOnceASessionIsActive) {
  ClientDriver driver(Settings());
  std::uint64_t expected = OpcUaClient::kFirstBackOffMs;
  for (int attempt = 0; attempt < 9; ++attempt) {
    SCOPED_TRACE(attempt);
    // The first attempt needs no wait; each later one adds the last millisecond that the previous
    // round left over.
    std::vector<SentMessage> hello = driver.Advance(attempt == 0 ? 0 : 1);
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0].type, "HEL");
    // The Error message ends the connection at the current time, and the wait runs from there.
    driver.Feed(ErrorMessage(0x80010000, ""));
    EXPECT_TRUE(driver.Advance(expected - 1).empty());
    // The waits are 1, 2, 4 times the first and so on; the ninth would be 256 times, unless the
    // cap holds it lower.
    expected = std::min<std::uint64_t>(expected * 2, OpcUaClient::kMaxBackOffMs);
  }
  EXPECT_EQ(driver.Client().BackOffMs(), OpcUaClient::kMaxBackOffMs);
  // Ends the ninth wait, and the Hello goes out on this tick. OpenSession would look for a Hello
  // of its own, so the session is completed step by step instead.
  driver.Advance(1);
  // The Hello is out: the rest of a session, then a lost link.
  std::vector<SentMessage> activate = driver.AnswerUpToSession({{"a", 0, ""}});
  ASSERT_EQ(activate.size(), 1u);
  driver.Feed(ActivateSessionResponse({kChannel, 1, driver.NextServerSequence(), activate[0].request_id}));
  ASSERT_EQ(driver.Client().Phase(), ClientPhase::kActive);
  // The link is lost after the session became active, so the next wait must be the first one
  // again, not the cap.
  driver.Client().OnPeerClosed(driver.Now());
  EXPECT_TRUE(driver.Advance(OpcUaClient::kFirstBackOffMs - 1).empty());
  std::vector<SentMessage> hello = driver.Advance(1);
  ASSERT_EQ(hello.size(), 1u);
  EXPECT_EQ(hello[0].type, "HEL");
}

// The limit itself still counts as in time: the client waits through exactly kAcknowledgeTimeoutMs
// and drops the link 1 ms later.
TEST(OpcUaClient, AHelloThatFoundNoServerIsGivenUpSoonerThanARequest) {
  ClientDriver driver(Settings());
  ASSERT_EQ(driver.Advance(0).at(0).type, "HEL");
  driver.Advance(OpcUaClient::kAcknowledgeTimeoutMs);
  EXPECT_FALSE(driver.Dropped());
  driver.Advance(1);
  EXPECT_TRUE(driver.Dropped());
  EXPECT_TRUE(Contains(driver.Client().TakeEvents(), "did not answer within 3 s"));
}

// Two kinds of unexpected answer are told apart: one that does not fit the phase ends the
// connection, one that fits the channel but no pending request is passed over.
TEST(OpcUaClient, AnswersOutOfTurnEndTheConnection) {
  ClientDriver driver(Settings());
  driver.Advance(0);
  // An OpenSecureChannel response before any Acknowledge.
  driver.Feed(OpenChannelResponse({kChannel, 1, 1, 1}, 3600000));
  EXPECT_TRUE(driver.Dropped());
  EXPECT_TRUE(Contains(driver.Client().TakeEvents(), "out of turn"));

  // A second driver, because the first has dropped its link.
  ClientDriver late(Settings());
  ASSERT_TRUE(late.OpenSession());
  // An answer to a request never made is the parser's alone.
  late.Feed(ReadResponse({kChannel, 1, 9, 999}, {1}));
  EXPECT_FALSE(late.Dropped());
  EXPECT_EQ(late.Client().Phase(), ClientPhase::kActive);
}

}  // namespace
}  // namespace kelo::opcua_testing
