/*
 * Keeps one handler and one context for the process, with scopes that replace the context and
 * restore it.
 */
#include "platform/ui/help_context.h"

#include <utility>

namespace kelo::ui {
namespace {

HelpHandler& Handler() {
  static HelpHandler handler;
  return handler;
}

DWORD current_context = 0;

}  // namespace

void SetHelpHandler(HelpHandler handler) { Handler() = std::move(handler); }

bool RequestHelp() {
  // A copy: the handler may replace itself while it runs.
  const HelpHandler handler = Handler();
  if (!handler) return false;
  handler(current_context);
  return true;
}

DWORD GetHelpContext() { return current_context; }

// Scopes must nest: 5 and then 7 leaves 7 in force, and ending the inner one restores 5.
CScopedHelpContext::CScopedHelpContext(DWORD context) : previous_(current_context) { current_context = context; }

CScopedHelpContext::~CScopedHelpContext() { current_context = previous_; }

}  // namespace kelo::ui
