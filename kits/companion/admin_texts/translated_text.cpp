#include "kits/companion/admin_texts/translated_text.h"

#include "platform/ui/translation.h"

namespace kelo::controller_admin {

std::string TrText(std::string_view english) { return kelo::ui::TrUtf8(english); }

}  // namespace kelo::controller_admin
