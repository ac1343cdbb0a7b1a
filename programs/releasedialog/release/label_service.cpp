/*
 * Draws service numbers until one has no socket yet and the server accepts it, or the tries run
 * out.
 */
#include "programs/releasedialog/release/label_service.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "kits/companion/jobs/job_socket.h"

namespace kelo::release {

int RandomLabelService() {
  static std::mt19937 random(std::random_device{}());
  return std::uniform_int_distribution<int>(kFirstLabelService, kLastLabelService)(random);
}

std::string ListenOnFreeService(label::CLabelJobServer& server, const std::function<int()>& pick, int tries) {
  for (int attempt = 0; attempt < tries; ++attempt) {
    const int number = pick();
    // A number out of range uses up a try as well, so a bad `pick` cannot loop forever.
    if (number < kFirstLabelService || number > kLastLabelService) continue;
    const std::string service = std::to_string(number);
    const std::filesystem::path socket = controller::JobSocketPath(service);
    std::error_code error;
    // A path that cannot be examined counts as taken.
    if (socket.empty() || std::filesystem::exists(socket, error) || error) continue;
    if (server.Listen(service)) return service;
  }
  return {};
}

}  // namespace kelo::release
