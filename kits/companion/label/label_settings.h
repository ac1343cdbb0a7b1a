// The label program's settings in the user's registry: the label's size,
// offset and orientation, its two fonts, the printer, the expiry days, the
// copies and whether to close after printing, and the web server of the
// order sheet. A value outside its range keeps the default, so a setting
// written by hand never gives a label that cannot be drawn.
#pragma once

#include <string>

namespace kelo::label {

inline constexpr char kLabelSettingsKey[] = "Software\\Quorvane\\KeloLabel";
inline constexpr char kLabelProgramVersion[] = "3.7.28";
inline constexpr char kNoPrinter[] = "<NONE>";
inline constexpr char kCode39Face[] = "Bar-Code 39";
inline constexpr char kCode128Face[] = "Code-128";

// The toolkit's stored codes of a font's style and weight.
inline constexpr int kStyleNormal = 90;
inline constexpr int kWeightNormal = 90;
inline constexpr int kWeightLight = 91;
inline constexpr int kWeightBold = 92;

struct FontSetting {
  std::string face;
  int size = 0;
  int style = kStyleNormal;
  int weight = kWeightNormal;

  bool operator==(const FontSetting&) const = default;
};

struct LabelSettings {
  FontSetting bar_code{kCode39Face, 18, kStyleNormal, kWeightNormal};
  // The face the bar-code font was last saved with.
  std::string bar_code_saved_face;
  FontSetting text{"Arial", 8, kStyleNormal, kWeightBold};
  bool close_after_print = true;
  int expiry_days = 180;
  int width_mm = 52;
  int height_mm = 25;
  int offset_mm = 0;
  int orientation = 1;  // 1 portrait, 2 landscape
  int page_count = 1;
  std::string printer = kNoPrinter;
  // "https://host[:port]" of the order sheet; none is built in.
  std::string web_server;

  bool operator==(const LabelSettings&) const = default;
};

struct LoadedSettings {
  LabelSettings settings;
  // Without the key every default stands and nothing is written.
  bool key_found = false;
  // What could not be written back when the key was found; empty when all was.
  std::string failure;
};

// Reads the settings and, when the key exists, stamps it with the version.
LoadedSettings LoadLabelSettings();

// Under remote release the controller's digit codes need Code 128; without
// it the charge is drawn in Code 39. A face saved for the current use keeps
// its stored size.
void ChooseBarCodeFont(LabelSettings& settings, bool remote_release);

// Writes every edited value, creating the key; empty on success, else what failed.
std::string SaveLabelSettings(const LabelSettings& settings);
// The copies, written at every print.
std::string SavePageCount(int page_count);

}  // namespace kelo::label
