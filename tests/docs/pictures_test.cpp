// The pictures of the pages are drawn by the scripts beside them (docs/pictures/NAME.xojo_script
// writes NAME.png; the target docs-pictures redraws them all): each committed picture must hold
// the pixels its script draws now, and every picture must have its script.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "pages.h"
#include "support/png_file.h"

namespace {

namespace fs = std::filesystem;
using namespace docs_testing;
using testing_support::PngPixels;
using testing_support::readPng;

// Where two pictures of one size first differ, as "(x, y)"; "" when they are the same.
std::string firstDifference(const PngPixels& a, const PngPixels& b) {
  for (size_t i = 0; i < a.rgba.size(); ++i)
    if (a.rgba[i] != b.rgba[i]) {
      const size_t pixel = i / 4;
      return "(" + std::to_string(pixel % a.width) + ", " + std::to_string(pixel / a.width) + ")";
    }
  return "";
}

std::vector<fs::path> pictureFiles(const std::string& extension) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& e : fs::directory_iterator(docsDir() / "pictures"))
    if (e.path().extension() == extension) found.push_back(e.path());
  std::sort(found.begin(), found.end());
  return found;
}

class DocsPicture : public testing::TestWithParam<fs::path> {};

TEST_P(DocsPicture, IsWhatItsScriptDrawsNow) {
  const fs::path script = GetParam();
  const fs::path work = fs::path(testing::TempDir()) / ("picture-" + script.stem().string());
  fs::remove_all(work);
  const std::string printed = runTessaline({"run", script.string()}, "", work);
  const std::string name = script.stem().string() + ".png";
  ASSERT_TRUE(fs::exists(work / name)) << script << " wrote no " << name << ":\n" << printed;

  const PngPixels drawn = readPng(work / name), committed = readPng(script.parent_path() / name);
  ASSERT_EQ(drawn.error, "");
  ASSERT_EQ(committed.error, "") << "build the target docs-pictures";
  ASSERT_EQ(committed.width, drawn.width) << name << " is out of date: build docs-pictures";
  ASSERT_EQ(committed.height, drawn.height) << name << " is out of date: build docs-pictures";
  EXPECT_EQ(firstDifference(committed, drawn), "")
      << name << " differs from what its script draws now: build docs-pictures";
}

std::string scriptName(const testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.stem().string();
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsPicture, testing::ValuesIn(pictureFiles(".xojo_script")),
                         scriptName);

TEST(DocsPictures, EveryPictureHasItsScript) {
  std::set<std::string> scripts;
  for (const fs::path& s : pictureFiles(".xojo_script")) scripts.insert(s.stem().string());
  for (const fs::path& png : pictureFiles(".png"))
    EXPECT_TRUE(scripts.count(png.stem().string()))
        << png << " has no script " << png.stem().string() << ".xojo_script that draws it";
}

} // namespace
