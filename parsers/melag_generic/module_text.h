// The module's texts as Windows-1252 text, the form the records take.
#pragma once

#include <string>

namespace kelo::parsers::melag {

std::string ModuleText(unsigned id);
// The text is a format with one "%u".
std::string ModuleText(unsigned id, unsigned value);

}  // namespace kelo::parsers::melag
