/*
 * Runs one long request in two halves. Start connects, sends and waits for the first bytes on the
 * caller's thread, so those failures come back as its return value. It then moves the connection,
 * sink and callback into a receive thread, which feeds the sink until the stream ends and passes
 * on the outcome. The atomic running_ spans both halves, and every way out has to clear it.
 */
#include "programs/keloassign/core/threaded_request.h"

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/core/download_file.h"

namespace kelo::assign {
namespace {

class DownloadSink : public StreamSink {
 public:
  DownloadSink(const std::filesystem::path& folder, std::string stem, std::string extension)
      : file_(folder, std::move(stem), std::move(extension)) {}
  bool Feed(std::span<const std::uint8_t> chunk) override { return file_.Feed(chunk); }
  // The file alone decides success; closed only chooses the reason. A stream that falls silent
  // after its last byte still succeeds if the file is complete.
  ThreadedOutcome Finish(bool closed) override {
    std::optional<std::filesystem::path> finished = file_.Finish();
    if (!finished) return {false, {}, {}, closed ? "not a complete compressed file" : "the stream stopped"};
    return {true, *finished, {}, {}};
  }

 private:
  DownloadFile file_;
};

class ChargeListSink : public StreamSink {
 public:
  // Stays true once the list is done, so the loop reads on until the stream ends; a state other
  // than these two stops it.
  bool Feed(std::span<const std::uint8_t> chunk) override {
    return reader_.Feed(chunk) == ChargeListReader::State::kMore || reader_.state() == ChargeListReader::State::kDone;
  }
  ThreadedOutcome Finish(bool closed) override {
    switch (reader_.Finish()) {
      case ChargeListReader::State::kDone:
        return {true, {}, reader_.Text(), {}};
      case ChargeListReader::State::kBadCount:
        return {false, {}, {}, "the charge list's count does not match its text"};
      default:
        return {false, {}, {}, closed ? "not a complete compressed charge list" : "the stream stopped"};
    }
  }

 private:
  ChargeListReader reader_;
};

}  // namespace

std::unique_ptr<StreamSink> MakeDownloadSink(const std::filesystem::path& folder, std::string stem,
                                             std::string extension) {
  return std::make_unique<DownloadSink>(folder, std::move(stem), std::move(extension));
}

std::unique_ptr<StreamSink> MakeChargeListSink() { return std::make_unique<ChargeListSink>(); }

// Blocks until the receive thread has ended, including its call to done.
ThreadedRequest::~ThreadedRequest() {
  if (thread_.joinable()) thread_.join();
}

int ThreadedRequest::Start(const std::string& address, int port, std::span<const std::uint8_t> key,
                           std::uint8_t code, const std::u16string& text, std::unique_ptr<StreamSink> sink, Done done,
                           std::string& reason) {
  bool idle = false;
  // Test and set in one step, so of two simultaneous callers only one goes on.
  if (!running_.compare_exchange_strong(idle, true)) return 0;
  // The previous thread clears running_ before it calls done, so it may still be finishing here.
  // Assigning over a joinable std::thread would terminate the program, and calling Start from
  // within done would make the thread join itself.
  if (thread_.joinable()) thread_.join();
  std::unique_ptr<ControllerConnection> connection =
      ControllerConnection::Connect(address, port, key, kThreadedConnectWaitMs, reason);
  // A failed connection has logged its reason.
  if (!connection) {
    running_ = false;
    return 2;
  }
  if (!connection->Send(code, text)) {
    reason = "request not sent";
    LogFailure(RequestName(code), reason);
    running_ = false;
    return 2;
  }
  auto first = std::make_unique<Bytes>(16384);
  const std::optional<std::size_t> got = connection->ReadSome(*first, kFirstByteWaitMs);
  if (!got || *got == 0) {
    reason = got ? "closed without an answer" : "no answer within the wait";
    LogFailure(RequestName(code), reason);
    running_ = false;
    return 2;
  }
  // The whole vector is fed to the sink, so it must hold only the bytes received.
  first->resize(*got);
  thread_ = std::thread([this, code, connection = std::move(connection), sink = std::move(sink), done = std::move(done),
                         first = std::move(first)]() mutable {
    bool feeding = sink->Feed(*first);
    bool closed = false;
    Bytes buffer(65536);
    while (feeding) {
      const std::optional<std::size_t> more = connection->ReadSome(buffer, kStreamSilenceMs);
      if (!more) break;
      if (*more == 0) {
        closed = true;
        break;
      }
      feeding = sink->Feed(std::span<const std::uint8_t>(buffer.data(), *more));
    }
    connection.reset();
    // A sink that refused its bytes ended the stream as surely as a close.
    ThreadedOutcome outcome = sink->Finish(closed || !feeding);
    // The sink is destroyed before done runs, so the caller never sees an outcome while the sink
    // still exists.
    sink.reset();
    if (!outcome.ok) LogFailure(RequestName(code), outcome.reason);
    // Cleared before done, so running() is already false when the outcome is handled.
    running_ = false;
    done(std::move(outcome));
  });
  return 0;
}

}  // namespace kelo::assign
