// The registration switches of the command line ("-RegServer",
// "-UnregServer"), run before the toolkit starts: an installer runs them
// without a display, and nothing of the frame's start-up is needed to
// write or remove the server's keys and the document types.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelo::main {

// The program's exit code when the arguments (without the program's name)
// ask for a registration, which has then run for this executable; none
// otherwise.
std::optional<int> RunServerCommand(const std::vector<std::string>& arguments);

// The running executable's full path, which the server's keys name; "kelo"
// when it cannot be read.
std::string ExecutablePath();

}  // namespace kelo::main
