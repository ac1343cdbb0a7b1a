#include "parsers/hawo_usb/seal_table_hawo_usb.h"

#include <cstdio>
#include <iterator>

#include "parsers/hawo_usb/parser_strings.h"
#include "parsers/hawo_usb/token_hawo_usb.h"
#include "parsers/stream/line_units.h"
#include "parsers/text_table/value_type.h"

namespace kelo::parsers::hawo_usb {

namespace {

struct Column {
  int width;
  bool right_aligned;  // in the width less one, then one space
};

// The counters, the three values and the date.
constexpr Column kColumns[] = {{10, false}, {10, false}, {9, true}, {10, true}, {12, true}, {16, false}};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

constexpr CSealTableHawoUsb::Units kMetric = {" \xB0" "C", " N", " s"};
constexpr CSealTableHawoUsb::Units kImperial = {" \xB0" "F", " lbf", " s"};
constexpr const char* kMetricSpeed = " m/min";
constexpr const char* kImperialSpeed = " ft/min";
constexpr const char* kSealDateFormat = "%d.%m.%Y %H:%M";

std::string Caption(UINT id) {
  const CComVariant text = stream::ModuleText(id);
  return stream::TextOf(&text);
}

std::string CounterText(const CTokenHawoUsbSeal& seal, int key) {
  const VARIANT* value = seal.Values().Find(key);
  if (value == nullptr || value->vt != VT_UI4) return text_table::kUnfitValue;
  char text[16];
  std::snprintf(text, sizeof(text), "%lu", static_cast<unsigned long>(value->ulVal));
  return text;
}

}  // namespace

void CSealTableHawoUsb::SetShape(bool speed_machine, bool imperial) {
  speed_machine_ = speed_machine;
  units_ = imperial ? kImperial : kMetric;
  if (speed_machine) units_.time_or_speed = imperial ? kImperialSpeed : kMetricSpeed;
}

std::string CSealTableHawoUsb::Cell(int column, const std::string& text) {
  const Column& shape = kColumns[column];
  const int room = shape.right_aligned ? shape.width - 1 : shape.width;
  const int fill = room > static_cast<int>(text.size()) ? room - static_cast<int>(text.size()) : 0;
  if (!shape.right_aligned) return text + std::string(fill, ' ');
  return std::string(fill, ' ') + text + " ";
}

std::string CSealTableHawoUsb::ValueText(const CTokenHawoUsbSeal& seal, const char* sensor, const char* unit) {
  const std::optional<LONG> sample = seal.Sample(sensor);
  if (!sample) return text_table::kUnfitValue;
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f", *sample * 0.1);
  return std::string(text) + unit;
}

std::string CSealTableHawoUsb::Header() const {
  const UINT captions[] = {kIdsSerialMachine, kIdsSerialUser, kIdsTemperature, kIdsForce,
                           speed_machine_ ? kIdsSpeed : kIdsDuration, kIdsTime};
  std::string row;
  for (int column = 0; column < kColumnCount; ++column) row += Cell(column, Caption(captions[column]));
  return row + "\n" + std::string(row.size(), '-') + "\n";
}

std::string CSealTableHawoUsb::Row(const CTokenHawoUsbSeal& seal) const {
  const std::optional<COleDateTime> sealed = seal.SealedAt();
  const std::string cells[kColumnCount] = {
      CounterText(seal, kMachineCounter),
      CounterText(seal, kUserCounter),
      ValueText(seal, kTemperatureSensor, units_.temperature),
      ValueText(seal, kForceSensor, units_.force),
      ValueText(seal, seal.TimeOrSpeedSensor(), units_.time_or_speed),
      sealed ? std::string(sealed->Format(kSealDateFormat).GetString()) : text_table::kUnfitValue,
  };
  std::string row;
  for (int column = 0; column < kColumnCount; ++column) row += Cell(column, cells[column]);
  return row + "\n";
}

}  // namespace kelo::parsers::hawo_usb
