/*
 * Turns script text into commands ready to run, without running them. parseScript cuts the text
 * into lines, splitLine cuts a line into words, and the first word picks a parser from the one
 * shared table, whose action is stored beside its line. A ScriptError ends only its own line, so
 * one pass gathers the mistakes of the whole script.
 */
#include "app/runner/script.h"

namespace app {

std::string Line::from(size_t i) const {
  if (i >= words.size()) return {};
  return text.substr(words[i].begin);
}

std::string Line::between(size_t first, size_t last) const {
  if (first >= words.size() || last <= first) return {};
  // A last beyond the words runs to the end of the text. In `a "b c" d`, between(1, 2) takes
  // offsets 2 to 7 and so keeps the quotes.
  size_t end = last - 1 < words.size() ? words[last - 1].end : text.size();
  return text.substr(words[first].begin, end - words[first].begin);
}

Line splitLine(const std::string& raw, int number) {
  Line line;
  line.number = number;
  size_t i = 0, n = raw.size();
  size_t textEnd = n;
  while (i < n) {
    char c = raw[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') {
      textEnd = i;
      break;
    }
    Word w;
    w.begin = i;
    // Quoted and plain pieces that touch join into one word: a"b c"d gives ab cd, marked quoted. A
    // # inside a word stays in it.
    while (i < n && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') {
      if (raw[i] == '"') {
        w.quoted = true;
        ++i;
        bool closed = false;
        while (i < n) {
          if (raw[i] == '\\' && i + 1 < n && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
            w.text += raw[i + 1];
            i += 2;
          } else if (raw[i] == '"') {
            closed = true;
            ++i;
            break;
          } else {
            w.text += raw[i++];
          }
        }
        if (!closed) throw ScriptError("a quote is not closed");
      } else {
        w.text += raw[i++];
      }
    }
    w.end = i;
    line.words.push_back(std::move(w));
  }
  while (textEnd > 0 && (raw[textEnd - 1] == ' ' || raw[textEnd - 1] == '\t' || raw[textEnd - 1] == '\r')) --textEnd;
  // Cut only at its end, so the words' offsets into raw hold for text too.
  line.text = raw.substr(0, textEnd);
  return line;
}

ScriptCommands::ScriptCommands() {
  // Passed as *this because calling instance() here would re-enter its unfinished static
  // initialisation.
  addBuiltinCommands(*this);
  addStarCommands(*this);
  addRewardCommands(*this);
  addAdCommands(*this);
  addSettingsCommands(*this);
}

ScriptCommands& ScriptCommands::instance() {
  static ScriptCommands table;
  return table;
}

void ScriptCommands::add(const std::string& name, const std::string& usage, Parser parse) {
  // A name added again replaces the earlier entry.
  table_[name] = {usage, std::move(parse)};
}

const ScriptCommands::Parser* ScriptCommands::find(const std::string& name) const {
  auto it = table_.find(name);
  return it == table_.end() ? nullptr : &it->second.parse;
}

std::string ScriptCommands::usageOf(const std::string& name) const {
  auto it = table_.find(name);
  return it == table_.end() ? std::string() : it->second.usage;
}

std::vector<std::string> ScriptCommands::names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : table_) out.push_back(n);
  return out;
}

bool parseScript(const std::string& text, const std::string& file, Script& out, std::vector<ParseProblem>& problems) {
  out.file = file;
  out.commands.clear();
  const ScriptCommands& table = ScriptCommands::instance();
  size_t pos = 0;
  int number = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string raw = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    ++number;
    try {
      if (raw.find('\0') != std::string::npos) throw ScriptError("the line holds a NUL byte");
      Line line = splitLine(raw, number);
      if (!line.words.empty()) {
        const std::string& name = line.words[0].text;
        // A quoted first word is never a command.
        const ScriptCommands::Parser* parse = line.words[0].quoted ? nullptr : table.find(name);
        if (!parse) throw ScriptError("unknown command \"" + name + "\"");
        try {
          out.commands.push_back({line, (*parse)(line)});
        } catch (const ScriptError& e) {
          throw ScriptError(std::string(e.what()) + " (usage: " + table.usageOf(name) + ")");
        }
      }
    } catch (const ScriptError& e) {
      problems.push_back({number, e.what()});
    }
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  // Problems already in the list on entry also make this false.
  return problems.empty();
}

}  // namespace app
