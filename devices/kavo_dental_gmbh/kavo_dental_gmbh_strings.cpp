// The KaVo module's own texts (French build), with the sensor texts of its
// family.
#include <vector>

#include "devices/module_kit/kit_strings.h"
#include "devices/module_shell/shell_strings.h"
#include "devices/module_shell/sirona/sirona_family.h"

namespace kelo::devices::kavo {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kKavoStrings[] = {
    {100, u"DeviceKavoGeneric"},
    {2000, u"Kavo Dental GmbH"},
    {2010, u"KAV - "},
    {2011, u"Kavo STERIclave B"},
};
// clang-format on

const std::vector<kelo::com::StringEntry> kTexts =
    kelo::devices::kit::JoinTextLayers(kKavoStrings, kelo::devices::sirona::kSensorTexts);

}  // namespace

KELO_SHELL_STRING_TABLE(kTexts);

}  // namespace kelo::devices::kavo
