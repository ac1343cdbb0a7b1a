/*
 * Seeds a device's storage with the characteristic lines of its model. A section that already
 * exists ends the work before anything is written; otherwise the section gets its caption and then
 * one entry per row. A failing row marks the result but does not stop the rows after it.
 */
#include "devices/module_shell/line_rows.h"

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/framework/prop_describers.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_shell/shell_strings.h"
#include "record_format/section_table.h"

namespace kelo::devices::shell {

using kelo::record_format::Section;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;

HRESULT WriteLineRows(const CKeloStorage& device, std::span<const LineRow> lines, const LineStyle& style) {
  if (!device.IsValid() || lines.empty()) return S_OK;
  if (device.GetStorage(kelo::record_format::SectionClass(Section::Lines)).IsValid()) return S_OK;
  CKeloStorage section = CreateSection(device, kelo::record_format::SectionName(Section::Lines),
                                       kelo::record_format::SectionClass(Section::Lines));
  if (!section.IsValid()) return E_FAIL;
  Describe(section.CreateProperty(kPropCaption),
           {.name = IDS_CAPTION_LINES, .display = spdTitle | spdDevice | spdRecord | spdPrint});
  bool ok = true;
  // The index counts from 1 and is built digit by digit: i = 0 gives "01", and i = 11 gives 12 /
  // 10 = 1 and 12 % 10 = 2, so "12".
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // "01" to "99": a table holds far fewer lines.
    const char16_t index[] = {static_cast<char16_t>(u'0' + (i + 1) / 10 % 10),
                              static_cast<char16_t>(u'0' + (i + 1) % 10), 0};
    const LineRow& row = lines[i];
    CPropCharacteristicLine line;
    // Without an entry there is nothing to set, so the row is skipped and the next one still gets
    // its own number.
    if (!line.Create(u"Line", index, section)) {
      ok = false;
      continue;
    }
    // Each setter stands left of "&& ok" so that it runs even after an earlier one failed.
    ok = line.SetNameId(row.name) && ok;
    ok = line.SetIndex(0) && ok;
    ok = line.SetValue(0) && ok;
    ok = line.SetColor(kit::IDS_SENSOR_COLOR, row.colour) && ok;
    ok = line.SetShow(kit::IDS_SENSOR_SHOW, row.shown, kit::IDS_SENSOR_SHOW_LIST) && ok;
    ok = line.SetFormat(style.format_kind, style.format) && ok;
    ok = line.SetSetPoint(style.value_label, row.value, IDS_LINE_VALUE_FORMAT, IDS_LINE_VALUE_MASK) && ok;
  }
  return ok ? S_OK : E_FAIL;
}

}  // namespace kelo::devices::shell
