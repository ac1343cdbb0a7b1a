// CPropertyPageStockGroups: the group list of the user file on the
// settings sheet (key 15), with New and Delete in sheet mode
// (property_page_stock_list.h). GUI thread only.
#pragma once

#include "frame/app/collection_rights_needed.h"
#include "frame/dialogs/users/property_page_stock_list.h"

namespace kelo::dialogs {

class CPropertyPageStockGroups : public CPropertyPageStockList {
 public:
  explicit CPropertyPageStockGroups(const AuditServices& services);

  static void AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights);
};

}  // namespace kelo::dialogs
