/*
 * Builds the data layer's error messages and makes text from data files printable before it goes
 * into them. DataError passes its parts to format, which runs each through shown, and shown relies
 * on utf8Length to tell whole characters from stray bytes.
 */
#include "engine/data/error.h"

#include <cstdio>

namespace engine {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
size_t utf8Length(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  // The top bits of the first byte give the length: 0xE2 shifted right by four is 0xE, so three
  // bytes. A continuation byte such as 0x80 matches no pattern and gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xc0) != 0x80) return 0;
  if (n == 2 && c < 0xc2) return 0;                          // overlong
  if (n == 3 && c == 0xe0 && b(i + 1) < 0xa0) return 0;      // overlong
  if (n == 3 && c == 0xed && b(i + 1) >= 0xa0) return 0;     // surrogate
  if (n == 4 && c == 0xf0 && b(i + 1) < 0x90) return 0;      // overlong
  if (n == 4 && (c > 0xf4 || (c == 0xf4 && b(i + 1) >= 0x90))) return 0;  // past U+10FFFF
  return n;
}

// Messages are cut generously: each part of one stays readable on a terminal.
constexpr size_t kPartLimit = 400;

}  // namespace

std::string shown(std::string_view text, size_t limit) {
  std::string out;
  out.reserve(std::min(text.size(), limit) + 8);
  for (size_t i = 0; i < text.size();) {
    // The limit counts output bytes and is tested before a whole piece is added, so a character or
    // escape is never split. The result can pass the limit by up to three bytes, plus the
    // ellipsis.
    if (out.size() >= limit) {
      out += "\xE2\x80\xA6";  // …
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = utf8Length(text, i);
    if (n == 1 && c >= 0x20 && c != 0x7f) {
      out += static_cast<char>(c);
    } else if (n > 1) {
      out.append(text.substr(i, n));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : buf;
    }
    // An invalid byte is stepped over alone, so a good character right after it is still
    // recognised.
    i += n == 0 ? 1 : n;
  }
  return out;
}

std::string inQuotes(std::string_view text, size_t limit) { return "\"" + shown(text, limit) + "\""; }

std::string DataError::format(const std::string& file, const std::string& objectPath, const std::string& component,
                              const std::string& field, const std::string& reason, const std::string& via) {
  std::string m = file.empty() ? std::string("(data)") : shown(file, kPartLimit);
  std::string place;
  auto add = [&](const std::string& part) { place += (place.empty() ? " " : ", ") + part; };
  if (!objectPath.empty()) add("object " + inQuotes(objectPath, kPartLimit));
  if (!component.empty()) add("component " + shown(component, kPartLimit));
  if (!field.empty()) add("field " + inQuotes(field, kPartLimit));
  // With only a field given, this yields `a.json: field "size": bad`; with no place at all,
  // `a.json: bad`.
  m += ":" + place + (place.empty() ? " " : ": ") + shown(reason, kPartLimit);
  if (!via.empty()) m += " (" + shown(via, kPartLimit) + ")";
  return m;
}

// The base class is initialised before the members, so format reads the arguments while they are
// still whole, and they are moved from only afterwards.
DataError::DataError(std::string file_, std::string objectPath_, std::string component_, std::string field_,
                     std::string reason_, std::string via_)
    : std::runtime_error(format(file_, objectPath_, component_, field_, reason_, via_)),
      file(std::move(file_)),
      objectPath(std::move(objectPath_)),
      component(std::move(component_)),
      field(std::move(field_)),
      reason(std::move(reason_)),
      via(std::move(via_)) {}

}  // namespace engine
