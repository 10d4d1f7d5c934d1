#include "interpreter.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

#include "builtins.h"
#include "lexer.h"
#include "operators.h"
#include "render.h"
#include "runtime.h"
#include "stack.h"

namespace script {

namespace {

// A variable's storage. A ByRef parameter shares the storage of the caller's variable.
struct Slot {
  Operand value; // converted to the declared type, which value.type names
  bool constant = false;
};

struct Variable {
  std::string name;
  std::shared_ptr<Slot> slot;
};

// The variables of the main part, or of one running Sub or Function; blocks add theirs at the
// end and drop them when they end.
struct Frame {
  std::vector<Variable> variables;
  std::string resultType; // of a Function; "" for a Sub and the main part
};

// How a block ended: at its end, or by Exit, Continue or Return, which the enclosing loop or
// call takes up.
enum class Flow { Normal, Exit, Continue, Return };

std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

} // namespace

struct Interpreter::State {
  State(host::Host& h, std::ostream& o, const Resources& r) : host(h), out(o), rt(h, r) {
    frames.emplace_back();
  }

  host::Host& host;
  std::ostream& out;
  Runtime rt;
  StackGuard guard;
  std::map<std::string, std::shared_ptr<const Function>> functions; // by lower-case name
  std::vector<Frame> frames; // the main part's, then one for each running call
  uint64_t steps = 0;
  std::string exitLoop; // the loop an Exit or Continue is for: For, While, Do; "" innermost
  Operand returned;     // the value of the last Return

  // --- variables ------------------------------------------------------------------------

  // Variables declared while it lives are dropped when it ends. It holds the frame by its
  // place: calls in the block grow the list of frames, which may move them.
  class Scope {
  public:
    explicit Scope(State& s)
        : s_(s), frame_(s.frames.size() - 1), mark_(s.frames.back().variables.size()) {}
    ~Scope() {
      std::vector<Variable>& variables = s_.frames[frame_].variables;
      variables.erase(variables.begin() + static_cast<ptrdiff_t>(mark_), variables.end());
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    State& s_;
    size_t frame_;
    size_t mark_;
  };

  // A call's frame, from the call to its end.
  class CallFrame {
  public:
    CallFrame(State& s, Frame frame) : s_(s) { s_.frames.push_back(std::move(frame)); }
    ~CallFrame() { s_.frames.pop_back(); }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

  private:
    State& s_;
  };

  std::shared_ptr<Slot> find(const std::string& name) const {
    const std::vector<Variable>& variables = frames.back().variables;
    for (auto v = variables.rbegin(); v != variables.rend(); ++v)
      if (sameName(v->name, name)) return v->slot;
    return nullptr;
  }

  const Function* function(const std::string& name) const {
    auto f = functions.find(lowered(name));
    return f == functions.end() ? nullptr : f->second.get();
  }

  void declare(const Name& name, Operand value, bool constant = false) {
    if (find(name.text)) throw ScriptError(name.at, name.text + " is already declared");
    frames.back().variables.push_back(
        {name.text, std::make_shared<Slot>(Slot{std::move(value), constant})});
  }

  std::shared_ptr<Slot> variable(const Name& name) const {
    std::shared_ptr<Slot> slot = find(name.text);
    if (!slot) throw ScriptError(name.at, name.text + " is not declared");
    return slot;
  }

  // --- budgets --------------------------------------------------------------------------

  void step(Position at) {
    const uint64_t limit = rt.resources().steps;
    if (limit && ++steps > limit)
      throw ScriptError(at, "the script ran more than " + std::to_string(limit) + " steps");
  }

  void checkStack(Position at) const {
    if (guard.low()) throw raised(at, "StackOverflowException", "the stack is used up");
  }

  // --- expressions ----------------------------------------------------------------------

  Operand evaluate(const Expr& e) {
    checkStack(e.at);
    switch (e.kind) {
    case Expr::Kind::Literal:
      return Operand::of(e.literal);
    case Expr::Kind::Name:
      return nameValue(e);
    case Expr::Kind::Call:
      return callValue(e);
    case Expr::Kind::New:
      return rt.create(e.at, e.name, values(e.args));
    case Expr::Kind::Member:
      return memberValue(e);
    case Expr::Kind::Unary:
      return unary(rt, e.at, e.name, value(*e.left));
    case Expr::Kind::Chain:
      return chainValue(e);
    }
    throw std::logic_error("unknown expression");
  }

