/*
 * Sorts one request code by fixed tables that hold no state. IsInternalCode and NeedsClientCheck
 * decide whether a code may be served, while the two limits tell how its payload is read. A code
 * that a table does not list gets false or no limit, so a new code needs an entry in each table
 * that concerns it.
 */
#include "kits/companion/wire/request_codes.h"

#include "kits/companion/wire/framing.h"

namespace kelo::controller {

bool IsInternalCode(std::uint8_t code) {
  switch (code) {
    case kLinkDeviceContent:
    case kLinkRecordContent:
    case kExportDocuments:
    case kErpInstrumentUpdate:
    case kStoreReleaseJob:
    case kLinkUserContent:
      return true;
    default:
      return false;
  }
}

bool NeedsClientCheck(std::uint8_t code) {
  switch (code) {
    case kCheckAssignment:
    case kCheckUsage:
    case kWebServiceAccount:
    case kReceivePatientData:
    case kVerifyUser:
    case kChargeDocumentFile:
    case kAssignPatient:
    case kSearchPatients:
    case kMaterialData:
    case kChargeHistory:
    // It starts ERP calls and charge resets.
    case kErpRequest:
      return true;
    default:
      return false;
  }
}

// Limits count bytes, not characters: 512 bytes hold 256 UTF-16 units.
std::optional<std::size_t> MessageLimit(std::uint8_t code) {
  switch (code) {
    case kCheckAssignment:
    case kCheckUsage:
    case kVerifyUser:
      return 1024;
    case kSearchPatients:
      return 512;
    case kMaterialData:
      return 8192;
    case kChargeDocumentsUpdate:
    case kChargeDocumentFile:
    case kChargeHistory:
      return 1024;
    case kReceivePatientData:
    case kAssignPatient:
      return kMaxClaimedLength;
    default:
      return std::nullopt;
  }
}

std::optional<std::size_t> RawReadLimit(std::uint8_t code) {
  // This code is absent from MessageLimit, so no code has both a framed and a raw limit.
  if (code == kErpRequest) return 8192;
  return std::nullopt;
}

}  // namespace kelo::controller
