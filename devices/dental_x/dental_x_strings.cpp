// The Dental X module's own texts (French build), with the sensor texts of its
// family.
#include <vector>

#include "devices/module_kit/kit_strings.h"
#include "devices/module_shell/shell_strings.h"
#include "devices/module_shell/sirona/sirona_family.h"

namespace kelo::devices::dental_x {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kDentalXStrings[] = {
    {100, u"DeviceDentalXGeneric"},
    {2000, u"Dental X Srl"},
    {2010, u"DP - "},
    {2011, u"Domina Plus B"},
    {2040, u"AP - "},
    {2041, u"Aptica Plus B"},
};
// clang-format on

const std::vector<kelo::com::StringEntry> kTexts =
    kelo::devices::kit::JoinTextLayers(kDentalXStrings, kelo::devices::sirona::kSensorTexts);

}  // namespace

KELO_SHELL_STRING_TABLE(kTexts);

}  // namespace kelo::devices::dental_x
