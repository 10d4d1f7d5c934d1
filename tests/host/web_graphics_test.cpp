// A WebGraphics made with a size draws with cairo and saves its drawing as an SVG document of
// paths, one per shape, in the colours of the pen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "picture_support.h"

using host::Value;

namespace {

class WebGraphics : public testing_support::PluginTest {
protected:
  void SetUp() override { start({}); }
};

TEST_F(WebGraphics, SavesItsShapesAsSvgPaths) {
  // The two arguments become Width and Height, and the SVG viewBox follows them as 0 0 40 30.
  Value web = host().create("WebGraphics", {40, 30});
  EXPECT_EQ(host().get(web, "Width").asInteger(), 40);
  EXPECT_EQ(host().get(web, "Height").asInteger(), 30);
  host().set(web, "DrawingColor", Value::color(0x00FF0000));
  host().call(web, "FillRectangle", {1, 2, 10, 5});
  // The top byte of the colour does not reach the stroke: the line is written as pure blue.
  host().set(web, "DrawingColor", Value::color(0x800000FF));
  host().call(web, "DrawLine", {0, 20, 30, 20});
  host().set(web, "DrawingColor", Value::color(0x0000FF00));
  host().call(web, "FillOval", {20, 5, 10, 10});
  // A rectangle of zero width adds no path, which is why exactly three paths are expected.
  host().call(web, "FillRectangle", {1.0, 2.0, 0.0, 5.0}); // nothing to draw
  const std::string path = (std::filesystem::path(testing::TempDir()) / "web.svg").string();
  host().call(web, "Save", {path});
  // Save reports a failure through the host's last exception, whose message is shown if the
  // assertion fails.
  ASSERT_EQ(host().lastException(), "") << host().lastExceptionMessage();

  const std::vector<host_tests::SvgElement> elements = host_tests::svgElements(path);
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements[0].name, "svg");
  EXPECT_EQ(elements[0].attributes.at("viewBox"), "0 0 40 30");
  const std::vector<std::string> paths = host_tests::svgPaths(path);
  ASSERT_EQ(paths.size(), 3u) << testing::PrintToString(paths);
  // FillRectangle takes x, y, width and height, so 1, 2, 10, 5 spans x from 1 to 11 and y from 2
  // to 7, with the path closed back at 1 2.
  EXPECT_EQ(paths[0], "fill:rgb(100%,0%,0%) M 1 2 L 11 2 L 11 7 L 1 7 Z M 1 2");
  // The one-pixel line runs half a pixel down and right: y 20 becomes 20.5, and x 0 to 30 becomes
  // 0.5 to 30.5.
  EXPECT_EQ(paths[1], "stroke:rgb(0%,0%,100%) M 0.5 20.5 L 30.5 20.5") << "the pen hangs below";
  // The oval at 20, 5 of size 10 begins at its rightmost point, 30 10, and goes on in curves.
  EXPECT_TRUE(paths[2].starts_with("fill:rgb(0%,100%,0%) M 30 10 C")) << paths[2];
  std::filesystem::remove(path);
}

} // namespace
