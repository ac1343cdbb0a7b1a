// Where the node-opcua peer (pinned in platform/corelib/opcua/tests/peer, installed
// by scripts/setup.sh with `npm ci`) can run: empty when it can, else why
// not, for the test to skip with.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace kelo::opcua_peer {

inline const std::string kPeerFolder = KELO_SOURCE_DIR "/platform/corelib/opcua/tests/peer/";

inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  ::pclose(pipe);
  return out;
}

inline std::string PeerMissing() {
  if (RunCommand("command -v node").empty()) return "no node on the PATH: the peer check needs Node.js";
  if (!std::filesystem::exists(kPeerFolder + "node_modules/node-opcua")) {
    return "the peer package is not installed: run scripts/setup.sh (npm ci in " + kPeerFolder + ")";
  }
  const std::string loads =
      RunCommand("cd " + kPeerFolder + " && node -e \"require('node-opcua'); console.log('loaded')\" 2>/dev/null");
  if (loads.find("loaded") == std::string::npos) {
    return "the pinned peer package does not run on this machine's Node.js " + RunCommand("node --version");
  }
  return {};
}

}  // namespace kelo::opcua_peer