  // An expression whose value is used: a Sub or a method without a result has none.
  Operand value(const Expr& e) {
    Operand o = evaluate(e);
    if (o.isNothing()) throw ScriptError(e.at, e.name + " does not return a value");
    return o;
  }

  std::vector<Operand> values(const std::vector<ExprPtr>& exprs) {
    std::vector<Operand> result;
    for (const ExprPtr& e : exprs) result.push_back(value(*e));
    return result;
  }

  bool condition(const Expr& e) { return rt.convert(e.at, value(e), "Boolean").value.asBoolean(); }

  XojoInteger integer(const Expr& e) {
    return rt.convert(e.at, value(e), "Integer").value.asInteger();
  }

  Operand nameValue(const Expr& e) {
    if (std::shared_ptr<Slot> slot = find(e.name)) return slot->value;
    if (const Function* f = function(e.name)) return call(e.at, *f, {});
    if (isBuiltin(e.name)) return callBuiltin(rt, e.at, e.name, {});
    throw ScriptError(e.at, e.name + " is not declared");
  }

  Operand callValue(const Expr& e) {
    if (std::shared_ptr<Slot> slot = find(e.name)) {
      const std::shared_ptr<Array> array = slot->value.array;
      const size_t i = elementIndex(e, array);
      return array->at(i);
    }
    if (const Function* f = function(e.name)) return call(e.at, *f, e.args);
    if (isBuiltin(e.name)) return callBuiltin(rt, e.at, e.name, values(e.args));
    throw ScriptError(e.at, e.name + " is not declared");
  }

  // The element a(i) names; `array` is null when the variable is not an array.
  size_t elementIndex(const Expr& e, const std::shared_ptr<Array>& array) {
    if (!array) throw ScriptError(e.at, e.name + " is not an array");
    if (e.args.size() != 1) throw ScriptError(e.at, "an array takes one index");
    const XojoInteger i = integer(*e.args[0]);
    const auto last = static_cast<XojoInteger>(array->items.size()) - 1;
    if (i < 0 || i > last)
      throw raised(e.args[0]->at, "OutOfBoundsException",
                   "index " + std::to_string(i) + " is outside 0 to " + std::to_string(last));
    return static_cast<size_t>(i);
  }

  // Color.RGB: a module of the language, unless a variable or a method takes its name.
  bool namesModule(const Expr& e) const {
    return e.kind == Expr::Kind::Name && sameName(e.name, "Color") && !find(e.name) &&
           !function(e.name);
  }

  Operand memberValue(const Expr& e) {
    if (namesModule(*e.left)) {
      const std::vector<Operand> args = values(e.args);
      return moduleFunction(rt, e.at, e.left->name, e.name, args);
    }
    const Operand self = value(*e.left);
    const std::vector<Operand> args = values(e.args);
    if (std::optional<Operand> own = valueMember(rt, e.at, self, e.name, args)) return *own;
    return rt.member(e.at, self, e.name, args, e.parens);
  }

  Operand chainValue(const Expr& e) {
    Operand result = value(*e.args[0]);
    for (size_t i = 0; i < e.ops.size(); ++i) {
      const Name& op = e.ops[i];
      if (std::optional<Operand> decided = shortCircuit(op.text, result)) {
        result = std::move(*decided);
        continue;
      }
      result = binary(rt, op.at, op.text, result, value(*e.args[i + 1]));
    }
    return result;
  }

  // A value for a variable of `type`: Array(...) makes its elements of the array's type.
  Operand valueFor(const Expr& e, const std::string& type) {
    if (isArrayType(type) && e.kind == Expr::Kind::Call && sameName(e.name, "Array") &&
        !find(e.name) && !function(e.name)) {
      Operand made = rt.newArray(e.at, elementType(type), 0);
      for (const ExprPtr& item : e.args) {
        rt.checkArraySize(e.at, made.array->items.size() + 1);
        made.array->items.push_back(rt.convert(item->at, value(*item), elementType(type)).value);
      }
      return made;
    }
    return rt.convert(e.at, value(e), type);
  }

