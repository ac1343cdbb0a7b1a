#include "assign/orlan/window/status_icons.h"

#include <wx/bitmap.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>

namespace kelo::orlan {
namespace {

wxImage Decode(const std::string& member) {
  const wxString path = wxString::FromUTF8(member);
  if (!wxFileSystem::HasHandlerForPath(path)) wxFileSystem::AddHandler(std::make_unique<wxArchiveFSHandler>().release());
  // The core has logged the icons it did not find; a member that does not
  // decode is a gap, not a message for the user.
  const wxLogNull quiet;
  wxFileSystem files;
  const std::unique_ptr<wxFSFile> file(files.OpenFile(path));
  wxImage image;
  if (!file || file->GetStream() == nullptr || !image.LoadFile(*file->GetStream(), wxBITMAP_TYPE_ANY)) {
    image.Create(kStatusIconSize, kStatusIconSize);
    image.InitAlpha();
    return image;
  }
  return image.Rescale(kStatusIconSize, kStatusIconSize, wxIMAGE_QUALITY_HIGH);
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
