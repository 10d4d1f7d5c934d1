#include "interpreter.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "builtins.h"
#include "checker.h"
#include "classes.h"
#include "dates.h"
#include "dictionary.h"
#include "exceptions.h"
#include "interrupt.h"
#include "lexer.h"
#include "messages.h"
#include "names.h"
#include "numbers.h"
#include "operators.h"
#include "render.h"
#include "runtime.h"
#include "stack.h"

namespace script {

namespace {

using Variables = NameTable<std::shared_ptr<Slot>>;

// What a name means to a method of a class or module, when no variable of the method takes it:
// a property of the object it runs on (fields[field]), a shared property or a constant (`slot`),
// or, with neither, the object itself (Me and Self).
struct MemberName {
  static constexpr size_t kNoField = static_cast<size_t>(-1);
  size_t field = kNoField;
  std::shared_ptr<Slot> slot;
  bool me() const { return field == kNoField && !slot; }
};
// The names of one class's members as its methods see them, the nearest hiding the others: made
// once for each class (with and without an object), rather than for each call.
using MemberNames = NameTable<MemberName>;

// The variables of the main part, or of one running Sub or Function; blocks add theirs at the
// end and drop them when they end. A method of a class also sees the class's `members`.
struct Frame {
  Variables variables;
  // Of a Function, in its Signature; "" for a Sub and the main part.
  TypeId resultType;
  const ScriptClass* owner = nullptr; // of a method of a class or a module
  std::shared_ptr<Instance> self;     // the object a method of a class runs on
  const MemberNames* members = nullptr;
  mutable std::shared_ptr<Slot> me; // Me's storage, made when first named
};

// A call of a method of a script's class, as written (its name in the script), made on the class
// `on`, from a method of `from` (null: the top level), on an object or not.
struct CallSite {
  const std::string* name;
  const ScriptClass* on;
  const ScriptClass* from;
  bool onObject;
  bool operator==(const CallSite&) const = default;
};
struct CallSiteHash {
  size_t operator()(const CallSite& c) const {
    const std::hash<const void*> h;
    return h(c.name) ^ (h(c.on) << 1) ^ (h(c.from) << 2) ^ static_cast<size_t>(c.onObject);
  }
};

// The parameters' and the result's types of a method, and the class or module that has it, found
// at its first call.
struct Signature {
  std::vector<TypeId> params;
  TypeId result; // "" for a Sub
  const ScriptClass* owner = nullptr;
  // What the names of the owner's members mean to the method, without an object and with one,
  // found at the first call of each.
  mutable const MemberNames* members[2] = {nullptr, nullptr};
};

// The arguments of a call: their expressions, or their values where they are evaluated
// already (to choose an overload, or by an operator that calls its method).
struct Arguments {
  const std::vector<ExprPtr>* exprs = nullptr;
  const std::vector<Operand>* values = nullptr;
  Position call; // where a value without an expression is reported
  size_t size() const { return values ? values->size() : exprs->size(); }
  Position at(size_t i) const { return exprs ? (*exprs)[i]->at : call; }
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

struct Interpreter::State final : OwnMethods {
  State(host::Host& h, std::ostream& o, const Resources& r) : host(h), out(o), rt(h, r) {
    frames.emplace_back();
    rt.setOwnMethods(this);
  }
  // What the variables hold goes first (finish() has let it go already, Destructors and all, at
  // the end of a script that ran to its end); objects that still hold each other in a cycle then
  // let go of their properties, and are freed with the rest, without their Destructors.
  ~State() {
    frames.clear();
    constants.truncate(0);
    statics.clear();
    memberNamesOf.clear();
    classSlots.clear();
    returned = {};
    objects.breakCycles();
  }

  Objects objects; // first made, last gone: every object of the script is freed into it
  host::Host& host;
  std::ostream& out;
  Runtime rt;
  StackGuard guard;
  std::map<std::string, std::shared_ptr<const Function>, FoldedLess> functions; // by name
  // The members of each Enum and their values, by the Enum's lower-case name.
  std::map<std::string, std::vector<std::pair<std::string, XojoInteger>>, FoldedLess> enums;
  std::vector<Frame> frames; // the main part's, then one for each running call
  Variables constants;       // the top level's, seen from every method
  // The storage of Static variables, by their declaration; those of the main part last one run.
  std::map<const Declare::Declared*, std::shared_ptr<Slot>> statics;
  std::vector<const Declare::Declared*> mainStatics;
  // The declarations of the main part's variables and the top level's constants that earlier
  // programs of a session made, kept with them when their programs go.
  std::deque<Name> keptDeclarations;
  // The shared properties and the constants of the classes and modules, by their definitions.
  std::map<const void*, std::shared_ptr<Slot>> classSlots;
  // What names mean to the methods of each class, with an object and without (memberNames).
  std::map<std::pair<const ScriptClass*, bool>, MemberNames> memberNamesOf;
  std::unordered_map<const Function*, Signature> signatures; // of the methods called so far
  // The method each call site chose where its class has one of that name (methodCall).
  std::unordered_map<CallSite, const Function*, CallSiteHash> chosenMethods;
  std::vector<std::shared_ptr<const ClassDefinition>> classDefinitions;
  bool reclaiming = false; // Destructors are running
  uint64_t steps = 0;
  std::optional<Stopper> stopper; // of the program running
  const Exit* exiting = nullptr;  // the Exit or Continue under way, which names the loop it is for
  Operand returned;               // the value of the last Return
  Position lastStatement;         // of the main part of the program last run

  // --- variables ------------------------------------------------------------------------

  // Variables declared while it lives are dropped when it ends. It holds the frame by its
  // place: calls in the block grow the list of frames, which may move them.
  class Scope {
  public:
    explicit Scope(State& s)
        : s_(s), frame_(s.frames.size() - 1), mark_(s.frames.back().variables.size()) {}
    ~Scope() { s_.frames[frame_].variables.truncate(mark_); }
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
    CallFrame(State& s, Frame&& frame) : s_(s) { s_.frames.push_back(std::move(frame)); }
    ~CallFrame() { s_.frames.pop_back(); }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

  private:
    State& s_;
  };

  // Where the variable `name` is kept, as the running method sees it: its own variables, then its
  // class's members, then the top level's constants. Neither for a name of no variable.
  struct Place {
    const std::shared_ptr<Slot>* slot = nullptr;
    const MemberName* member = nullptr;
  };
  Place place(const std::string& name) const {
    const Frame& frame = frames.back();
    if (const Variables::Entry* v = frame.variables.find(name)) return {&v->value};
    if (frame.members)
      if (const MemberNames::Entry* m = frame.members->find(name)) return {nullptr, &m->value};
    if (const Variables::Entry* v = constants.find(name)) return {&v->value};
    return {};
  }

  // Where the variable `e` names is kept: the place the check found for it in the running frame
  // or its class's members, where what is there is what the check found; otherwise as
  // place(name) finds it (a constant of the top level).
  Place place(const Expr& e) const {
    const Frame& frame = frames.back();
    const Expr::Resolved& r = e.resolved;
    // The entry at the place the check found, if the declaration it found made it.
    const auto at = [&r](const auto& table) {
      const auto& entries = table.entries();
      return r.place < entries.size() && entries[r.place].declaredBy == r.declaredBy
                 ? &entries[r.place].value
                 : nullptr;
    };
    using Among = Expr::Resolved::Among;
    if (r.declaredBy && r.among == Among::Variables) {
      if (const auto* slot = at(frame.variables)) return {slot};
    } else if (r.declaredBy && r.among == Among::Members && frame.members) {
      if (const MemberName* member = at(*frame.members)) return {nullptr, member};
    } else if (r.declaredBy && r.among == Among::Constants) {
      if (const auto* slot = at(constants)) return {slot};
    }
    return place(e.name);
  }

  std::shared_ptr<Slot> storage(const Place& p) const {
    if (p.slot) return *p.slot;
    if (p.member) return memberStorage(frames.back(), *p.member);
    return nullptr;
  }
  std::shared_ptr<Slot> find(const std::string& name) const { return storage(place(name)); }
  std::shared_ptr<Slot> find(const Expr& e) const { return storage(place(e)); }

  // The value of the variable `e` names, read where it is kept rather than copied; null when `e`
  // names no variable. Nothing that runs may come between the read and the value's use.
  const Operand* variableValue(const Expr& e) const {
    if (e.kind != Expr::Kind::Name) return nullptr;
    const Place p = place(e);
    if (p.slot) return &(*p.slot)->value;
    if (!p.member) return nullptr;
    const Frame& frame = frames.back();
    if (p.member->field != MemberName::kNoField) return &frame.self->fields[p.member->field].value;
    return &memberStorage(frame, *p.member)->value;
  }

