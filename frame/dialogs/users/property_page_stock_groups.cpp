/*
 * Supplies the shared list page with what is particular to groups, a constant table of accessors
 * and engine calls, while fetching, creating, deleting and saving run in the base class.
 */
#include "frame/dialogs/users/property_page_stock_groups.h"

#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_object_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectGroup;
using kelo::corelib::CKeloStorage;

using kelo::store::CKeloStoreGroup;
namespace {

constexpr UINT kTextGroupsTitle = 2660;

CString GroupName(const CKeloStorage& group) { return CKeloStoreGroup(group).GetGroupName(); }

// The base page keeps a reference to this table instead of a copy, so it must have static
// lifetime. The initializers follow the field order of ListKind: object, entry class, fetch,
// create, display name.
constexpr CPropertyPageStockList::ListKind kGroups{&CKeloStoreObjectGroup::GetStorageName, &CKeloStoreGroup::GetClassId,
                                                    &kelo::app::CEngineUser::GetGroups,
                                                    &kelo::app::CEngineUser::CreateGroup, &GroupName};

}  // namespace

CPropertyPageStockGroups::CPropertyPageStockGroups(const AuditServices& services)
    : CPropertyPageStockList(kGroups, kTextGroupsTitle, services) {}

void CPropertyPageStockGroups::AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights) {
  for (ULONG right : {kRightAdd, kRightModify, kRightDelete}) rights.Add(CKeloStoreObjectGroup::GetStorageName(), right);
}

}  // namespace kelo::dialogs
