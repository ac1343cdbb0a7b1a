// The string ids the device modules share beyond the framework's own: the
// sensor kinds with their unit lists and range formats, the captions and
// labels of evaluations and calculated values, the sensor names and
// meanings, the sealer's miscellaneous section and the "TCP/IP" caption.
// A module registers its own texts with KELO_DEVICE_KIT_STRING_TABLE, which
// joins them to these and to the framework's (the module's win).
#pragma once

#include <span>
#include <vector>

#include "devices/framework/device_strings.h"

namespace kelo::devices::kit {

enum KitStringId : UINT {
  IDS_COMPANY = 2000,  // every module's company text

  IDS_INFO_CAPTION = 12000,
  IDS_INFO_DEVICE_NAME = 12001,
  IDS_INFO_COMPANY = 12002,
  IDS_INFO_TYPE = 12003,
  IDS_INFO_STATUS = 12005,
  IDS_INFO_LOCATION = 12006,
  IDS_INFO_DEVICE_ID = 12007,
  IDS_INFO_CYCLE_COUNTER = 12008,
  IDS_CAPTION_DISPLAY = 13000,
  IDS_CAPTION_CHART = 13010,
  IDS_CHART_BACK = 13020,
  IDS_CHART_FORE = 13021,
  IDS_CHART_GRID = 13022,

  IDS_MISC_CAPTION = 15100,
  IDS_MISC_RECORDS_PER_DAY = 15101,
  IDS_MISC_RECORDS_PER_DAY_FORMAT = 15102,
  IDS_MISC_RECORDS_PER_DAY_MASK = 15103,
  IDS_MISC_CLOSING_TIME = 15111,
  IDS_MISC_CLOSING_TIME_FORMAT = 15112,
  IDS_MISC_CLOSING_TIME_MASK = 15113,
  IDS_CONNECTION_TCP = 15200,

  IDS_CAPTION_SENSORS = 30100,
  IDS_SENSOR_ID = 30104,
  IDS_SENSOR_UNIT = 30105,
  IDS_SENSOR_TYPE = 30106,
  IDS_SENSOR_COLOR = 30107,
  IDS_SENSOR_SHOW = 30110,
  IDS_SENSOR_SHOW_LIST = 30111,
  IDS_SENSOR_GRADIENT = 30130,
  IDS_SENSOR_GRADIENT_FORMAT = 30131,
  IDS_SENSOR_GRADIENT_MASK = 30132,
  IDS_SENSOR_OFFSET = 30140,
  IDS_SENSOR_OFFSET_FORMAT = 30141,
  IDS_SENSOR_OFFSET_MASK = 30142,
  IDS_UNITS_TEMPERATURE = 30151,
  IDS_TYPE_PT100 = 30152,
  IDS_RANGE_TEMPERATURE = 30153,
  IDS_TYPE_PT1000 = 30156,
  IDS_TYPE_EVALUATION = 30157,
  IDS_TYPE_PRESSURE = 30160,
  IDS_UNITS_PRESSURE = 30161,
  IDS_RANGE_PRESSURE = 30162,
  IDS_TYPE_CONDUCTIVITY = 30165,
  IDS_UNITS_CONDUCTIVITY = 30166,
  IDS_RANGE_CONDUCTIVITY = 30167,
  IDS_TYPE_PERCENTAGE = 30170,
  IDS_UNITS_PERCENTAGE = 30171,
  IDS_RANGE_PERCENTAGE = 30172,
  IDS_TYPE_TIME = 30175,
  IDS_UNITS_TIME = 30176,
  IDS_RANGE_TIME = 30177,
  IDS_TYPE_FORCE = 30180,
  IDS_UNITS_FORCE = 30181,
  IDS_RANGE_FORCE = 30182,
  IDS_TYPE_SPEED = 30185,
  IDS_UNITS_SPEED = 30186,
  IDS_RANGE_SPEED = 30187,
  IDS_TYPE_POWER = 30190,
  IDS_UNITS_POWER = 30191,
  IDS_RANGE_POWER = 30192,
  IDS_TYPE_CONCENTRATION = 30193,
  IDS_UNITS_CONCENTRATION = 30194,
  IDS_RANGE_CONCENTRATION = 30195,
  IDS_TYPE_VOLTAGE = 30196,
  IDS_UNITS_VOLTAGE = 30197,
  IDS_RANGE_VOLTAGE = 30198,
  IDS_TYPE_VALUE = 30203,
  IDS_UNITS_VALUE = 30204,
  IDS_RANGE_VALUE = 30205,
  IDS_TYPE_WEIGHT = 30206,
  IDS_UNITS_WEIGHT = 30207,
  IDS_RANGE_WEIGHT = 30208,
  IDS_TYPE_CURRENT = 30209,
  IDS_UNITS_CURRENT = 30210,
  IDS_RANGE_CURRENT = 30211,
  IDS_TYPE_VOLUME = 30212,
  IDS_UNITS_VOLUME = 30213,
  IDS_RANGE_VOLUME = 30214,