  static std::shared_ptr<Slot> memberStorage(const Frame& frame, const MemberName& m) {
    if (m.slot) return m.slot;
    if (m.field != MemberName::kNoField)
      return std::shared_ptr<Slot>(frame.self, &frame.self->fields[m.field]);
    if (!frame.me)
      frame.me = std::make_shared<Slot>(Slot{
          Operand(host::Value::nil(), frame.owner->name, nullptr, nullptr, nullptr, frame.self),
          true});
    return frame.me;
  }

  const Function* function(const std::string& name) const {
    auto f = functions.find(name);
    return f == functions.end() ? nullptr : f->second.get();
  }

  void declare(const Name& name, Operand value, bool constant = false) {
    declare(name, std::make_shared<Slot>(Slot{std::move(value), constant}));
  }
  // A method's variable may hide a constant of the top level and a member of its class; the main
  // part's may not.
  void declare(const Name& name, std::shared_ptr<Slot> slot) {
    Variables& local = frames.back().variables;
    if (frames.size() == 1 ? find(name.text) != nullptr : local.find(name.text) != nullptr)
      throw alreadyDeclared(name.at, name.text);
    local.add(name.text, std::move(slot), &name);
  }

  std::shared_ptr<Slot> variable(const Name& name) const {
    std::shared_ptr<Slot> slot = find(name.text);
    if (!slot) throw notDeclared(name.at, name.text);
    return slot;
  }
  std::shared_ptr<Slot> variable(const Expr& e) const {
    std::shared_ptr<Slot> slot = find(e);
    if (!slot) throw notDeclared(e.at, e.name);
    return slot;
  }

  // --- budgets --------------------------------------------------------------------------

  void step(Position at) {
    const uint64_t limit = rt.resources().steps;
    if (limit && ++steps > limit)
      throw ScriptError(at, "the script ran more than " + std::to_string(limit) + " steps");
    stopper->poll(at);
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
      if (const ScriptClass* c = rt.classes().find(rt.typeNamed(e.at, e.name)))
        return construct(e.at, *c, e.args);
      return rt.create(e.at, e.name, values(e.args));
    case Expr::Kind::Member:
      return memberValue(e);
    case Expr::Kind::Unary:
      return unary(rt, e.at, e.ops[0].op, value(*e.left));
    case Expr::Kind::Chain:
      return chainValue(e);
    case Expr::Kind::Choice: {
      const Operand chosen = value(*e.args[condition(*e.args[0]) ? 1 : 2]);
      return e.resolvedType.empty() ? chosen : rt.convert(e.at, chosen, e.resolvedType);
    }
    case Expr::Kind::AddressOf:
      return addressOf(*e.left);
    case Expr::Kind::RaiseEvent:
      return raiseEvent(e);
    }
    throw std::logic_error("unknown expression");
  }

  // RaiseEvent Name(args), or Name(args) where Name is an event of the running method's class.
  Operand raiseEvent(const Expr& e) {
    const std::shared_ptr<Instance>& self = frames.back().self;
    const EventRef event = findEvent(e.at, owner(), self != nullptr, e.name);
    // A handler AddHandler gave the object comes first, taking the object before the rest.
    for (auto added = self->added.rbegin(); added != self->added.rend(); ++added)
      if (added->event == event.event) {
        std::vector<Operand> args{me()};
        for (const ExprPtr& a : e.args) args.push_back(value(*a));
        const std::shared_ptr<Instance> handler = added->handler; // the call may remove it
        return call(e.at, *handler->method, Arguments{nullptr, &args, e.at}, handler->target);
      }
    if (const Function* handler = handlerOf(*self->cls, event))
      return call(e.at, *handler, e.args, nullptr, self);
    // Unhandled, it gives what its type starts with.
    const TypeName& result = event.event->result;
    return result.text.empty() ? Operand{} : rt.zero(rt.typeNamed(result.at, result.text));
  }

  // An expression whose value is used: a Sub or a method without a result has none.
  Operand value(const Expr& e) {
    Operand o = evaluate(e);
    if (o.isNothing()) throw returnsNoValue(e.at, e.name);
    return o;
  }

  std::vector<Operand> values(const std::vector<ExprPtr>& exprs) {
    std::vector<Operand> result;
    result.reserve(exprs.size());
    for (const ExprPtr& e : exprs) result.push_back(value(*e));
    return result;
  }

  bool condition(const Expr& e) {
    if (const std::optional<PlainValue> plain = plainValue(e);
        plain && plain->kind == PlainValue::Kind::Boolean)
      return plain->truthValue;
    return rt.convert(e.at, value(e), TypeId::Boolean).value.asBoolean();
  }

  XojoInteger integer(const Expr& e) {
    return rt.convert(e.at, value(e), TypeId::Integer).value.asInteger();
  }

  Operand nameValue(const Expr& e) {
    // A function the check found the name to be (it finds every one): no variable or member had
    // the name there.
    if (const Function* f = e.resolved.function) return call(e.at, *f, {});
    if (e.resolved.event) return raiseEvent(e);
    if (const BuiltinFunction* b = e.resolved.builtin) return callBuiltin(rt, e.at, *b, {});
    if (const Operand* v = variableValue(e)) return *v;
    if (const std::optional<MemberRef> m = ownMember(e.at, e.name))
      return memberRead(e, *owner(), me(), *m, true);
    if (const ScriptClass* m = rt.classes().globalHolder(e.name))
      return memberRead(e, *m, {}, findMember(e.at, *m, e.name, owner(), false), false);
    throw notDeclared(e.at, e.name);
  }

  Operand callValue(const Expr& e) {
    if (const Function* f = e.resolved.function) return call(e.at, *f, e.args);
    if (!e.resolvedType.empty()) return rt.cast(e.args[0]->at, value(*e.args[0]), e.resolvedType);
    if (e.resolved.event) return raiseEvent(e);
    if (const BuiltinFunction* b = e.resolved.builtin)
      return callBuiltin(rt, e.at, *b, values(e.args));
    if (std::shared_ptr<Slot> slot = find(e)) {
      const std::shared_ptr<Array> array = slot->value.array;
      const size_t i = elementIndex(e, array);
      return array->at(i);
    }
    if (const std::optional<MemberRef> m = ownMember(e.at, e.name))
      return memberRead(e, *owner(), me(), *m, true);
    if (sameName(e.name, "CType")) return converted(e);
    if (const ScriptClass* m = rt.classes().globalHolder(e.name))
      return memberRead(e, *m, {}, findMember(e.at, *m, e.name, owner(), false), false);
    throw notDeclared(e.at, e.name);
  }

  // CType(value, Type): the value made into the type as an assignment makes it.
  Operand converted(const Expr& e) {
    checkCTypeForm(e);
    const std::string type = rt.typeNamed(e.args[1]->at, e.args[1]->name);
    return rt.cast(e.args[0]->at, value(*e.args[0]), type);
  }

  // The place in `items` of the element a(i) or a(i, j) names; `array` is null when the variable
  // is not an array.
  size_t elementIndex(const Expr& e, const std::shared_ptr<Array>& array) {
    if (!array) throw notAnArray(e.at, e.name);
    const size_t dimensions = array->dimensions();
    if (e.args.size() != dimensions)
      throw ScriptError(e.at, dimensions == 1 ? "an array takes one index"
                                              : "an array of " + std::to_string(dimensions) +
                                                    " dimensions takes " +
                                                    std::to_string(dimensions) + " indices");
    std::vector<XojoInteger> indices;
    for (const ExprPtr& index : e.args) indices.push_back(integer(*index));
    size_t place = 0;
    for (size_t d = 0; d < dimensions; ++d) { // the array may have changed while they ran
      const XojoInteger i = indices[d], last = array->lastIndex(d + 1);
      if (i < 0 || i > last)
        throw raised(e.args[d]->at, "OutOfBoundsException",
                     "index " + std::to_string(i) + " is outside 0 to " + std::to_string(last));
      place = place * static_cast<size_t>(last + 1) + static_cast<size_t>(i);
    }
    return place;
  }

  // The members of the Enum that `e` names, unless a variable or a method takes its name: Name,
  // of the class whose method runs or one it descends from before the top level's, or
  // Holder.Name.
  const std::vector<std::pair<std::string, XojoInteger>>* enumNamed(const Expr& e) const {
    const auto named = [&](const std::string& name) {
      const auto found = enums.find(name);
      return found == enums.end() ? nullptr : &found->second;
    };
    if (e.kind == Expr::Kind::Member && !e.parens)
      if (const ScriptClass* holder = classNamed(*e.left))
        return named(holder->name + "." + e.name);
    if (e.kind != Expr::Kind::Name || find(e) || function(e.name)) return nullptr;
    for (const ScriptClass* c = owner(); c; c = c->super)
      if (const auto* members = named(c->name + "." + e.name)) return members;
    return named(e.name);
  }

