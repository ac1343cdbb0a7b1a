// The texts the section readers look up by a number of the history file:
// program names by program number, phase, alarm and warning texts by
// event code, with the module's fall-back formats for numbers that have
// none. Only numbers inside a table's range take a text of that table; a
// fall-back is filled with the number itself, never with device text.
// Texts are in the installation's ANSI page.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace kelo::parsers::matachana {

// Programs 0 to 121 by their string; any other number, or one whose string
// is missing, the fall-back "Unknown - <number>" (the number as written,
// with its sign).
std::string ProgramText(long program);

// Codes 0 to 100 are phases, 1000 to 1299 alarms, 1300 to 1599 warnings;
// any other code (a negative one too) has no text.
bool IsPhaseCode(long code);
std::string EventText(long code);

// The module's text of the id; empty when it has none.
std::string ModuleText(UINT id);

// The format with its "%lu" replaced by the number's decimal digits (with
// its sign); the format as it is when it has none.
std::string FillNumber(const std::string& format, long long number);

}  // namespace kelo::parsers::matachana
