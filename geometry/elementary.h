// Correctly rounded sine, cosine, arc tangent and arc cosine: each returns the double nearest to
// the exact value (ties to even) for every double argument, with the same bits on every platform
// and compiler, so that the classes rotate and measure alike everywhere. Signed zeros, infinities
// and NaN follow C99's Annex F; an invalid argument (sin or cos of an infinity, acos beyond
// [-1, 1]) gives the quiet NaN 0x7ff8000000000000.
//
// Each function first evaluates in double-double arithmetic with a bound on its error and returns
// at once when every value within the bound rounds alike (Ziv's strategy); otherwise it
// evaluates again in 224-bit fixed point. Only IEEE 754 basic operations and integer arithmetic
// are used: no fused multiply-add, no extended precision.
#pragma once

namespace geo {

double sin(double x);
double cos(double x);
// Both of one angle, for the price of one argument reduction.
void sincos(double x, double& sine, double& cosine);
double atan(double x);
// The angle of the point (x, y) from the positive x axis, in [-pi, pi].
double atan2(double y, double x);
double acos(double x);

} // namespace geo
