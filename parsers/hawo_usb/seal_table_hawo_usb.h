// CSealTableHawoUsb: the table of seals a USB sealer's batch record gets in
// its stream data: a caption row, a rule of dashes as long as it, and one
// row per seal: the two batch counters, temperature, contact force,
// sealing time or speed (each with its unit) and the seal's date. Cells
// have fixed widths; the three values are right-aligned with one space
// after them; a longer text overflows its cell and is never cut. Texts are
// single-byte (code page 1252).
//
// The units and the time-or-speed column come from the record's first seal
// (SetShape), which every later seal of the record shares. Not thread-safe;
// owned by the recording state.
#pragma once

#include <string>

namespace kelo::parsers::hawo_usb {

class CTokenHawoUsbSeal;

class CSealTableHawoUsb {
 public:
  struct Units {
    const char* temperature;
    const char* force;
    const char* time_or_speed;
  };

  void SetShape(bool speed_machine, bool imperial);
  const Units& GetUnits() const { return units_; }

  // The caption row and the rule, each ended by a line feed.
  std::string Header() const;
  // The seal's row, ended by a line feed.
  std::string Row(const CTokenHawoUsbSeal& seal) const;

 private:
  static std::string Cell(int column, const std::string& text);
  // The sample in tenths as "%.1f" with the unit; "***" without one.
  static std::string ValueText(const CTokenHawoUsbSeal& seal, const char* sensor, const char* unit);

  bool speed_machine_ = false;
  Units units_ = {};
};

}  // namespace kelo::parsers::hawo_usb
