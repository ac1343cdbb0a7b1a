#include "programs/keloassign/core/threaded_request.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/core/download_file.h"
#include "programs/keloassign/core/testing/controller_peer.h"
#include "programs/keloassign/core/tests/shared_clock.h"
#include "platform/sys/clock.h"

namespace kelo::assign {
namespace {

using kelo::controller::kChargeDocumentFile;
using kelo::controller::kChargeDocumentsUpdate;
using kelo::controller::kChargeHistory;

using test_clock::SharedClock;

// compressBound gives the worst-case length, compress2 then overwrites size with the length really
// written, and the second resize cuts the unused tail so that no stray bytes follow the zlib
// stream.
Bytes Compress(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  Bytes out(size);
  compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
  out.resize(size);
  return out;
}

// Writes each unit low byte first, then a two-byte zero terminator. The terminator is part of the
// returned length, so nine characters give 9 * 2 + 2 = 20 bytes.
std::string Utf16(const std::u16string& text) {
  std::string units;
  for (char16_t unit : text) {
    units += static_cast<char>(unit & 0xFF);
    units += static_cast<char>(unit >> 8);
  }
  return units + std::string(2, '\0');
}

// Puts the count in front as four bytes, lowest first: 20 becomes 14 00 00 00 in hex. The count
// itself stays uncompressed.
Bytes Counted(std::uint32_t count, const Bytes& compressed) {
  Bytes out = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
               static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
  out.insert(out.end(), compressed.begin(), compressed.end());
  return out;
}

// Stream files lie in base_ and downloads go to folder_, so FilesInFolder counts only what a
// download left behind, not the test's own input.
class ThreadedRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = std::filesystem::temp_directory_path() / ("keloassign_tr_" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left by an earlier run is cleared before use.
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_);
    folder_ = *PrivateDownloadFolderIn(base_);
  }
  void TearDown() override { std::filesystem::remove_all(base_); }

  std::string StreamFile(const Bytes& bytes) {
    // The counter gives each stream its own file, so a test that calls Run twice does not
    // overwrite the first answer.
    const std::filesystem::path path = base_ / ("stream" + std::to_string(streams_++));
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the path reaches the peer.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
  }
  // Runs one request against a peer that streams `bytes` and closes.
  ThreadedOutcome Run(const Bytes& bytes, std::uint8_t code, std::unique_ptr<StreamSink> sink) {
    test_peer::ControllerPeer peer("stream-close:" + StreamFile(bytes), test_peer::kPeerKey);
    ThreadedRequest request;
    std::promise<ThreadedOutcome> finished;
    std::string reason;
    EXPECT_EQ(request.Start("127.0.0.1", peer.Port(), test_peer::kPeerKey, code, u"doc", std::move(sink),
                            [&finished](ThreadedOutcome outcome) { finished.set_value(std::move(outcome)); }, reason),
              0)
        << reason;
    // Blocks until the receive thread calls done. By then the sink has finished and been
    // destroyed, so the folder can be examined straight away.
    return finished.get_future().get();
  }
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()));
  }

  std::filesystem::path base_;
  std::filesystem::path folder_;
  int streams_ = 0;
};

