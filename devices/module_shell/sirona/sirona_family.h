// The autoclave family that the Dental X, Dentares, KaVo and KSG modules
// share: read by the Sirona parser over a serial line or a socket, the
// Sirona protocol named in every new connection (in place of the
// transports' per-kind defaults), with a chamber temperature and a chamber
// pressure. Each module gives its maker, model ids and texts; the rows are
// here.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_kit/model_rows.h"
#include "platform/com/module_resources.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::sirona {

inline constexpr const char* kParserSirona = kGuidText<kelo::parsers::CLSID_ComParserSironaGeneric>.text;
inline constexpr const char* kProtocolSirona = kGuidText<kelo::protocols::CLSID_ComProtocolSirona>.text;

inline constexpr UINT kSensorLabel1 = 1201;
inline constexpr UINT kSensorLabel2 = 1202;
inline constexpr UINT kChamberTemperature = 2201;
inline constexpr UINT kChamberPressure = 2202;

// The texts of the sensor rows, in ascending id order, which each module
// joins to its own.
inline constexpr kelo::com::StringEntry kSensorTexts[] = {
    {kSensorLabel1, u"Capteur 1"},
    {kSensorLabel2, u"Capteur 2"},
    {kChamberTemperature, u"Température de chambre"},
    {kChamberPressure, u"Pression dans la chambre"},
};

inline constexpr UINT kPt100 = 30152;
inline constexpr UINT kPressureSensor = 30160;

// clang-format off
inline constexpr kit::SensorRow kSensors[] = {
    {"Sensor01", kSensorLabel1, u"{E8552870-3783-47D8-8BD1-E3232BA56E9C}", kChamberTemperature, kPt100, kit::kTemperature, 0, 0.25, 0x0000FF, 0, 170},
    {"Sensor02", kSensorLabel2, u"{E8552871-3783-47D8-8BD1-E3232BA56E9C}", kChamberPressure, kPressureSensor, kit::kPressure, 0, 5.0, 0xFF0000, 0, 4000},
};
// clang-format on

// Created: a new connection holds no protocol setting until a model names one.
inline constexpr kit::ReplacedConnectionDefaults kConnectionDefaults = {.protocol = kProtocolSirona,
                                                                       .create_protocol = true};

inline constexpr ULONG kAutoclave = 2;

inline constexpr shell::ShellFamily kSironaShell = {};

// The family of a module's maker: `maker` is the module's own row.
constexpr kit::FamilySpec Family(const kit::MakerSpec& maker) {
  return {.create = shell::Create<kSironaShell>, .maker = &maker, .parser = kParserSirona,
          .transports = kit::kSerial | kit::kSocket, .category = kAutoclave, .sensors = {.rows = kSensors},
          .connection_defaults = &kConnectionDefaults};
}

}  // namespace kelo::devices::sirona
