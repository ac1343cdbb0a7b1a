/*
 * Stamps and splits message texts into lines, and holds texts and clear orders in a locked queue
 * until one thread takes them all.
 */
#include "views/message/message_lines.h"

#include "platform/atl/coledatetime.h"
#include "platform/oleaut/locale.h"

namespace kelo::views::message {

std::string TimeStampPrefix() {
  const CString now = COleDateTime::GetCurrentTime().Format(0, kelo::oleaut::GetDisplayLocale());
  return "[" + now.str() + "]\t";
}

std::vector<std::string> SplitMessage(const std::string& text, const std::string& prefix) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c != '\r') clean += c;
  }
  // Goes by the text before carriage returns are removed, so a lone "\r" still gives one line with
  // the prefix.
  const std::string& lead = text.empty() ? std::string() : prefix;
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = clean.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(lead + clean.substr(start));
      return lines;
    }
    lines.push_back(lead + clean.substr(start, end - start));
    start = end + 1;
  }
}

bool CMessageQueue::Push(std::string text) { return Add({false, std::move(text)}); }

bool CMessageQueue::PushClear() { return Add({true, {}}); }

bool CMessageQueue::Add(MessageEntry entry) {
  kelo::MutexLock hold(mutex_);
  // Read under the same lock as the insertion, so of several threads pushing at once only one is
  // told that the queue was empty.
  const bool was_empty = entries_.empty();
  entries_.push_back(std::move(entry));
  return was_empty;
}

std::deque<MessageEntry> CMessageQueue::TakeAll() {
  std::deque<MessageEntry> taken;
  kelo::MutexLock hold(mutex_);
  // Swapping keeps the lock short, however many entries wait.
  taken.swap(entries_);
  return taken;
}

bool CMessageQueue::IsEmpty() const {
  kelo::MutexLock hold(mutex_);
  return entries_.empty();
}

}  // namespace kelo::views::message
