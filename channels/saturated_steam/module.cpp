// The saturated-steam channel module: its class and its texts.
#include <iterator>

#include "channels/saturated_steam/com_channel_saturated_steam.h"
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"

namespace kelo::channels {

namespace {

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloChannel};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::channels::kChannelSaturatedSteam, kCategories,
                       kelo::com::CreateComponent<CComChannelSaturatedSteam>)};

constexpr kelo::com::StringEntry kStrings[] = {
    {1000, u"%d/%m/%Y %H:%M:%S"},
    {1001, u"%.2f"},
};
KELO_STRING_TABLE(kStrings);
// The time stamp in the order of the German forms.
constexpr kelo::com::StringEntry kGerman[] = {{1000, u"%d.%m.%Y %H:%M:%S"}};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::channels
