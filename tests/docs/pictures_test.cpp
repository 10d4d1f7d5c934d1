// The pictures of the pages are drawn by the scripts beside them (docs/pictures/NAME.xojo_script
// writes NAME.png; the target docs-pictures redraws them all): each committed picture must hold
// the pixels its script draws now, and every picture must have its script.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <set>

#include "pages.h"

namespace {

namespace fs = std::filesystem;
using namespace docs_testing;

struct Pixels {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
};

Pixels decode(const fs::path& path) {
  Pixels p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str())) {
    image.format = PNG_FORMAT_RGBA;
    p.width = image.width;
    p.height = image.height;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return p;
  }
  p.error = path.string() + ": " + image.message;
  png_image_free(&image);
  return p;
}

// Where two pictures of one size first differ, as "(x, y)"; "" when they are the same.
std::string firstDifference(const Pixels& a, const Pixels& b) {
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

  const Pixels drawn = decode(work / name), committed = decode(script.parent_path() / name);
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
