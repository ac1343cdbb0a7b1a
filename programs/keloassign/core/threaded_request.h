// The requests whose long answers (installer 30, process document 222,
// charge list 254) come on a connection of their own: the calling thread
// connects (at most 10 s) and waits for the answer's first byte (at most
// 60 s); a receive thread reads the rest until the controller closes or 5 s
// pass without a byte, and hands the outcome to `done` on that thread (the
// caller posts it on to the GUI thread, and never starts the next request
// from within it). One request at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "programs/keloassign/core/controller_connection.h"

namespace kelo::assign {

inline constexpr std::uint64_t kThreadedConnectWaitMs = 10000;
inline constexpr std::uint64_t kFirstByteWaitMs = 60000;
inline constexpr std::uint64_t kStreamSilenceMs = 5000;

struct ThreadedOutcome {
  bool ok = false;
  std::filesystem::path file;  // the finished download
  std::u16string text;         // the charge list
  std::string reason;          // why it failed, for the log
};

// Takes a streamed answer as it arrives.
class StreamSink {
 public:
  virtual ~StreamSink() = default;
  virtual bool Feed(std::span<const std::uint8_t> chunk) = 0;
  // `closed` false when the stream ended in silence rather than a close.
  virtual ThreadedOutcome Finish(bool closed) = 0;
};

std::unique_ptr<StreamSink> MakeDownloadSink(const std::filesystem::path& folder, std::string stem,
                                             std::string extension);
std::unique_ptr<StreamSink> MakeChargeListSink();

class ThreadedRequest {
 public:
  using Done = std::function<void(ThreadedOutcome)>;

  ThreadedRequest() = default;
  ~ThreadedRequest();
  ThreadedRequest(const ThreadedRequest&) = delete;
  ThreadedRequest& operator=(const ThreadedRequest&) = delete;

  // 0 in every case the caller does not report (started, or refused without
  // sending because a request runs); 2 when no connection or no first byte
  // came, with `reason` set.
  int Start(const std::string& address, int port, std::span<const std::uint8_t> key, std::uint8_t code,
            const std::u16string& text, std::unique_ptr<StreamSink> sink, Done done, std::string& reason);
  bool running() const { return running_.load(); }

 private:
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace kelo::assign
