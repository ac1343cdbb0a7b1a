// CAnsweringNumberDialogs: the window tests' dialog provider with the
// release window's number box: each box is answered from the queue of
// numbers (none answers as a cancel), then with the standing number; every
// request is kept.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "label/releasedialog/window/number_dialogs.h"
#include "platform/ui/testing/answering_dialogs.h"

namespace kelo::release::testing {

class CAnsweringNumberDialogs : public kelo::ui::testing::CAnsweringDialogs, public INumberDialogs {
 public:
  std::optional<long> AskNumber(const NumberRequest& request) override {
    number_requests.push_back(request);
    if (numbers.empty()) return number;
    const std::optional<long> next = numbers.front();
    numbers.pop_front();
    return next;
  }

  std::vector<NumberRequest> number_requests;
  std::deque<std::optional<long>> numbers;
  std::optional<long> number = 1;
};

}  // namespace kelo::release::testing
