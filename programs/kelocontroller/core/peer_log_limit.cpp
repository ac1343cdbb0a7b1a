/*
 * Counts lines per address in windows that open with an address's first line. Lines below the cap
 * reach the sink, later ones only raise a count, and ending a window reports it. Log ends an old
 * window of its own address alone; those of silent addresses wait for EndWindows.
 */
#include "programs/kelocontroller/core/peer_log_limit.h"

#include "kits/companion/service/text_catalog.h"

namespace kelo::controller {

void CPeerLogLimit::Log(const std::string& address, const std::string& line, std::uint64_t now_ms) {
  if (limits_.lines <= 0) {
    sink_(line);
    return;
  }
  auto found = windows_.find(address);
  // With window_ms at 30000, a window begun at 1000 is over at 31000, not yet at 30999.
  if (found != windows_.end() && now_ms - found->second.started_ms >= limits_.window_ms) {
    End(address, found->second);
    windows_.erase(found);
    found = windows_.end();
  }
  if (found == windows_.end()) found = windows_.emplace(address, Window{now_ms}).first;
  Window& window = found->second;
  if (window.logged >= limits_.lines) {
    ++window.left_out;
    return;
  }
  ++window.logged;
  sink_(line);
}

void CPeerLogLimit::EndWindows(std::uint64_t now_ms) {
  for (auto window = windows_.begin(); window != windows_.end();) {
    if (now_ms - window->second.started_ms < limits_.window_ms) {
      ++window;
      continue;
    }
    End(window->first, window->second);
    window = windows_.erase(window);
  }
}

void CPeerLogLimit::End(const std::string& address, const Window& window) {
  if (window.left_out == 0) return;
  sink_(TrFormat("%s more lines about %s were left out of the log within %s s",
                 {std::to_string(window.left_out), address, std::to_string(limits_.window_ms / 1000)}));
}

}  // namespace kelo::controller
