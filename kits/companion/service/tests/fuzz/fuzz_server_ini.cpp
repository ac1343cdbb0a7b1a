// "server.ini" of any bytes, in both modes: the rules leave ports and
// switches in their ranges of what the file can say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kits/companion/service/server_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace controller = kelo::controller;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (bool portal : {false, true}) {
    controller::ServerSettings settings;
    controller::StatusChange status;
    controller::ApplyServerIni(bytes, portal, settings, status);
    if (settings.tcp_port == 0 || settings.udp_port == 0) std::abort();
    if (settings.copy_process_doc < 0 || settings.copy_process_doc > 1) std::abort();
    if (!portal && !settings.ws_sys_user.empty()) std::abort();
    if (settings.gdt_prefix.empty()) std::abort();
  }
  return 0;
}
