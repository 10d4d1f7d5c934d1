// Classes, instances and their references, raised exceptions, and the entries that serve them.
#include <cstdio>
#include <cstring>
#include <utility>

#include "state.h"

namespace host {

namespace {

// Formats a handle as %p does, for violation messages; 32 bytes hold the text of any pointer.
std::string describeHandle(const void* handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

// Class data follows the host's header inside the object's block, at the offset readRecord sets.
char* classDataOf(const ObjectRecord& r) {
  return reinterpret_cast<char*>(r.block.get()) + r.cls->dataOffset;
}

// Reads every property and method record of a class as it is being registered.
ClassInfo readRecord(Host::State& s, REALclassDefinition& record, const std::string& library) {
  ClassInfo c;
  c.name = record.name;
  c.library = library;
  c.record = &record;
  c.flagsAtRegistration = record.flags;
  c.dataSize = record.dataSize;
  // The same offset pluginRegisterClass writes back into the plug-in's record, so both sides agree
  // where class data starts.
  c.dataOffset = kHeaderSize;
  for (XojoInteger i = 0; i < record.propertyCount; ++i) {
    const REALproperty& p = record.properties[i];
    // A property without name or type is reported and left out, so properties can hold fewer
    // entries than propertyCount.
    if (!p.name || !p.type) {
      s.violation("PluginRegisterClass: " + c.name + " has a property without name or type");
      continue;
    }
    c.properties.push_back({p.name, p.type, p.flags, p.getter, p.setter, p.param});
  }
  for (XojoInteger i = 0; i < record.methodCount; ++i) {
    const REALmethodDefinition& m = record.methods[i];
    std::string error;
    // A null declaration goes the same way as one that does not parse, with an empty error text.
    std::optional<Declaration> d =
        m.declaration ? parseDeclaration(m.declaration, &error) : std::nullopt;
    if (!d) {
      s.violation("PluginRegisterClass: " + c.name + " declares \"" +
                  (m.declaration ? m.declaration : "") + "\", which does not parse: " + error);
      // A method that does not parse is skipped, so methods can hold fewer entries than
      // methodCount.
      continue;
    }
    c.methods.push_back({std::move(*d), m.flags, m.function, m.setterFunction});
  }
  return c;
}

// --- entries ------------------------------------------------------------------------------

void registerPluginVersion(int32_t version) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  // s.loading is the index of the library whose REALPluginMain is running, negative outside a
  // load.
  if (s.loading < 0) return s.violation("RegisterPluginVersion: no library is loading");
  s.libraries[s.loading].announcedVersion = version;
}

// Answers 1 when the class is taken and 0 on every refusal, each refusal recorded as a violation.
XojoInteger pluginRegisterClass(REALclassDefinition* record) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  if (!record || !record->name) {
    s.violation("PluginRegisterClass: a null record or class name");
    return 0;
  }
  // The offset is written before the remaining checks, so a record refused below still carries it.
  record->dataOffset = kHeaderSize;
  if (s.loading < 0) {
    s.violation(std::string("PluginRegisterClass: ") + record->name + " while no library loads");
    return 0;
  }
  if (record->dataSize < 0 || record->propertyCount < 0 || record->methodCount < 0) {
    s.violation(std::string("PluginRegisterClass: ") + record->name + " has a negative count");
    return 0;
  }
  // Names compare through sameName, so a name already used by the host or by any loaded library is
  // refused.
  if (const ClassInfo* known = s.classNamed(record->name)) {
    s.violation(std::string("PluginRegisterClass: ") + record->name + " is already registered" +
                (known->library.empty() ? " by the host" : " by " + known->library));
    return 0;
  }
  // The class keeps the loading library's name, which tells it from host classes, whose library is
  // empty.
  s.classes.push_back(readRecord(s, *record, s.libraries[s.loading].name));
  return 1;
}

REALclassRefStruct* pluginObjectType(const char* className) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  if (!className) {
    s.violation("pluginObjectType: a null class name");
    return nullptr;
  }
  // A class reference is the ClassInfo's own address, null when no class has that name; classOfRef
  // recognises it by that address.
  return reinterpret_cast<REALclassRefStruct*>(const_cast<ClassInfo*>(s.classNamed(className)));
}

