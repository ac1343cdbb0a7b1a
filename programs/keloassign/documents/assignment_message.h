// The assignment message of requests 206 and 236 (MyKelo mode): the patient
// lines, the charge document, the material document, the time stamp and the
// remarks, as the controller records them. Every inserted value goes through
// the job documents' escaping, so a scanned or stored text can never close
// its element; the placeholders the controller reads stay as written.
// Inputs are UTF-8; the message is UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::assign {

inline constexpr char kNativeChargeId[] = "FMT_KELO";

struct AssignedInstrument {
  std::string id;
  std::string counter_id;
  std::string text;  // what the tree shows of it
};

// One charge of the assignment tree, by the fields of its item data.
struct AssignedCharge {
  std::string scanned_code;
  std::string id;  // kNativeChargeId for a native charge
  std::string type_or_template;
  std::string number_or_counter;
  std::string load_id;
  std::string program;
  std::string device;
  std::string device_serial;
  std::string instrument_id;
  std::string instrument_name;
  std::string date;
  std::vector<AssignedInstrument> instruments;
};

struct AssignmentInput {
  // 1 VDDS, 2 GDT; written even without a patient file.
  int patient_file_kind = 1;
  // The patient reader's lines; none without a patient file.
  std::optional<std::vector<std::string>> patient_lines;
  std::vector<AssignedCharge> charges;
  std::vector<std::string> material_ids;
  std::vector<std::string> remarks;
  bool my_kelo = false;
};

// The charge document alone.
std::string ChargeDocument(const std::vector<AssignedCharge>& charges, bool my_kelo);
// The material document alone.
std::string MaterialDocument(const std::vector<std::string>& material_ids);
// "YYYY-MM-DD HH:MM:SS", whatever the process's locale.
std::string AssignmentTimestamp(const SYSTEMTIME& local);
// The whole message; `local` is the time it is sent at.
std::u16string AssignmentMessage(const AssignmentInput& input, const SYSTEMTIME& local);

// The lines of the pseudo patient that devalued charges are assigned to.
std::vector<std::string> DevaluePatientLines();

// The product a devalue assigns to the pseudo patient, as the usage check
// described it.
struct DevaluedProduct {
  std::string format;
  std::uint32_t process = 0;
  std::string id;
  std::string template_id;
  std::string counter_id;
};
// The message of request 206 that devalues the product.
std::u16string DevalueMessage(int patient_file_kind, const DevaluedProduct& product, const SYSTEMTIME& local);

// MyKelo mode: the 236 answer says the assignment was recorded.
bool AssignmentRecorded(std::u16string_view answer);
// MyKelo mode: the charges whose load is reported to the web service once
// the assignment was recorded (types "1" and "2").
bool ReportsLoadUse(const AssignedCharge& charge);

}  // namespace kelo::assign
