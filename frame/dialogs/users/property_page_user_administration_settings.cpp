#include "frame/dialogs/users/property_page_user_administration_settings.h"

#include "frame/app/command_bus.h"
#include "store/kelo_store_object_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectUserSettings;
namespace {

constexpr UserAdministrationBinding kSettingsBinding{
    uapSettings, kTemplateSettings, &CKeloStoreObjectUserSettings::GetStorageName,
    CKeloStoreObjectUserSettings::MODIFY, 0, CKeloStoreObjectUserSettings::MODIFY,
    &kelo::app::CEngineUser::GetSettings};

}  // namespace

CPropertyPageUserAdministrationSettings::CPropertyPageUserAdministrationSettings(
    const UserAdministrationServices& services)
    : CPropertyPageUserAdministrationBase(kSettingsBinding, services) {}

void CPropertyPageUserAdministrationSettings::OnPageDestroyed() {
  PostToMainWindow(kelo::app::ID_CMD_LOAD_USER_SETTINGS);
}

}  // namespace kelo::dialogs
