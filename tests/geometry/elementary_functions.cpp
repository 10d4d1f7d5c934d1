/*
 * Gives each Function its printed name and the geo:: call the tests check it by, so every test
 * reaches the functions under test through this one switch.
 */
#include "elementary_functions.h"

#include "geometry/elementary.h"

namespace elementary_testing {

const char* nameOf(Function f) {
  switch (f) {
  case Function::Sin:
    return "sin";
  case Function::Cos:
    return "cos";
  case Function::Atan:
    return "atan";
  case Function::Atan2:
    return "atan2";
  case Function::Acos:
    return "acos";
  }
  return "?";
}

double underTest(Function f, double a, double b) {
  static unsigned calls;
  double sine, cosine;
  switch (f) {
  case Function::Sin:
  case Function::Cos:
    // One counter shared by sin and cos alternates the paths: odd calls (the first, with calls at
    // 1) go to geo::sin or geo::cos, even ones to geo::sincos.
    if (++calls % 2) return f == Function::Sin ? geo::sin(a) : geo::cos(a);
    geo::sincos(a, sine, cosine);
    return f == Function::Sin ? sine : cosine;
  case Function::Atan:
    return geo::atan(a);
  case Function::Atan2:
    return geo::atan2(a, b);
  case Function::Acos:
    return geo::acos(a);
  }
  return 0;
}

} // namespace elementary_testing
