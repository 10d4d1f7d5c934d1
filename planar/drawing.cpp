// A RectF drawn or filled on a host Graphics or WebGraphics. Hosts from 2018.02 take the
// rectangle in Doubles; the others, and every WebGraphics, in Integers.
#include "host_cache.h"
#include "planar.h"

namespace {

using namespace planar;

struct DrawingMethods {
  tl::DrawingMember<tl::IntegerRectFn>* integers;
  const char* integerDeclaration;
  tl::DrawingMember<tl::DoubleRectFn>* doubles; // null: the Integer form on every host
  const char* doubleDeclaration;
};

// In the order of RectDrawing.
const DrawingMethods kDrawingMethods[] = {
    {&hostGraphicsDrawRect, tl::kDrawRectIntegers, &hostGraphicsDrawRectF, tl::kDrawRectDoubles},
    {&hostGraphicsFillRect, tl::kFillRectIntegers, &hostGraphicsFillRectF, tl::kFillRectDoubles},
    {&hostGraphicsDrawRectWeb, tl::kDrawRectIntegers, nullptr, nullptr},
    {&hostGraphicsFillRectWeb, tl::kFillRectIntegers, nullptr, nullptr},
};

} // namespace

namespace planar {

void drawRect(RectDrawing how, REALobjectStruct* graphics, const RectFData& r) {
  const DrawingMethods& methods = kDrawingMethods[static_cast<int>(how)];
  const double width = r.Right - r.Left, height = r.Bottom - r.Top;
  if (methods.doubles && tl::drawsInDoubles(g_XojoVersion)) {
    if (tl::DoubleRectFn fn =
            methods.doubles->get(graphics, hostLoadObjectMethod, methods.doubleDeclaration))
      fn(graphics, r.Left, r.Top, width, height);
    return;
  }
  // Truncation toward zero of each value, the extents after the subtraction.
  if (tl::IntegerRectFn fn =
          methods.integers->get(graphics, hostLoadObjectMethod, methods.integerDeclaration))
    fn(graphics, tl::pixel(r.Left), tl::pixel(r.Top), tl::pixel(width), tl::pixel(height));
}

} // namespace planar
