/*
 * Builds the text of script errors: each message is prefixed with its line and column, plus
 * "runtime error: " for a runtime one, with control characters escaped by printable; message()
 * keeps the raw text.
 */
#include "error.h"

namespace script {

namespace {

std::string located(Position at, const std::string& message, bool runtime) {
  return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " +
         (runtime ? "runtime error: " : "") + printable(message);
}

} // namespace

ScriptError::ScriptError(Position at, const std::string& message, Kind kind)
    : std::runtime_error(located(at, message, kind == Kind::Runtime)), at_(at), message_(message),
      kind_(kind) {}

ScriptError::ScriptError(Position at, const std::string& message,
                         std::shared_ptr<ExceptionObject> exception)
    : std::runtime_error(located(at, message, true)), at_(at), message_(message),
      kind_(Kind::Runtime), exception_(std::move(exception)) {}

ProgramErrors::ProgramErrors(std::vector<ScriptError> errors)
    : ScriptError(errors.at(0)), errors_(std::move(errors)) {}

std::vector<std::string> reportLines(const ScriptError& e) {
  const auto* all = dynamic_cast<const ProgramErrors*>(&e);
  if (!all) return {e.what()};
  std::vector<std::string> lines;
  for (const ScriptError& each : all->errors()) lines.emplace_back(each.what());
  return lines;
}

ScriptError raising(Position at, std::shared_ptr<ExceptionObject> exception) {
  const std::string text =
      exception->message.empty() ? exception->cls : exception->cls + ": " + exception->message;
  return ScriptError(at, text, std::move(exception));
}

std::string printable(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above pass through unchanged, so multi-byte UTF-8 text is kept; a tab
    // (0x09), for example, becomes \x09.
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    shown += "\\x";
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 0xF];
  }
  return shown;
}

} // namespace script
