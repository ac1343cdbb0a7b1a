#include "frame/dialogs/assistant/assistant_texts.h"

#include <algorithm>
#include <iterator>

#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs::assistant {
namespace {

// Sorted by id.
constexpr DialogText kTexts[] = {
    {4013, "Step done."},
    {4211, "&Continue"},
    {4212, "&Stop"},
    {4213, "Set-up assistant"},
    {4214, "Exchanging data with the data feed"},
    {4215, "Looking for a new installation package"},
    {4216, "The log file could not be written."},
    {4910, "I have read the findings above."},
};

static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const DialogText& a, const DialogText& b) { return a.id < b.id; }));

}  // namespace

CString LoadAssistantText(UINT id) { return LoadDialogText(kTexts, id); }

std::vector<UINT> AssistantTextIds() { return DialogTextIds(kTexts); }

}  // namespace kelo::dialogs::assistant
