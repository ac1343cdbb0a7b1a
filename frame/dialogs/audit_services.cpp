/*
 * Pairs the application's engines with its rights; the result holds references, not copies.
 */
#include "frame/dialogs/audit_services.h"

#include "frame/app/application_services.h"

namespace kelo::dialogs {

AuditServices ApplicationAuditServices() {
  return {kelo::app::ApplicationEnginesOrNone(), kelo::app::ApplicationRightsOrNone()};
}

}  // namespace kelo::dialogs
