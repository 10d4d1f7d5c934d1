// The host's life, its resolver, its libraries and its accounting.
#include "host.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "library_loader.h"
#include "state.h"

namespace host {

namespace {

// This holds the single current host: the constructor sets it, the destructor clears it, and
// currentHost and Host::current read it.
std::atomic<Host*> gCurrent{nullptr};

// Classes the host itself provides; instances have no class data. The Xojo.Core values have
// named Double properties only (newCoreObject).
std::vector<HostClass> coreClasses() {
  // The table lists no methods or properties for these classes.
  return {{"Xojo.Core.Point", {}, {}}, {"Xojo.Core.Size", {}, {}}, {"Xojo.Core.Rect", {}, {}}};
}

std::vector<HostClass> hostClasses() {
  std::vector<HostClass> all;
  // The families are concatenated in this order. Picture classes are included only when
  // TESSALINE_HOST_PICTURES is defined.
  for (auto family : {exceptionClasses, graphicsClasses,
#ifdef TESSALINE_HOST_PICTURES
                      pictureClasses, webGraphicsClasses,
#endif
                      coreClasses})
    for (HostClass& c : family()) all.push_back(std::move(c));
  return all;
}

REALproc hostEntry(std::string_view name) {
  // The table is built once, on the first lookup. emplace keeps the first entry for a name, so on
  // a clash an earlier family wins. std::less<> lets a string_view be looked up without building a
  // std::string.
  static const std::map<std::string, REALproc, std::less<>> entries = [] {
    std::map<std::string, REALproc, std::less<>> all;
    for (auto family : {objectEntries, exceptionEntries, stringEntries, globalMethodEntries,
                        arrayEntries, graphicsEntries})
      for (const Entry& e : family()) all.emplace(e.name, e.function);
    return all;
  }();
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : it->second;
}

Declaration parsedOrThrow(const std::string& declaration) {
  std::string error;
  std::optional<Declaration> d = parseDeclaration(declaration, &error);
  if (!d) throw std::invalid_argument("\"" + declaration + "\": " + error);
  return *d;
}

// Adds the members of `c` to its class, made on first mention.
void addHostClass(Host::State& s, const HostClass& c) {
  // A second HostClass with the same name adds its members to the existing ClassInfo. Only a new
  // class gets its data offset set, to kHeaderSize.
  ClassInfo* info = const_cast<ClassInfo*>(s.classNamed(c.name));
  if (!info) {
    info = &s.classes.emplace_back();
    info->name = c.name;
    info->dataOffset = kHeaderSize;
  }
  for (const HostMethod& m : c.methods)
    info->methods.push_back(
        {parsedOrThrow(m.declaration), 0, m.function, m.setter, m.byDeclarationOnly});
  for (const HostProperty& p : c.properties)
    info->properties.push_back({p.name, p.type, 0, p.getter, p.setter, 0});
}

} // namespace

Host* currentHost() {
  return gCurrent.load();
}

Host::State& currentState() {
  return Host::current().internals();
}

// The compare-exchange succeeds only when no host is current. Host classes are added here, so
// findClass already sees them before any library is loaded.
Host::Host(Options options) : state_(std::make_unique<State>()) {
  Host* none = nullptr;
  [[maybe_unused]] bool first = gCurrent.compare_exchange_strong(none, this);
  assert(first && "one Host at a time");
  state_->version = options.version;
  state_->deadRecordsKept = options.deadRecordsKept;
  state_->recordDrawing = options.recordDrawing;
  for (const HostClass& c : hostClasses()) addHostClass(*state_, c);
}

Host::~Host() {
  State& s = *state_;
  std::vector<REALobjectStruct*> pending;
  {
    std::lock_guard lock(s.mutex);
    // The pending exceptions are taken out under the lock but released after it is dropped,
    // because releaseReference runs without the lock held.
    s.tearingDown = true;
    for (auto& [thread, p] : s.exceptions)
      if (p.object) pending.push_back(std::exchange(p.object, nullptr));
  }
  for (REALobjectStruct* e : pending) releaseReference(e, "~Host");

  // Objects still alive are destroyed newest first, their class destructors run, while every
  // library is still loaded.
  std::vector<ObjectRecord*> alive;
  {
    std::lock_guard lock(s.mutex);
    for (auto& [handle, r] : s.objects)
      if (r->alive && r->references > 0) alive.push_back(r.get());
  }
  // Sorting by descending serial number destroys newer objects first. Example: serials 3, 7 and 5
  // are handled in the order 7, 5, 3.
  std::ranges::sort(alive, std::greater<>(), &ObjectRecord::serial);
  for (ObjectRecord* r : alive) {
    void (*destructor)(REALobjectStruct*) = nullptr;
    {
      std::lock_guard lock(s.mutex);
      if (!r->alive || r->references == 0) continue; // released by an earlier destructor
      r->references = 0;
      if (r->cls && r->cls->record) destructor = r->cls->record->destructor;
    }
    // The class destructor runs without the lock, so it can call back into the host. It may
    // release other objects, which the check at the top of the loop then skips.
    if (destructor) destructor(r->handle());
    // `kept` is declared before the lock, so it is destroyed after the lock is released. The
    // HostData destructor therefore also runs without the lock.
    std::unique_ptr<HostData> kept; // goes outside the lock, at the end of the round
    std::lock_guard lock(s.mutex);
    r->alive = false;
    kept = std::move(r->hostData);
  }

  // Libraries are closed in reverse load order, and only after every object destructor has run.
  for (auto l = s.libraries.rbegin(); l != s.libraries.rend(); ++l) loader::close(l->handle);
  gCurrent.store(nullptr);
}

Host& Host::current() {
  Host* h = gCurrent.load();
  assert(h && "no Host");
  return *h;
}

Host::State& Host::internals() const {
  return *state_;
}

// --- the resolver -------------------------------------------------------------------------

void Host::setVersion(std::optional<double> version) {
  std::lock_guard lock(state_->mutex);
  state_->version = version;
}

// removeEntry, offerEntry and restoreEntry keep the offered and removed sets disjoint.
// restoreEntry clears both sets for the name, which brings back the built-in entry.
void Host::removeEntry(const std::string& name) {
  std::lock_guard lock(state_->mutex);
  state_->offeredEntries.erase(name);
  state_->removedEntries.insert(name);
}

void Host::offerEntry(const std::string& name, REALproc fn) {
  std::lock_guard lock(state_->mutex);
  state_->removedEntries.erase(name);
  state_->offeredEntries[name] = fn;
}

void Host::restoreEntry(const std::string& name) {
  std::lock_guard lock(state_->mutex);
  state_->removedEntries.erase(name);
  state_->offeredEntries.erase(name);
}

int Host::lookups(std::string_view name) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->lookupCounts.find(name);
  return it == state_->lookupCounts.end() ? 0 : it->second;
}

