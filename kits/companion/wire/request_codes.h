// The request codes of the client protocol and what a connection does with
// each before its handler runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kelo::controller {

enum RequestCode : std::uint8_t {
  kSendVersion = 26,
  kChargeDocumentsUpdate = 30,
  kLinkDeviceContent = 161,
  kLinkRecordContent = 175,
  kCheckAssignment = 185,
  kCheckUsage = 190,
  kWebServiceAccount = 199,
  kReceivePatientData = 206,
  kVerifyUser = 208,
  kExportDocuments = 220,
  kChargeDocumentFile = 222,
  kErpInstrumentUpdate = 224,
  kStoreReleaseJob = 231,
  kErpRequest = 234,
  kAssignPatient = 236,
  kSearchPatients = 238,
  kLinkUserContent = 240,
  kMaterialData = 252,
  kChargeHistory = 254,
};

inline constexpr char16_t kVersionText[] = u"1.6.60";
// The word a refused request gets before its connection is closed.
inline constexpr char16_t kRefusalWord[] = u"DENIED";

// Codes that only the controller itself produces; from a socket they are
// refused.
bool IsInternalCode(std::uint8_t code);
// Codes answered only on a connection that passed the client check.
bool NeedsClientCheck(std::uint8_t code);
// The payload bytes a code's message is read into, for the codes that carry
// one framed message; none for the others.
std::optional<std::size_t> MessageLimit(std::uint8_t code);
// The bytes taken of the one unframed read that follows the code, for the
// codes whose peers send raw text; none for the others.
std::optional<std::size_t> RawReadLimit(std::uint8_t code);

}  // namespace kelo::controller
