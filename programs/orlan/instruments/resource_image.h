// Images of the program's resource archives, addressed as
// "<archive>#zip:<member>" through the toolkit's archive file system, and
// the icons the instrument editor's choice lists show for their domain rows.
//
// GUI thread only (the toolkit's file system handlers are process-wide).
#pragma once

#include <wx/image.h>

#include <filesystem>
#include <string>

#include "programs/orlan/instruments/instrument_store.h"

namespace kelo::orlan::instruments {

// The image of the member scaled to `size` × `size`; an image that is not
// IsOk() when the member is missing or does not decode (nothing is logged:
// the core tells of missing icons).
wxImage DecodeResourceImage(const std::string& address, int size);

// Where the choice icons come from: the archives are looked up around the
// program folder; the second icon set is the "blue" one of "ICON_SET".
struct ChoiceIconSource {
  std::filesystem::path program_folder;  // empty: the lists show no icons
  std::filesystem::path current_folder;
  bool second_set = false;
};

// The member a domain row shows: its `IconFile`, except the risk class 1
// and the state 3, whose icons follow the icon set.
std::string ChoiceIconMember(Domain domain, const DomainChoice& row, bool second_set);
// The row's icon address; empty when it names none or its archive is not
// found.
std::string ChoiceIconAddress(Domain domain, const DomainChoice& row, const ChoiceIconSource& source);

}  // namespace kelo::orlan::instruments
