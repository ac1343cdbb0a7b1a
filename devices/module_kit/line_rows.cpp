#include "devices/module_kit/line_rows.h"

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/framework/prop_describers.h"
#include "devices/module_kit/kit_strings.h"
#include "record_format/section_table.h"

namespace kelo::devices::kit {

using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;

constexpr ULONG kCaptionDisplay = spdTitle | spdDevice | spdRecord | spdPrint;
constexpr ULONG kLineColour = 0x00FF00;

}  // namespace

HRESULT WriteCharacteristicLines(const CKeloStorage& device, std::span<const LineRow> lines) {
  try {
    LPCSTR lines_class = format::SectionClass(format::Section::Lines);
    if (!device.IsValid() || device.GetStorage(lines_class).IsValid()) return S_OK;
    CKeloStorage section = CreateSection(device, format::SectionName(format::Section::Lines), lines_class);
    if (!section.IsValid()) return E_FAIL;
    Describe(section.CreateProperty(kPropCaption), {.name = IDS_CAPTION_LINES, .display = kCaptionDisplay});
    for (const LineRow& line : lines) {
      CPropCharacteristicLine entry;
      if (!entry.Create(u"Line", reinterpret_cast<LPCOLESTR>(line.index), section)) return E_FAIL;
      entry.SetNameId(line.name);
      entry.SetIndex(0);
      if (line.labelled) entry.SetLabel(line.name, line.name);
      entry.SetValue(0);
      entry.SetColor(IDS_SENSOR_COLOR, kLineColour);
      entry.SetShow(IDS_SENSOR_SHOW, line.shown, IDS_SENSOR_SHOW_LIST);
      entry.SetFormat(0, IDS_RANGE_TEMPERATURE);
      entry.SetSetPoint(IDS_LINE_SET_POINT, line.set_point, IDS_LINE_SET_POINT_FORMAT, IDS_LINE_SET_POINT_MASK);
    }
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace kelo::devices::kit