std::vector<std::string> Host::lookupLog() const {
  std::lock_guard lock(state_->mutex);
  return state_->lookupLog;
}

void Host::clearLookups() {
  std::lock_guard lock(state_->mutex);
  state_->lookupCounts.clear();
  state_->lookupLog.clear();
}

// Every lookup is counted and logged, including ones that fail. An offered entry wins first; after
// that a removed name gives null, REALGetRBVersion is hidden while no version is set, and
// everything else comes from the built-in table.
REALproc Host::resolve(const char* name) {
  Host* h = currentHost();
  if (!h || !name) return nullptr;
  State& s = *h->state_;
  std::lock_guard lock(s.mutex);
  ++s.lookupCounts[name];
  s.lookupLog.emplace_back(name);
  if (auto offered = s.offeredEntries.find(name); offered != s.offeredEntries.end())
    return offered->second;
  if (s.removedEntries.contains(name)) return nullptr;
  if (!s.version && std::string_view(name) == "REALGetRBVersion") return nullptr;
  return hostEntry(name);
}

void Host::removeGlobalMethod(const std::string& declaration) {
  // The declaration is parsed before locking, so a bad one throws without changing any state.
  Declaration d = parsedOrThrow(declaration);
  std::lock_guard lock(state_->mutex);
  state_->removedGlobalMethods.push_back(std::move(d));
}