  // --- calls ----------------------------------------------------------------------------

  Operand call(Position at, const Function& f, const std::vector<ExprPtr>& args) {
    if (args.size() != f.params.size())
      throw ScriptError(at, f.name.text + " takes " + std::to_string(f.params.size()) +
                                (f.params.size() == 1 ? " argument" : " arguments") + ", not " +
                                std::to_string(args.size()));
    Frame frame;
    for (size_t i = 0; i < args.size(); ++i) {
      const Parameter& p = f.params[i];
      const std::string type = rt.typeNamed(p.type.at, p.type.text);
      std::shared_ptr<Slot> slot;
      if (p.byRef) {
        const Expr& a = *args[i];
        if (a.kind != Expr::Kind::Name)
          throw ScriptError(a.at, "ByRef " + p.name.text + " takes a variable");
        slot = variable({a.name, a.at});
        if (slot->constant)
          throw ScriptError(a.at,
                            a.name + " is a constant; ByRef " + p.name.text + " takes a variable");
        if (!sameName(slot->value.type, type))
          throw ScriptError(a.at, "type mismatch: ByRef " + p.name.text + " expected " + type +
                                      ", got " + slot->value.type);
      } else {
        slot = std::make_shared<Slot>(Slot{rt.convert(args[i]->at, value(*args[i]), type)});
      }
      for (const Variable& v : frame.variables)
        if (sameName(v.name, p.name.text))
          throw ScriptError(p.name.at, p.name.text + " is already declared");
      frame.variables.push_back({p.name.text, std::move(slot)});
    }
    if (frames.size() > static_cast<size_t>(kMaxCallDepth))
      throw raised(at, "StackOverflowException",
                   "more than " + std::to_string(kMaxCallDepth) + " calls nested");
    checkStack(at);
    step(at);
    if (!f.result.text.empty()) frame.resultType = rt.typeNamed(f.result.at, f.result.text);
    const std::string resultType = frame.resultType;
    Flow flow;
    {
      CallFrame running(*this, std::move(frame));
      flow = runBlock(f.body);
    }
    Operand result = std::exchange(returned, Operand{});
    if (resultType.empty()) return {};
    return flow == Flow::Return ? result : rt.zero(resultType);
  }

  // --- statements -----------------------------------------------------------------------

  Flow runBlock(const Block& block) {
    Scope scope(*this);
    for (const Statement& s : block)
      if (Flow f = runStatement(s); f != Flow::Normal) return f;
    return Flow::Normal;
  }

  Flow runStatement(const Statement& s) {
    step(s.at);
    checkStack(s.at);
    return std::visit([&](const auto& w) { return exec(s, w); }, s.what);
  }

  Flow exec(const Statement&, const Declare& d) {
    for (const Declare::Group& g : d.groups) {
      const std::string type = rt.typeNamed(g.type.at, g.type.text);
      if (g.isNew && isScalarType(type))
        throw ScriptError(g.type.at, "New makes objects of classes, not " + type);
      for (const Declare::Declared& n : g.names) {
        Operand initial;
        if (n.array && n.upperBound) {
          if (g.value)
            throw ScriptError(g.value->at, "an array declared with its size takes no value");
          const XojoInteger last = integer(*n.upperBound);
          if (last < -1)
            throw raised(n.upperBound->at, "OutOfBoundsException",
                         "an array cannot end at index " + std::to_string(last));
          initial = rt.newArray(n.upperBound->at, type, elementsUpTo(last));
        } else if (g.isNew) {
          initial = rt.create(g.type.at, type, values(g.args));
        } else {
          const std::string declared = n.array ? type + "()" : type;
          initial = g.value ? valueFor(*g.value, declared) : rt.zero(declared);
        }
        declare(n.name, std::move(initial));
      }
    }
    return Flow::Normal;
  }

