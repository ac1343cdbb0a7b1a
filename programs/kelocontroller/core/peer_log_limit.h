// CPeerLogLimit: how many lines about one peer address the controller's
// log takes within a window of time. A peer that keeps sending what gets
// logged (unknown codes, refused requests, connections) would otherwise
// push every earlier line out of svr.log and its one older file; beyond
// the cap its lines are only counted, and the count goes out in one line
// naming the address once the window is over.
//
// Owned by the server, on the event loop's thread only; the clock is the
// caller's, in milliseconds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace kelo::controller {

struct PeerLogLimits {
  // Lines of one address per window; 0 takes every line.
  int lines = 20;
  std::uint64_t window_ms = 30000;
};

class CPeerLogLimit {
 public:
  using Sink = std::function<void(const std::string&)>;

  CPeerLogLimit(PeerLogLimits limits, Sink sink) : limits_(limits), sink_(std::move(sink)) {}

  // The line goes to the sink unless the address's window is full; a
  // window that is over is ended first.
  void Log(const std::string& address, const std::string& line, std::uint64_t now_ms);
  // Ends every window that is over, telling what each left out.
  void EndWindows(std::uint64_t now_ms);

 private:
  struct Window {
    std::uint64_t started_ms = 0;
    int logged = 0;
    std::uint64_t left_out = 0;
  };
  void End(const std::string& address, const Window& window);

  const PeerLogLimits limits_;
  Sink sink_;
  std::map<std::string, Window> windows_;
};

}  // namespace kelo::controller
