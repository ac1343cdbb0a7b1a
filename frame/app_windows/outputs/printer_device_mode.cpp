/*
 * Translates page settings between the printing system's data and the numbers of a stored device
 * mode, in both directions. Papers and duplex modes go through tables that are searched either
 * way, with a fallback for values they do not hold. Loading turns the job's data into a device
 * mode, lets the profile work on it and applies the result; saving turns the data into a device
 * mode and hands it over.
 */
#include "frame/app_windows/outputs/printer_device_mode.h"

#include <wx/paper.h>

#include "kits/companion/printing/window_text.h"

namespace kelo::app {
namespace {

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
constexpr int kMonochrome = 1;
constexpr int kColour = 2;
constexpr int kSimplex = 1;
constexpr int kLongEdge = 2;
constexpr int kShortEdge = 3;
// Print qualities from draft (-1) to high (-4); positive values are dots
// per inch on both sides.
constexpr int kQualityDraft = -1;
constexpr int kQualityHigh = -4;
constexpr int kTenthsPerMillimetre = 10;

// A device mode's stored number beside the printing system's value.
template <class Value>
struct Numbered {
  int number;
  Value value;
};
constexpr Numbered<wxPaperSize> kPapers[] = {
    {1, wxPAPER_LETTER}, {3, wxPAPER_TABLOID}, {5, wxPAPER_LEGAL},    {7, wxPAPER_EXECUTIVE},
    {8, wxPAPER_A3},     {9, wxPAPER_A4},      {11, wxPAPER_A5},      {13, wxPAPER_B5},
    {27, wxPAPER_ENV_DL}, {28, wxPAPER_ENV_C5}, {66, wxPAPER_A2},
};
// Long-edge binding turns the sheet about its vertical axis.
constexpr Numbered<wxDuplexMode> kDuplexModes[] = {
    {kSimplex, wxDUPLEX_SIMPLEX}, {kLongEdge, wxDUPLEX_VERTICAL}, {kShortEdge, wxDUPLEX_HORIZONTAL}};

// The first match wins, and a value outside the table gives `fallback`, so each caller decides
// what unknown means.
template <class Value, size_t N>
int NumberOf(const Numbered<Value> (&table)[N], Value value, int fallback) {
  for (const Numbered<Value>& entry : table)
    if (entry.value == value) return entry.number;
  return fallback;
}

template <class Value, size_t N>
Value ValueOf(const Numbered<Value> (&table)[N], int number, Value fallback) {
  for (const Numbered<Value>& entry : table)
    if (entry.number == number) return entry.value;
  return fallback;
}

// wx counts its qualities from high (-1) to draft (-4), the other way round.
int MirroredQuality(int quality) {
  // The sum of both ends less the quality swaps them: -1 gives -5 + 1 = -4, and -2 gives -3.
  // Applied twice it returns the first value, so one function serves both directions. A resolution
  // such as 300 lies outside the range and passes unchanged.
  return quality >= kQualityHigh && quality <= kQualityDraft ? kQualityDraft + kQualityHigh - quality : quality;
}

}  // namespace

DeviceMode DeviceModeOf(const wxPrintData& data) {
  DeviceMode mode;
  mode.device_name = FromWx(data.GetPrinterName());
  mode.fields = DeviceMode::kOrientation | DeviceMode::kPaperSize | DeviceMode::kPaperLength |
                DeviceMode::kPaperWidth | DeviceMode::kCopies | DeviceMode::kPrintQuality | DeviceMode::kColor |
                DeviceMode::kDuplex | DeviceMode::kCollate;
  mode.orientation = data.GetOrientation() == wxLANDSCAPE ? kLandscape : kPortrait;
  // A paper missing from the table is stored as 0, which no entry has, so reading it back falls
  // through to the length and width.
  mode.paper_size = NumberOf(kPapers, data.GetPaperId(), 0);
  // A paper of the paper list has its size there, in tenths of millimetres.
  const wxSize listed = data.GetPaperId() != wxPAPER_NONE && wxThePrintPaperDatabase
                            ? wxThePrintPaperDatabase->GetSize(data.GetPaperId())
                            : wxSize();
  // The data's own paper size is in whole millimetres: 210 by 297 becomes 2100 by 2970, the unit
  // of the listed sizes.
  const wxSize paper = listed.x > 0 ? listed : data.GetPaperSize() * kTenthsPerMillimetre;
  mode.paper_width = paper.x;
  mode.paper_length = paper.y;
  mode.copies = data.GetNoCopies();
  mode.print_quality = MirroredQuality(data.GetQuality());
  mode.color = data.GetColour() ? kColour : kMonochrome;
  mode.duplex = NumberOf(kDuplexModes, data.GetDuplex(), kSimplex);
  mode.collate = data.GetCollate() ? 1 : 0;
  return mode;
}

void ApplyDeviceMode(const DeviceMode& mode, wxPrintData& data) {
  const auto has = [&](DWORD field) { return (mode.fields & field) != 0; };
  if (has(DeviceMode::kOrientation)) data.SetOrientation(mode.orientation == kLandscape ? wxLANDSCAPE : wxPORTRAIT);
  // A paper number the table knows takes precedence over the measurements; an absent or unknown
  // one gives wxPAPER_NONE and leaves the choice to them.
  const wxPaperSize paper = has(DeviceMode::kPaperSize) ? ValueOf(kPapers, mode.paper_size, wxPAPER_NONE) : wxPAPER_NONE;
  if (paper != wxPAPER_NONE) {
    data.SetPaperId(paper);
  } else if (has(DeviceMode::kPaperLength) && has(DeviceMode::kPaperWidth) && mode.paper_length > 0 &&
             mode.paper_width > 0) {
    data.SetPaperId(wxPAPER_NONE);
    // Back to whole millimetres; the division drops the tenths, so 2159 becomes 215.
    data.SetPaperSize(wxSize(mode.paper_width / kTenthsPerMillimetre, mode.paper_length / kTenthsPerMillimetre));
  }
  if (has(DeviceMode::kCopies) && mode.copies > 0) data.SetNoCopies(mode.copies);
  if (has(DeviceMode::kPrintQuality)) data.SetQuality(MirroredQuality(mode.print_quality));
  if (has(DeviceMode::kColor)) data.SetColour(mode.color != kMonochrome);
  if (has(DeviceMode::kDuplex)) data.SetDuplex(ValueOf(kDuplexModes, mode.duplex, wxDUPLEX_SIMPLEX));
  if (has(DeviceMode::kCollate)) data.SetCollate(mode.collate != 0);
}

void LoadPrinterSettings(wxPrintData& data) { LoadPrinterSettings(data, CPrinterSettings::GetDefaultPrinter()); }

void LoadPrinterSettings(wxPrintData& data, const CString& printer) {
  // Starts from the job's own settings under the wanted printer's name.
  DeviceMode mode = DeviceModeOf(data);
  mode.device_name = printer;
  CPrinterSettings::LoadDevMode(mode);
  // Set here because ApplyDeviceMode carries over the page settings but not the printer's name.
  data.SetPrinterName(ToWx(mode.device_name));
  ApplyDeviceMode(mode, data);
}

bool SavePrinterSettings(const wxPrintData& data) { return CPrinterSettings::SaveDevMode(DeviceModeOf(data)); }

}  // namespace kelo::app
