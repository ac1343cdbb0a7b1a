/*
 * Works out the band around a set point and writes its limits as lines into the cycle's record.
 * The band is computed first and returned whatever becomes of the writing, so a missing or invalid
 * lines section costs the lines but not the limits. WriteLine fills a single entry, and
 * WriteToleranceLines gathers the outcomes into one failure note.
 */
#include "parsers/heraeus_printout/tolerance_lines.h"

#include "platform/corelib/maths/color_ref.h"
#include "devices/framework/describe.h"
#include "devices/framework/prop_describers.h"
#include "parsers/framework/process.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_lines.h"
#include "parsers/heraeus_printout/parser_strings.h"

namespace kelo::parsers::heraeus {

using kelo::devices::CPropCharacteristicLine;
using kelo::corelib::CKeloStorage;

namespace {

constexpr ULONG kSectionDisplay = 29;
constexpr double kLineLightening = 0.8;

struct Line {
  const OLECHAR* index;
  double value;
  UINT name;
};

bool WriteLine(const CKeloStorage& section, const Line& line, ULONG colour) {
  CPropCharacteristicLine entry;
  // The chain stops at the first call that fails, which leaves the later properties of the entry
  // unset.
  return entry.Create(u"Line", line.index, section) && entry.SetNameId(line.name) && entry.SetIndex(0) &&
         entry.SetValue(0) && entry.SetColor(kIdsLineColour, colour) &&
         entry.SetShow(kIdsLineShown, true, kIdsLineShownChoices) && entry.SetFormat(0, kIdsLineFormat) &&
         entry.SetSetPoint(kIdsLineValue, line.value, kIdsLineValueFormat, kIdsLineValueMask);
}

}  // namespace

ToleranceBand WriteToleranceLines(CProcess& cycle, double set_point, ULONG lower, ULONG upper, ULONG colour) {
  ToleranceBand band;
  // Set point 120 with upper 5 and lower 0 gives an upper limit of 125 and leaves lower at 0,
  // which Leaves takes as no limit.
  if (upper != 0) band.upper = set_point + upper;
  if (lower != 0) band.lower = set_point - lower;
  CStoreDevice* device = cycle.GetRecordDevice();
  CStoreLines* lines = device != nullptr ? device->GetLines(true) : nullptr;
  if (lines == nullptr || !lines->IsValid()) return band;
  bool written = kelo::devices::Describe(lines->CreateProperty(3), {.name = kIdsLinesSection, .display = kSectionDisplay});
  const ULONG shade = kelo::maths::LightenedColour(colour, kLineLightening);
  // The entries keep their numbers and values; each is named after the side
  // of the band it marks.
  if (upper != 0) written = WriteLine(*lines, {u"01", band.upper, kIdsLineUpperName}, shade) && written;
  // WriteLine stands before `&& written` so that this line is tried even when an earlier step
  // failed.
  if (lower != 0) written = WriteLine(*lines, {u"02", band.lower, kIdsLineLowerName}, shade) && written;
  if (!written && lines->GetTally() != nullptr) lines->GetTally()->NoteFailure();
  return band;
}

}  // namespace kelo::parsers::heraeus