  IDS_CAPTION_LINES = 30400,
  IDS_LINE_SET_POINT = 30420,
  IDS_LINE_SET_POINT_FORMAT = 30441,
  IDS_LINE_SET_POINT_MASK = 30442,

  IDS_CAPTION_CALCULATED = 30500,
  IDS_A0_VALUE = 30520,
  IDS_F0_VALUE = 30521,
  IDS_ZERO_HEAT_RESISTANCE = 30530,
  IDS_ZERO_REFERENCE = 30531,
  IDS_ZERO_START = 30532,
  IDS_ZERO_TOLERANCE = 30533,
  IDS_ZERO_SPREAD = 30534,
  IDS_ZERO_WHOLE_FORMAT = 30541,
  IDS_ZERO_WHOLE_MASK = 30542,
  IDS_ZERO_DECIMAL_FORMAT = 30543,
  IDS_ZERO_DECIMAL_MASK = 30544,

  IDS_CAPTION_EVALUATIONS = 30600,
  IDS_EVALUATION_NAME = 30610,
  IDS_EVALUATION_STEAM = 30620,
  IDS_EVALUATION_TYPE = 30621,
  IDS_EVALUATION_TYPE_LIST = 30641,

  IDS_SENSOR_POSITION = 30700,  // + position: "Capteur 1" ...
  IDS_SENSOR_POSITION_LAST = 30744,

  IDS_PRODUCT_TEMPERATURE = 30800,
  IDS_CHAMBER_TEMPERATURE = 30803,
  IDS_PROTOCOL_TEMPERATURE = 30807,
  IDS_STEAM_TEMPERATURE = 30808,
  IDS_TEMPERATURE = 30809,
  IDS_TEMPERATURE_1 = 30810,
  IDS_TEMPERATURE_2 = 30811,
  IDS_TEMPERATURE_3 = 30812,
  IDS_CHAMBER_PRESSURE = 30850,
  IDS_CONTACT_PRESSURE = 30851,
  IDS_PRESSURE = 30852,
  IDS_JACKET_PRESSURE = 30853,
  IDS_SEALING_SPEED = 30880,
  IDS_SEALING_DURATION = 30881,
};

// The kit's texts, in ascending id order.
std::span<const kelo::com::StringEntry> KitStrings();
// The kit's layer: its texts and their translations.
TextLayer KitLayer();

// The kit's texts and the module's own, in ascending id order; an id of the
// module's replaces the kit's.
std::vector<kelo::com::StringEntry> JoinKitStrings(std::span<const kelo::com::StringEntry> own);

// Two layers of texts in ascending id order, where an id of `own` replaces
// that of `base` (`base` must be sorted by id).
std::vector<kelo::com::StringEntry> JoinTextLayers(std::span<const kelo::com::StringEntry> own,
                                                   std::span<const kelo::com::StringEntry> base);

// The texts of the layers above the kit's, given top first, joined in
// ascending id order: an upper layer's id replaces a lower one's.
std::vector<kelo::com::StringEntry> JoinUpperLayers(std::span<const TextLayer> upper);

// The layers above the kit's (top first), then the kit's and the framework's.
std::vector<TextLayer> KitModuleLayers(std::span<const TextLayer> upper);

namespace detail {
// Keeps the joined table alive for as long as the module is loaded.
class [[gnu::visibility("hidden")]] KitStringTableRegistrar {
 public:
  // `upper`: the layers above the kit's, top (the module's own) first.
  explicit KitStringTableRegistrar(std::span<const TextLayer> upper)
      : own_(JoinKitStrings(JoinUpperLayers(upper))),
        all_(JoinStrings(own_)),
        translations_(KitModuleLayers(upper)) {
    kelo::com::RegisterStringTable(kelo::com::CurrentModule(), all_.data(), all_.size());
  }
  ~KitStringTableRegistrar() { kelo::com::RegisterStringTable(kelo::com::CurrentModule(), nullptr, 0); }

 private:
  std::vector<kelo::com::StringEntry> own_;
  std::vector<kelo::com::StringEntry> all_;
  kelo::devices::detail::TranslationRegistrar translations_;
};
}  // namespace detail

}  // namespace kelo::devices::kit

#define KELO_DEVICE_KIT_STRING_TABLE(entries)                                                       \
  static ::kelo::devices::kit::detail::KitStringTableRegistrar kelo_device_kit_string_table_{        \
      std::vector<::kelo::devices::TextLayer>{{std::span<const ::kelo::com::StringEntry>(entries), {}}}}
// The same with the module's own translations, an array of StringTranslation.
#define KELO_DEVICE_KIT_STRING_TABLES(entries, translations)                                        \
  static ::kelo::devices::kit::detail::KitStringTableRegistrar kelo_device_kit_string_table_{        \
      std::vector<::kelo::devices::TextLayer>{{std::span<const ::kelo::com::StringEntry>(entries),   \
                                               std::span<const ::kelo::devices::StringTranslation>(translations)}}}
