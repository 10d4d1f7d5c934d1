// Loads the libraries that the Xojo IDE takes for this system from a Plugins folder (the release's
// archives unpacked there) into one stand-in host, as a program built for this system loads
// them, and prints each class they registered with its library, one "Class Library" a line.
// The release checks run it on every platform the host runs on (under emulation where needed)
// and compare what it prints with the table.
//
//   load_plugins PLUGINS_FOLDER
#include <exception>
#include <iostream>

#include "host/host.h"
#include "host/plugin_folder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: load_plugins PLUGINS_FOLDER\n";
    return 2;
  }
  try {
    host::Host h;
    for (const host::PluginLibrary& library : host::pluginFolderLibraries(argv[1]))
      h.loadFrom(library.path, library.name);
    for (const host::ClassInfo* c : h.registrationOrder())
      std::cout << c->name << " " << c->library << "\n";
  } catch (const std::exception& e) {
    std::cerr << "load_plugins: " << e.what() << "\n";
    return 1;
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}