  Flow exec(const Statement&, const Const& c) {
    Operand v = value(*c.value);
    if (!c.type.text.empty()) v = rt.convert(c.value->at, v, rt.typeNamed(c.type.at, c.type.text));
    declare(c.name, std::move(v), true);
    return Flow::Normal;
  }

  Flow exec(const Statement&, const Assign& a) {
    const Expr& target = *a.target;
    if (target.kind == Expr::Kind::Name) {
      std::shared_ptr<Slot> slot = find(target.name);
      if (!slot) {
        if (function(target.name))
          throw ScriptError(target.at, target.name + " is a method, not a variable");
        throw ScriptError(target.at, target.name + " is not declared");
      }
      if (slot->constant) throw ScriptError(target.at, target.name + " is a constant");
      slot->value = valueFor(*a.value, slot->value.type);
      return Flow::Normal;
    }
    if (target.kind == Expr::Kind::Call) {
      std::shared_ptr<Slot> slot = find(target.name);
      if (!slot) throw ScriptError(target.at, target.name + " is not an array variable");
      const std::shared_ptr<Array> array = slot->value.array;
      const size_t i = elementIndex(target, array);
      host::Value v = rt.convert(a.value->at, value(*a.value), array->elementType).value;
      if (i >= array->items.size()) // the value's evaluation shrank the array
        throw raised(target.args[0]->at, "OutOfBoundsException",
                     "index " + std::to_string(i) + " is past the array's end");
      array->items[i] = std::move(v);
      return Flow::Normal;
    }
    const Operand self = value(*target.left);
    if (isScalarType(self.type) || self.isArray())
      throw ScriptError(target.at, self.type + "." + target.name + " cannot be assigned");
    const std::vector<Operand> args = values(target.args);
    const Operand v = value(*a.value);
    rt.assignMember(target.at, self, target.name, args, target.parens, v, a.value->at);
    return Flow::Normal;
  }

  Flow exec(const Statement&, const script::Call& c) {
    const Expr& e = *c.call;
    if (c.show) {
      const Operand v = evaluate(e);
      if (!v.isNothing()) out << rt.text(e.at, v) << std::endl;
      return Flow::Normal;
    }
    if (e.kind == Expr::Kind::Name || e.kind == Expr::Kind::Call) {
      if (find(e.name))
        throw ScriptError(e.at, e.name + " is a variable; a statement calls a method or assigns "
                                         "a value");
      evaluate(e);
      return Flow::Normal;
    }
    if (namesModule(*e.left)) {
      evaluate(e);
      return Flow::Normal;
    }
    const Operand self = value(*e.left);
    if (!e.parens && rt.hasProperty(self, e.name))
      throw ScriptError(e.at, e.name + " is a property; a statement calls a method or "
                                       "assigns a value");
    const std::vector<Operand> args = values(e.args);
    if (!valueMember(rt, e.at, self, e.name, args)) rt.member(e.at, self, e.name, args, e.parens);
    return Flow::Normal;
  }

  Flow exec(const Statement&, const Print& p) {
    std::string line;
    for (size_t i = 0; i < p.items.size(); ++i) {
      if (i) line += ' ';
      line += rt.text(p.items[i]->at, value(*p.items[i]));
    }
    out << line << std::endl;
    return Flow::Normal;
  }

