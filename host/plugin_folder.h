// The libraries that the Xojo IDE takes from its Plugins folder when it builds for this system:
// from each plug-in there (a folder `<plug-in>.xojo_plugin`, as a release archive unpacks or as a
// developer lays one out), every library in `<plug-in>/Build Resources/<folder>/`, where <folder>
// is this build's platform folder in the table deliverables.def.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct PluginLibrary {
  std::string name; // the file's name without its suffix: "Tessaline1Linux"
  std::string path;
};

// This build's platform folder, e.g. "Linux x86-64"; empty when the table ships no platform for
// this system and instruction set.
std::string_view pluginPlatformFolder();

// The libraries of this system in the plug-ins of `pluginsFolder`, ordered by path. Throws
// std::runtime_error when the folder cannot be read or holds none.
std::vector<PluginLibrary> pluginFolderLibraries(const std::string& pluginsFolder);

} // namespace host
