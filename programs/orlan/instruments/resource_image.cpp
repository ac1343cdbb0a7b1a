/*
 * Finds the icon that a choice row names and decodes it to a square image. A row's member and its
 * archive's path are joined into one address, which the toolkit's file system opens and the
 * decoder scales. What cannot be named, found or decoded comes back as an empty text or an invalid
 * image for the caller to test.
 */
#include "programs/orlan/instruments/resource_image.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <memory>

#include "programs/orlan/core/resources.h"

namespace kelo::orlan::instruments {

wxImage DecodeResourceImage(const std::string& address, int size) {
  const wxString path = wxString::FromUTF8(address);
  // Added when no handler takes the path yet, so repeated calls do not pile up handlers; the
  // toolkit owns it from then on, hence the release().
  if (!wxFileSystem::HasHandlerForPath(path)) wxFileSystem::AddHandler(std::make_unique<wxArchiveFSHandler>().release());
  const wxLogNull quiet;
  wxFileSystem files;
  const std::unique_ptr<wxFSFile> file(files.OpenFile(path));
  if (!file || file->GetStream() == nullptr) return {};
  // An archive member's stream cannot seek, and telling PNG from ICO needs
  // to: the image is read from a copy in memory.
  wxMemoryOutputStream copy;
  copy.Write(*file->GetStream());
  wxMemoryInputStream bytes(copy);
  wxImage image;
  if (!image.LoadFile(bytes, wxBITMAP_TYPE_ANY)) return {};
  return image.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
}

std::string ChoiceIconMember(Domain domain, const DomainChoice& row, bool second_set) {
  // Risk class 1 with the first set gives UNCRIT_G.PNG, whatever its icon_file says.
  if (domain == Domain::kRiskClass && row.id == 1) return second_set ? "UNCRIT_B.PNG" : "UNCRIT_G.PNG";
  if (domain == Domain::kState && row.id == 3) return second_set ? "CLEAN_B.PNG" : "CLEAN_G.PNG";
  return row.icon_file;
}

std::string ChoiceIconAddress(Domain domain, const DomainChoice& row, const ChoiceIconSource& source) {
  const std::string member = ChoiceIconMember(domain, row, source.second_set);
  if (source.program_folder.empty() || row.archive.empty() || member.empty()) return {};
  const std::filesystem::path archive = GetResourcePath(row.archive, source.program_folder, source.current_folder);
  if (archive.empty()) return {};
  return archive.string() + "#zip:" + member;
}

}  // namespace kelo::orlan::instruments