  // Color.RGB, String.Chr: a module of the language, unless a variable or a method takes its
  // name.
  bool namesModule(const Expr& e) const {
    return e.kind == Expr::Kind::Name && isModule(e.name) && !find(e) && !function(e.name);
  }

  Operand memberValue(const Expr& e) {
    // An Enum, a module, a class or Super only where no variable takes the name: a variable's
    // name, the commonest, is looked up once.
    const Operand* variable = variableValue(*e.left);
    // A String's members are the language's own, which run nothing of the script: a variable's
    // is read where it is kept, without a copy, where its arguments' evaluation runs nothing
    // either.
    if (variable && variable->isString() && std::ranges::all_of(e.args, [&](const ExprPtr& a) {
          return a->kind == Expr::Kind::Literal || variableValue(*a);
        }))
      return memberOf(e.at, *variable, e.name, values(e.args), e.parens);
    if (!variable) {
      if (const auto* members = enumNamed(*e.left)) {
        for (const auto& [member, number] : *members)
          if (sameName(member, e.name)) return Operand::of(host::Value(number));
        throw noSuchMember(e.at, e.left->name, e.name);
      }
      if (namesModule(*e.left)) {
        const std::vector<Operand> args = values(e.args);
        return moduleFunction(rt, e.at, e.left->name, e.name, args);
      }
      if (const ScriptClass* c = classNamed(*e.left))
        return memberRead(e, *c, {}, findMember(e.at, *c, e.name, owner(), false), false);
      if (namesSuper(*e.left)) {
        const ScriptClass& super = *owner()->super;
        return memberRead(e, super, me(), findMember(e.at, super, e.name, owner(), true), false);
      }
    }
    const Operand self = value(*e.left);
    Operand store;
    const Operand& held = self.held(store);
    // A Variant's object is called late, as the runner calls a Variant's host object, where the
    // Variant has no member so named.
    if (const ScriptClass* c = declaredClass(held);
        c && (!self.isVariant() || hasMember(*c, e.name))) {
      return memberRead(e, *c, held, findMember(e.at, *c, e.name, owner(), true), true);
    }
    return memberOf(e.at, self, e.name, values(e.args), e.parens);
  }

  // --- the script's classes ---------------------------------------------------------------

  // The script's class `o` is declared as (null: none), found without its name looked up where
  // it is the class of the object `o` holds, as it most often is.
  const ScriptClass* declaredClass(const Operand& o) const {
    if (o.instance && o.instance->cls && o.instance->cls->name == o.type) return o.instance->cls;
    return rt.classes().find(o.type);
  }

  // The class or module whose method runs; null in the main part and the top level's methods.
  const ScriptClass* owner() const { return frames.back().owner; }
  // Me, in a method that runs on an object.
  Operand me() const {
    const std::shared_ptr<Instance>& self = frames.back().self;
    return self ? Operand(host::Value::nil(), self->cls->name, nullptr, nullptr, nullptr, self)
                : Operand{};
  }

  // The method or computed property `name` of the class or module whose method runs, used
  // without its name (its properties and constants are variables of the method's frame).
  std::optional<MemberRef> ownMember(Position at, const std::string& name) const {
    if (!owner() || !hasMember(*owner(), name)) return std::nullopt;
    MemberRef m = findMember(at, *owner(), name, owner(), true);
    if (m.kind != MemberRef::Kind::Method && m.kind != MemberRef::Kind::Computed)
      return std::nullopt;
    return m;
  }

  // The value of the member `m` of `cls` that `e` names, on the object `self` (none: on the
  // class): a method's result, a computed property's Get, a property's or a constant's value.
  // `dispatched`: a method or computed property is found again on the class of the object.
  Operand memberRead(const Expr& e, const ScriptClass& cls, const Operand& self, const MemberRef& m,
                     bool dispatched) {
    if (cls.isDelegate()) return invoke(e.at, self, e.args);
    if (m.kind == MemberRef::Kind::Method)
      return methodCall(e.at, cls, self.instance, e.name, e.args, dispatched, !self.type.empty());
    const Operand v = propertyValue(e.at, e.name, cls, self, m, dispatched);
    checkIndexed(e.at, e.name, !e.args.empty(), v.isArray());
    return e.args.empty() ? v : v.array->at(elementIndex(e, v.array));
  }

  // The value of the property, computed property or constant `m` of `cls`, on `self` (if any).
  Operand propertyValue(Position at, const std::string& name, const ScriptClass& cls,
                        const Operand& self, const MemberRef& m, bool dispatched) {
    if (m.kind != MemberRef::Kind::Computed) return memberSlot(at, self, m)->value;
    if (!self.type.empty() && !self.instance)
      throw raised(at, "NilObjectException", name + " used on a Nil " + cls.name);
    const std::vector<Operand> none;
    return call(at, accessorOf(at, cls, name, actual(at, name, self, m, dispatched), false),
                Arguments{nullptr, &none, at}, self.instance);
  }

  // AddressOf target: a method of the top level, of the class whose method runs (on Me), of an
  // object (the one its class has) or a class's shared one.
  Operand addressOf(const Expr& target) {
    const Function* f = nullptr;
    std::shared_ptr<Instance> self;
    if (target.kind == Expr::Kind::Name) {
      if (std::optional<MemberRef> m = ownMember(target.at, target.name)) {
        self = frames.back().self;
        if (self) m = findMember(target.at, *self->cls, target.name, owner(), true);
        f = &addressed(target.at, target.name, *m);
      } else if (const Function* g = function(target.name)) {
        f = g;
      } else {
        throw addressOfNoMethod(target.at, target.name);
      }
    } else if (const ScriptClass* c = classNamed(*target.left)) {
      f = &addressed(target.at, target.name,
                     findMember(target.at, *c, target.name, owner(), false));
    } else {
      const Operand object = value(*target.left).held();
      const ScriptClass* cls = rt.classes().find(object.type);
      if (!cls) throw addressOfNoScriptMethod(target.at, target.name);
      if (!object.instance)
        throw raised(target.at, "NilObjectException", target.name + " used on a Nil " + cls->name);
      self = object.instance;
      f = &addressed(target.at, target.name,
                     findMember(target.at, *self->cls, target.name, owner(), true));
    }
    if (f->shared) self = nullptr;
    return bind(*f, std::move(self));
  }

  // d.Invoke(args): the method AddressOf gave the Delegate `d`.
  Operand invoke(Position at, const Operand& d, const std::vector<ExprPtr>& args) {
    const Instance* bound = boundMethod(d);
    if (!bound) throw raised(at, "NilObjectException", "Invoke called on a Nil " + d.type);
    return call(at, *bound->method, args, nullptr, bound->target);
  }

  // A computed property `m` as the class of the object `self` has it, where `dispatched`.
  MemberRef actual(Position at, const std::string& name, const Operand& self, const MemberRef& m,
                   bool dispatched) const {
    if (!dispatched || !self.instance) return m;
    return findMember(at, *self.instance->cls, name, owner(), true);
  }

  // The class or module `e` names, unless a variable or a method takes its name.
  const ScriptClass* classNamed(const Expr& e) const {
    if (e.kind != Expr::Kind::Name || find(e) || function(e.name)) return nullptr;
    return rt.classes().find(e.name);
  }

  // Super, in a method of a class that inherits.
  bool namesSuper(const Expr& e) const {
    return e.kind == Expr::Kind::Name && sameName(e.name, "Super") && !find(e) && owner() &&
           owner()->super && frames.back().self;
  }

  // The storage of the property or constant `m` of the object `self` or of its class.
  std::shared_ptr<Slot> memberSlot(Position at, const Operand& self, const MemberRef& m) {
    if (m.kind != MemberRef::Kind::Field)
      return classSlots.at(m.kind == MemberRef::Kind::Constant
                               ? static_cast<const void*>(m.constant)
                               : static_cast<const void*>(m.property));
    if (!self.instance && rt.isStructure(self.type)) // a Structure none of whose fields is set
      return std::make_shared<Slot>(
          Slot{rt.zero(rt.classes().find(self.type)->fields[m.field].type), false});
    if (!self.instance)
      throw raised(at, "NilObjectException", m.property->name.text + " used on a Nil " + self.type);
    return std::shared_ptr<Slot>(self.instance, &self.instance->fields[m.field]);
  }

