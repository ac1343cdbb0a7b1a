// Where the client's failure reasons go: one line each, naming what failed
// and why. The program points it at its log file at start; tests hold the
// lines. Lines never carry what was sent or read (the client check's proof,
// the account's credential).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::assign {

using ClientLogSink = std::function<void(const std::string& line)>;

// Replaces the sink (none writes to standard error) and answers the previous one.
ClientLogSink SetClientLog(ClientLogSink sink);
// Logs "<what>: <reason>".
void LogFailure(std::string_view what, std::string_view reason);
// Appends each line to `path` behind the UTC time of the process clock.
ClientLogSink ClientLogFile(std::filesystem::path path);

// Holds the lines logged during its life (for tests and for callers that
// show them).
class ScopedClientLogCapture {
 public:
  ScopedClientLogCapture();
  ~ScopedClientLogCapture();
  ScopedClientLogCapture(const ScopedClientLogCapture&) = delete;
  ScopedClientLogCapture& operator=(const ScopedClientLogCapture&) = delete;

  std::vector<std::string> Lines() const;
  // True when a line holds `text`.
  bool Holds(std::string_view text) const;

 private:
  struct Held;
  std::shared_ptr<Held> held_;
  ClientLogSink previous_;
};

}  // namespace kelo::assign
