// The characteristic lines of a model ("0203.Lines") as rows: each entry
// "Line" plus its two-digit number, with a set point or a threshold.
#pragma once

#include <span>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "devices/module_kit/sensor_rows.h"
#include "devices/module_shell/shell_family.h"
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::shell {

// The two kinds of line: a temperature set point, and a threshold of a
// conductivity.
inline constexpr LineStyle kSetPointLines = {
    .value_label = IDS_LINE_SET_POINT, .format_kind = kit::kTemperature, .format = kit::IDS_RANGE_TEMPERATURE};
inline constexpr LineStyle kThresholdLines = {
    .value_label = IDS_LINE_THRESHOLD, .format_kind = kit::kConductivity, .format = kit::IDS_RANGE_CONDUCTIVITY};

// Writes the section with one entry per row only when the device has no
// lines section, so that lines a user changed survive. S_OK also then;
// E_FAIL when a new section or entry could not be written.
HRESULT WriteLineRows(const kelo::corelib::CKeloStorage& device, std::span<const LineRow> lines, const LineStyle& style);

}  // namespace kelo::devices::shell