  // The storage of the Structure `e` names (a variable, or a property or field reached through
  // names), holding it alone: what is assigned in it then changes no copy of it.
  std::shared_ptr<Slot> structurePlace(const Expr& e) {
    checkStructurePlace(e);
    std::shared_ptr<Slot> slot;
    if (e.kind == Expr::Kind::Name) {
      slot = variable(e);
    } else if (const ScriptClass* named = classNamed(*e.left)) {
      slot = memberSlot(e.at, {}, findMember(e.at, *named, e.name, owner(), false));
    } else {
      Operand holder = value(*e.left).held();
      const ScriptClass* c = rt.classes().find(holder.type);
      if (c && c->isStructure()) holder = structurePlace(*e.left)->value;
      if (!c) throw ScriptError(e.at, holder.type + "." + e.name + " holds no Structure");
      const MemberRef m = findMember(e.at, *c, e.name, owner(), true);
      checkAssignable(e.at, *c, e.name, m);
      if (m.kind == MemberRef::Kind::Computed)
        throw ScriptError(e.at, c->name + "." + e.name +
                                    " is computed: its Structure is kept "
                                    "nowhere to assign a field of");
      slot = memberSlot(e.at, holder, m);
    }
    const std::shared_ptr<Instance>& held = slot->value.instance;
    if (held && held.use_count() == 1) return slot;
    const ScriptClass& cls = *rt.classes().find(slot->value.type);
    const std::shared_ptr<Instance> copy = objects.make(e.at, cls, rt.resources().objects);
    for (size_t i = 0; i < cls.fields.size(); ++i)
      copy->fields[i] = held ? held->fields[i] : Slot{rt.zero(cls.fields[i].type), false};
    slot->value.instance = copy;
    return slot;
  }

  static std::vector<const Operand*> pointers(const std::vector<Operand>& args) {
    std::vector<const Operand*> result;
    for (const Operand& a : args) result.push_back(&a);
    return result;
  }

  // cls.name(args) on the object `self` (null: on the class), `dispatched` by the class of the
  // object, as a call of its own method is, or not, as Super's is; `onObject` when the call
  // names an object, which must then not be Nil. Where overloads are chosen by the arguments'
  // types, their values are taken before the call binds them.
  Operand methodCall(Position at, const ScriptClass& cls, std::shared_ptr<Instance> self,
                     const std::string& name, const std::vector<ExprPtr>& args,
                     bool dispatched = true, bool onObject = false) {
    return methodCall(at, cls, std::move(self), name, Arguments{&args, nullptr, at}, dispatched,
                      onObject);
  }

  Operand methodCall(Position at, const ScriptClass& cls, std::shared_ptr<Instance> self,
                     const std::string& name, const Arguments& args, bool dispatched,
                     bool onObject) {
    if (onObject && !self)
      throw raised(at, "NilObjectException", name + " called on a Nil " + cls.name);
    const ScriptClass& on = self && dispatched ? *self->cls : cls;
    // A call written in the script that found the one method of its name finds it again, where
    // it runs on the same class, from the same class's method, with an object or without.
    const CallSite site{&name, &on, owner(), self != nullptr};
    if (!args.values)
      if (const auto chosen = chosenMethods.find(site);
          chosen != chosenMethods.end() && sameName(chosen->second->name.text, name))
        return call(at, *chosen->second, args, std::move(self));
    const MemberRef m = findMember(at, on, name, owner(), self != nullptr);
    std::vector<Operand> evaluated;
    Arguments bound = args;
    if (!args.values && m.methods.size() > 1) {
      evaluated = values(*args.exprs);
      bound.values = &evaluated;
    }
    std::vector<const Operand*> typed(args.size(), nullptr);
    if (bound.values) typed = pointers(*bound.values);
    const Function& f = chooseMethod(rt, at, on, m, typed, owner(), self != nullptr);
    if (!args.values && m.methods.size() == 1) chosenMethods[site] = &f;
    return call(at, f, bound, std::move(self));
  }

  // An operator's method, or Operator_Convert, which the Runtime calls by name.
  Operand callOwn(Position at, const Operand& self, const std::string& name,
                  const std::vector<Operand>& args) override {
    return methodCall(at, *rt.classes().find(self.type), self.instance, name,
                      Arguments{nullptr, &args, at}, true, true);
  }

  // New cls(args): the properties' defaults, then the Constructor the arguments choose.
  Operand construct(Position at, const ScriptClass& cls, const std::vector<ExprPtr>& args) {
    const std::shared_ptr<Instance> object = objects.make(at, cls, rt.resources().objects);
    for (size_t i = 0; i < cls.fields.size(); ++i) {
      const ScriptClass::Field& f = cls.fields[i];
      object->fields[i] = Slot{rt.zero(f.type), false};
      if (!f.property->value) continue;
      CallFrame running(*this, memberFrame(*f.owner, object));
      Operand initial = valueFor(*f.property->value, f.type);
      object->fields[i].value = std::move(initial);
    }
    const std::vector<Operand> evaluated = values(args);
    if (const Function* c = chooseConstructor(rt, at, cls, pointers(evaluated), owner()))
      call(at, *c, args, &evaluated, object);
    return {host::Value::nil(), cls.name, nullptr, nullptr, nullptr, object};
  }

  // A frame for a method of `cls`, on the object `self` (none: a shared method's).
  Frame memberFrame(const ScriptClass& cls, const std::shared_ptr<Instance>& self) {
    Frame frame;
    frame.owner = &cls;
    frame.self = self;
    frame.members = &memberNames(cls, self != nullptr);
    return frame;
  }

  // What the names of a method of `cls` mean beside its variables: the properties (of its object,
  // `onObject`), the shared properties and the constants of the class and its ancestors that it
  // may use, the nearest hiding the others, and Me and Self.
  const MemberNames& memberNames(const ScriptClass& cls, bool onObject) {
    const auto [made, isNew] = memberNamesOf.try_emplace({&cls, onObject});
    MemberNames& names = made->second;
    if (!isNew) return names;
    for (size_t i = 0; onObject && i < cls.fields.size(); ++i)
      if (cls.fields[i].owner == &cls || cls.fields[i].property->access != Access::Private)
        names.add(cls.fields[i].property->name.text, MemberName{i, nullptr},
                  &cls.fields[i].property->name);
    std::vector<const ScriptClass*> line; // the base classes first, the nearest hiding them
    for (const ScriptClass* c = &cls; c; c = c->super) line.insert(line.begin(), c);
    for (const ScriptClass* c : line) {
      const auto visible = [&](Access a) { return c == &cls || a != Access::Private; };
      for (const ClassDefinition::Property& p : c->definition->properties)
        if (p.shared && visible(p.access))
          names.add(p.name.text, MemberName{MemberName::kNoField, classSlots.at(&p)}, &p.name);
      for (const ClassDefinition::Constant& k : c->definition->constants)
        if (visible(k.access))
          names.add(k.definition.name.text, MemberName{MemberName::kNoField, classSlots.at(&k)},
                    &k.definition.name);
    }
    if (onObject) {
      names.add(kMe.text, MemberName{}, &kMe);
      names.add(kSelf.text, MemberName{}, &kSelf);
    }
    return names;
  }

  // Runs the Destructors of the objects whose last reference went, and frees them; what their
  // properties held may follow in the same loop.
  void reclaim(Position at) {
    if (reclaiming || !objects.waiting()) return;
    reclaiming = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{reclaiming};
    while (Instance* object = objects.released()) {
      const Function* destructor = object->destructed ? nullptr : destructorOf(*object->cls);
      if (!destructor) {
        objects.free(object);
        continue;
      }
      object->destructed = true;
      // A Return's value, given before the block that held the object ended, outlives the call.
      Operand result = std::exchange(returned, Operand{});
      call(at, *destructor, {}, nullptr, objects.revive(object));
      returned = std::move(result);
    }
  }

  // Class and Module definitions: their names first, so that each may name the others.
  void defineClasses(const Program& program) {
    ClassTable& table = rt.classes();
    for (const auto& c : program.classes) table.declare(rt, *c);
    for (const auto& c : program.classes) table.inherit(*c);
    for (const auto& c : program.classes) table.link(rt, *c);
    for (const auto& c : program.classes) classDefinitions.push_back(c);
  }

  // Their constants and shared properties, once the methods their values may call are known:
  // every slot first, so that none is missing whatever a value's evaluation raises (a session
  // goes on after it), then their values in the order written.
  void setClassSlots(const Program& program) {
    for (const auto& c : program.classes) {
      for (const ClassDefinition::Constant& k : c->constants)
        classSlots[&k] = std::make_shared<Slot>(Slot{Operand{}, true});
      for (const ClassDefinition::Property& p : c->properties)
        if (p.shared)
          classSlots[&p] =
              std::make_shared<Slot>(Slot{rt.zero(rt.typeNamed(p.type.at, p.type.text)), false});
    }
    for (const auto& c : program.classes) {
      CallFrame running(*this, memberFrame(*rt.classes().find(c->name.text), nullptr));
      for (const ClassDefinition::Constant& k : c->constants)
        classSlots.at(&k)->value = constantValue(k.definition);
      for (const ClassDefinition::Property& p : c->properties)
        if (p.shared && p.value) {
          Slot& slot = *classSlots.at(&p);
          slot.value = valueFor(*p.value, slot.value.type);
        }
    }
  }