REALobjectStruct* createInstance(REALclassRefStruct* ref) {
  const ClassInfo* cls;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    cls = s.classOfRef(ref);
    if (!cls) {
      s.violation("CreateInstance: not a class reference of the host: " + describeHandle(ref));
      return nullptr;
    }
  }
  // The lock is released first: instantiate takes it again itself and then runs the plug-in's
  // constructor, which may call back into the host.
  return instantiate(*cls);
}

REALobjectStruct* pluginNewInstanceOfClass(REALclassDefinition* record) {
  const ClassInfo* cls = nullptr;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    // Matched by the record's address, not its name; a null record matches no class.
    for (const ClassInfo& c : s.classes)
      if (record && c.record == record) cls = &c;
    if (!cls) {
      s.violation("PluginNewInstanceOfClass: a class record the host never registered");
      return nullptr;
    }
  }
  return instantiate(*cls);
}

void* pluginGetPluginData(REALobjectStruct* object, REALclassRefStruct* ref) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  const ClassInfo* cls = s.classOfRef(ref);
  if (!cls) {
    s.violation("PluginGetPluginData: not a class reference of the host: " + describeHandle(ref));
    return nullptr;
  }
  ObjectRecord* r = s.liveObject(object, "PluginGetPluginData");
  if (!r) return nullptr;
  // The reference must name exactly the class the object was created as.
  if (r->cls != cls) {
    s.violation("PluginGetPluginData: " + cls->name + " data asked of a " + r->className());
    return nullptr;
  }
  return classDataOf(*r);
}

double getRBVersion() {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  // A host set up without a version reports 0.0.
  return s.version.value_or(0.0);
}

void lockObject(REALobjectStruct* object) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* r = s.liveObject(object, "REALLockObject");
  if (!r) return;
  // A live object whose count is already zero has lost its last reference and its destructor is
  // running, so no new reference may be taken.
  if (r->references == 0)
    return s.violation("REALLockObject: a " + r->className() + " whose destructor is running");
  ++r->references;
}

void unlockObject(REALobjectStruct* object) {
  releaseReference(object, "REALUnlockObject");
}

// Named Double properties: those of host objects, and the stored Double properties of plug-in
// classes.
XojoInteger getPropValueDouble(REALobjectStruct* object, const char* name, double* out) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* r = s.liveObject(object, "REALGetPropValueDouble");
  if (!r || !r->cls || !name || !out) return 0;
  // Values set through newCoreObject are looked up first; otherwise a directly stored Double
  // property is copied from class data at its param offset, e.g. param 8 reads the eight bytes
  // starting eight bytes past the data's start.
  if (auto d = r->doubles.find(name); d != r->doubles.end()) {
    *out = d->second;
    return 1;
  }
  for (const PropertyInfo& p : r->cls->properties) {
    if (sameName(p.name, name) && p.directGet() && typeKind(p.type) == TypeKind::Double) {
      std::memcpy(out, classDataOf(*r) + p.param, sizeof(double));
      return 1;
    }
  }
  return 0;
}

// Whether the plug-in's call should end now; the question is asked outside the lock, for it is
// the host's caller's.
RBBoolean shouldStop() {
  Host::State& s = currentState();
  std::function<bool()> ask;
  {
    std::lock_guard lock(s.mutex);
    ask = s.stopQuestion;
  }
  return ask && ask() ? 1 : 0;
}

} // namespace

