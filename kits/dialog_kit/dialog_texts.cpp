/*
 * Finds the text of a string id and converts texts between the ANSI code page and wxString. The
 * current module's strings are asked first, then the caller's table where one is given, and last
 * the built-in table. Both tables are searched by halves, so their order by id is a condition for
 * finding anything reliably. An id that none of them knows ends as an empty string, not as an
 * error.
 */
#include "kits/dialog_kit/dialog_texts.h"

#include <algorithm>
#include <iterator>

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::dialogs {
namespace {

// Adding an entry means putting it at its place by id: the static_assert after the table stops the
// build when the order is broken. It accepts two entries with the same id, of which the search
// would find the first.
struct BuiltInText {
  UINT id;
  const char* text;
};

// Sorted by id. Plain wording; a language bundle answers first.
constexpr BuiltInText kBuiltInTexts[] = {
    {109, "Settings"},
    {115, "New device"},
    {198, "Filter"},
    {421, "The settings are taken over when they are saved."},
    {422, "The settings have been saved."},
    {1002, "Choose a folder"},
    {1592, "Columns"},
    {1593, "Sorting"},
    {2000, "About [OEM_APP_LONG]"},
    {2001, "Installed add-on programs"},
    {2003, "Certificate issued by"},
    {2004, "Certificate of the company"},
    {2005, "Notice"},
    {2010, "switched off"},
    {2011, "No add-on program is installed."},
    {2012, "No company certificate yet."},
    {2500, "Settings"},
    {2510, "General"},
    {2511, "Name of this work station"},
    {2520, "Devices"},
    {2521, "Initialise the devices at the start"},
    {2522, "Connect the devices at the start"},
    {2523, "Record the communication with the devices"},
    {2524, "Connect a new device at once"},
    {2525, "Number the batches automatically"},
    {2530, "Release"},
    {2531, "Release"},
    {2532, "Records are released"},
    {2533, "When a record is finished"},
    {2534, "Write its PDF"},
    {2535, "Print it"},
    {2536, "Window"},
    {2539, "Close the record's window by itself"},
    {2540, "System"},
    {2541, "File types"},
    {2542, "Open records and lists with this program from the file manager"},
    {2543, "Features"},
    {2544, "Enable Calendar"},
    {2545, "Enable Finalize"},
    {2550, "Surface"},
    {2560, "Network"},
    {2561, "Copy the records into a shared folder"},
    {2562, "Choose the folder..."},
    {2650, "Users"},
    {2800, "Devices"},
    {2801, "Maker"},
    {2802, "Choose the maker of the new device."},
    {2810, "Model"},
    {2811, "Choose the model of the new device."},
    {2820, "Information"},
    {2821, "Name the device and check its information."},
    {2830, "Connection type"},
    {2831,
     "Choose how the device is connected to this computer. The demonstration device reads its cycles from files: "
     "choose File, then a folder of your own on the next page."},
    {2840, "Connection"},
    {2841, "Set the parameters of the connection."},
    {2850, "Delete device"},
    {2903, "Start the wizard..."},
    {3000, "This program documents the reprocessing of medical devices."},
    {3001, "www.example.org"},
    {4121, "Location"},
    {4122, "Browse..."},
    {4123, "Save in"},
    {4124, "Desktop"},
    {4125, "Program folder"},
    {4201, "Delete"},
    {4203, "OK"},
    {4204, "Cancel"},
    {4205, "Edit..."},
    {4206, "Copy"},
    {4207, "Paste"},
    {4400, "Do you really want to delete %s?"},
    {4600, "Log in"},
    {4601, "Change password"},
    {4700, "User"},
    {4720, "Welcome"},
    {4721, "Done"},
    {4770, "This wizard configures a new device. Click Next to choose its maker and model."},
    {4771, "The device is configured. Click Finish to add it."},
    {4800, "Add-ons"},
    {4850, "Links"},
    {4860, "Maker"},
    {4861, "Choose the maker of the product."},
    {4862, "Product"},
    {4863, "Choose the product."},
    {4864, "Settings"},
    {4865, "Set up the product's settings."},
    {4900, "Documentation of reprocessing"},
    {4950, "Release"},
    {4951, "The logged-in user could not be confirmed by the security engine."},
    {4952, "certificate not valid"},
    {4953, "No user may release records: the administrator gives the right to release them to a group."},
    {4954, "The chosen user's certificate is not valid: choose another user, or have the certificate renewed."},
    {4961, "Only a user whose certificate is valid may choose who releases."},
    {4970, "Log in again or ask the administrator."},
    {4990, "Chart"},
    {4991, "Report"},
    {4992, "Log"},
    {6621, "The password could not be changed."},
    {6622, "The password has been changed."},
    {7001, "A value is missing or invalid."},
    {7002, "The user management is not available."},
    {7003, "The changes have not been applied. Discard them?"},
    {7004, "The record \"%s\" has changes that are not saved. Save them?"},
    {7300, "The record has passed."},
    {7301, "The record has not passed."},
    {7500, "Switch off"},
    {7501, "The computer is switched off in %d seconds."},
    {8000, "&Apply"},
    {8001, "OK"},
    {8002, "Cancel"},
    {8003, "< &Back"},
    {8004, "&Next >"},
    {8005, "&Finish"},
    {8006, "&Help"},
    {8100, "Do you really want to delete the selected device?"},
    {8101, "Do you really want to delete the %d selected devices?"},
    {8102, "The selected devices could not be deleted."},
};
// The lookup below searches by halves.
static_assert(std::is_sorted(std::begin(kBuiltInTexts), std::end(kBuiltInTexts),
                             [](const BuiltInText& a, const BuiltInText& b) { return a.id < b.id; }));


}  // namespace

// The module's answer is taken whenever it has one, even an empty string, because only the
// presence of the optional is tested.
CString LoadDialogText(UINT id) {
  if (std::optional<std::u16string> text = kelo::com::LoadModuleString(kelo::com::CurrentModule(), id))
    return CString(text->c_str());
  // Finds the first entry whose id is not below the wanted one, which need not be the wanted one
  // itself. For 4202 it stops at 4203, so the ids must still be compared, and the result is empty.
  auto found = std::lower_bound(std::begin(kBuiltInTexts), std::end(kBuiltInTexts), id,
                                [](const BuiltInText& entry, UINT wanted) { return entry.id < wanted; });
  // An id above the last entry, such as 9000, yields the end of the table, which must be ruled out
  // before the entry is read.
  if (found == std::end(kBuiltInTexts) || found->id != id) return CString();
  return CString(found->text);
}

// The ids come out ascending, as the table is sorted.
std::vector<UINT> BuiltInDialogTextIds() {
  std::vector<UINT> ids;
  for (const BuiltInText& entry : kBuiltInTexts) ids.push_back(entry.id);
  return ids;
}

// The caller must pass a table sorted by id, since nothing here checks it. An empty table is fine:
// the search ends at once and the built-in texts answer.
CString LoadDialogText(std::span<const DialogText> table, UINT id) {
  if (std::optional<std::u16string> text = kelo::com::LoadModuleString(kelo::com::CurrentModule(), id))
    return CString(text->c_str());
  // The table comes before the built-in texts, so an entry with the id of a built-in one replaces
  // that text for this caller only.
  auto found = std::lower_bound(table.begin(), table.end(), id,
                                [](const DialogText& entry, UINT wanted) { return entry.id < wanted; });
  if (found != table.end() && found->id == id) return CString(found->text);
  // This overload asks the module a second time, which has just had no answer, and then searches
  // the built-in table.
  return LoadDialogText(id);
}

// Keeps the order of the table and any duplicate ids.
std::vector<UINT> DialogTextIds(std::span<const DialogText> table) {
  std::vector<UINT> ids;
  for (const DialogText& entry : table) ids.push_back(entry.id);
  return ids;
}

// UTF-8 is the step between the two forms, here and in FromWx, so the result does not depend on
// the C locale's encoding.
wxString ToWx(const CString& text) { return wxString::FromUTF8(kelo::text::AnsiToUtf8(text.str()).c_str()); }

CString FromWx(const wxString& text) { return CString(kelo::text::Utf8ToAnsi(text.utf8_string()).c_str()); }

// Converts there and back and compares. A character that the code page lacks cannot return as
// itself, so one such character makes the whole text fail, while plain ASCII text passes.
bool IsAnsiText(const wxString& text) { return ToWx(FromWx(text)) == text; }

}  // namespace kelo::dialogs
