// How a text that reaches the message view becomes lines, and the queue
// that carries texts from any thread to the view's window.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/base/mutex.h"

namespace kelo::views::message {

// The time-stamp prefix of a text that arrives now: "[" + the local time in
// the forms of the display locale + "]" + tab.
std::string TimeStampPrefix();

// The lines of a text: carriage returns removed, cut at every line feed
// (an empty text gives one empty line, a text ending in a line feed an
// empty last part), each part after the prefix. An empty text takes no
// prefix.
std::vector<std::string> SplitMessage(const std::string& text, const std::string& prefix);

// What waits to be shown: a text, or the order to empty the view.
struct MessageEntry {
  bool clear = false;
  std::string text;
};

// The entries that wait to be shown, oldest first. Any thread may push; the
// window's thread takes them all at once and works on them without the lock.
class CMessageQueue {
 public:
  // Each true when the queue was empty, so that the caller asks the window
  // to show it (once for any number of entries before it is shown).
  bool Push(std::string text);
  bool PushClear();
  std::deque<MessageEntry> TakeAll();
  bool IsEmpty() const;

 private:
  bool Add(MessageEntry entry);

  mutable kelo::Mutex mutex_;
  std::deque<MessageEntry> entries_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::views::message
