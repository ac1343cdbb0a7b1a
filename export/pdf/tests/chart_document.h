// What the tests of the chart page share: the record with its sensors'
// curves exported as a document, the document's pages checked, and the
// chart page's picture as pdfimages takes it out (its size and the colours
// of its pixels).
#pragma once

#include <compare>
#include <filesystem>
#include <regex>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "export/pdf/tests/pdf_module.h"
#include "export/stages/record_sections.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/testing/record_builder.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::exports::pdf::test {

struct Rgb {
  unsigned char red, green, blue;
  auto operator<=>(const Rgb&) const = default;
};

struct Picture {
  long width = 0;
  long height = 0;
  std::map<Rgb, long> colours;  // how many pixels have each
};

// The first picture of the page, written as a binary portable pixmap into
// the folder; empty when there is none.
inline Picture FirstPictureOf(const std::filesystem::path& document, int page, const std::filesystem::path& folder) {
  using kelo::sys::testing::Quoted;
  const std::filesystem::path prefix = folder / "picture";
  const std::string pages = " -f " + std::to_string(page) + " -l " + std::to_string(page) + " ";
  if (kelo::sys::testing::RunCommand("pdfimages" + pages + Quoted(document) + " " + Quoted(prefix)).status != 0)
    return {};
  std::ifstream in(folder / "picture-000.ppm", std::ios::binary);
  Picture picture;
  std::string magic;
  int maximum = 0;
  if (!(in >> magic >> picture.width >> picture.height >> maximum) || magic != "P6" || maximum != 255) return {};
  in.get();
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    ++picture.colours[Rgb{static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1]),
                          static_cast<unsigned char>(bytes[i + 2])}];
  return picture;
}

// The golden record of the stage tests stores no measuring range with its
// sensors, which the chart takes a curve's axis from: each sensor gets one
// that holds its samples (25 to 135 degrees, 10 to 305 of pressure), as the
// devices store it.
inline void GiveSensorsARange(const kelo::corelib::CKeloStorage& root) {
  using kelo::layout::JoinSectionPath;
  const kelo::corelib::CKeloStorage sensors =
      root.GetStorage(JoinSectionPath(kelo::layout::kSectionDevice, kelo::layout::kSectionSensors).GetString());
  ASSERT_TRUE(sensors.IsValid());
  const double kHighs[] = {150, 400};
  kelo::corelib::CKeloStorageEnumerator children(sensors.GetStorageEnumerator());
  std::size_t given = 0;
  for (kelo::corelib::CKeloStorage entry = children.GetFirst(); entry.IsValid() && given < 2; entry = children.GetNext(), ++given)
    ASSERT_TRUE(entry.GetProperty(18).SetRangeDouble(0, kHighs[given], VT_R8));
  ASSERT_EQ(given, 2u);
}

// The record of the stage tests has two sensors: the chart's first two
// curve colours, dark red and red.
inline const Rgb kEdgeSensorColours[] = {{0x80, 0, 0}, {0xFF, 0, 0}};

// The golden record, its sensors given their range, exported to the target.
inline void ExportEdgeRecord(const std::filesystem::path& target) {
  kelo::layout::test::CRecordFile file;
  kelo::corelib::CKeloStorage record = kelo::layout::test::BuildEdgeRecord(file, GiveSensorsARange);
  CComPtr<IExport> module = CreateExport();
  ASSERT_TRUE(module);
  ASSERT_EQ(module->Export(Job(target).GetDispatch(), nullptr, record.GetDispatch()), S_OK);
}

// Five pages, the chart's first.
inline void ExpectTheChartPageFirstOfFive(const std::filesystem::path& target) {
  using kelo::sys::testing::Quoted;
  using kelo::sys::testing::RunCommand;
  const auto info = RunCommand("pdfinfo " + Quoted(target));
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages:\\s+5\n"))) << info.output;
  const auto text = RunCommand("pdftotext -enc UTF-8 -f 1 -l 1 " + Quoted(target) + " -");
  EXPECT_NE(text.output.find("Graphique"), std::string::npos) << text.output;
}

// Each curve crosses the plot, far more pixels than its swatch in the
// legend has.
inline void ExpectEverySensorsCurve(const Picture& chart) {
  for (const Rgb curve : kEdgeSensorColours) {
    const auto drawn = chart.colours.find(curve);
    EXPECT_GT(drawn == chart.colours.end() ? 0 : drawn->second, chart.width / 2)
        << int{curve.red} << "," << int{curve.green} << "," << int{curve.blue};
  }
}

}  // namespace kelo::exports::pdf::test
