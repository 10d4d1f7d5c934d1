// The parsed script: the statements of its main part and the Subs and Functions it defines, each
// statement holding its expressions and the blocks it runs.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "error.h"
#include "host/value.h"
#include "operator_codes.h"

namespace script {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
struct Function;
struct BuiltinFunction; // builtins.h

struct Name {
  std::string text;
  Position at;
};

// An operator, and where the script writes it.
struct OperatorAt {
  Operator op;
  Position at;
};

struct Expr {
  enum class Kind {
    Literal, // a number, a colour, a string, True, False or Nil: `literal`
    Name,    // `name`: a variable, a constant, or a Function called without arguments
    Call,    // `name`(args): an element of an array, a Function, or a built-in function
    New,     // New `name`(args)
    Member,  // `left`.`name`, or `left`.`name`(args) when `parens`
    Unary,   // ops[0] `left`, where ops[0] is - or Not
    // Operators of one precedence, applied left to right: args[0] ops[0] args[1] ops[1] ...
    // Long sums are flat lists rather than deep trees, so neither parsing nor running them
    // recurses.
    Chain,
    // If(args[0], args[1], args[2]): the value of args[1] when args[0] holds, else of args[2];
    // the other is not evaluated.
    Choice,
    // AddressOf `left`: the method `left` names (a Name, or a Member of an object or a class).
    AddressOf,
    // RaiseEvent `name`(args), in a method of a class: the handler of the event that the object's
    // class has, or the value of the event's type when none.
    RaiseEvent,
  };
  Kind kind;
  Position at; // where a message about this expression points
  host::Value literal;
  std::string name;
  ExprPtr left;
  std::vector<ExprPtr> args;
  std::vector<OperatorAt> ops; // Chain: the operators; Unary: its one
  bool parens = false;
  // Choice: the type both values take, as the check found it; "" when only the run knows. Call
  // of a class, Class(value): the class it casts to, as CType does. Set by the check, which every
  // program passes before it runs.
  mutable std::string resolvedType;
  // Name and Call: what the check found the name to be, for the run to take without looking it
  // up. Set by the check.
  struct Resolved {
    // A variable of the running method (or main part), by its place among that frame's
    // variables, or a `member` of its class, by its place among the names of the class's
    // members; and the declaration that made it. Null when the name is neither.
    const Name* declaredBy = nullptr;
    size_t place = 0;
    bool member = false;
    const Function* function = nullptr;       // a Sub or Function of the top level
    const BuiltinFunction* builtin = nullptr; // a function of the language
    bool event = false; // an event of the running method's class, raised as RaiseEvent raises it
  };
  mutable Resolved resolved;
};

struct Statement;
using Block = std::vector<Statement>;

// A declared type: a language type or a class, "Integer()" for an array of Integers.
struct TypeName {
  std::string text;
  Position at;
};

// Var a, b(3) As [New] Type[(args)] [= value] [, c As Type ...]: groups of names, each group
// sharing a type. Static declares the same way, in a method, variables that keep their values
// from one call to the next.
struct Declare {
  struct Declared {
    Name name;
    bool array = false;
    std::vector<ExprPtr> upperBounds; // Var a(n) or a(n, m): the last index of each dimension
  };
  struct Group {
    std::vector<Declared> names;
    TypeName type; // the element type for arrays
    bool isNew = false;
    std::vector<ExprPtr> args; // of New
    ExprPtr value;             // the initial value, if given
  };
  std::vector<Group> groups;
  bool isStatic = false;
};

// Const name [As Type] = value
struct Const {
  Name name;
  TypeName type; // empty: the value's own type
  ExprPtr value;
};

// target = value, where target is a variable, an array's element, a property or an assignable
// method's call; target += value (and -=, *=, /=) is target = target + value, the target's
// place found once.
struct Assign {
  ExprPtr target;
  ExprPtr value;
  std::optional<OperatorAt> op; // + - * or / for a compound assignment; none for =
};

// A call standing as a statement: obj.Method(args), obj.Method args, Foo(args), Foo args, Foo,
// each also after Call, which drops a Function's result as a call standing alone does.
// In an interactive session any expression can stand here (`show`), and its value is printed.
struct Call {
  ExprPtr call;
  bool show = false;
};

struct Print {
  std::vector<ExprPtr> items;
};

// Render "file.png", width, height [, polygon...]
struct Render {
  std::vector<ExprPtr> args;
};

// If c Then ... ElseIf c Then ... Else ... End If, and the one-line If c Then s [Else s].
struct If {
  struct Branch {
    ExprPtr condition;
    Block body;
  };
  std::vector<Branch> branches;
  Block otherwise;
};

// Select Case subject / Case a, b / Case x To y / Case Is > v / Case Else (or Else) / End Select
struct Select {
  struct Test {
    enum class Kind { Equal, Range, Compare } kind;
    Operator op = Operator::Equal; // Compare: the comparison
    ExprPtr first, last;
  };
  struct Case {
    std::vector<Test> tests;
    Block body;
  };
  ExprPtr subject;
  std::vector<Case> cases;
  Block otherwise;
};

// While c ... Wend, and Do [Until|While c] ... Loop [Until|While c].
struct Loop {
  ExprPtr before, after; // the conditions at the top and at the bottom, if given
  bool beforeUntil = false, afterUntil = false;
  bool isDo = false; // Do ... Loop rather than While ... Wend
  Block body;
};

// For i [As Integer] = first To|DownTo last [Step step] ... Next [i]
struct For {
  Name variable;
  std::string type; // "" when the loop uses a variable declared before
  ExprPtr first, last, step;
  bool down = false;
  Block body;
};

// For Each x [As Type] In array ... Next [x]
struct ForEach {
  Name variable;
  TypeName type; // empty when the loop uses a variable declared before
  ExprPtr array;
  Block body;
};

// Exit [For [variable]|While|Do|Sub|Function], Continue [For [variable]|While|Do]: `loop` is the
// kind of loop left or continued, "" for the innermost one; `variable` names the For loop that
// counts with it, "" for the innermost For.
struct Exit {
  std::string loop;
  std::string variable;
  bool continues = false;
  bool leavesMethod = false; // Exit Sub, Exit Function
};

struct Return {
  ExprPtr value;
};

// Raise exception
struct Raise {
  ExprPtr exception;
};

// Try ... Catch [e [As Type]] ... Finally ... End Try. The first Catch whose class the exception
// is a kind of takes it; a Catch without a type takes any. A method's trailing Exception blocks
// are Catches around its body.
struct Try {
  struct Catch {
    Name variable; // empty: the exception is not named
    TypeName type; // empty: RuntimeException, any exception
    Block body;
  };
  Block body;
  std::vector<Catch> catches;
  Block finally;
};

// Redim a(n), Redim a(n, m)
struct Redim {
  Name array;
  std::vector<ExprPtr> upperBounds;
};

// AddHandler object.Event, AddressOf method (or RemoveHandler): the method handles the event of
// that object, taking the object first, then the event's parameters.
struct Handler {
  ExprPtr event; // a Member: the object, and the event's name
  ExprPtr handler;
  bool remove = false;
};

struct Statement {
  Position at;
  std::variant<Declare, Const, Assign, Call, Print, Render, If, Select, Loop, For, ForEach, Exit,
               Return, Redim, Raise, Try, Handler>
      what;
};

// [ByRef|ByVal] name As Type [= default], Optional name As Type, ParamArray name As Type (the
// last: the rest of the arguments, as an array of Type).
struct Parameter {
  Name name;
  TypeName type;
  bool byRef = false;
  bool optional = false; // Optional, or a default given: the call may leave it out
  bool paramArray = false;
  ExprPtr defaultValue; // without one an optional parameter starts with its type's zero
};

// Who may use a member of a class or a module: any code, the class and its subclasses, or the
// class (the module) alone; a module's Global members any code, without the module's name too.
enum class Access { Public, Protected, Private, Global };

// Sub name(params) ... End Sub, or Function name(params) As Type ... End Function.
struct Function {
  Name name;
  std::vector<Parameter> params;
  TypeName result; // empty for a Sub
  Block body;
  // A method of a class or a module (or a Delegate's or an Interface's declaration), rather than
  // of the top level; Shared ones (all of a module's) run without an object.
  bool member = false;
  bool shared = false;
  Access access = Access::Public;
  // The Get or the Set of a computed property, named as the property.
  enum class Accessor { None, Get, Set } accessor = Accessor::None;
};

// Enum Name [As IntegerType] / Member [= value] ... / End Enum, at the top level or in a class or
// a module: Name.Member is an Integer constant (one more than the member before it, the first 0,
// unless given), and Name a type for variables that hold them; outside its class or module, an
// Enum of one is Holder.Name.
struct Enumeration {
  struct Member {
    Name name;
    ExprPtr value; // null: the one before plus 1
  };
  Name name;
  std::vector<Member> members;
};

// Class Name [Inherits Base] [Implements Interface, ...] ... End Class, Module Name ... End Module
// Interface Name ... End Interface (methods without bodies), Structure Name ... End Structure
// (fields: name As Type) and Delegate Sub|Function Name(params), at the top level: its
// properties (Var name As Type [= value], Shared or of each object; all of a module's are
// shared), its methods (Constructor and Destructor among a class's; a computed property's Get and
// Set too) and its constants.
struct ClassDefinition {
  struct Property {
    Name name;
    TypeName type;
    ExprPtr value; // the default, if given
    bool shared = false;
    Access access = Access::Public;
  };
  struct Constant {
    Const definition;
    Access access = Access::Public;
  };
  Name name;
  // A Delegate is a type of methods: its one method is the signature they share.
  // A Structure is a value: its fields are copied with it.
  enum class Kind { Class, Module, Interface, Delegate, Structure } kind = Kind::Class;
  Name super;                   // Inherits: empty text when it has none
  std::vector<Name> interfaces; // Implements
  std::vector<Property> properties;
  std::vector<std::shared_ptr<const Function>> methods;
  std::vector<Constant> constants;
  std::vector<Enumeration> enums;
  // Event Name(params) [As Type]: the events it raises; Event Sub|Function Name(params) ... End:
  // its handlers of its base classes' events.
  std::vector<std::shared_ptr<const Function>> events, handlers;
};

struct Program {
  std::vector<Enumeration> enums;   // set before the constants, which may use them
  std::vector<Statement> constants; // Const at the top level: seen by every method, set first
  Block main;
  std::vector<std::shared_ptr<const Function>> functions;
  std::vector<std::shared_ptr<const ClassDefinition>> classes; // and modules
};

} // namespace script
