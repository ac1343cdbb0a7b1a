// The printing system's page set-up (wxPrintData) as the device mode that
// the profile keeps per printer, in the stored values of a device mode:
// orientation 1 portrait, 2 landscape; paper sizes by their paper numbers
// (letter 1, A4 9 ...) and the paper's length and width in tenths of a
// millimetre; print quality as a resolution in dots per inch or -1 draft
// to -4 high; colour 1 monochrome, 2 colour; duplex 1 simplex, 2 long
// edge, 3 short edge; collate 0 or 1. The empty printer name is the
// system's default printer.
//
// LoadPrinterSettings presets a job with the printer chosen last, or the
// one named, and the page settings kept for it; SavePrinterSettings keeps
// the job's printer and its settings. GUI thread only.
#pragma once

#include <wx/cmndata.h>

#include "frame/app/outputs/output_settings.h"

namespace kelo::app {

// Every field of the device mode is present.
DeviceMode DeviceModeOf(const wxPrintData& data);
// Only the fields the device mode marks are set.
void ApplyDeviceMode(const DeviceMode& mode, wxPrintData& data);

void LoadPrinterSettings(wxPrintData& data);
void LoadPrinterSettings(wxPrintData& data, const CString& printer);
bool SavePrinterSettings(const wxPrintData& data);

}  // namespace kelo::app
