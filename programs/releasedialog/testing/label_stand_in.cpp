// The label program's part in the window's tests: started in its place
// with the job form of its command line, it fetches the label job from
// the server the line names, as the label program does, writes the job to
// the file of KELO_LABEL_STAND_IN_OUT and ends.
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kits/companion/exchange/job_exchange_client.h"
#include "kits/companion/label/start_arguments.h"
#include "platform/text/code_page.h"

int main(int argc, char** argv) {
  const char* out = std::getenv("KELO_LABEL_STAND_IN_OUT");
  if (out == nullptr) return 2;
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 3;
  std::string line = argc > 1 ? argv[1] : "";
  for (int index = 2; index < argc; ++index) line += std::string(" ") + argv[index];
  std::string fetched = "arguments " + std::to_string(argc - 1) + "\n" + line + "\n";
  if (const auto address = kelo::label::ParseJobForm(line)) {
    kelo::label::CIpcClient client;
    if (client.Connect(address->host, address->service, address->topic) == kelo::label::ConnectResult::kConnected)
      fetched += kelo::text::Utf16ToUtf8(client.Request(kelo::label::kLabelJobItem));
  }
  const std::filesystem::path part = std::string(out) + ".part";
  std::ofstream(part, std::ios::binary) << fetched;
  std::filesystem::rename(part, out);
  return 0;
}
