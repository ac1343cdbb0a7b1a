// The patient-assignment request parser over any text of up to 1 MiB, in
// both entry forms: it answers, lists no more entries than the documents
// have elements, and every birthday and entry field it yields can be read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "programs/kelocontroller/assign/assignment.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::sys::testing::Require;
namespace assign = kelo::controller::assign;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20) + 1) return 0;
  const bool portal = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t logged = 0;
  const assign::PatientAssignment a = assign::ParseAssignment(text, portal, [&logged](const std::string&) { ++logged; });
  std::size_t opened = 0;
  for (const char c : text) opened += c == '<';
  Require(a.charges.size() + a.materials.size() <= opened);
  Require(logged <= 2);
  Require(a.readable == (logged == 0));
  Require(assign::BirthdayDate(a.birthday).size() >= 10);
  for (const std::string& entry : a.charges) Require(assign::EntryField(entry, "charge").size() <= entry.size());
  return 0;
}
