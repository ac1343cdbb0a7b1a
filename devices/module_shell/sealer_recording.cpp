/*
 * Writes the section in which a sealer keeps its recording settings: a caption, the number of
 * sealings per record and the closing time. A missing device or section ends it at once, while a
 * failing property only turns the result to false and the others are still written.
 */
#include "devices/module_shell/sealer_recording.h"

#include "devices/framework/describe.h"
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::shell {

using kelo::storage::spcEdit;
using kelo::storage::sptNumber;
using kelo::storage::sptTime;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {
// 29 is 28 plus 1: the caption carries one display bit that the two settings lack.
constexpr ULONG kCaptionDisplay = 29;
constexpr ULONG kShown = 28;
constexpr ULONG kSealingsPerRecord = 40;
}  // namespace

bool WriteSealerRecording(const CKeloStorage& device, const char* section_class) {
  if (!device.IsValid()) return false;
  CKeloStorage section = CreateSection(device, kSealerRecordingName, section_class);
  if (!section.IsValid()) return false;
  bool ok = Describe(section.CreateProperty(3), {.name = kit::IDS_MISC_CAPTION, .display = kCaptionDisplay});
  CKeloProperty per_record = section.CreateProperty(4);
  ok = Describe(per_record, {.name = kit::IDS_MISC_RECORDS_PER_DAY, .display = kShown, .control = spcEdit,
                             .type = sptNumber, .format = kit::IDS_MISC_RECORDS_PER_DAY_FORMAT,
                             .mask = kit::IDS_MISC_RECORDS_PER_DAY_MASK}) &&
       ok;
  ok = per_record.SetValueULong(kSealingsPerRecord, false, false) && ok;
  // This property is only described and gets no value, unlike the count above.
  ok = Describe(section.CreateProperty(5), {.name = kit::IDS_MISC_CLOSING_TIME, .display = kShown, .control = spcEdit,
                                            .type = sptTime, .format = kit::IDS_MISC_CLOSING_TIME_FORMAT,
                                            .mask = kit::IDS_MISC_CLOSING_TIME_MASK}) &&
       ok;
  return ok;
}

}  // namespace kelo::devices::shell
