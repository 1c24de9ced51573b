#pragma once
// The grown-up's gate in front of every link out of the app: a number written as a word
// ("seven") and four big digits, of which only the right one lets the link open. A child who
// cannot read yet cannot pass it; a wrong digit, the close button or a tap beside the card
// closes the gate and changes nothing.
#include <array>
#include <vector>

#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/ui.h"
#include "game/services/ButtonHandler.h"

namespace pawhouse {

class UI_ParentalGate : public engine::Behaviour {
  ENGINE_COMPONENT(UI_ParentalGate)
 public:
  static constexpr int kChoices = 4;

  engine::Ref<engine::GameObject> panel;                 // shown while the gate asks
  engine::Ref<engine::Text> numberWord;                  // the number, written as a word
  std::vector<engine::Ref<engine::Text>> digitTexts;     // the digits of the choices, in button order

  UI_ParentalGate();
  // Opens the gate for one press of a sibling-app button. Asked while open, it keeps the
  // question it has.
  void Ask(engine::Ref<ButtonHandler> asking);
  // A choice (0 to 3, bound to the digit buttons): the right digit opens the asking button's
  // link; any other closes the gate.
  void Answer(int choice);
  // Closes the gate without opening anything (the close button and the backdrop).
  void Close();

  bool isOpen() const { return asking_.get() != nullptr; }
  int askedNumber() const { return number_; }
  int rightChoice() const;
  // "one" ... "nine"; empty outside.
  static const char* NumberWord(int n);

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;

 private:
  void showPanel(bool on);
  engine::Ref<ButtonHandler> asking_;
  int number_ = 0;
  std::array<int, kChoices> digits_{};
};

}  // namespace pawhouse
