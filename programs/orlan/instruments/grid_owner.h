// What the editor's panel does for its two grids. The grids only collect,
// check and show; what reaches the main window (a picture, another
// instrument) goes through the panel, which owns the program's notices.
#pragma once

#include <cstdint>
#include <string>

namespace kelo::orlan::instruments {

inline constexpr char kStatusClear[] = "#FFFFFF";
inline constexpr char kStatusAlarm[] = "#ef395b";

class GridOwner {
 public:
  virtual ~GridOwner() = default;
  virtual void EnableSave() = 0;
  // The status line's text on its background colour ("#RRGGBB").
  virtual void ShowStatus(const std::string& text, const std::string& colour) = 0;
  // A dropped instrument is to be shown in place of the current one.
  virtual void ShowInstrument(std::int64_t instrument_id) = 0;
  // The picture pane shows the file; empty for none found.
  virtual void ShowPicture(const std::string& path) = 0;
};

}  // namespace kelo::orlan::instruments
