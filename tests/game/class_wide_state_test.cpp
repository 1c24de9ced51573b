// The game's class-wide state is reset before every test, so that each test starts as a fresh
// run of the game whatever ran before it in the same process (shuffled or not).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/world.h"
#include "game/ClassWideState.h"
#include "game/camera/Camera_Controller.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/FSM.h"
#include "game/interaction/UserInputHandler.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"

namespace {

using namespace pawhouse;

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  // Runs before the test's fixture is made.
  void OnTestStart(const ::testing::TestInfo&) override { ResetClassWideState(); }
};

const bool kResetRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
  return true;
}();

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// "Class::field" of a class-wide field's definition at namespace scope ("Type Class::field;" or
// "Type Class::field = value;"), or nothing.
std::string definedField(std::string line) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  if (line.empty() || !(std::isalpha(static_cast<unsigned char>(line[0])) || line[0] == '_')) return {};
  if (line.rfind("using ", 0) == 0 || line.rfind("return ", 0) == 0) return {};
  if (line.back() != ';' || line.find('(') != std::string::npos) return {};
  std::string declaration = line.substr(0, line.find_first_of("=;"));
  while (!declaration.empty() && declaration.back() == ' ') declaration.pop_back();
  const size_t space = declaration.rfind(' ');
  if (space == std::string::npos) return {};
  std::string name = declaration.substr(space + 1);
  return name.find("::") == std::string::npos ? std::string() : name;
}

// Each run checks that it starts clean and then leaves every kind of class-wide state behind,
// as a test that loads a level does; whichever runs second fails if the reset did not run.
class ClassWideStateTest : public ::testing::TestWithParam<int> {};

TEST_P(ClassWideStateTest, EachTestStartsWithTheStateOfAFreshRun) {
  ASSERT_TRUE(kResetRegistered);
  EXPECT_EQ(FSM::dollCount, 0);
  EXPECT_EQ(FSM::propCount, 0);
  EXPECT_EQ(Prop_Controller::OnPropSortingGroupIncrement.count(), 0u);
  EXPECT_EQ(Doll_Controller::MoveCameraLeft.count(), 0u);
  EXPECT_EQ(UserInputHandler::OnTap.count(), 0u);

  engine::World w;
  w.createObject("FSM").addComponent<FSM>();
  ++FSM::dollCount;
  ++FSM::propCount;
  // Subscribers that outlive their world, as a test's stand-in listener may.
  static int owner;
  Prop_Controller::OnPropSortingGroupIncrement.add(&owner, [] {});
  Doll_Controller::MoveCameraLeft.add(&owner, [] {});
  UserInputHandler::OnTap.add(&owner, [](const engine::Touch&) {});
  EXPECT_TRUE(FSM::instance);
}

INSTANTIATE_TEST_SUITE_P(TwoRuns, ClassWideStateTest, ::testing::Values(1, 2));

// Every class-wide field the game defines is named in the one reset; a field added without it
// would leak from test to test again.
TEST(ClassWideState, TheResetNamesEveryClassWideFieldOfTheGame) {
  const std::filesystem::path game = std::filesystem::path(PAWHOUSE_SOURCE_DIR) / "src/game";
  const std::string reset = readFile(game / "ClassWideState.cpp");
  ASSERT_FALSE(reset.empty());
  std::set<std::string> fields;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
    if (entry.path().extension() != ".cpp") continue;
    std::istringstream text(readFile(entry.path()));
    for (std::string line; std::getline(text, line);)
      if (std::string f = definedField(line); !f.empty()) fields.insert(f);
  }
  EXPECT_TRUE(fields.count("FSM::propCount") && fields.count("Prop_Controller::MoveCameraLeft"))
      << "the scan no longer finds the class-wide fields";
  for (const std::string& f : fields) EXPECT_NE(reset.find(f), std::string::npos) << f << " is not reset";
}

}  // namespace
