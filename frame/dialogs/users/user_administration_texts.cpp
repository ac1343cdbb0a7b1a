/*
 * Supplies the wording of the user administration from a table keyed by string id, and turns
 * validation results into ids of that table. Loading a text and listing the ids both pass the same
 * table to the shared dialog text helpers, so a new row reaches both. A caller with a validation
 * result asks for its id first and then loads the text of that id.
 */
#include "frame/dialogs/users/user_administration_texts.h"

#include <algorithm>
#include <iterator>

#include "platform/contracts/user_interfaces.h"
#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {
namespace {

// Sorted by id.
constexpr DialogText kTexts[] = {
    {421, "\n"},
    {422, "\n"},
    {1576, "Company"},
    {1577, "Users"},
    {1578, "Groups"},
    {1580, "Audit trail"},
    {1584, "User settings"},
    {2600, "User administration"},
    {2620, "Company"},
    {2630, "Check the company's data"},
    {2640, "Users"},
    {2650, "New user"},
    {2660, "Groups"},
    {2670, "Audit trail"},
    {2680, "User settings"},
    {4002, "Company and users"},
    {4200, "New"},
    {4202, "Print"},
    {4220, "Certificate"},
    {4221, "Import..."},
    {4224, "The company's certificate from a PFX file"},
    {4225, "PFX files (*.pfx;*.p12)|*.pfx;*.p12|All files (*.*)|*.*|"},
    {4300, "Add another user"},
    {4301, "Finish adding users"},
    {4722, "Choose below how to go on."},
    {4723, "How to go on"},
    {4750, "Print the data sheets of these users:"},
    {6621, "The password could not be changed."},
    {6622, "The password has been changed."},
    {6640, "The certificate could not be renewed."},
    {6641, "The certificate has been renewed."},
    {6642, "The certificate could not be imported."},
    {6643, "The certificate has been imported; the users' certificates were issued again."},
    {6644, "The changes could not be written to the user file. They are kept while the program runs; save again to write them."},
    {7001, "Some entries are not valid and are marked. OK corrects them; Cancel leaves the page without saving them."},
    {7200, "This name is used already."},
    {7201, "A name must be given."},
    {7202, "This entry is still in use."},
};
// A row put in the wrong place stops the build here, for example 7200 ahead of 7001. Equal
// neighbours pass the check, so whoever adds a row has to keep the ids unique.
static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const DialogText& a, const DialogText& b) { return a.id < b.id; }));

}  // namespace

CString LoadUserAdministrationText(UINT id) { return LoadDialogText(kTexts, id); }

std::vector<UINT> UserAdministrationTextIds() { return DialogTextIds(kTexts); }

// The ids returned here must stay rows of kTexts. 0 is not one, so test for it before loading a
// text.
UINT ValidationTextId(ULONG result) {
  switch (result) {
    case kelo::user::vgrDuplicate:
      return 7200;
    case kelo::user::vgrInUse:
      return 7202;
    case kelo::user::vgrEmpty:
      return 7201;
    default:
      return 0;
  }
}

}  // namespace kelo::dialogs
