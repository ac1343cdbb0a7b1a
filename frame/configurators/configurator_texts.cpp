#include "frame/configurators/configurator_texts.h"

#include <span>

#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::configurators {
namespace {

using kelo::dialogs::DialogText;

// Sorted by id. Plain wording; the language bundle answers first.
constexpr DialogText kTexts[] = {
    {4001, "The download from the online service begins."},
    {4003, "Taking over the devices."},
    {4005, "Searching the deposit folders."},
    {4006, "The upload to the online service begins."},
    {4007, "Writing into the deposit folders."},
    {4008, "Putting together the release data of this workstation."},
    {4009, "Taking over received release data."},
    {4012, "The release data of this workstation is ready."},
    {4013, "Step done."},
    {4014, "Taking over the company and user data."},
    {4015, "The users wizard is open."},
    {4016, "Checking the installation package."},
    {4017, "The installation package has been checked."},
    {4018, "The installation package does not match its release and is not installed."},
    {4019, "The deposit folders have been written."},
    {4020, "Taking over the links."},
    {4021, "This step needs a wizard that this program does not have."},
    {4022, "The maintenance wizard is open."},
    {4023, "The installation wizard is open."},
    {4030, "The upload was cancelled."},
    {4031, "The upload to the online service failed."},
    {4032, "The received configuration lacks this part; please check it before it is applied."},
    {4033, "The received configuration differs from this workstation's; please review the changes."},
    {4034, "The received configuration is not sealed, so its origin is unproven; please review the changes."},
    {4035, "The received configuration would remove every entry of this list; please confirm the changes."},
    {4036, "The received configuration is empty and none was taken before; please complete it."},
    {4037, "The database refused to begin the series of link changes; no link was changed."},
    {4038, "The database refused to end the series of link changes."},
};

}  // namespace

CString LoadConfiguratorText(UINT id) { return kelo::dialogs::LoadDialogText(std::span(kTexts), id); }

std::vector<UINT> ConfiguratorTextIds() { return kelo::dialogs::DialogTextIds(std::span(kTexts)); }

}  // namespace kelo::configurators
