// The texts of the Edge parser module: its name, the names of the cycle
// states and the captions and formats of the record's process data.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::edge {

inline constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"Tuttnauer Edge parser"},
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
    {20100, u"Parameters"},
    {20101, u"Start"},
    {20102, u"End"},
    {20103, u"Duration"},
    {20104, u"State"},
    {20105, u"Program"},
    {20106, u"Result"},
    {20107, u"Fault code"},
    {20110, u"Load number"},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

}  // namespace kelo::parsers::edge