  Flow exec(const Statement& s, const Render& r) {
    if (r.args.size() < 3)
      throw ScriptError(s.at, "Render takes a file name, a width, a height and, if wanted, "
                              "the polygons");
    const std::string path =
        rt.convert(r.args[0]->at, value(*r.args[0]), "String").value.asString();
    const XojoInteger width = integer(*r.args[1]);
    const XojoInteger height = integer(*r.args[2]);
    std::vector<host::Value> polygons;
    for (size_t i = 3; i < r.args.size(); ++i) {
      const Operand p = rt.convert(r.args[i]->at, value(*r.args[i]), "PolygonF");
      if (p.value.isNil())
        throw raised(r.args[i]->at, "NilObjectException", "Render of a Nil PolygonF");
      polygons.push_back(p.value);
    }
    if (r.args.size() == 3) polygons = allPolygons();
    if (!rt.resources().writesFiles) throw ScriptError(s.at, "Render writes no files here");
    // A size beyond an int is refused by renderPolygons like any other size out of its range.
    const auto side = [](XojoInteger n) {
      return static_cast<int>(std::clamp<XojoInteger>(n, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    try {
      writePng(path, renderPolygons(host, polygons, side(width), side(height)));
    } catch (const std::runtime_error& e) {
      throw ScriptError(s.at, e.what());
    }
    out << renderReport(polygons.size(), path, side(width), side(height)) << std::endl;
    return Flow::Normal;
  }

  Flow exec(const Statement&, const If& i) {
    for (const If::Branch& b : i.branches)
      if (condition(*b.condition)) return runBlock(b.body);
    return runBlock(i.otherwise);
  }

  bool matches(const Operand& subject, const Select::Test& t) {
    const auto holds = [&](const std::string& op, const Expr& e) {
      return binary(rt, e.at, op, subject, value(e)).value.asBoolean();
    };
    switch (t.kind) {
    case Select::Test::Kind::Equal:
      return holds("=", *t.first);
    case Select::Test::Kind::Range:
      return holds(">=", *t.first) && holds("<=", *t.last);
    case Select::Test::Kind::Compare:
      return holds(t.op.text, *t.first);
    }
    return false;
  }

  Flow exec(const Statement&, const Select& s) {
    const Operand subject = value(*s.subject);
    for (const Select::Case& c : s.cases)
      for (const Select::Test& t : c.tests)
        if (matches(subject, t)) return runBlock(c.body);
    return runBlock(s.otherwise);
  }

  // What a loop does after its body ended with `f`: another round, the loop's end, or the end
  // of the loop with `f` passed on to the block around it (a Return, or an Exit or Continue
  // of an outer loop).
  enum class Round { Again, Stop, PassOn };
  Round afterBody(Flow& f, const char* loop) {
    if (f == Flow::Normal) return Round::Again;
    if ((f == Flow::Exit || f == Flow::Continue) && (exitLoop.empty() || exitLoop == loop)) {
      const bool again = f == Flow::Continue;
      exitLoop.clear();
      f = Flow::Normal;
      return again ? Round::Again : Round::Stop;
    }
    return Round::PassOn;
  }

  Flow exec(const Statement& s, const Loop& l) {
    const char* kind = l.isDo ? "Do" : "While";
    for (;;) {
      step(s.at);
      if (l.before && condition(*l.before) == l.beforeUntil) break;
      Flow f = runBlock(l.body);
      const Round r = afterBody(f, kind);
      if (r == Round::PassOn) return f;
      if (r == Round::Stop) break;
      if (l.after && condition(*l.after) == l.afterUntil) break;
    }
    return Flow::Normal;
  }

  Flow exec(const Statement& s, const For& f) {
    const Operand first = value(*f.first);
    const Operand last = value(*f.last);
    Operand increment = f.step ? value(*f.step) : Operand::of(host::Value(1));
    if (!increment.isNumber() || !last.isNumber())
      throw ScriptError(f.step && !increment.isNumber() ? f.step->at : f.last->at,
                        "a For loop counts with numbers");
    const Operand zero = Operand::of(host::Value(0));
    if (binary(rt, s.at, "=", increment, zero).value.asBoolean())
      throw ScriptError(f.step->at, "the Step of a For loop must not be 0");
    if (f.down) increment = unary(rt, s.at, "-", increment); // DownTo counts by -Step
    const bool upward = binary(rt, s.at, ">", increment, zero).value.asBoolean();

    Scope loopScope(*this);
    if (!f.type.empty()) {
      const std::string type = rt.typeNamed(s.at, f.type);
      if (type != "Integer" && type != "Double")
        throw ScriptError(f.variable.at, "a For loop counts with an Integer or a Double");
      declare(f.variable, rt.zero(type));
    }
    const std::shared_ptr<Slot> counter = variable(f.variable);
    if (!counter->value.isNumber() || counter->constant)
      throw ScriptError(f.variable.at, "a For loop counts with an Integer or a Double");
    counter->value = rt.convert(f.first->at, first, counter->value.type);
    for (;;) {
      step(s.at);
      if (!binary(rt, s.at, upward ? "<=" : ">=", counter->value, last).value.asBoolean()) break;
      Flow flow = runBlock(f.body);
      const Round r = afterBody(flow, "For");
      if (r == Round::PassOn) return flow;
      if (r == Round::Stop) break;
      counter->value =
          rt.convert(s.at, binary(rt, s.at, "+", counter->value, increment), counter->value.type);
    }
    return Flow::Normal;
  }

  Flow exec(const Statement& s, const ForEach& f) {
    const Operand collection = value(*f.array);
    if (!collection.isArray())
      throw ScriptError(f.array->at, "For Each takes an array, not " +
                                         (collection.type.empty() ? "Nil" : collection.type));
    const std::shared_ptr<Array> array = collection.array;
    Scope loopScope(*this);
    if (!f.type.text.empty()) declare(f.variable, rt.zero(rt.typeNamed(f.type.at, f.type.text)));
    const std::shared_ptr<Slot> element = variable(f.variable);
    if (element->constant) throw ScriptError(f.variable.at, f.variable.text + " is a constant");
    for (size_t i = 0; i < array->items.size(); ++i) {
      step(s.at);
      element->value = rt.convert(f.variable.at, array->at(i), element->value.type);
      Flow flow = runBlock(f.body);
      const Round r = afterBody(flow, "For");
      if (r == Round::PassOn) return flow;
      if (r == Round::Stop) break;
    }
    return Flow::Normal;
  }

  Flow exec(const Statement&, const Exit& e) {
    if (e.leavesMethod) {
      returned = {};
      return Flow::Return;
    }
    exitLoop = e.loop;
    return e.continues ? Flow::Continue : Flow::Exit;
  }

  Flow exec(const Statement&, const Return& r) {
    returned = {};
    if (r.value) {
      Operand v = value(*r.value); // before the frame is looked at: calls in it move the frames
      returned = rt.convert(r.value->at, v, frames.back().resultType);
    }
    return Flow::Return;
  }

  Flow exec(const Statement&, const Redim& r) {
    const std::shared_ptr<Slot> slot = variable(r.array);
    if (!slot->value.isArray()) throw ScriptError(r.array.at, r.array.text + " is not an array");
    valueMember(rt, r.upperBound->at, slot->value, "ResizeTo",
                {Operand::of(host::Value(integer(*r.upperBound)))});
    return Flow::Normal;
  }

  // --- programs -------------------------------------------------------------------------

  void define(const std::shared_ptr<const Function>& f) {
    if (function(f->name.text)) throw ScriptError(f->name.at, f->name.text + " is already defined");
    for (const Parameter& p : f->params) rt.typeNamed(p.type.at, p.type.text);
    if (!f->result.text.empty()) rt.typeNamed(f->result.at, f->result.text);
    functions[lowered(f->name.text)] = f;
  }

  void run(const Program& program) {
    guard = StackGuard(); // the stack of the thread that runs the program
    for (const auto& f : program.functions) define(f);
    for (const Statement& s : program.main)
      if (runStatement(s) != Flow::Normal) break; // Return or Exit ends the main part
  }

  std::vector<host::Value> allPolygons() const {
    std::vector<host::Value> found;
    auto take = [&](const host::Value& v) {
      if (v.isObject() && v.typeName() == "PolygonF") found.push_back(v);
    };
    for (const Frame& frame : frames)
      for (const Variable& v : frame.variables) {
        if (v.slot->value.isArray())
          for (const host::Value& item : v.slot->value.array->items) take(item);
        else
          take(v.slot->value.value);
      }
    return found;
  }
};

Interpreter::Interpreter(host::Host& host, std::ostream& out, Resources resources)
    : state_(std::make_unique<State>(host, out, resources)) {}

Interpreter::~Interpreter() = default;

void Interpreter::run(const Program& program) {
  state_->run(program);
}

std::vector<host::Value> Interpreter::polygons() const {
  return state_->allPolygons();
}

std::string renderReport(size_t polygons, const std::string& path, int width, int height) {
  return "Render: " + std::to_string(polygons) + (polygons == 1 ? " polygon" : " polygons") +
         " into " + path + " (" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

} // namespace script
