// Identities of the channel components and the record layout they read.
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "store/ichannel.h"

// A sensor's record stores its channel class as text and the channel is created from it, so a
// changed value would leave existing records without their channel.
inline constexpr CLSID CLSID_ComChannelSensor = {
    0x7B7A5953, 0x53FF, 0x4547, {0xAF, 0xE9, 0x8E, 0x79, 0x93, 0x70, 0xAC, 0x24}};
inline constexpr CLSID CLSID_ComChannelSaturatedSteam = {
    0xC6542697, 0xCB42, 0x44D0, {0x8C, 0x93, 0x9A, 0xAE, 0xE1, 0xED, 0xCC, 0x16}};
inline constexpr IID DIID__IChannelEvents = {
    0xCEA41217, 0x96D0, 0x4683, {0x97, 0x73, 0x9B, 0x76, 0xD4, 0xB4, 0x3F, 0xB0}};
// The saturated-steam module lists this category for its class, beside the general component
// category.
inline constexpr CATID CATID_KeloChannel = {
    0x295ABDE2, 0x07DE, 0x4A78, {0x86, 0x4D, 0x1E, 0xD9, 0xE4, 0x9B, 0x1D, 0x91}};

// Adds no methods to IChannel; only its own interface id tells it apart.
struct IChannelSensor : IChannel {
  KELO_IID(0x4BF6E80E, 0x191D, 0x463E, 0xA8, 0xFC, 0x0B, 0x70, 0xEA, 0xD7, 0x93, 0xBA);
  using Base = IChannel;
};

// Likewise IChannel under another id, so the steam channel can be used wherever an IChannel is
// expected.
struct IChannelSaturatedSteam : IChannel {
  KELO_IID(0x4DD3442A, 0x85F9, 0x4069, 0x81, 0x8A, 0x7E, 0x48, 0x15, 0x6A, 0xC8, 0x50);
  using Base = IChannel;
};

namespace kelo::channels {

inline constexpr const char* kDeviceClass = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr const char* kSensorsClass = "{18A2CDCC-5A9B-4773-8471-A7F061DD8735}";
// A storage name, unlike its neighbours, which are class ids in text form with their braces.
inline constexpr const char* kSensorsName = "0200.Sensors";
inline constexpr const char* kProcessDataClass = "{6F997261-A60A-482F-9245-E28D65718E72}";
inline constexpr const char* kTimeLineClass = "{D12743A6-D8D2-453B-B23D-46BF5ED737E5}";

// "E_PENDING": the channel is not opened yet.
inline constexpr HRESULT kPending = static_cast<HRESULT>(0x8000000AL);

}  // namespace kelo::channels
