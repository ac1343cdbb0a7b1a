// The sections of a record that the printout reads by class, as storage
// names ("{...}" finds a child by its class) and the paths below the record
// root that join them.
#pragma once

#include "platform/atl/cstring.h"

namespace kelo::layout {

// The device copy of a process record; the prefix of its sections.
inline constexpr char kSectionDevice[] = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr char kSectionInformation[] = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";
inline constexpr char kSectionProcessData[] = "{6F997261-A60A-482F-9245-E28D65718E72}";
inline constexpr char kSectionClearing[] = "{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}";
inline constexpr char kSectionCompany[] = "{12019620-B4D2-4D12-9062-C0F0EE90EC34}";
// The trained person of an evidence of training.
inline constexpr char kSectionUser[] = "{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}";
inline constexpr char kSectionShelfCertificate[] = "{698A80D3-0144-4B3D-9114-3F7A5C7DC747}";
inline constexpr char kSectionSensors[] = "{18A2CDCC-5A9B-4773-8471-A7F061DD8735}";
inline constexpr char kSectionCalculatedValues[] = "{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453}";
inline constexpr char kSectionUserFields[] = "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}";

// prefix\section, or the one that is not empty; either may be null.
inline CString JoinSectionPath(LPCSTR prefix, LPCSTR section) {
  CString path(prefix);
  if (section != nullptr && *section != '\0') {
    if (!path.IsEmpty()) path += "\\";
    path += section;
  }
  return path;
}

}  // namespace kelo::layout