  // The value of `e` when it is an Integer or a Double that nothing need run for: a literal, a
  // variable, or (`depth` levels down) a chain of operations on them; nullopt for anything else.
  // Reading costs nothing: an expression it refuses is then evaluated as any other.
  std::optional<PlainValue> plainValue(const Expr& e, int depth = 2) const {
    if (e.kind == Expr::Kind::Literal) return PlainValue::of(e.literal);
    if (const Operand* v = variableValue(e)) return PlainValue::of(*v);
    if (e.kind != Expr::Kind::Chain || depth == 0) return std::nullopt;
    std::optional<PlainValue> result = plainValue(*e.args[0], depth - 1);
    for (size_t i = 0; result && i < e.ops.size(); ++i) {
      const std::optional<PlainValue> right = plainValue(*e.args[i + 1], depth - 1);
      if (!right) return std::nullopt;
      result = plainOperation(e.ops[i].op, *result, *right);
    }
    return result;
  }

  Operand chainValue(const Expr& e) {
    if (const std::optional<PlainValue> plain = plainValue(e)) return plain->operand();
    Operand result = value(*e.args[0]);
    for (size_t i = 0; i < e.ops.size(); ++i) {
      const OperatorAt& op = e.ops[i];
      if (op.op == Operator::IsA) {
        result = isA(op.at, result, isAClass(rt, *e.args[i + 1]));
        continue;
      }
      if (std::optional<Operand> decided = shortCircuit(op.op, result)) {
        result = std::move(*decided);
        continue;
      }
      result = binary(rt, op.at, op.op, result, value(*e.args[i + 1]));
    }
    return result;
  }

  // A value for a variable of `type`: Array(...) makes its elements of the array's type.
  Operand valueFor(const Expr& e, const std::string& type) {
    if (isArrayType(type) && e.kind == Expr::Kind::Call && sameName(e.name, "Array") && !find(e) &&
        !function(e.name)) {
      Operand made = rt.newArray(e.at, elementType(type), 0);
      for (const ExprPtr& item : e.args) {
        rt.checkArraySize(e.at, made.array->items.size() + 1);
        made.array->items.push_back(rt.element(item->at, value(*item), elementType(type)));
      }
      return made;
    }
    return rt.convert(e.at, value(e), type);
  }

  // --- calls ----------------------------------------------------------------------------

  Operand argument(const Arguments& args, size_t i) {
    return args.values ? (*args.values)[i] : value(*(*args.exprs)[i]);
  }

  // The array a ParamArray parameter of `type` receives: the arguments from `first` on, or the
  // array passed in their place.
  Operand restOf(Position at, const Arguments& args, size_t first, const std::string& type) {
    if (args.size() == first + 1) {
      Operand only = argument(args, first);
      if (only.isArray()) return rt.convert(args.at(first), only, type);
      Operand made = rt.newArray(args.at(first), elementType(type), 0);
      made.array->items.push_back(rt.element(args.at(first), only, elementType(type)));
      return made;
    }
    Operand made = rt.newArray(at, elementType(type), 0);
    for (size_t i = first; i < args.size(); ++i) {
      rt.checkArraySize(args.at(i), made.array->items.size() + 1);
      made.array->items.push_back(rt.element(args.at(i), argument(args, i), elementType(type)));
    }
    return made;
  }

  // The types `f` takes and gives, and its class: a class's types resolve to the same class at
  // each call, so they are looked up by name once.
  const Signature& signatureOf(const Function& f) {
    const auto [made, isNew] = signatures.try_emplace(&f);
    Signature& signature = made->second;
    if (!isNew) return signature;
    try {
      for (const Parameter& p : f.params)
        signature.params.push_back(rt.typeNamed(p.type.at, p.type.text));
      if (!f.result.text.empty()) signature.result = rt.typeNamed(f.result.at, f.result.text);
    } catch (...) {
      signatures.erase(made);
      throw;
    }
    signature.owner = f.member ? rt.classes().ownerOf(f) : nullptr;
    return signature;
  }

  // Calls `f` with `args`, whose values are `evaluated` already where given; a method of a class
  // runs on `self` (none for a shared one).
  Operand call(Position at, const Function& f, const std::vector<ExprPtr>& args,
               const std::vector<Operand>* evaluated = nullptr,
               std::shared_ptr<Instance> self = nullptr) {
    return call(at, f, Arguments{&args, evaluated, at}, std::move(self));
  }

  Operand call(Position at, const Function& f, const Arguments& args,
               std::shared_ptr<Instance> self) {
    checkArgumentCount(at, f, args.size());
    const Signature& signature = signatureOf(f);
    Frame frame;
    if (signature.owner) {
      frame.owner = signature.owner;
      if (!f.shared) frame.self = self;
      const MemberNames*& names = signature.members[frame.self != nullptr];
      if (!names) names = &memberNames(*signature.owner, frame.self != nullptr);
      frame.members = names;
    }
    for (size_t i = 0; i < f.params.size(); ++i) {
      const Parameter& p = f.params[i];
      const TypeId type = signature.params[i];
      std::shared_ptr<Slot> slot;
      if (p.paramArray) {
        slot = std::make_shared<Slot>(Slot{restOf(at, args, i, type)});
      } else if (i >= args.size()) { // an optional parameter left out
        slot = std::make_shared<Slot>(
            Slot{p.defaultValue ? valueFor(*p.defaultValue, type) : rt.zero(type)});
      } else if (p.byRef) {
        const Expr* a = args.exprs ? (*args.exprs)[i].get() : nullptr;
        slot = a && a->kind == Expr::Kind::Name ? find(*a) : nullptr;
        checkByRefArgument(args.at(i), a, p, slot != nullptr, slot && slot->constant,
                           slot ? &slot->value.type : nullptr, type);
      } else {
        slot = std::make_shared<Slot>(Slot{rt.convert(args.at(i), argument(args, i), type)});
      }
      if (frame.variables.find(p.name.text)) throw alreadyDeclared(p.name.at, p.name.text);
      frame.variables.add(p.name.text, std::move(slot), &p.name);
    }
    if (frames.size() > static_cast<size_t>(kMaxCallDepth))
      throw raised(at, "StackOverflowException",
                   "more than " + std::to_string(kMaxCallDepth) + " calls nested");
    checkStack(at);
    step(at);
    frame.resultType = signature.result;
    const TypeId resultType = signature.result;
    Flow flow;
    {
      CallFrame running(*this, std::move(frame));
      flow = runBlock(f.body);
    }
    Operand result = std::exchange(returned, Operand{});
    if (resultType.empty()) return {};
    // A Function left without a Return value gives its type's default value.
    if (flow == Flow::Return && !result.isNothing()) return result;
    return rt.zero(resultType);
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
    try {
      const Flow flow = std::visit([&](const auto& w) { return exec(s, w); }, s.what);
      reclaim(s.at);
      return flow;
    } catch (const std::bad_alloc&) {
      throw raised(s.at, "OutOfMemoryException", "out of memory");
    } catch (const std::length_error&) { // a size no container can hold
      throw raised(s.at, "OutOfMemoryException", "out of memory");
    }
  }

  Flow exec(const Statement&, const Declare& d) {
    for (const Declare::Group& g : d.groups) {
      const std::string type = rt.typeNamed(g.type.at, g.type.text);
      for (const Declare::Declared& n : g.names) {
        if (n.array) rt.checkElementType(g.type.at, type);
        if (d.isStatic) {
          // A Static variable is made once; later its declaration finds it again.
          if (auto kept = statics.find(&n); kept != statics.end()) {
            declare(n.name, kept->second);
            continue;
          }
        }
        Operand initial;
        if (n.array && !n.upperBounds.empty()) {
          std::vector<XojoInteger> lasts;
          for (const ExprPtr& b : n.upperBounds) lasts.push_back(integer(*b));
          initial = rt.newArray(n.upperBounds[0]->at, type, lasts);
        } else if (g.isNew) {
          const ScriptClass* c = rt.classes().find(type);
          initial =
              c ? construct(g.type.at, *c, g.args) : rt.create(g.type.at, type, values(g.args));
        } else {
          const std::string declared = n.array ? type + "()" : type;
          initial = g.value ? valueFor(*g.value, declared) : rt.zero(declared);
        }
        auto slot = std::make_shared<Slot>(Slot{std::move(initial)});
        declare(n.name, slot);
        if (d.isStatic) {
          statics[&n] = std::move(slot);
          if (frames.size() == 1) mainStatics.push_back(&n);
        }
      }
    }
    return Flow::Normal;
  }

