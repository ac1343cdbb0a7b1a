// The two deliverables of the Lautenschlaeger parser classes: the parser of
// Lautenschlaeger steriliser printouts and the demonstration parser of the
// maker's demonstration device. They run the same state engine and parse
// data and differ in their sensor identifiers and in where a measurement's
// samples go.
#pragma once

namespace kelo::parsers::lautenschlaeger {

// What tells the two deliverables apart.
struct Deliverable {
  const char* temperature_key;  // "Sensor01"
  const char* pressure_key;     // "Sensor02"
  // The printout's elapsed seconds place a measurement on the time axis;
  // else it goes to the next sample index, one interval after the last.
  bool samples_at_elapsed_time;
};

inline constexpr Deliverable kGeneric = {"{DE0A3520-C687-42AB-A876-BEC5C1391220}",
                                         "{DE0A3521-C687-42AB-A876-BEC5C1391220}", true};
inline constexpr Deliverable kDemo = {"{9C943394-C2A1-4BAE-BB83-8B573982BE6B}",
                                      "{9C943395-C2A1-4BAE-BB83-8B573982BE6B}", false};

}  // namespace kelo::parsers::lautenschlaeger