// Each pair is a name the resolver answers and the function that serves it.
std::vector<Entry> objectEntries() {
  return {
      {"RegisterPluginVersion", TL_PROC(registerPluginVersion)},
      {"PluginRegisterClass", TL_PROC(pluginRegisterClass)},
      {"pluginObjectType", TL_PROC(pluginObjectType)},
      {"CreateInstance", TL_PROC(createInstance)},
      {"PluginNewInstanceOfClass", TL_PROC(pluginNewInstanceOfClass)},
      {"PluginGetPluginData", TL_PROC(pluginGetPluginData)},
      {"REALGetRBVersion", TL_PROC(getRBVersion)},
      {"REALLockObject", TL_PROC(lockObject)},
      {"REALUnlockObject", TL_PROC(unlockObject)},
      {"RuntimeRaiseException", TL_PROC(raiseException)},
      {"REALGetPropValueDouble", TL_PROC(getPropValueDouble)},
      {"RuntimeShouldStop", TL_PROC(shouldStop)},
  };
}

// The host keeps a reference of its own to the pending exception until the call that raised it
// is over; a second exception replaces the first.
void raiseException(REALobjectStruct* exception) {
  Host::State& s = currentState();
  REALobjectStruct* replaced;
  {
    std::lock_guard lock(s.mutex);
    ObjectRecord* r = s.liveObject(exception, "RuntimeRaiseException");
    // The pending exception takes a reference before it replaces the previous one; pending
    // exceptions are kept per thread.
    if (!r) return;
    ++r->references;
    replaced = std::exchange(s.exceptions[std::this_thread::get_id()].object, exception);
  }
  // The replaced exception's reference is given back outside the lock, because giving back the
  // last one runs its destructor.
  if (replaced) releaseReference(replaced, "RuntimeRaiseException");
}

// --- the object table ---------------------------------------------------------------------

std::string ObjectRecord::className() const {
  if (cls) return cls->name;
  // Records without a class are host arrays, named by element: the element class with "()", or
  // "Double()" or "Integer()".
  if (elementType == kObjectElements) return elementClass + "()";
  return elementType == kDoubleElements ? "Double()" : "Integer()";
}

const ClassInfo* Host::State::classNamed(std::string_view name) const {
  for (const ClassInfo& c : classes)
    if (sameName(c.name, name)) return &c;
  return nullptr;
}

const ClassInfo* Host::State::classOfRef(const REALclassRefStruct* ref) const {
  for (const ClassInfo& c : classes)
    if (reinterpret_cast<const REALclassRefStruct*>(&c) == ref) return &c;
  return nullptr;
}

ObjectRecord& Host::State::newObject(const ClassInfo* cls, XojoInteger dataSize) {
  auto r = std::make_unique<ObjectRecord>();
  r->cls = cls;
  r->serial = nextSerial++;
  const size_t bytes = static_cast<size_t>(kHeaderSize + dataSize);
  // The size rounds up to whole max_align_t blocks so class data of any type is aligned: with 40
  // bytes and a 16-byte max_align_t, blocks is 3, giving 48 bytes.
  const size_t blocks = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  r->block = std::make_unique_for_overwrite<std::max_align_t[]>(blocks);
  // Zeroed byte by byte: value-initialisation would leave the padding inside max_align_t.
  std::memset(r->block.get(), 0, blocks * sizeof(std::max_align_t));
  ObjectRecord& made = *r;
  // Moving the unique_ptr into the map leaves the record where it is, so the reference returned
  // below stays valid.
  objects.emplace(r->handle(), std::move(r));
  return made;
}

void Host::State::buryObject(const void* handle) {
  // While the host is torn down it walks records of its own; none may go.
  if (!tearingDown) bury(objects, deadObjects, handle);
}

ObjectRecord* Host::State::liveObject(const void* handle, std::string_view user) {
  std::string who(user);
  // A null handle and one the table never held are both violations, reported apart; a record kept
  // after its object died tells a stale handle from a foreign one.
  if (!handle) {
    violation(who + ": a null object");
    return nullptr;
  }
  auto it = objects.find(handle);
  if (it == objects.end()) {
    violation(who + ": not an object of the host: " + describeHandle(handle));
    return nullptr;
  }
  ObjectRecord& r = *it->second;
  if (r.alive) return &r;
  // While the host is torn down, destructors give back references to objects it has already
  // destroyed itself.
  if (!tearingDown) violation(who + ": a dead " + r.className());
  return nullptr;
}