  Operand constantValue(const Const& c) {
    Operand v = value(*c.value);
    if (!c.type.text.empty()) v = rt.convert(c.value->at, v, rt.typeNamed(c.type.at, c.type.text));
    return v;
  }

  Flow exec(const Statement&, const Const& c) {
    declare(c.name, constantValue(c), true);
    return Flow::Normal;
  }

  // The value of a compound assignment: the target's `current` value combined with the value.
  Operand combined(const Assign& a, const Operand& current) {
    return binary(rt, a.op->at, a.op->op, current, value(*a.value));
  }

  // variable = value or variable op= value, where the variable holds an Integer or a Double and
  // the result is a plain value of its type: only the number it holds changes. False, having
  // changed nothing, for any other.
  bool assignPlain(Slot& slot, const Assign& a) const {
    std::optional<PlainValue> v = plainValue(*a.value);
    if (v && a.op) {
      const std::optional<PlainValue> current = PlainValue::of(slot.value);
      v = current ? plainOperation(a.op->op, *current, *v) : std::nullopt;
    }
    if (!v) return false;
    const TypeId type = slot.value.type;
    if (v->kind == PlainValue::Kind::Integer && type == TypeId::Integer)
      slot.value.value = host::Value(v->integer);
    else if (v->kind == PlainValue::Kind::Double && type == TypeId::Double)
      slot.value.value = host::Value(v->real);
    else
      return false;
    return true;
  }

  Operand memberOf(Position at, const Operand& self, const std::string& name,
                   const std::vector<Operand>& args, bool parens) {
    if (std::optional<Operand> own = valueMember(rt, at, self, name, args)) return *own;
    return rt.member(at, self.held(), name, args, parens);
  }

  Flow exec(const Statement&, const Assign& a) {
    const Expr& target = *a.target;
    if (target.kind == Expr::Kind::Name) {
      std::shared_ptr<Slot> slot = find(target);
      if (const std::optional<MemberRef> m =
              slot ? std::nullopt : ownMember(target.at, target.name);
          m && m->kind == MemberRef::Kind::Computed) {
        setComputed(target, a, *owner(), me(), *m, true);
        return Flow::Normal;
      }
      if (const ScriptClass* module = slot ? nullptr : rt.classes().globalHolder(target.name)) {
        const MemberRef m = findMember(target.at, *module, target.name, owner(), false);
        checkAssignable(target.at, *module, target.name, m);
        if (m.kind == MemberRef::Kind::Computed) {
          setComputed(target, a, *module, {}, m, false);
          return Flow::Normal;
        }
        slot = memberSlot(target.at, {}, m);
      }
      if (!slot) {
        if (function(target.name)) throw aMethodNotAVariable(target.at, target.name);
        throw notDeclared(target.at, target.name);
      }
      if (slot->constant) throw aConstant(target.at, target.name);
      if (assignPlain(*slot, a)) return Flow::Normal;
      if (!a.op) {
        slot->value = valueFor(*a.value, slot->value.type);
      } else {
        const Operand current = slot->value;
        slot->value = rt.convert(a.value->at, combined(a, current), current.type);
      }
      return Flow::Normal;
    }
    if (target.kind == Expr::Kind::Call) {
      std::shared_ptr<Slot> slot = find(target);
      if (!slot) throw notAnArrayVariable(target.at, target.name);
      assignElement(target, a, slot->value.array);
      return Flow::Normal;
    }
    Operand self;
    if (assignOwnMember(target, a, self)) return Flow::Normal;
    if (isScalarType(self.type) || self.isArray())
      throw notAssignable(target.at, self.type, target.name);
    const std::vector<Operand> args = values(target.args);
    const Operand v =
        !a.op ? value(*a.value)
              : combined(a, memberOf(target.at, self, target.name, args, target.parens));
    if (assignExceptionMember(rt, target.at, self, target.name, v, a.value->at) ||
        assignDictionaryMember(rt, target.at, self, target.name, args, v) ||
        assignDateMember(rt, target.at, self, target.name, args, v))
      return Flow::Normal;
    rt.assignMember(target.at, self, target.name, args, target.parens, v, a.value->at);
    return Flow::Normal;
  }

  // Assigns the property (or computed property) `target` names on a class of the script, its
  // object or Super; false when `target` names none, with the object it names in `self`.
  bool assignOwnMember(const Expr& target, const Assign& a, Operand& self) {
    // A class or Super only where no variable takes the name.
    const bool variable = variableValue(*target.left) != nullptr;
    const ScriptClass* c = variable ? nullptr : classNamed(*target.left);
    const bool super = !c && !variable && namesSuper(*target.left);
    if (super) {
      c = owner()->super;
      self = me();
    } else if (!c) {
      self = value(*target.left).held();
      c = declaredClass(self);
    }
    if (!c) return false;
    if (c->isStructure()) { // the Structure itself, not a copy of it
      self = {};
      self = structurePlace(*target.left)->value;
    }
    const MemberRef m = findMember(target.at, *c, target.name, owner(), !self.type.empty());
    checkAssignable(target.at, *c, target.name, m);
    if (!target.args.empty()) { // an element of the array the property holds
      const Operand array = propertyValue(target.at, target.name, *c, self, m, !super);
      checkIndexed(target.at, target.name, true, array.isArray());
      assignElement(target, a, array.array);
      return true;
    }
    if (m.kind == MemberRef::Kind::Computed) {
      if (!self.type.empty() && !self.instance)
        throw raised(target.at, "NilObjectException", target.name + " used on a Nil " + c->name);
      setComputed(target, a, *c, self, m, !super);
      return true;
    }
    const std::shared_ptr<Slot> slot = memberSlot(target.at, self, m);
    slot->value = !a.op ? valueFor(*a.value, slot->value.type)
                        : rt.convert(a.value->at, combined(a, slot->value), slot->value.type);
    return true;
  }

  // target(i) = value, or target(i) += value, in `array`.
  void assignElement(const Expr& target, const Assign& a, const std::shared_ptr<Array>& array) {
    const size_t i = elementIndex(target, array);
    const Operand v0 = !a.op ? value(*a.value) : combined(a, array->at(i));
    Element v = rt.element(a.value->at, v0, array->elementType);
    if (i >= array->items.size()) // the value's evaluation shrank the array
      throw raised(target.args[0]->at, "OutOfBoundsException",
                   "index " + std::to_string(i) + " is past the array's end");
    array->items[i] = std::move(v);
  }

  // `target` = value through the Set of the computed property `m` (of `self`, if any).
  void setComputed(const Expr& target, const Assign& a, const ScriptClass& cls, const Operand& self,
                   const MemberRef& m, bool dispatched) {
    const MemberRef found = actual(target.at, target.name, self, m, dispatched);
    const Function& setter = accessorOf(target.at, cls, target.name, found, true);
    std::vector<Operand> v;
    if (!a.op) {
      v.push_back(value(*a.value));
    } else {
      const std::vector<Operand> none;
      const Operand current = call(target.at, accessorOf(target.at, cls, target.name, found, false),
                                   Arguments{nullptr, &none, target.at}, self.instance);
      v.push_back(combined(a, current));
    }
    call(target.at, setter, Arguments{nullptr, &v, a.value->at}, self.instance);
  }

