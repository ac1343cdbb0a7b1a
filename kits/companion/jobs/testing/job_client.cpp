// A client of the job server in the part of the label program or the
// release dialog: one conversation, one action, its outcome written to a
// file for the test that started it.
//
//   job_client <out file> <socket> <topic> request <item>
//   job_client <out file> <socket> <topic> poke <item> <text>
//   job_client <out file> <socket> <topic> execute
//   job_client <out file> <socket> <topic> advise <item>
//   job_client <out file> <socket> <topic> hangup <item>   (request, then gone)
//
// Out lines: "refused", or "answer <bytes> <hex>", "poke <0|1>",
// "execute <0|1>", "advise <0|1>".
#include <wx/app.h>
#include <wx/init.h>
#include <wx/sckipc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/text/code_page.h"

namespace {

std::string Hex(const void* data, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0xF];
  }
  return hex;
}

std::string Run(int argc, char** argv) {
  const std::string action = argv[4];
  wxTCPClient client;
  std::unique_ptr<wxConnectionBase> connection(
      client.MakeConnection("localhost", wxString::FromUTF8(argv[2]), wxString::FromUTF8(argv[3])));
  if (!connection) return "refused";
  const wxString item = argc > 5 ? wxString::FromUTF8(argv[5]) : wxString();
  if (action == "request" || action == "hangup") {
    size_t size = 0;
    const void* data = connection->Request(item, &size, wxIPC_PRIVATE);
    if (action == "hangup") std::_Exit(0);
    return data ? "answer " + std::to_string(size) + " " + Hex(data, size) : "answer none";
  }
  if (action == "poke" && argc > 6) {
    const std::u16string text = kelo::text::Utf8ToUtf16(argv[6]);
    std::string bytes;
    for (const char16_t unit : text) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    bytes.append(2, '\0');
    return "poke " + std::to_string(connection->Poke(item, bytes.data(), bytes.size(), wxIPC_PRIVATE));
  }
  if (action == "execute") return "execute " + std::to_string(connection->Execute("x"));
  if (action == "advise") return "advise " + std::to_string(connection->StartAdvise(item));
  return "usage";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 3;
  const std::string outcome = Run(argc, argv);
  std::ofstream(argv[1]) << outcome << "\n";
  return 0;
}
