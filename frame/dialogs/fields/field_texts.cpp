/*
 * Keeps the built-in wording of the field dialogs in one table and passes it to the dialog kit's
 * helpers, which look up a text or list the ids.
 */
#include "frame/dialogs/fields/field_texts.h"

#include <algorithm>
#include <iterator>

#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {
namespace {

// Sorted by id.
constexpr DialogText kTexts[] = {
    {16000, "User fields"},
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
    {16100, "Routine test"},
};

// Stops the build when a smaller id follows a larger one; two equal ids in a row would pass.
static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const DialogText& a, const DialogText& b) { return a.id < b.id; }));

}  // namespace

CString LoadFieldText(UINT id) { return LoadDialogText(kTexts, id); }

std::vector<UINT> FieldTextIds() { return DialogTextIds(kTexts); }

}  // namespace kelo::dialogs
