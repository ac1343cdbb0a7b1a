#include "frame/dialogs/fields/field_texts.h"

#include "frame/dialogs/dialog_texts.h"

namespace kelo::dialogs {
namespace {

// Sorted by id.
constexpr DialogText kTexts[] = {
    {16000, "User field"},
    {16010, "Name"},
    {16011, "Values (none or one for a text, several for a choice)"},
    {16013, "Add"},
    {16014, "Remove"},
    {16015, "Up"},
    {16016, "Down"},
    {16017, "Required"},
    {16018, "Asked at release"},
    {16020, "The name or a value contains characters that cannot be stored:"},
    {16021, "The field could not be stored; nothing was changed."},
    {16100, "Routine-test item"},
};

}  // namespace

CString LoadFieldText(UINT id) { return LoadDialogText(kTexts, id); }

}  // namespace kelo::dialogs
