// A label as the printer's own graphic: a 1-bit picture at the printer's
// resolution in the printer's command language, since a raw queue has no
// driver to lay out paper, orientation or resolution for us.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelo::label {

// Rows of bits, the highest bit first, 1 a dark dot: ZPL's and PBM's order.
struct MonoRaster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bits;

  MonoRaster() = default;
  MonoRaster(int w, int h) : width(w), height(h), bits(static_cast<std::size_t>((w + 7) / 8) * h, 0) {}
  int bytes_per_row() const { return (width + 7) / 8; }
  void SetDark(int x, int y) { bits[static_cast<std::size_t>(y) * bytes_per_row() + x / 8] |= 0x80 >> (x % 8); }
  bool Dark(int x, int y) const {
    return (bits[static_cast<std::size_t>(y) * bytes_per_row() + x / 8] & (0x80 >> (x % 8))) != 0;
  }
};

enum class PrinterLanguage {
  kZpl,
  kGodex,
};

// The label roll's paper in printer dots: width and length as tenths of a
// millimetre, fractions dropped, as a driver takes a paper size, then the
// dots that fit in them at `dpi`. The paper keeps its width and length in
// either orientation; a landscape label is turned onto it.
struct PaperDots {
  int width = 0;
  int length = 0;
};
PaperDots LabelPaper(double width_mm, double height_mm, int dpi);

// One label page: ^XA^PW^LL, the picture as ^GFA, ^PQ1^XZ.
std::string ZplPage(const MonoRaster& raster);

// One label page in the Godex command language: the label's length (with
// the roll's usual 3 mm gap) and width in millimetres, one page, and the
// picture as its pattern command of whole bytes a row, 1 a dark dot, between
// the start and the end of the label format. Every command ends in CR LF.
std::string GodexPage(const MonoRaster& raster, int width_mm, int length_mm);

// The sensor calibration with its terminating zero: Godex 12 bytes, Zebra 11.
std::string CalibrationBytes(PrinterLanguage language);

// The language of a queue by its make and model; Zebra's unless it names Godex.
PrinterLanguage LanguageOfModel(const std::string& make_and_model);

}  // namespace kelo::label
