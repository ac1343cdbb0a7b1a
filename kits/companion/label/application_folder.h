// The folder the label program keeps its data below: the folder of its
// executable, found from the path it was started by.
#pragma once

#include <string>
#include <string_view>

namespace kelo::label {

// The first that applies: the value of the environment variable `variable`
// (when named and set); the folder of an absolute `program`; the folder of
// `current_folder`/`program` when that file exists; the first folder of
// PATH that holds `program`. Empty when none does. No trailing separator.
std::string FindApplicationFolder(std::string_view program, std::string_view current_folder,
                                  std::string_view variable);

}  // namespace kelo::label
