// CImageStore: the 16 x 16 pictures of the instrument trees, read once at
// start-up from the resource archive "InstrRes.dlr" in two sets, the
// normal one and the alternate one that new pack lists use.
#pragma once

#include <wx/imaglist.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "programs/releasedialog/core/resource_files.h"

namespace kelo::release {

inline constexpr int kInstrumentImageCount = 148;
// The bar-code picture, which group items show.
inline constexpr int kGroupImage = 147;
inline constexpr char kInstrumentArchive[] = "InstrRes.dlr";

// The picture names by index: 35 risk-and-state names, the same with
// "C" (with contents), "V" (inside a container) and "VC" in front, then
// the load, template and bar-code pictures.
const std::array<std::string, kInstrumentImageCount>& InstrumentImageNames();
// The alternate set's name: every "G" a "B", the extension left ".PNG".
std::string AlternateImageName(std::string_view name);
// The picture of an instrument row: risk class and state pick one of the
// 35, contents and a parent move it into the "C", "V" or "VC" block.
int InstrumentImageIndex(long risk_class, long state, bool has_contents, bool is_contained);

class CImageStore {
 public:
  // Both sets from the archive found for the places; a missing archive
  // or member leaves its pictures out, never a failure.
  void Load(const ResourcePlaces& places);
  // Both sets from the archive at that path.
  void LoadArchive(const std::string& archive);
  void Clear();

  wxImageList* GetInstrumentImages() const { return instrument_images_.get(); }
  wxImageList* GetAlternateImages() const { return alternate_images_.get(); }
  // The list new pack lists are given: the alternate set once loaded.
  wxImageList* GetCurrentImages() const { return current_images_; }

 private:
  std::unique_ptr<wxImageList> instrument_images_;
  std::unique_ptr<wxImageList> alternate_images_;
  wxImageList* current_images_ = nullptr;
};

}  // namespace kelo::release
