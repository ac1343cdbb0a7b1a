/*
 * Holds one pointer for the whole program without owning it; the profile lookup passes a missing
 * installation on as null.
 */
#include "kits/dialog_kit/dialog_services.h"

namespace kelo::dialogs {
namespace {
IDialogServices* installed = nullptr;
}  // namespace

IDialogServices* GetDialogServices() { return installed; }
void SetDialogServices(IDialogServices* services) { installed = services; }

IProfile* GetDialogProfile() { return installed ? installed->GetProfile() : nullptr; }

}  // namespace kelo::dialogs
