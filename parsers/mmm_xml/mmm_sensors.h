// The sensors each input kind's records carry, by storage name and
// identifier. The XML document has a temperature and a pressure; the
// serialised charge three value columns and a spare; the Brisel document
// up to six temperatures (odd names) and six other columns (even names).
#pragma once

#include <span>

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::mmm {

inline constexpr regex::RegexSensor kChargeSensors[] = {
    {"Sensor01", "{CEE1FE20-CA5F-4310-9FF5-AF18CD7FE5CD}"},
    {"Sensor02", "{CEE1FE21-CA5F-4310-9FF5-AF18CD7FE5CD}"},
    {"Sensor03", "{CEE1FE22-CA5F-4310-9FF5-AF18CD7FE5CD}"},
    {"Sensor04", "{CEE1FE23-CA5F-4310-9FF5-AF18CD7FE5CD}"},
};
inline constexpr std::span<const regex::RegexSensor> kXmlSensors = std::span(kChargeSensors).first(2);
inline constexpr const char* kXmlTemperature = kChargeSensors[0].identifier;
inline constexpr const char* kXmlPressure = kChargeSensors[1].identifier;

inline constexpr regex::RegexSensor kBriselSensors[] = {
    {"Sensor01", "{7393F780-7D59-4389-A466-C60BCEED3CE5}"}, {"Sensor02", "{7393F781-7D59-4389-A466-C60BCEED3CE5}"},
    {"Sensor03", "{7393F782-7D59-4389-A466-C60BCEED3CE5}"}, {"Sensor04", "{7393F783-7D59-4389-A466-C60BCEED3CE5}"},
    {"Sensor05", "{7393F784-7D59-4389-A466-C60BCEED3CE5}"}, {"Sensor06", "{7393F785-7D59-4389-A466-C60BCEED3CE5}"},
    {"Sensor07", "{7393F786-7D59-4389-A466-C60BCEED3CE5}"}, {"Sensor08", "{7393F787-7D59-4389-A466-C60BCEED3CE5}"},
    {"Sensor09", "{7393F788-7D59-4389-A466-C60BCEED3CE5}"}, {"Sensor10", "{7393F789-7D59-4389-A466-C60BCEED3CE5}"},
    {"Sensor11", "{7393F78A-7D59-4389-A466-C60BCEED3CE5}"}, {"Sensor12", "{7393F78B-7D59-4389-A466-C60BCEED3CE5}"},
};

}  // namespace kelo::parsers::mmm
