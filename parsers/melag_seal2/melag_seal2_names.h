// The names the MELAseal 200's rows carry: its three sensors and the six
// limits it is programmed with. The limits are values of no sensor: they
// reach the batch's indicator block and its change limits, nothing else.
#pragma once

namespace kelo::parsers::melag_seal2 {

inline constexpr const char* kSensorTemperature = "{5C74E620-D1A2-43C8-9BD1-BF6E6D232BB4}";  // 1 degree C
inline constexpr const char* kSensorForce = "{5C74E621-D1A2-43C8-9BD1-BF6E6D232BB4}";        // 1 N
inline constexpr const char* kSensorDuration = "{5C74E622-D1A2-43C8-9BD1-BF6E6D232BB4}";     // 0.1 s

inline constexpr const char* kLimitTemperatureMin = "{926AB410-E9C0-4FC4-B068-D9E3EA354A73}";
inline constexpr const char* kLimitTemperatureMax = "{926AB411-E9C0-4FC4-B068-D9E3EA354A73}";
inline constexpr const char* kLimitDurationMin = "{926AB412-E9C0-4FC4-B068-D9E3EA354A73}";
inline constexpr const char* kLimitDurationMax = "{926AB413-E9C0-4FC4-B068-D9E3EA354A73}";
inline constexpr const char* kLimitForceMin = "{926AB414-E9C0-4FC4-B068-D9E3EA354A73}";
inline constexpr const char* kLimitForceMax = "{926AB415-E9C0-4FC4-B068-D9E3EA354A73}";

}  // namespace kelo::parsers::melag_seal2
