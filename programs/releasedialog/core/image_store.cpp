/*
 * Makes the list of picture names and loads each picture in two variants from a zip archive into a
 * pair of image lists. The order of the names is a contract: InstrumentImageIndex() computes
 * positions in it by arithmetic, so the loops that build the names and that formula must change
 * together. The store owns both lists, and the current list is a bare pointer to one of them.
 */
#include "programs/releasedialog/core/image_store.h"

#include <wx/bitmap.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>

namespace kelo::release {
namespace {

constexpr int kImageSize = 16;

std::array<std::string, kInstrumentImageCount> MakeImageNames() {
  static constexpr std::array<const char*, 7> kRiskPrefixes{"XX", "GX", "YA", "YB", "RA", "RB", "RC"};
  static constexpr std::array<const char*, 5> kStateSuffixes{"_X", "_R", "_Y", "_G", "_T"};
  static constexpr std::array<const char*, 4> kBlockPrefixes{"", "C", "V", "VC"};
  static constexpr std::array<const char*, 8> kOtherNames{
      "LOAD_EMPTY.PNG", "LOAD_M.PNG", "LOAD_P.PNG", "LOAD_MP.PNG",
      "TEMPL_EMPTY.PNG", "TEMPL_M.PNG", "LOAD_OK.PNG", "BARCODE.PNG"};
  std::array<std::string, kInstrumentImageCount> names;
  std::size_t index = 0;
  // State runs fastest and block slowest: 4 x 7 x 5 = 140 names, and the 8 others fill the array
  // to 148. "VCYA_Y.PNG" lands at 3 * 35 + 2 * 5 + 2 = 117.
  for (const char* block : kBlockPrefixes)
    for (const char* risk : kRiskPrefixes)
      for (const char* state : kStateSuffixes) names[index++] = std::string(block) + risk + state + ".PNG";
  for (const char* other : kOtherNames) names[index++] = other;
  return names;
}

void EnsureHandlers() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  // The static initialiser runs once per process, so loading again does not register a second
  // archive handler.
  static const bool archive_handler = [] {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    return true;
  }();
  (void)archive_handler;
}

// A member that is missing or no PNG is left out, so the pictures after it
// move up: that is the list the pack lists have always been given.
void AppendMember(wxFileSystem& files, const std::string& member, wxImageList& list) {
  const std::unique_ptr<wxFSFile> file(files.OpenFile(wxString::FromUTF8(member)));
  if (!file || file->GetStream() == nullptr) return;
  wxLogNull quiet;  // a broken picture is an installation's matter, not a message box
  wxImage image;
  if (!image.LoadFile(*file->GetStream(), wxBITMAP_TYPE_PNG)) return;
  const wxBitmap bitmap(image);
  if (bitmap.IsOk()) list.Add(bitmap);
}

}  // namespace

const std::array<std::string, kInstrumentImageCount>& InstrumentImageNames() {
  static const std::array<std::string, kInstrumentImageCount> names = MakeImageNames();
  return names;
}

std::string AlternateImageName(std::string_view name) {
  std::string alternate(name);
  // Only letters before the last dot change: "GX_G.PNG" becomes "BX_B.PNG" with its extension
  // intact. Without a dot, rfind() gives npos and the whole name is covered.
  const std::size_t dot = alternate.rfind('.');
  for (std::size_t index = 0; index < alternate.size() && index < dot; ++index)
    if (alternate[index] == 'G') alternate[index] = 'B';
  return alternate;
}

int InstrumentImageIndex(long risk_class, long state, bool has_contents, bool is_contained) {
  // Risk class 2 and state 2 with contents and a parent give 12 + 35 + 70 = 117. The risk class
  // must lie in 0 to 6 and the state in 0 to 4, as nothing is clamped and a larger value runs into
  // the next group of names.
  return static_cast<int>(5 * risk_class + state) + (has_contents ? 35 : 0) + (is_contained ? 70 : 0);
}

void CImageStore::Load(const ResourcePlaces& places) { LoadArchive(FindResourceFile(kInstrumentArchive, places)); }

void CImageStore::LoadArchive(const std::string& archive) {
  Clear();
  instrument_images_ = std::make_unique<wxImageList>(kImageSize, kImageSize, true, kInstrumentImageCount);
  alternate_images_ = std::make_unique<wxImageList>(kImageSize, kImageSize, true, kInstrumentImageCount);
  // With an empty path both lists are still made, so the getters return empty lists and not null.
  if (!archive.empty()) {
    EnsureHandlers();
    wxFileSystem files;
    for (const std::string& name : InstrumentImageNames()) {
      AppendMember(files, archive + "#zip:" + name, *instrument_images_);
      AppendMember(files, archive + "#zip:" + AlternateImageName(name), *alternate_images_);
    }
  }
  current_images_ = alternate_images_.get();
}

void CImageStore::Clear() {
  // Pointers from the getters end here. LoadArchive() comes through this too, so a list fetched
  // before a reload must be fetched again.
  current_images_ = nullptr;
  instrument_images_.reset();
  alternate_images_.reset();
}

}  // namespace kelo::release
