// The GDT export's queued text over any text of up to 1 MiB, in both
// entry forms, turned into the record the file would hold: every line of
// it states its own length and a four-digit field, and 8100 states the
// record's; a short text is refused only for a portal name that is not
// digits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programs/kelocontroller/assign/gdt_export.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::sys::testing::Require;
namespace assign = kelo::controller::assign;

namespace {

void RequireWellFormed(const std::string& record) {
  Require(record.size() >= 2 && record.compare(record.size() - 2, 2, "\r\n") == 0);
  std::size_t start = 0;
  while (start < record.size()) {
    const std::size_t end = record.find("\r\n", start);
    Require(end != std::string::npos);
    const std::string line = record.substr(start, end - start);
    Require(line.size() >= 7 && std::stoul(line.substr(0, 3)) == line.size() + 2);
    start = end + 2;
  }
  Require(record.compare(0, 13, "01380006310\r\n") == 0);
  Require(std::stoul(record.substr(20, 5)) == record.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20) + 1) return 0;
  const bool portal = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const assign::GdtExportText read = assign::ReadGdtExportText(text);
  Require(read.charge_part.size() + read.material_part.size() <= text.size());
  assign::GdtExport gdt;
  gdt.patient = read.patient;
  gdt.portal_mode = portal;
  gdt.stamp = "1462352887";
  gdt.name_stem = gdt.stamp;
  gdt.documents = assign::GdtPieces(read.charge_part, portal ? assign::kPortalSeparator : ':');
  gdt.materials = assign::GdtPieces(read.material_part, ':');
  const auto record = assign::GdtRecord(gdt, [](const std::string&) {});
  if (record) RequireWellFormed(*record);
  // Short texts make short records: only a portal's name refuses them.
  if (!portal && text.size() < 500) Require(record.has_value());
  return 0;
}
