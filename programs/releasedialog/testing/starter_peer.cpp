// The program that started a release dialog, for the window's tests: the
// controller's job server on a service of the test's choosing, in its own
// process as the controller is. Every request it queues (a poked release
// result is code 231) is written to the file named second, as its code, a
// line feed and the text, so that the test reads what arrived.
//
//   release_starter_peer <service> <queue file>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "kits/companion/jobs/job_server.h"
#include "kits/companion/jobs/job_socket.h"
#include "platform/text/code_page.h"

namespace {

class QueueToFile : public kelo::controller::JobRequests {
 public:
  explicit QueueToFile(std::filesystem::path file) : file_(std::move(file)) {}
  std::string LabelJob(const std::string&) override { return "NO_LOAD"; }
  // Written aside and renamed, so that the test never reads half of it.
  void QueueRequest(int code, std::u16string text) override {
    const std::filesystem::path part = file_.string() + ".part";
    std::ofstream(part, std::ios::binary) << code << "\n" << kelo::text::Utf16ToUtf8(text);
    std::filesystem::rename(part, file_);
  }

 private:
  std::filesystem::path file_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 3;
  QueueToFile requests(argv[2]);
  kelo::controller::CIpcServer server(requests);
  if (!server.Listen(kelo::controller::JobSocketFolder(), argv[1])) return 4;
  wxConsoleEventLoop loop;
  wxEventLoopActivator active(&loop);
  return loop.Run();
}
