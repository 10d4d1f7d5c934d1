// Where the C++ library is linked into Tessaline4 (Linux, Windows), its exceptions' emergency
// memory is allocated when the library is loaded and held for good. A host that unloads the
// library would lose it each time; giving it back here keeps every load and unload even.
namespace __gnu_cxx {
// libstdc++'s own hook for giving back what it holds for the life of a process.
void __freeres() noexcept;
} // namespace __gnu_cxx

namespace {

[[gnu::destructor]] void giveBackTheCxxRuntime() {
  __gnu_cxx::__freeres();
}

} // namespace
