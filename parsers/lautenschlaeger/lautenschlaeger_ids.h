// Identities of the two deliverables of the Lautenschlaeger parser classes:
// the parser of Lautenschlaeger steriliser printouts and the demonstration
// parser of the maker's demonstration device. They differ in their class,
// their sensor identifiers and in where a measurement's samples go (the
// classes' identities are in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserLautenschlaegerGeneric : IParser {
  KELO_IID(0xA74F5D7D, 0x2A70, 0x4DB7, 0xA3, 0xC0, 0xBE, 0xE4, 0x38, 0xBD, 0x0C, 0x4F);
  using Base = IParser;
};

struct IParserQuorvaneDemo : IParser {
  KELO_IID(0xC978DC6B, 0x058C, 0x4047, 0xAB, 0x57, 0x48, 0x30, 0xAB, 0xFF, 0x49, 0x25);
  using Base = IParser;
};

namespace kelo::parsers::lautenschlaeger {

// What tells the two deliverables apart.
struct Deliverable {
  const char* clsid_text;
  const char* temperature_key;  // "Sensor01"
  const char* pressure_key;     // "Sensor02"
  // The printout's elapsed seconds place a measurement on the time axis;
  // else it goes to the next sample index, one interval after the last.
  bool samples_at_elapsed_time;
};

inline constexpr Deliverable kGeneric = {kGuidText<CLSID_ComParserLautenschlaegerGeneric>.text,
                                         "{DE0A3520-C687-42AB-A876-BEC5C1391220}",
                                         "{DE0A3521-C687-42AB-A876-BEC5C1391220}", true};
inline constexpr Deliverable kDemo = {kGuidText<CLSID_ComParserQuorvaneDemo>.text,
                                      "{9C943394-C2A1-4BAE-BB83-8B573982BE6B}",
                                      "{9C943395-C2A1-4BAE-BB83-8B573982BE6B}", false};

}  // namespace kelo::parsers::lautenschlaeger
