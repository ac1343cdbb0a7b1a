// The release dialog's reader of a release job ("OrlanData" whose first
// child is "ReleaseJob"): in the process-data mode the "Info" and
// "ProcData" values under the names the dialog looks them up by, in the
// instrument mode one "Instrument" list (InstrID, fkInstrParent) per child
// of "InstData". All checks of root and job come before any value is
// taken, so a refused document yields no values at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "kits/companion/codes/kelo_data.h"

namespace kelo::label {

enum class ReleaseJobMode {
  kProcessData = 6000,
  kInstruments = 6001,
};

// Documents longer than this (UTF-8 bytes) are refused unread.
inline constexpr std::size_t kMaxReleaseJobBytes = 16 * 1024 * 1024;

// Nullopt for a document that is malformed, too long, has another root or
// first child, or a "ReleaseJob" without children.
std::optional<controller::CKeloData> ReadReleaseJob(std::string_view document, ReleaseJobMode mode);

}  // namespace kelo::label
