// The host's own tables, shared by its implementation files: objects, strings, classes,
// libraries and what it recorded. Every member is guarded by `mutex`; code that calls into a
// plug-in (a class constructor or destructor, a method) never holds it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "host.h"
#include "host_data.h"
#include "names.h"

namespace host {

// Every instance starts with a header of the host's, followed by the class data.
constexpr XojoInteger kHeaderSize = 48;

// Element type codes of host arrays: the two plug-ins create, and the host's own for arrays of
// objects, which only Xojo code makes.
enum : int32_t { kDoubleElements = 2, kIntegerElements = 11, kObjectElements = 16 };

// An instance of a plug-in class, a host object (Graphics, Xojo.Core.Point, ...) or an array.
struct ObjectRecord {
  const ClassInfo* cls = nullptr; // null for arrays
  uint64_t serial = 0;            // creation order
  int references = 1;
  bool alive = true; // until the destructor has run; references 0 while it runs
  // Header and class data, zero-filled; the object's handle is the block's address. The block
  // stays allocated after death, as long as the host keeps the dead record, so that no later
  // object can take the address of a dead one.
  std::unique_ptr<std::max_align_t[]> block;
  int32_t elementType = 0;                         // arrays
  std::string elementClass;                        // arrays of objects: their declared class
  std::vector<Value> elements;                     // arrays: Nothing until set
  std::map<std::string, double, NameLess> doubles; // named Double properties of host objects
  std::unique_ptr<HostData> hostData;              // host objects: what they keep, until death

  bool isArray() const { return cls == nullptr; }
  REALobjectStruct* handle() const { return reinterpret_cast<REALobjectStruct*>(block.get()); }
  std::string className() const;
};

struct StringRecord {
  int references = 1;
  bool alive = true;
  std::string bytes;
};

struct PendingException {
  REALobjectStruct* object = nullptr; // the host's own reference
  std::string lastClass;              // of the exception the last call raised
  std::string lastMessage;            // and its message
};

struct Library {
  std::string name;
  void* handle = nullptr;
  int announcedVersion = 0;
};

struct Host::State {
  mutable std::mutex mutex;

  std::optional<double> version;
  std::optional<size_t> deadRecordsKept;
  bool recordDrawing = true;
  std::map<std::string, int, std::less<>> lookupCounts;
  std::vector<std::string> lookupLog;
  std::set<std::string, std::less<>> removedEntries;
  std::map<std::string, REALproc, std::less<>> offeredEntries;
  std::vector<Declaration> removedGlobalMethods;
  std::vector<std::pair<std::string, Declaration>> removedObjectMethods; // class, method

  std::vector<Library> libraries;
  int loading = -1; // index of the library whose REALPluginMain is running

  std::deque<ClassInfo> classes; // host classes, then plug-in classes in registration order

  std::unordered_map<const void*, std::unique_ptr<ObjectRecord>> objects;
  uint64_t nextSerial = 0;
  std::unordered_map<const void*, std::unique_ptr<StringRecord>> strings;
  // Dead records, oldest first, while only the most recent are kept.
  std::deque<const void*> deadObjects;
  std::deque<const void*> deadStrings;
  std::map<std::thread::id, PendingException> exceptions;
  std::function<bool()> stopQuestion;
  bool tearingDown = false;

  std::vector<DrawCall> drawLog;
  std::vector<std::string> violations;

  // --- with `mutex` held ------------------------------------------------------------------
  void violation(std::string what) { violations.push_back(std::move(what)); }

  const ClassInfo* classNamed(std::string_view name) const;
  // The class behind a class reference the host handed out, or null.
  const ClassInfo* classOfRef(const REALclassRefStruct* ref) const;

  // A new object of `cls` (null: an array) with one reference; the caller runs the class
  // constructor, if any.
  ObjectRecord& newObject(const ClassInfo* cls, XojoInteger dataSize);
  // The record of a live object; otherwise records a violation by `user` and gives null. An
  // object whose destructor is running still counts as live.
  ObjectRecord* liveObject(const void* handle, std::string_view user);

  StringRecord* liveString(const REALstringStruct* s, std::string_view user);
  REALstringStruct* newString(std::string bytes);

  // An object or string has just died: its record is kept, and the oldest dead ones beyond
  // deadRecordsKept are forgotten. Records of objects in use must not be passed.
  void buryObject(const void* handle);
  void buryString(const void* handle);

private:
  template <class Records>
  void bury(Records& records, std::deque<const void*>& dead, const void* handle) {
    if (!deadRecordsKept) return;
    dead.push_back(handle);
    while (dead.size() > *deadRecordsKept) {
      records.erase(dead.front());
      dead.pop_front();
    }
  }
};

// The current host's tables.
Host::State& currentState();
// The current host, or null between hosts.
Host* currentHost();

// What a live host object keeps, as its class keeps it; null for a dead or unknown handle or an
// object that keeps nothing yet (one made without a size). The caller holds the lock.
template <class Data>
Data* hostDataOf(Host::State& s, const REALobjectStruct* object, std::string_view user) {
  ObjectRecord* r = s.liveObject(object, user);
  return r ? dynamic_cast<Data*>(r->hostData.get()) : nullptr;
}

// --- object lifetime, locking the tables itself ---------------------------------------------
// A new instance of `cls` with one reference, its class constructor run.
REALobjectStruct* instantiate(const ClassInfo& cls);
// A new instance of the host class `name` with one reference.
REALobjectStruct* instantiateHostClass(std::string_view name);
// Gives back one reference; at zero runs the class destructor and the object is dead.
void releaseReference(REALobjectStruct* object, std::string_view user);
// Gives `object` what it keeps; `object` must be live.
void attach(REALobjectStruct* object, std::unique_ptr<HostData> data);

// --- exceptions -------------------------------------------------------------------------------
// Makes `exception` the pending exception of the calling thread, as "RuntimeRaiseException".
void raiseException(REALobjectStruct* exception);
// Raises a new exception of the host class `cls` with a message, as a host method does.
void raiseHostException(std::string_view cls, std::string message);
// The message of a host exception; "" for any other object.
std::string messageOf(const ObjectRecord& exception);
// Whether `name` is one of the host's exception classes.
bool isExceptionClass(std::string_view name);

// --- host classes, by family ------------------------------------------------------------------
// Methods and properties of the host's own classes, called like those of plug-in classes: the
// instance first, then the declared arguments; getters and setters take the accessor
// parameter 0 after the instance. A class named by several families has the members of all.
struct HostMethod {
  const char* declaration;
  REALproc function;
  REALproc setter = nullptr; // assignable method: (instance, arguments..., value)
  bool byDeclarationOnly = false;
};
struct HostProperty {
  const char* name;
  const char* type;
  REALproc getter;
  REALproc setter = nullptr; // read-only without
};
struct HostClass {
  const char* name;
  std::vector<HostMethod> methods;
  std::vector<HostProperty> properties;
};
std::vector<HostClass> exceptionClasses();
std::vector<HostClass> graphicsClasses();
// With cairo: Picture and RGBSurface, and what makes a WebGraphics draw and save.
std::vector<HostClass> pictureClasses();
std::vector<HostClass> webGraphicsClasses();

// --- the entries the resolver hands out, by family ------------------------------------------
struct Entry {
  const char* name;
  REALproc function;
};
std::vector<Entry> objectEntries();
std::vector<Entry> exceptionEntries();
std::vector<Entry> stringEntries();
std::vector<Entry> globalMethodEntries();
std::vector<Entry> arrayEntries();
std::vector<Entry> graphicsEntries();

} // namespace host
