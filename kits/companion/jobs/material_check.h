// The material check of an assignment client (request 252): a
// "MatCheckJob" document in, by its option a lookup of a scanned material
// (1), the registration of a new one with its manufacturer (6), the
// correction of a stored one (7) or a search by description (8) or
// manufacturer (9); a "MatCheckJob" document, or "MAT_OK" for a
// correction, out.
//
// Every value from the request is a bound parameter; searches escape "%",
// "_" and "\" so they match themselves. Every value written into the
// answer is escaped. A correction's two updates commit together or not at
// all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kits/companion/jobs/label_job.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

// The status bit of a material request that could not be served.
inline constexpr std::uint32_t kStatusMaterialData = 0x400;

struct MaterialAnswer {
  std::string reply;
  // 1 when the request could not be read, else 0.
  int result = 0;
  std::uint32_t status_bits = 0;
};

// `database` is the open set or null. `request` is the document as the
// client sent it.
MaterialAnswer CheckMaterial(const kelo::sqlite::Database* database, std::u16string_view request, const JobLog& log);

}  // namespace kelo::controller
