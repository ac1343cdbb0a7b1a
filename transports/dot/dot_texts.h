// The texts the Dot transport exchanges with the maker's client library:
// connect strings, variable lists and the elements it reads in replies.
#pragma once

#include <string>
#include <string_view>

namespace kelo::dot {

enum ZaredProfitronicDotMachineType_t : int { mpdmt852x = 0, mpdmt8535 = 1, mpdmt8536 = 2 };
enum class VariableList { kState, kBase, kProcess, kCounters };

struct DotEndpoint {
  std::string address;
  std::string station;
  std::string port;
  std::string userName;
  std::string password;
};

std::string BuildConnectString(std::string_view interfaceName, const DotEndpoint& endpoint, bool delayConnect);
// Empty for a process or counter list of an unknown machine type.
std::string BuildVariableList(VariableList list, int machineType);
std::string GetElementText(std::string_view reading, std::string_view name);
bool IsProgramActive(std::string_view reading);
bool IsBlockIndexValid(std::string_view reading);

}  // namespace kelo::dot
