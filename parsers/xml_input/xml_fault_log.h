// The log line of a chunk in which the XML input met faults: the first
// fault as the parser reported it, the count, and whether the resumptions
// ran out.
#pragma once

#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/xml_input/xml_input.h"

namespace kelo::parsers::xml_input {

std::string DescribeFaults(const FeedReport& report);
// Writes the line when the chunk had faults; a null log writes nothing.
void LogFaults(const FeedReport& report, CParserLog* log);

}  // namespace kelo::parsers::xml_input