  Flow exec(const Statement&, const script::Call& c) {
    const Expr& e = *c.call;
    if (c.show) {
      const Operand v = evaluate(e);
      if (!v.isNothing()) out << rt.text(e.at, v) << std::endl;
      return Flow::Normal;
    }
    if (e.kind == Expr::Kind::Name || e.kind == Expr::Kind::Call ||
        e.kind == Expr::Kind::RaiseEvent) {
      evaluate(e);
      return Flow::Normal;
    }
    if (!variableValue(*e.left) &&
        (namesModule(*e.left) || classNamed(*e.left) || namesSuper(*e.left))) {
      evaluate(e);
      return Flow::Normal;
    }
    const Operand self = value(*e.left).held();
    if (const ScriptClass* cls = declaredClass(self)) {
      if (cls->isDelegate())
        invoke(e.at, self, e.args);
      else
        methodCall(e.at, *cls, self.instance, e.name, e.args, true, true);
      return Flow::Normal;
    }
    if (!e.parens && rt.hasProperty(self, e.name)) throw aPropertyAsStatement(e.at, e.name);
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
    checkRenderArguments(s.at, r.args.size());
    const std::string path =
        rt.convert(r.args[0]->at, value(*r.args[0]), TypeId::String).value.asString();
    const XojoInteger width = integer(*r.args[1]);
    const XojoInteger height = integer(*r.args[2]);
    std::vector<host::Value> polygons;
    for (size_t i = 3; i < r.args.size(); ++i) {
      const Operand p = rt.convert(r.args[i]->at, value(*r.args[i]), TypeId("PolygonF"));
      if (p.value.isNil())
        throw raised(r.args[i]->at, "NilObjectException", "Render of a Nil PolygonF");
      polygons.push_back(p.value);
    }
    if (r.args.size() == 3) polygons = allPolygons();
    if (!rt.resources().writesFiles) throw ScriptError(s.at, "Render writes no files here");
    // A size beyond an int is refused like any other size out of its range.
    const auto side = [](XojoInteger n) {
      return static_cast<int>(std::clamp<XojoInteger>(n, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    // A size out of range and a file that cannot be written are exceptions a script may catch,
    // as the host's Picture raises them.
    try {
      checkPictureSize(side(width), side(height));
    } catch (const std::runtime_error& e) {
      throw raised(s.at, "InvalidArgumentException", e.what());
    }
    Picture picture;
    try {
      picture = renderPolygons(host, polygons, side(width), side(height));
    } catch (const std::runtime_error& e) {
      throw ScriptError(s.at, e.what());
    }
    try {
      writePng(path, picture);
    } catch (const std::runtime_error& e) {
      throw raised(s.at, "IOException", e.what());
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
    const auto holds = [&](Operator op, const Expr& e) {
      return binary(rt, e.at, op, subject, value(e)).value.asBoolean();
    };
    switch (t.kind) {
    case Select::Test::Kind::Equal:
      return holds(Operator::Equal, *t.first);
    case Select::Test::Kind::Range:
      return holds(Operator::GreaterOrEqual, *t.first) && holds(Operator::LessOrEqual, *t.last);
    case Select::Test::Kind::Compare:
      return holds(t.op, *t.first);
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
  Round afterBody(Flow& f, const char* loop, const std::string& variable = {}) {
    if (f == Flow::Normal) return Round::Again;
    if ((f == Flow::Exit || f == Flow::Continue) &&
        (exiting->loop.empty() ||
         (exiting->loop == loop &&
          (exiting->variable.empty() || sameName(exiting->variable, variable))))) {
      const bool again = f == Flow::Continue;
      exiting = nullptr;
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
      throw countsWithNumbers(f.step && !increment.isNumber() ? f.step->at : f.last->at);
    const Operand zero = Operand::of(host::Value(0));
    if (binary(rt, s.at, Operator::Equal, increment, zero).value.asBoolean())
      throw zeroStep(f.step->at);
    if (f.down) increment = unary(rt, s.at, Operator::Subtract, increment); // DownTo: by -Step
    const bool upward = binary(rt, s.at, Operator::Greater, increment, zero).value.asBoolean();

    Scope loopScope(*this);
    if (!f.type.empty()) {
      const std::string type = rt.typeNamed(s.at, f.type);
      checkCounter(f.variable, numberType(type), false);
      declare(f.variable, rt.zero(type));
    }
    const std::shared_ptr<Slot> counter = variable(f.variable);
    checkCounter(f.variable, counter->value.isNumber(), counter->constant);
    counter->value = rt.convert(f.first->at, first, counter->value.type);
    if (counter->value.type == "Integer" && last.type == "Integer" && increment.type == "Integer")
      return countIntegers(s, f, *counter, last.value.asInteger(), increment.value.asInteger(),
                           upward);
    for (;;) {
      step(s.at);
      if (!binary(rt, s.at, upward ? Operator::LessOrEqual : Operator::GreaterOrEqual,
                  counter->value, last)
               .value.asBoolean())
        break;
      Flow flow = runBlock(f.body);
      const Round r = afterBody(flow, "For", f.variable.text);
      if (r == Round::PassOn) return flow;
      if (r == Round::Stop) break;
      counter->value = rt.convert(s.at, binary(rt, s.at, Operator::Add, counter->value, increment),
                                  counter->value.type);
    }
    return Flow::Normal;
  }

  // The rounds of a For loop whose counter, end and Step are Integers, the commonest, counted as
  // plain numbers, as the loop above counts them: the body may assign the counter, which each
  // round reads again, and the counter wraps around as an Integer sum does.
  Flow countIntegers(const Statement& s, const For& f, Slot& counter, XojoInteger last,
                     XojoInteger increment, bool upward) {
    for (;;) {
      step(s.at);
      const XojoInteger i = counter.value.value.asInteger();
      if (upward ? i > last : i < last) break;
      Flow flow = runBlock(f.body);
      const Round r = afterBody(flow, "For", f.variable.text);
      if (r == Round::PassOn) return flow;
      if (r == Round::Stop) break;
      counter.value.value = host::Value(
          static_cast<XojoInteger>(static_cast<uint64_t>(counter.value.value.asInteger()) +
                                   static_cast<uint64_t>(increment)));
    }
    return Flow::Normal;
  }

  Flow exec(const Statement& s, const ForEach& f) {
    const Operand collection = value(*f.array).held();
    // A Dictionary gives its entries as they are when the loop starts.
    const bool overEntries = collection.type == "Dictionary";
    const std::vector<Operand> entries =
        overEntries ? dictionaryEntries(f.array->at, collection) : std::vector<Operand>{};
    if (!overEntries && !collection.isArray()) throw notIterable(f.array->at, collection.type);
    const std::shared_ptr<Array> array = collection.array;
    Scope loopScope(*this);
    if (!f.type.text.empty()) declare(f.variable, rt.zero(rt.typeNamed(f.type.at, f.type.text)));
    const std::shared_ptr<Slot> element = variable(f.variable);
    if (element->constant) throw aConstant(f.variable.at, f.variable.text);
    for (size_t i = 0; i < (overEntries ? entries.size() : array->items.size()); ++i) {
      step(s.at);
      element->value =
          rt.convert(f.variable.at, overEntries ? entries[i] : array->at(i), element->value.type);
      Flow flow = runBlock(f.body);
      const Round r = afterBody(flow, "For", f.variable.text);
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
    exiting = &e;
    return e.continues ? Flow::Continue : Flow::Exit;
  }

  Flow exec(const Statement&, const Return& r) {
    if (r.value) {
      Operand v = value(*r.value); // before the frame is looked at: calls in it move the frames
      returned = rt.convert(r.value->at, std::move(v), frames.back().resultType);
    } else {
      returned = {};
    }
    return Flow::Return;
  }

  Flow exec(const Statement& s, const Raise& r) {
    const Operand e = value(*r.exception);
    // An object of the script's is seen afresh, with the Message it has now.
    if (isExceptionObject(e)) throw raising(s.at, exceptionView(e.instance));
    if (e.exception && e.exception->object) throw raising(s.at, exceptionView(e.exception->object));
    if (e.exception) throw raising(s.at, e.exception);
    if (e.isNil() && (e.type.empty() || isExceptionType(rt, e.type)))
      throw raised(r.exception->at, "NilObjectException", "Raise of Nil");
    throw notAnException(r.exception->at, e.type);
  }

  Flow exec(const Statement&, const Try& t) {
    // The classes the Catches take (exception classes, as the check found them).
    std::vector<std::string> taken;
    for (const Try::Catch& c : t.catches)
      taken.push_back(c.type.text.empty() ? "RuntimeException"
                                          : rt.typeNamed(c.type.at, c.type.text));
    // Only an exception is caught; an error in the script as written, or a stop from outside,
    // ends the run at once.
    std::optional<ScriptError> pending;
    auto guarded = [&](auto&& run) {
      try {
        return run();
      } catch (const ScriptError& e) {
        if (!e.exception()) throw;
        pending = e;
        return Flow::Normal;
      }
    };
    Flow flow = guarded([&] { return runBlock(t.body); });
    // The first Catch that takes the exception runs; what it raises passes on, past the others.
    for (size_t i = 0; pending && i < t.catches.size(); ++i) {
      const std::shared_ptr<ExceptionObject> caught = pending->exception();
      if (!exceptionIsA(*caught, taken[i])) continue;
      pending.reset();
      flow = guarded([&] {
        Scope scope(*this);
        // A Catch of a class of the script's takes the object itself; one of an exception class
        // sees it as an exception.
        if (!t.catches[i].variable.text.empty())
          declare(t.catches[i].variable,
                  caught->object && !isExceptionClass(taken[i])
                      ? viewedObject(*caught).as(taken[i])
                      : Operand(host::Value::nil(), taken[i], nullptr, caught));
        return runBlock(t.catches[i].body);
      });
      break;
    }
    if (t.finally.empty()) {
      if (pending) throw *pending;
      return flow;
    }
    // Finally runs whatever happened. An exception passes on after it in any case; what else
    // was under way (a Return's value, the loop an Exit leaves) goes on unless Finally leaves.
    Operand result = returned;
    const Exit* loop = exiting;
    const Flow after = runBlock(t.finally);
    if (pending) throw *pending;
    if (after != Flow::Normal) return after;
    returned = std::move(result);
    exiting = loop;
    return flow;
  }

  // AddHandler object.Event, AddressOf method: a later one of the same event takes its place;
  // RemoveHandler lets go of the one of that method.
  Flow exec(const Statement&, const Handler& h) {
    const Operand object = value(*h.event->left).held();
    const ScriptClass& cls = *rt.classes().find(object.type);
    const EventRef event = eventOf(h.event->at, cls, h.event->name);
    const Operand method = value(*h.handler);
    if (!object.instance)
      throw raised(h.event->at, "NilObjectException", h.event->name + " of a Nil " + cls.name);
    const Instance* bound = boundMethod(method);
    if (!bound) throw raised(h.handler->at, "NilObjectException", "a Nil handler");
    std::vector<Instance::Added>& added = object.instance->added;
    std::erase_if(added, [&](const Instance::Added& a) {
      return a.event == event.event && (!h.remove || (a.handler->method == bound->method &&
                                                      a.handler->target == bound->target));
    });
    if (!h.remove) added.push_back({event.event, method.instance});
    return Flow::Normal;
  }

  Flow exec(const Statement&, const Redim& r) {
    const std::shared_ptr<Slot> slot = variable(r.array);
    if (!slot->value.isArray()) throw notAnArray(r.array.at, r.array.text);
    std::vector<Operand> lasts;
    for (const ExprPtr& b : r.upperBounds) lasts.push_back(Operand::of(host::Value(integer(*b))));
    valueMember(rt, r.upperBounds[0]->at, slot->value, "ResizeTo", lasts);
    return Flow::Normal;
  }

  // --- programs -------------------------------------------------------------------------

  void define(const std::shared_ptr<const Function>& f) {
    if (function(f->name.text)) throw alreadyDefined(f->name.at, f->name.text);
    for (const Parameter& p : f->params) rt.typeNamed(p.type.at, p.type.text);
    if (!f->result.text.empty()) rt.typeNamed(f->result.at, f->result.text);
    functions[lowered(f->name.text)] = f;
  }

  // What the program may use of what ran before, for its check.
  Known known() const {
    Known k;
    for (const Variables::Entry& v : frames.front().variables.entries())
      k.variables.push_back({v.name, v.value->value.type, v.value->constant, v.declaredBy});
    for (const Variables::Entry& v : constants.entries())
      k.constants.push_back({v.name, v.value->value.type, v.value->constant, v.declaredBy});
    for (const auto& [name, f] : functions) k.functions.push_back(f.get());
    for (const auto& [name, members] : enums)
      for (const auto& [member, number] : members) k.enums[name].push_back(member);
    for (const auto& c : classDefinitions) k.classes.push_back(c.get());
    return k;
  }

  // `e` by its name at the top level, or as Holder.Name for one of a class or a module.
  void defineEnum(const Enumeration& e, const ClassDefinition* holder = nullptr) {
    const std::string name = holder ? holder->name.text + "." + e.name.text : e.name.text;
    if (enums.contains(lowered(name)) || isScalarType(name)) throw alreadyDefined(e.name.at, name);
    std::vector<std::pair<std::string, XojoInteger>> members;
    XojoInteger next = 0;
    for (const Enumeration::Member& m : e.members) { // each a name of its own, as the check found
      if (m.value) next = integer(*m.value);
      members.emplace_back(m.name.text, next);
      next = static_cast<XojoInteger>(static_cast<uint64_t>(next) + 1);
    }
    enums[lowered(name)] = std::move(members);
    rt.defineEnum(name);
    if (holder) rt.defineEnum(e.name.text); // the type its holder's members name it by
  }

  void run(const Program& program) {
    // The time limit counts from the check, which a long script makes long too.
    stopper.emplace(rt.resources().seconds);
    // Nothing runs while an error of the program as written stands.
    if (std::vector<ScriptError> errors = check(host, rt.resources(), program, known(), &*stopper);
        !errors.empty())
      throw ProgramErrors(std::move(errors));
    guard = StackGuard(); // the stack of the thread that runs the program
    // A plug-in's long call (a region's) asks the stopper through the host while it runs.
    struct StopCalls {
      Runtime& rt;
      explicit StopCalls(Runtime& runtime, Stopper& stopper) : rt(runtime) {
        rt.setStopper(&stopper);
      }
      ~StopCalls() { rt.setStopper(nullptr); }
    } stopCalls{rt, *stopper};
    // The main part's Static variables belong to this program, whose declarations end with it;
    // its variables and the top level's constants stay, made by copies of their declarations
    // that stay with them.
    struct EndMainDeclarations {
      State& s;
      size_t earlierVariables, earlierConstants;
      ~EndMainDeclarations() {
        for (const Declare::Declared* d : s.mainStatics) s.statics.erase(d);
        s.mainStatics.clear();
        keep(s.frames.front().variables, earlierVariables);
        keep(s.constants, earlierConstants);
      }
      void keep(Variables& table, size_t from) {
        for (size_t i = from; i < table.size(); ++i) {
          s.keptDeclarations.push_back(*table.entries()[i].declaredBy);
          table.redeclare(i, &s.keptDeclarations.back());
        }
      }
    } endDeclarations{*this, frames.front().variables.size(), constants.size()};
    for (const Enumeration& e : program.enums) defineEnum(e);
    for (const auto& c : program.classes)
      for (const Enumeration& e : c->enums) defineEnum(e, c.get());
    defineClasses(program);
    for (const auto& f : program.functions) define(f);
    setClassSlots(program);
    for (const Statement& c : program.constants) {
      const Const& k = std::get<Const>(c.what);
      step(c.at);
      if (find(k.name.text)) throw alreadyDeclared(k.name.at, k.name.text);
      constants.add(k.name.text, std::make_shared<Slot>(Slot{constantValue(k), true}), &k.name);
    }
    if (!program.main.empty()) lastStatement = program.main.back().at;
    for (const Statement& s : program.main)
      if (runStatement(s) != Flow::Normal) break; // Return or Exit ends the main part
  }

  // The end of the script, as when a Xojo application quits: the main part's variables, the
  // Static variables and the last result let go of what they hold (the variables declared last
  // first), each object whose last reference goes running its Destructor; then the classes' and
  // modules' shared properties that may hold objects (all but numbers, Booleans, Colors, Strings
  // and Structures), which those Destructors may still use. With a time limit of its own, as a
  // statement of a session has. What stays (objects in a cycle, or kept by a Destructor) goes
  // with the interpreter, without Destructors.
  void finish() {
    stopper.emplace(rt.resources().seconds);
    frames.front().variables.truncate(0);
    statics.clear();
    mainStatics.clear();
    returned = {};
    reclaim(lastStatement);
    for (auto& [definition, slot] : classSlots)
      if (!slot->constant && !isScalarType(slot->value.type) && !rt.isStructure(slot->value.type))
        slot->value = rt.zero(slot->value.type);
    reclaim(lastStatement);
  }

  std::vector<host::Value> allPolygons() const {
    std::vector<host::Value> found;
    auto take = [&](const host::Value& v) {
      if (v.isObject() && v.typeName() == "PolygonF") found.push_back(v);
    };
    auto takeAll = [&](const Slot& slot) {
      if (slot.value.isArray())
        for (const Element& item : slot.value.array->items) take(item.value);
      else
        take(slot.value.value);
    };
    for (const Frame& frame : frames) {
      if (frame.members)
        for (const MemberNames::Entry& m : frame.members->entries())
          if (!m.value.me()) takeAll(*memberStorage(frame, m.value));
      for (const Variables::Entry& v : frame.variables.entries()) takeAll(*v.value);
    }
    return found;
  }
};

Interpreter::Interpreter(host::Host& host, std::ostream& out, Resources resources)
    : state_(std::make_unique<State>(host, out, resources)) {}

Interpreter::~Interpreter() = default;

void Interpreter::run(const Program& program) {
  try {
    state_->run(program);
  } catch (const ScriptError& e) {
    // An object of the script's raised and not caught stays with the objects of the run, which
    // the error outlives: the error that leaves names it alone.
    const std::shared_ptr<ExceptionObject>& raised = e.exception();
    if (!raised || !raised->object) throw;
    throw ScriptError(e.at(), e.message(),
                      std::make_shared<ExceptionObject>(ExceptionObject{
                          raised->cls, raised->message, raised->errorNumber, nullptr}));
  }
}

void Interpreter::finish() {
  state_->finish();
}

std::vector<host::Value> Interpreter::polygons() const {
  return state_->allPolygons();
}

std::string renderReport(size_t polygons, const std::string& path, int width, int height) {
  return "Render: " + std::to_string(polygons) + (polygons == 1 ? " polygon" : " polygons") +
         " into " + path + " (" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

} // namespace script
