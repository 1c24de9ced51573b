#pragma once
// The headless script language (docs/SCRIPTING.md): one command a line, '#' comments.
// A script is parsed whole before it runs, so a mistake on line 40 stops it before line 1 runs.
// Commands live in a table; a later service adds its own with ScriptCommands::add.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class Runner;

// One word of a line, with where it starts and ends in the line (for commands that take the
// rest of the line as a value).
struct Word {
  std::string text;  // quotes removed, escapes resolved
  size_t begin = 0, end = 0;
  bool quoted = false;
};

struct Line {
  int number = 0;
  std::string text;  // the line without its comment
  std::vector<Word> words;
  // The line's text from word i on.
  std::string from(size_t i) const;
  std::string between(size_t first, size_t last) const;  // words first..last-1, as written
};

// What a parsed command does when the script runs.
using Action = std::function<void(Runner&)>;

// A parse mistake in one line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A word that must be a finite number; `what` names it in the error.
double ScriptNumber(const Word& w, const char* what);

class ScriptCommands {
 public:
  // Turns a line (its words after the command name are words[1..]) into its action, or throws
  // ScriptError with what is wrong.
  using Parser = std::function<Action(const Line&)>;
  static ScriptCommands& instance();
  void add(const std::string& name, const std::string& usage, Parser parse);
  const Parser* find(const std::string& name) const;
  std::string usageOf(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  ScriptCommands();
  struct Entry {
    std::string usage;
    Parser parse;
  };
  std::map<std::string, Entry> table_;
};

struct Command {
  Line line;
  Action run;
};

struct Script {
  std::string file;
  std::vector<Command> commands;
};

struct ParseProblem {
  int line;
  std::string message;
};

// Splits one line into words: blanks separate, double quotes group ("a b", with \" and \\),
// '#' outside quotes starts a comment. Throws ScriptError on an unclosed quote.
Line splitLine(const std::string& text, int number);

// Parses every line; returns false with every problem found.
bool parseScript(const std::string& text, const std::string& file, Script& out, std::vector<ParseProblem>& problems);

// Registers the built-in commands (done once by ScriptCommands::instance()).
void addBuiltinCommands(ScriptCommands& table);
// The free stars and the view (star_commands.cpp).
void addStarCommands(ScriptCommands& table);
// The rewards' commands (reward_commands.cpp).
void addRewardCommands(ScriptCommands& table);
// The rewarded videos' commands (ad_commands.cpp).
void addAdCommands(ScriptCommands& table);
// The remote settings, UI presses and the grown-up's gate (settings_commands.cpp).
void addSettingsCommands(ScriptCommands& table);

}  // namespace app