REALobjectStruct* instantiate(const ClassInfo& cls) {
  REALobjectStruct* made;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    // The object is entered in the table under the lock before any plug-in code sees it.
    made = s.newObject(&cls, cls.dataSize).handle();
  }
  // The constructor runs without the lock, as plug-in code may call back into the host; host
  // classes have no record and so no constructor.
  if (cls.record && cls.record->constructor) cls.record->constructor(made);
  return made;
}

void releaseReference(REALobjectStruct* object, std::string_view user) {
  Host::State& s = currentState();
  ObjectRecord* r;
  void (*destructor)(REALobjectStruct*) = nullptr;
  {
    std::lock_guard lock(s.mutex);
    r = s.liveObject(object, user);
    if (!r) return;
    if (r->references == 0)
      return s.violation(std::string(user) + ": a " + r->className() +
                         " whose destructor is running");
    // Only the last reference goes on to destroy: from a count of 2 the count drops to 1 and the
    // call returns here.
    if (--r->references > 0) return;
    // Host classes and arrays have no record and so no plug-in destructor.
    if (r->cls && r->cls->record) destructor = r->cls->record->destructor;
  }
  // The destructor runs unlocked while the record is still alive, so it may still reach the
  // object's data; the zero count keeps it from being locked anew.
  if (destructor) destructor(object);
  std::unique_ptr<HostData> kept;
  std::vector<Value> elements;
  {
    std::lock_guard lock(s.mutex);
    // The record is marked dead and buried only after the destructor has finished.
    r->alive = false;
    elements = std::move(r->elements);
    // Host data and array elements leave the record under the lock but are destroyed after it is
    // released, as they may give back references of their own.
    kept = std::move(r->hostData);
    s.buryObject(object);
  }
  // `kept` and `elements` go here, outside the lock: a picture gives back its graphics object,
  // an array of objects its references to them.
}

REALobjectStruct* instantiateHostClass(std::string_view name) {
  const ClassInfo* cls;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    cls = s.classNamed(name);
  }
  // The name is looked up under the lock and the object made outside it, as in createInstance.
  return instantiate(*cls);
}

void attach(REALobjectStruct* object, std::unique_ptr<HostData> data) {
  Host::State& s = currentState();
  // Declared before the lock, so the data it replaces is destroyed after the lock is released.
  std::unique_ptr<HostData> replaced; // goes after the lock
  std::lock_guard lock(s.mutex);
  if (ObjectRecord* r = s.liveObject(object, "attach"))
    replaced = std::exchange(r->hostData, std::move(data));
}

// --- references held by Values --------------------------------------------------------------

void retainObject(REALobjectStruct* object) {
  // A Value's reference counts exactly like one a plug-in takes through REALLockObject.
  lockObject(object);
}

// A Value that outlives its host has nothing left to give back.
void releaseObject(REALobjectStruct* object) {
  if (currentHost()) releaseReference(object, "Value");
}

std::string classNameOf(REALobjectStruct* object) {
  // An empty name stands for no host, a handle the table lacks, or an object already dead.
  if (!currentHost()) return "";
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  auto it = s.objects.find(object);
  return it != s.objects.end() && it->second->alive ? it->second->className() : "";
}

// --- host objects ---------------------------------------------------------------------------

Value Host::newGraphics() {
  return createInstance("Graphics");
}

Value Host::newWebGraphics() {
  return createInstance("WebGraphics");
}

Value Host::newCoreObject(const std::string& cls, const std::map<std::string, double>& properties) {
  const ClassInfo* c = findClass(cls);
  // Only host classes, which have no record, take named Double properties this way.
  if (!c || c->record) throw Error("no host class named " + cls);
  // The Value takes over the reference instantiate made.
  Value made = Value::adopt(instantiate(*c));
  std::lock_guard lock(state_->mutex);
  ObjectRecord& r = *state_->objects.at(made.object());
  // These named values are what getPropValueDouble finds before it looks at any class property.
  r.doubles.insert(properties.begin(), properties.end());
  return made;
}

} // namespace host
