/*
 * Binds the base page to the audit settings of the user file; storage, template and rights come
 * from one table, and the base does the rest.
 */
#include "frame/dialogs/users/property_page_user_administration_audit.h"

#include "store/kelo_store_object_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectAudit;
namespace {

// MODIFY both opens editing and decides the snapshot; the 0 between them means no second right
// opens editing.
constexpr UserAdministrationBinding kAuditBinding{
    uapAudit, kTemplateAudit, &CKeloStoreObjectAudit::GetStorageName, CKeloStoreObjectAudit::MODIFY, 0,
    CKeloStoreObjectAudit::MODIFY, &kelo::app::CEngineUser::GetAudits};

}  // namespace

CPropertyPageUserAdministrationAudit::CPropertyPageUserAdministrationAudit(
    const UserAdministrationServices& services)
    : CPropertyPageUserAdministrationBase(kAuditBinding, services) {}

}  // namespace kelo::dialogs
