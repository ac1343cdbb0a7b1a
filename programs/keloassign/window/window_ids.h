// The window ids of the client's main window, the ones its parts and its
// tests find controls by.
#pragma once

namespace kelo::assign::ids {

inline constexpr int kFrame = 10000;
inline constexpr int kNotebook = 10017;
// Also the field number the scan handler receives for codes that were typed into the assignment
// tree.
inline constexpr int kScanField = 10009;
// Codes typed while kUsageList has the focus are reported under this id, not under that of the
// list.
inline constexpr int kUsageScanField = 10082;
inline constexpr int kDevalueScanField = 10102;
inline constexpr int kMaterialField = 10091;
inline constexpr int kPatientGrid = 10025;
inline constexpr int kAssignmentTree = 10078;
inline constexpr int kRemarkList = 10014;
inline constexpr int kMaterialList = 10090;
inline constexpr int kResultList = 10096;
inline constexpr int kChargeGrid = 10018;
inline constexpr int kPatientList = 10024;
inline constexpr int kPatientSearch = 10026;
inline constexpr int kMaterialKind = 10094;
inline constexpr int kMaterialSearch = 10095;
inline constexpr int kAllCharges = 10027;
inline constexpr int kRangeCharges = 10028;
inline constexpr int kFromDate = 10120;
inline constexpr int kToDate = 10121;
inline constexpr int kUsageGrid = 10084;
inline constexpr int kUsageList = 10085;
inline constexpr int kDevalueGrid = 10103;
inline constexpr int kDevalueInfoGrid = 10105;
// The tests read two things from this control: its label text, and the material's id from its
// window name.
inline constexpr int kDescriptionLabel = 10110;
inline constexpr int kManufacturerLabel = 10111;
inline constexpr int kCodeLabel = 10112;
// The tests cast the window found by this id to wxHyperlinkCtrl, so it must stay a control of that
// type.
inline constexpr int kLink = 10092;
// The tests check these buttons as one group. The numbers are not consecutive, so walk the array
// instead of counting up from the first.
inline constexpr int kSendOk[] = {10011, 10097, 10099, 10098, 10104};
inline constexpr int kCancelMain = 10013;
inline constexpr int kCancelPages = 10023;
inline constexpr int kCancelUsage = 10083;
// The same number as kTextWindowClose, which is bound inside the text dialog to its own button.
inline constexpr int kMenuQuit = 5001;
inline constexpr int kMenuEditConnection = 10089;
inline constexpr int kMenuHelp = 10030;
inline constexpr int kMenuAbout = 10029;
inline constexpr int kMenuShowDocument = 10087;
inline constexpr int kMenuShowUsage = 10088;
inline constexpr int kMenuPrint = 10081;
inline constexpr int kPrint = 10079;
inline constexpr int kMenuDelete = 10101;
inline constexpr int kMenuEdit = 10093;
inline constexpr int kStatusBar = 10003;

}  // namespace kelo::assign::ids
