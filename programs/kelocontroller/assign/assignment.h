// The assignment of charges, instruments and materials to a patient's visit
// (requests 206 without reply and 236 answered "OK" or "ERR"), also used to
// devalue instruments under a placeholder patient. The request is a text of
// "KEY=value" lines with two job documents; the writer records patient,
// visit, one row per charge entry (or the web portal's charge rows),
// materials and the instruments' unsterile state in one unit, so that a
// failure leaves nothing of the assignment and the client, told "ERR", may
// send it again without doubling a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/kelocontroller/assign/release_store.h"

namespace kelo::controller::assign {

inline constexpr std::uint32_t kStatusMaterialsUnreadable = 0x400;
inline constexpr std::uint32_t kStatusChargesUnreadable = 0x800;
// The request-220 code: the GDT export of an assignment's documents.
inline constexpr int kGdtExportCode = 220;

struct PatientAssignment {
  int app_mode = 1;
  std::string practice_software;
  std::string practice_number;
  std::string patient_id;
  std::string last_name;
  std::string first_name;
  std::string birthday;
  std::string sex;
  std::string doctor;
  std::string street;
  std::string zip;
  std::string city;
  std::string insurance;
  std::string insurance_number;
  std::string policy_number;
  std::string remark;
  std::vector<std::string> charges;  // U+0003-separated entries
  std::vector<std::string> materials;
  std::string time_stamp;
  // Both job documents read (or absent).
  bool readable = true;
  std::uint32_t status_bits = 0;
};

// UTF-8 request text; `portal_mode` chooses the web portal's entry form.
PatientAssignment ParseAssignment(std::string_view text, bool portal_mode, const AssignLog& log);

// "yyyy-mm-dd" of a birthday "d.m.yyyy" or "d-m-yyyy" read by its
// separators, short parts padded; a missing year is 7777, a missing day or
// month 01.
std::string BirthdayDate(std::string_view birthday);

// The value of "name=" among an entry's U+0003-separated fields.
std::string EntryField(std::string_view entry, std::string_view name);

struct AssignContext {
  const kelo::sqlite::Database* database = nullptr;
  bool portal_mode = false;
  AssignLog log;
  std::function<void(int level, const std::string& text, const std::string& user)> audit;
};

struct AssignAnswer {
  // "OK" or "ERR" for 236; empty for 206.
  std::u16string reply;
  std::uint32_t status_bits = 0;
  bool written = false;
  // The text of request 220 to queue, for a GDT client's assignment.
  std::optional<std::u16string> gdt_export;
};

AssignAnswer ReceivePatientData(const AssignContext& context, std::u16string_view request);
AssignAnswer AssignPatient(const AssignContext& context, std::u16string_view request);

}  // namespace kelo::controller::assign
