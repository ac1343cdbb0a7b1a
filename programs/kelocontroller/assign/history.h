// A patient's treatment history (request 254): every visit of the patient
// with the charges and instruments used, each process's charge number, end
// and device, the visit's doctor, remark and materials. In normal mode a
// separator text; in the web-portal mode an XML document of the portal's
// charge rows. A visit is the patient's own: two patients treated in the
// same second never see each other's data. It only reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "programs/kelocontroller/assign/release_store.h"

namespace kelo::controller::assign {

inline constexpr std::uint32_t kStatusPatientNotFound = 0x200;

struct HistoryContext {
  const kelo::sqlite::Database* database = nullptr;
  bool portal_mode = false;
  AssignLog log;
};

struct HistoryAnswer {
  // The history, "NOT_FOUND" for an unknown patient or one without visits.
  std::string text;
  // A step failed: the client is told "ERROR" instead of the text.
  bool failed = false;
  std::uint32_t status_bits = 0;
};

// `request`: mode ("ALL" or "PAR"), ":", last name, ",", first name, ":",
// birthday, ":", and for "PAR" the period "from+to" (texts compared as
// texts); UTF-8.
HistoryAnswer PatientHistory(const HistoryContext& context, std::string_view request);

}  // namespace kelo::controller::assign
