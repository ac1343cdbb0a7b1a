// Identities of the channel components (class ids, ProgIDs and class texts).
// The record layout they read is the record format's.
#pragma once

#include "platform/contracts/channel_interfaces.h"
#include "platform/contracts/class_identity.h"
#include "platform/contracts/component_categories.h"
#include "platform/base/guid.h"
#include "platform/com/unknown.h"

namespace kelo::channels {

inline constexpr CLSID CLSID_ComChannelSensor = {
    0x7B7A5953, 0x53FF, 0x4547, {0xAF, 0xE9, 0x8E, 0x79, 0x93, 0x70, 0xAC, 0x24}};
inline constexpr CLSID CLSID_ComChannelSaturatedSteam = {
    0xC6542697, 0xCB42, 0x44D0, {0x8C, 0x93, 0x9A, 0xAE, 0xE1, 0xED, 0xCC, 0x16}};

// Neither channel module registers a type library.
inline constexpr ClassIdentity kChannelSensor = {&CLSID_ComChannelSensor, "Quorvane.Kelo.Channel.Sensor.1",
                                                 "Quorvane.Kelo.Channel.Sensor", "Quorvane Kelo Channel Sensor Class"};
inline constexpr ClassIdentity kChannelSaturatedSteam = {
    &CLSID_ComChannelSaturatedSteam, "Quorvane.Kelo.Channel.SaturatedSteam.1", "Quorvane.Kelo.Channel.SaturatedSteam",
    "Quorvane Kelo Channel Saturated Steam Class"};

// "E_PENDING": the channel is not opened yet.
inline constexpr HRESULT kPending = static_cast<HRESULT>(0x8000000AL);

}  // namespace kelo::channels
