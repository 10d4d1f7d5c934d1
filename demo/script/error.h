// Where a script went wrong: a position in its text and a message that reads like a compiler's.
#pragma once

#include <stdexcept>
#include <string>

namespace script {

struct Position {
  int line = 0;
  int column = 0;
};

// A syntax error, a name or call that does not resolve, a type mismatch, or an exception the
// program did not handle. what() reads "line 3, column 6: PolygonF has no method
// Rotate(String)", with "runtime error: " in front of the message of a runtime error.
class ScriptError : public std::runtime_error {
public:
  enum class Kind {
    Compile,    // the script is wrong as written
    Runtime,    // an exception the script raised and did not handle
    Incomplete, // the text ends inside a block or a continued line: more may follow
  };
  ScriptError(Position at, const std::string& message, Kind kind = Kind::Compile);
  ScriptError(Position at, const std::string& message, bool runtime)
      : ScriptError(at, message, runtime ? Kind::Runtime : Kind::Compile) {}
  Position at() const { return at_; }
  const std::string& message() const { return message_; }
  bool runtime() const { return kind_ == Kind::Runtime; }
  bool incomplete() const { return kind_ == Kind::Incomplete; }

private:
  Position at_;
  std::string message_;
  Kind kind_;
};

// A runtime error named by its exception class: "OutOfBoundsException: index 5 of 0 to 2".
inline ScriptError raised(Position at, const std::string& exception, const std::string& detail) {
  return ScriptError(at, exception + ": " + detail, ScriptError::Kind::Runtime);
}

} // namespace script
