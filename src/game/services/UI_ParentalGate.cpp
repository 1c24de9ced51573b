/*
 * Asks for the digit that matches a written number word before a store page may open. Ask draws
 * the task, remembers the asking button and shows the panel; Answer compares the chosen digit and,
 * if it is right, calls that button's OpenStorePage. Right or wrong, an answer closes the gate, so
 * another try needs a new press and gets a newly drawn task.
 */
#include "game/services/UI_ParentalGate.h"

#include <algorithm>
#include <string>

#include "engine/world.h"
#include "game/services/ButtonHandler.h"

namespace pawhouse {

UI_ParentalGate::UI_ParentalGate() {
  publishMethodWithInt("Answer", [this](int choice) { Answer(choice); });
  publishMethod("Close", [this] { Close(); });
}

void UI_ParentalGate::awake() { showPanel(false); }

const char* UI_ParentalGate::NumberWord(int n) {
  static constexpr const char* kWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  return n >= 1 && n <= 9 ? kWords[n - 1] : "";
}

int UI_ParentalGate::rightChoice() const {
  for (int i = 0; i < kChoices; ++i)
    if (digits_[static_cast<size_t>(i)] == number_) return i;
  return -1;
}

void UI_ParentalGate::Ask(engine::Ref<ButtonHandler> asking) {
  // A second request while the gate is open is ignored, so the task on show keeps its button.
  if (isOpen() || !asking) return;
  engine::Random& random = world().random();
  // The upper bound is exclusive: 1 to 9, the numbers NumberWord has words for.
  number_ = random.range(1, 10);
  // Three other digits, all different, and the right one at a random place among them.
  std::vector<int> others;
  for (int d = 0; d <= 9; ++d)
    if (d != number_) others.push_back(d);
  const int right = random.range(0, kChoices);
  for (int i = 0; i < kChoices; ++i) {
    if (i == right) {
      digits_[static_cast<size_t>(i)] = number_;
      continue;
    }
    const int r = random.range(0, static_cast<int>(others.size()));
    digits_[static_cast<size_t>(i)] = others[static_cast<size_t>(r)];
    // Taken out once used, so no digit appears twice. For 7 the pool starts as 0 to 6, 8 and 9.
    others.erase(others.begin() + r);
  }
  if (engine::Text* t = numberWord.get()) t->text = NumberWord(number_);
  for (size_t i = 0; i < digitTexts.size() && i < digits_.size(); ++i)
    if (engine::Text* t = digitTexts[i].get()) t->text = std::to_string(digits_[i]);
  asking_ = asking;
  showPanel(true);
}

void UI_ParentalGate::Answer(int choice) {
  if (!isOpen()) return;
  const bool passed = choice >= 0 && choice < kChoices && digits_[static_cast<size_t>(choice)] == number_;
  // Result and button are both taken before Close, which clears the digits, the number and
  // asking_.
  engine::Ref<ButtonHandler> asking = asking_;
  Close();
  if (passed)
    if (ButtonHandler* b = asking.get()) b->OpenStorePage();
}

void UI_ParentalGate::Close() {
  asking_ = nullptr;
  number_ = 0;
  digits_ = {};
  showPanel(false);
}

void UI_ParentalGate::showPanel(bool on) {
  if (engine::GameObject* p = panel.get()) p->setActive(on);
}

void UI_ParentalGate::reflect(engine::Reflector& r) {
  r("panel", panel);
  r("numberWord", numberWord);
  r("digitTexts", digitTexts);
}

ENGINE_REGISTER_COMPONENT(UI_ParentalGate)

}  // namespace pawhouse
