#include "protocols/poll_simple/protocol_state_poll_bandelin_trison.h"

#include "protocols/poll_simple/tests/poll_test_support.h"

namespace kelo::poll_simple {

namespace {

using namespace poll_test;

const Bytes kList = "listdir", kGet = "read file log_1", kDelete = "delete file log_1";

// What the parser gets: a line feed, the command, a line feed, the answer.
Bytes Passed(const Bytes& command, const Bytes& answer) { return "\n" + command + "\n" + answer; }

struct Trison : Driver {
  Trison() : Driver(CreateState<CProtocolStatePollBandelinTrison>) {}
};

TEST(BandelinTrison, ListReadDeleteAndListAgain) {
  Trison d;
  const Bytes log = "Program 3 40 kHz 10 min\r\nend ok\r\ndata end\r\n";
  RunDialogue(d, {
                     {0, "", kList, "", "at once"},
                     {100, "Log_1 120 bytes\r\n", "", "", "no closing text yet"},
                     {100, "Data End\r\n", "", Passed(kList, "Log_1 120 bytes\r\nData End\r\n"),
                      "one answer of two chunks, in any case"},
                     {1800, "", "", "", "2 s after the listing request, not before"},
                     {1, "", kGet, ""},
                     {3000, log, kDelete, Passed(kGet, log), "a long read: the delete follows at once"},
                     {100, "Clearance successfully!\r\n", "", Passed(kDelete, "Clearance successfully!\r\n")},
                     {1900, "", "", ""},
                     {1, "", kList, "", "2 s after the delete request"},
                     {50, "data end\r\n", "", Passed(kList, "data end\r\n"), "no log"},
                     {9950, "", "", ""},
                     {1, "", kList, "", "without logs every 10 s"},
                 });
}

TEST(BandelinTrison, ReadWithoutDataListsAgainAfterTenSeconds) {
  Trison d;
  RunDialogue(d, {
                     {0, "", kList, ""},
                     {10, "log_1\r\ndata end\r\n", "", Passed(kList, "log_1\r\ndata end\r\n")},
                     {1991, "", kGet, ""},
                     {10, "no data!\r\ndata end\r\n", "", Passed(kGet, "no data!\r\ndata end\r\n")},
                     {9990, "", "", "", "not the delete, and not before 10 s"},
                     {1, "", kList, ""},
                 });
}

TEST(BandelinTrison, DeviceMessagesCloseAnAnswer) {
  for (const char* message : {"syntax error!", "Number of protocol out of range!", "no protocol available!",
                              "STORAGE NOT CURRENTLY OCCUPIED!"}) {
    SCOPED_TRACE(message);
    Trison d;
    RunDialogue(d, {{0, "", kList, ""}, {10, message, "", Passed(kList, message)}, {9991, "", kList, ""}});
  }
}

TEST(BandelinTrison, SilenceRepeatsTheCommandAndDropsThePartialAnswer) {
  Trison d;
  RunDialogue(d, {
                     {0, "", kList, ""},
                     {500, "Log_1 12", "", ""},
                     {10000, "", "", "", "10 s after the last byte, not more"},
                     {1, "", kList, "", "the same command at once"},
                     {10, "data end\r\n", "", Passed(kList, "data end\r\n"), "the partial answer is not in front"},
                 });
}

TEST(BandelinTrison, ZeroByteEndsTheSearch) {
  Trison d;
  const Bytes answer = Bytes("Log_1") + '\0' + "data end\r\n";
  RunDialogue(d, {
                     {0, "", kList, ""},
                     {10, answer, "", "", "the closing text lies behind the zero byte"},
                     {10001, "", kList, "", "so the command is repeated"},
                 });
}

TEST(BandelinTrison, EndlessAnswerStaysBounded) {
  Trison d;
  d.Feed("");
  const Bytes chunk(100000, 'x');
  for (int i = 0; i < 12; ++i) {
    d.Advance(10);
    EXPECT_EQ(d.Feed(chunk).result, "");
    EXPECT_LE(d.State().GetInput().GetLength(), CProtocolStatePollBandelinTrison::kMaxLogAnswer);
  }
}

}  // namespace

}  // namespace kelo::poll_simple