void Host::removeObjectMethod(const std::string& className, const std::string& declaration) {
  Declaration d = parsedOrThrow(declaration);
  std::lock_guard lock(state_->mutex);
  state_->removedObjectMethods.emplace_back(className, std::move(d));
}

// --- libraries ----------------------------------------------------------------------------

void Host::load(std::string_view deliverable) {
  loadFrom(pluginPath(deliverable), deliverable);
}

void Host::loadFrom(const std::string& path, std::string_view name) {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    // Libraries are keyed by name, so loading the same name twice throws even when the paths
    // differ.
    for (const Library& l : s.libraries)
      if (l.name == name) throw std::runtime_error(std::string(name) + " is already loaded");
  }
  std::string error;
  void* handle = loader::open(path, error);
  if (!handle) throw std::runtime_error("cannot load " + path + ": " + error);
  auto pluginMain =
      reinterpret_cast<void (*)(REALresolver)>(loader::find(handle, "REALPluginMain"));
  // A library without REALPluginMain is closed again and never recorded.
  if (!pluginMain) {
    loader::close(handle);
    throw std::runtime_error(path + " has no REALPluginMain");
  }
  {
    std::lock_guard lock(s.mutex);
    s.libraries.push_back({std::string(name), handle});
    // `loading` holds the new library's index while REALPluginMain runs. pluginMain is called
    // without the lock because it calls back into resolve, which takes the lock itself.
    s.loading = static_cast<int>(s.libraries.size()) - 1;
  }
  pluginMain(&Host::resolve);
  std::lock_guard lock(s.mutex);
  s.loading = -1;
}

void* Host::symbol(std::string_view deliverable, const char* name) const {
  std::lock_guard lock(state_->mutex);
  for (const Library& l : state_->libraries)
    if (l.name == deliverable) return loader::find(l.handle, name);
  return nullptr;
}

std::string Host::pluginPath(std::string_view deliverable) {
  // The environment variable overrides the built-in directory. For example, a directory "/p" and
  // deliverable "Foo" give "/p/Foo" followed by loader::kSuffix.
  const char* dir = std::getenv("TESSALINE_PLUGIN_DIR");
  return std::string(dir ? dir : TESSALINE_PLUGIN_DIR) + "/" + std::string(deliverable) +
         loader::kSuffix;
}

int Host::announcedVersion(std::string_view deliverable) const {
  std::lock_guard lock(state_->mutex);
  for (const Library& l : state_->libraries)
    if (l.name == deliverable) return l.announcedVersion;
  // An unknown deliverable reports 0.
  return 0;
}

// --- classes ------------------------------------------------------------------------------

const ClassInfo* Host::findClass(std::string_view name) const {
  std::lock_guard lock(state_->mutex);
  return state_->classNamed(name);
}

std::vector<const ClassInfo*> Host::registrationOrder() const {
  std::lock_guard lock(state_->mutex);
  std::vector<const ClassInfo*> order;
  // Only classes that plug-ins registered (those with a `record`) are listed, in the order they
  // are held. Host classes are skipped.
  for (const ClassInfo& c : state_->classes)
    if (c.record) order.push_back(&c);
  return order;
}

// --- accounting ---------------------------------------------------------------------------

size_t Host::liveObjects() const {
  std::lock_guard lock(state_->mutex);
  // Only records still marked alive are counted; dead records that are kept do not count.
  return std::ranges::count_if(state_->objects, [](const auto& o) { return o.second->alive; });
}

size_t Host::liveStrings() const {
  std::lock_guard lock(state_->mutex);
  return std::ranges::count_if(state_->strings, [](const auto& s) { return s.second->alive; });
}

std::vector<std::string> Host::violations() const {
  std::lock_guard lock(state_->mutex);
  return state_->violations;
}

} // namespace host
