// The printed lines and identity tokens of an 85xx30 cycle, written from
// the values its reply blocks left: the header when the cycle starts, the
// lines of each event item as it ends, the footer when the cycle block
// ends; and the device's message from its state block. Every line goes
// through the Zared line formatter in the family's style.
#pragma once

#include <string>

#include "parsers/framework/token_helper.h"
#include "parsers/zared_xkm/family_85xx30/values_85xx30.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::zared_xkm::family_85xx30 {

// A cycle's start or end as the record gets it, and whether the device
// gave it: a time it did not give is marked in the record.
struct CycleTime {
  COleDateTime time;
  bool from_device = false;
};

// Start date-time, device id (when the state block gave one), the start
// lines, program name, cycle counter and load number line.
void WriteHeader(const CValues85xx30& values, const CycleTime& start, CTokenHelper& queue);
// The lines of the event item the map holds; an event type outside 1 to
// 20, or none, writes nothing. The free-text item (type 13) names the
// program anew.
void WriteEventItem(const CValues85xx30& values, CTokenHelper& queue);
// End date-time, end line, result lines, result flag and text, overall
// result line, the dashed separator and the device's software lines.
void WriteFooter(const CValues85xx30& values, const CycleTime& end, CTokenHelper& queue);
// The program name token: the free text of this cycle's program item, else
// the cycle's program text, with its program type; nothing without either.
void WriteProgramName(const CValues85xx30& values, CTokenHelper& queue);
// The device's state as its message shows it.
std::string StateMessage(const CValues85xx30& values);

}  // namespace kelo::parsers::zared_xkm::family_85xx30
