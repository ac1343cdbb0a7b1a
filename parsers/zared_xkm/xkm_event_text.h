// The printed text of one XKM event item, in the style of the device's own
// printout: one text per item, its lines joined by line feeds, built from
// the values of the item's event map by the layout of its EventType.
#pragma once

#include <string>

#include "parsers/value_maps/values_map.h"

namespace kelo::parsers::zared_xkm {

// Event blocks start their key paths with this.
inline constexpr char kEventBlock[] = "KeloDataEventItemTable";

// The text of the item; empty for a missing or unknown event type (1 to 20
// are known). Members the item lacks print as empty texts, so that the
// separators of a layout stay where they are.
std::string EventText(const CValuesMap& event);

}  // namespace kelo::parsers::zared_xkm
