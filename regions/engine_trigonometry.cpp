// Clipper's offsetting turns its arcs with the C library's trigonometry. These definitions, private
// to each library, take their place, so that arcs are the same bits on every platform and no
// library imports the C library's sine or cosine. Clipper calls nothing else of the kind. They are
// linked from an archive of their own, right after Clipper's, which keeps them out of the
// library's exports as every archive's symbols are.
#include "../geometry/elementary.h"

extern "C" {

double sin(double x) {
  return geo::sin(x);
}
double cos(double x) {
  return geo::cos(x);
}
double acos(double x) {
  return geo::acos(x);
}
double atan2(double y, double x) {
  return geo::atan2(y, x);
}
// Only square joins use it, on an angle within [-π/4, π/4].
double tan(double x) {
  double sine, cosine;
  geo::sincos(x, sine, cosine);
  return sine / cosine;
}
}
