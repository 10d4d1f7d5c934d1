// Where a script went wrong: a position in its text and a message that reads like a compiler's.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace script {

struct Position {
  int line = 0;
  int column = 0;
};

struct Instance;

// An exception object of the language (RuntimeException and its subclasses): what a script
// raises, catches and reads as e.Message and e.ErrorNumber. Shared, as objects are references.
// An object of a script's class that inherits an exception class is seen as one through a view
// whose `object` holds it: its Message and ErrorNumber are then the object's (exceptions.h).
struct ExceptionObject {
  std::string cls; // its class, in the spelling of exceptions.cpp, a host class's or the script's
  std::string message;
  int64_t errorNumber = 0;
  std::shared_ptr<Instance> object;
};

// A syntax error, a name or call that does not resolve, a type mismatch, or an exception the
// program did not handle. what() reads "line 3, column 6: PolygonF has no method
// Rotate(String)", with "runtime error: " in front of the message of a runtime error; control
// characters in it are shown escaped (\x00), so that none can end or garble the message.
class ScriptError : public std::runtime_error {
public:
  enum class Kind {
    Compile,    // the script is wrong as written
    Runtime,    // an exception the script raised and did not handle
    Incomplete, // the text ends inside a block or a continued line: more may follow
    Stopped,    // the run was stopped from outside: its time limit, or Ctrl-C
  };
  ScriptError(Position at, const std::string& message, Kind kind = Kind::Compile);
  ScriptError(Position at, const std::string& message, bool runtime)
      : ScriptError(at, message, runtime ? Kind::Runtime : Kind::Compile) {}
  // A runtime error that raised `exception`, which a Try can catch.
  ScriptError(Position at, const std::string& message, std::shared_ptr<ExceptionObject> exception);
  Position at() const { return at_; }
  const std::string& message() const { return message_; }
  bool runtime() const { return kind_ == Kind::Runtime; }
  bool incomplete() const { return kind_ == Kind::Incomplete; }
  bool stopped() const { return kind_ == Kind::Stopped; }
  // The exception a Catch may take; null for an error no script can handle.
  const std::shared_ptr<ExceptionObject>& exception() const { return exception_; }

private:
  Position at_;
  std::string message_;
  Kind kind_;
  std::shared_ptr<ExceptionObject> exception_;
};

// Every error the check of a program found before any of it ran (see checker.h), in the order
// of the text; what() reads as the first one's.
class ProgramErrors : public ScriptError {
public:
  explicit ProgramErrors(std::vector<ScriptError> errors);
  const std::vector<ScriptError>& errors() const { return errors_; }

private:
  std::vector<ScriptError> errors_;
};

// The lines that report `e`: one for each error of a ProgramErrors, else its what().
std::vector<std::string> reportLines(const ScriptError& e);

// `text` with every control character (and DEL) written as \xNN.
std::string printable(std::string_view text);

// The error that raises `exception` at `at`, as Raise does; its text names the class and the
// message, "OutOfBoundsException: index 5 of 0 to 2", as an unhandled runtime error shows them.
ScriptError raising(Position at, std::shared_ptr<ExceptionObject> exception);

// A runtime error that raises a new `exception` with the detail as its Message.
inline ScriptError raised(Position at, const std::string& exception, const std::string& detail) {
  return raising(at,
                 std::make_shared<ExceptionObject>(ExceptionObject{exception, detail, 0, nullptr}));
}

} // namespace script
