// For benchmarks only, never for shipped code: whether commits of compound
// files on disk wait for the disk (fdatasync before and after the header).
// On by default. A benchmark that measures the format engine rather than the
// disk turns it off for its own process; nothing outside a program's own
// code can change it.
#pragma once

#include "platform/stg/export.h"

namespace kelo::stg::testing {

KELO_STG_API void SetDurableWrites(bool durable);

}  // namespace kelo::stg::testing
