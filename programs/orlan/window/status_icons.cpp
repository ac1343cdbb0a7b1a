#include "programs/orlan/window/status_icons.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include "programs/orlan/instruments/resource_image.h"

namespace kelo::orlan {
namespace {

wxImage Decode(const std::string& member) {
  wxImage image = instruments::DecodeResourceImage(member, kStatusIconSize);
  // The core has logged the icons it did not find; a member that does not
  // decode is a gap, not a message for the user.
  if (!image.IsOk()) {
    image.Create(kStatusIconSize, kStatusIconSize);
    image.InitAlpha();
  }
  return image;
}

}  // namespace

std::unique_ptr<wxImageList> MakeStatusImageList(const IconList& icons) {
  if (icons.members.empty()) return nullptr;
  auto list = std::make_unique<wxImageList>(kStatusIconSize, kStatusIconSize, true,
                                            static_cast<int>(icons.members.size()));
  for (const std::string& member : icons.members) list->Add(wxBitmap(Decode(member)));
  return list;
}

}  // namespace kelo::orlan
