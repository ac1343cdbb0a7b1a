#include "frame/dialogs/audit/audit_texts.h"

#include <algorithm>
#include <iterator>

#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {
namespace {

// Sorted by id.
constexpr DialogText kTexts[] = {
    {4920, "Data needed"},
    {4921, "The password must not be empty."},
    {4922, "Type the password a second time, to confirm it."},
    {4923, "The password and the repeated password differ."},
    {4930, "Entry of the audit trail"},
    {4931, "Date"},
    {4932, "Action"},
    {4933, "Description"},
    {4934, "Remark"},
    {4935, "< &Previous"},
    {4936, "&Next >"},
    {4937, "&Log in..."},
    {4938, "The remark could not be written to the audit trail."},
};

static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const DialogText& a, const DialogText& b) { return a.id < b.id; }));

}  // namespace

CString LoadAuditText(UINT id) { return LoadDialogText(kTexts, id); }

std::vector<UINT> AuditTextIds() { return DialogTextIds(kTexts); }

}  // namespace kelo::dialogs
