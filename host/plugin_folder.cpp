/*
 * Lists the libraries of the current platform inside every `.xojo_plugin` directory under a
 * plug-ins folder. For each such directory it looks in `<stem>/Build Resources/<platform folder>/`
 * and keeps the regular files that have the loader's library suffix. The results are sorted by
 * path, so their order does not depend on the order the directories are read in.
 */
#include "plugin_folder.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "library_loader.h"

namespace host {

namespace fs = std::filesystem;

std::string_view pluginPlatformFolder() {
  return TESSALINE_PLUGIN_PLATFORM_FOLDER;
}

std::vector<PluginLibrary> pluginFolderLibraries(const std::string& pluginsFolder) {
  if (pluginPlatformFolder().empty())
    throw std::runtime_error("this system has no platform folder in the plug-ins");
  std::vector<PluginLibrary> libraries;
  std::error_code error;
  // With the error_code overload, an unreadable folder ends the loop instead of throwing. The
  // stored error is reported once the loop has finished.
  for (const fs::directory_entry& plugin : fs::directory_iterator(pluginsFolder, error)) {
    if (plugin.path().extension() != ".xojo_plugin" || !plugin.is_directory()) continue;
    const fs::path folder = plugin.path() / plugin.path().stem() / "Build Resources" /
                            std::string(pluginPlatformFolder());
    // A plug-in that lacks this platform's folder is simply skipped: its error stays in `missing`
    // and is never reported.
    std::error_code missing;
    for (const fs::directory_entry& file : fs::directory_iterator(folder, missing))
      if (file.is_regular_file() && file.path().extension() == loader::kSuffix)
        libraries.push_back({file.path().stem().string(), file.path().string()});
  }
  if (error) throw std::runtime_error("cannot read " + pluginsFolder + ": " + error.message());
  if (libraries.empty())
    throw std::runtime_error("no plug-in in " + pluginsFolder + " has a library in its folder " +
                             std::string(pluginPlatformFolder()));
  std::sort(libraries.begin(), libraries.end(),
            [](const PluginLibrary& a, const PluginLibrary& b) { return a.path < b.path; });
  return libraries;
}

} // namespace host
