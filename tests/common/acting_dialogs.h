// Scripted boxes that let a test act while a box is open, as a user or another process would
// before the answer: each action runs once, when the next box of its kind shows.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/core/dialogs.h"

namespace testing_support {

class ActingDialogs : public platform::ScriptedDialogs {
 public:
  std::function<void()> on_message;
  std::function<void()> on_input;

  void message(const QString& text) override {
    s_act(on_message);
    ScriptedDialogs::message(text);
  }
  std::optional<QString> input(const QString& caption, const QString& prompt,
                               const QString& default_text) override {
    s_act(on_input);
    return ScriptedDialogs::input(caption, prompt, default_text);
  }

 private:
  static void s_act(std::function<void()>& action) {
    if (action) std::exchange(action, nullptr)();
  }
};

}  // namespace testing_support