TEST_F(ThreadedRequestTest, AProcessDocumentIsACompletePdfOrNoFile) {
  const std::filesystem::path source = base_ / "source.pdf";
  // Needs the qpdf tool on the path; it writes a small valid PDF to serve as the document.
  ASSERT_EQ(std::system(("qpdf --empty " + source.string()).c_str()), 0);
  std::ifstream in(source, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string pdf = read.str();

  const ThreadedOutcome good = Run(Compress(pdf), kChargeDocumentFile, MakeDownloadSink(folder_, "Process", ".pdf"));
  ASSERT_TRUE(good.ok) << good.reason;
  EXPECT_EQ(std::system(("qpdf --check " + good.file.string() + " >/dev/null").c_str()), 0);
  // Removed so that the final count of zero speaks only for the failed download.
  std::filesystem::remove(good.file);

  // The capture begins after the good run, so the comparison below can demand exactly one line.
  // The receive thread logs a failure before it calls done, so that line is there once Run
  // returns.
  ScopedClientLogCapture log;
  // The same PDF is sent uncompressed: a cleanly closed stream that is not zlib data must fail and
  // leave no file.
  const ThreadedOutcome bad = Run(Bytes(pdf.begin(), pdf.end()), kChargeDocumentFile,
                                  MakeDownloadSink(folder_, "Process", ".pdf"));
  EXPECT_FALSE(bad.ok);
  EXPECT_FALSE(bad.reason.empty());
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"request 222: " + bad.reason});
  EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(ThreadedRequestTest, TheInstallerArrivesWhole) {
  std::string installer(300000, '\0');
  // 251 is prime and does not divide 7919, so the values (0, 138, 25, ...) repeat only every 251
  // bytes, and a lost or shifted piece shows up in the comparison.
  for (std::size_t i = 0; i < installer.size(); ++i) installer[i] = static_cast<char>((i * 7919) % 251);
  test_peer::ControllerPeer peer("stream-close:" + StreamFile(Compress(installer)), test_peer::kPeerKey);
  ThreadedRequest request;
  std::promise<ThreadedOutcome> finished;
  std::string reason;
  ASSERT_EQ(request.Start("127.0.0.1", peer.Port(), test_peer::kPeerKey, kChargeDocumentsUpdate, kClientUpdateText,
                          MakeDownloadSink(folder_, "Installer", ".msi"),
                          [&finished](ThreadedOutcome outcome) { finished.set_value(std::move(outcome)); }, reason),
            0)
      << reason;
  const ThreadedOutcome done = finished.get_future().get();
  ASSERT_TRUE(done.ok) << done.reason;
  EXPECT_EQ(done.file.extension(), ".msi");
  std::ifstream in(done.file, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  // Compared inside EXPECT_TRUE so that a mismatch does not print 300000 bytes.
  EXPECT_TRUE(read.str() == installer);
  // Waits for the request to appear in the capture before comparing it; 1e is 30 in hex, the
  // installer's request code.
  test_peer::ControllerPeer::WaitForLine(peer.capture_file(), "1e");
  const std::string sent = test_peer::Hex(RequestBytes(kChargeDocumentsUpdate, kClientUpdateText));
  EXPECT_EQ(peer.Captured(), (std::vector<std::string>{"checked", sent}));
}

TEST_F(ThreadedRequestTest, AChargeListIsReadToItsCount) {
  const std::u16string list = u"NOT_FOUND";
  const std::string units = Utf16(list);
  const auto count = static_cast<std::uint32_t>(units.size());
  const ThreadedOutcome exact = Run(Counted(count, Compress(units)), kChargeHistory, MakeChargeListSink());
  ASSERT_TRUE(exact.ok) << exact.reason;
  EXPECT_EQ(exact.text, list);
  // The text is 20 bytes with its terminator, but the count claims 120, so the sink must refuse a
  // stream that is otherwise complete.
  const ThreadedOutcome lying = Run(Counted(count + 100, Compress(units)), kChargeHistory, MakeChargeListSink());
  EXPECT_FALSE(lying.ok);
  EXPECT_EQ(lying.reason, "the charge list's count does not match its text");
}

TEST_F(ThreadedRequestTest, ASecondRequestSendsNothingAndTheStreamEndsAfterFiveSilentSeconds) {
  const Bytes compressed = Compress(std::string(100000, 'x'));
  // Only the first 100 compressed bytes are sent and the connection is then held open, so the
  // stream can end by silence alone.
  test_peer::ControllerPeer peer("stream-hold:" + StreamFile(Bytes(compressed.begin(), compressed.begin() + 100)),
                               test_peer::kPeerKey);
  // The refused request is aimed at a peer of its own; an empty capture there shows that nothing
  // was sent.
  test_peer::ControllerPeer unused("normal", test_peer::kPeerKey);
  SharedClock clock;
  // Declared before the request, so the request's destructor joins the receive thread while the
  // override is still in place.
  kelo::sys::ScopedClockOverride test_clock(clock);
  ThreadedRequest request;
  std::promise<ThreadedOutcome> finished;
  std::string reason;
  ASSERT_EQ(request.Start("127.0.0.1", peer.Port(), test_peer::kPeerKey, kChargeDocumentFile, u"doc",
                          MakeDownloadSink(folder_, "Process", ".pdf"),
                          [&finished](ThreadedOutcome outcome) { finished.set_value(std::move(outcome)); }, reason),
            0)
      << reason;
  ASSERT_TRUE(request.running());
  // Returns 0 although nothing starts, as a refusal is not something the caller reports.
  EXPECT_EQ(request.Start("127.0.0.1", unused.Port(), test_peer::kPeerKey, kChargeDocumentFile, u"doc",
                          MakeDownloadSink(folder_, "Other", ".pdf"), [](ThreadedOutcome) {}, reason),
            0);
  EXPECT_EQ(unused.Captured(), std::vector<std::string>{});
  auto outcome = finished.get_future();
  // The thread measures from when it began to wait, so it ends after the
  // clock moved at least the silence (how much more depends on when it began).
  ULONGLONG advanced = 0;
  // Each round waits 50 ms of real time and then moves the test clock by 500 ms. The bound of 4 *
  // 5000 ms limits the loop to 40 rounds.
  while (advanced < 4 * kStreamSilenceMs && outcome.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    clock.Advance(500);
    advanced += 500;
  }
  EXPECT_GE(advanced, kStreamSilenceMs);
  const ThreadedOutcome stopped = outcome.get();
  EXPECT_FALSE(stopped.ok);
  EXPECT_EQ(stopped.reason, "the stream stopped");
  EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(ThreadedRequestTest, TheCallerWaitsTenSecondsToConnectAndSixtyForTheFirstByte) {
  const struct {
    const char* scenario;
    ULONGLONG wait;
    const char* reason;
  } cases[] = {
      {"no-nonce", kThreadedConnectWaitMs, "no client check nonce: no answer"},
      {"silence", kFirstByteWaitMs, "no answer within the wait"},
  };
  for (const auto& c : cases) {
    test_peer::ControllerPeer peer(c.scenario, test_peer::kPeerKey);
    const int port = peer.Port();
    SharedClock clock;
    kelo::sys::ScopedClockOverride test_clock(clock);
    ScopedClientLogCapture log;
    ThreadedRequest request;
    std::string reason;
    // Start blocks its caller during both waits, so it runs on another thread while this one moves
    // the clock.
    std::future<int> started = std::async(std::launch::async, [&] {
      return request.Start("127.0.0.1", port, test_peer::kPeerKey, kChargeDocumentFile, u"doc",
                           MakeDownloadSink(folder_, "Process", ".pdf"), [](ThreadedOutcome) {}, reason);
    });
    // Steps of a twentieth of the wait, 500 ms or 3000 ms, are fine enough for the bounds below to
    // tell the right wait from one twice as long.
    const ULONGLONG advanced = test_clock::AdvanceUntilReady(clock, started, c.wait / 20);
    EXPECT_GE(advanced, c.wait) << c.scenario;
    EXPECT_LT(advanced, 2 * c.wait) << c.scenario;
    EXPECT_EQ(started.get(), 2) << c.scenario;
    EXPECT_EQ(reason, c.reason) << c.scenario;
    EXPECT_TRUE(log.Holds(c.reason)) << c.scenario;
    EXPECT_FALSE(request.running()) << c.scenario;
    EXPECT_EQ(FilesInFolder(), 0u) << c.scenario;
  }
}

}  // namespace
}  // namespace kelo::assign
