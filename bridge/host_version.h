// The host version, and the versions at which what a library may ask of the host changes. The
// planar and lines libraries read the version once at start-up; their drawing and their class
// tables follow these gates.
#pragma once

namespace tl {

// Hosts before 2010.04 draw through runtime entries ("RuntimeGraphicsDrawRect", ...) instead of
// handing out Graphics methods by declaration, and have "StringStr" instead of a global Str.
constexpr double kModernDrawingFrom = 2010.04;
// Hosts before 2015 have no Xojo.Core types, so no conversions from them are declared.
constexpr double kXojoCoreFrom = 2015.0;
// Hosts from 2018.02 on take the coordinates of DrawRect, FillRect, DrawLine and DrawPolygon in
// Doubles; older ones in Integers.
constexpr double kDoubleDrawingFrom = 2018.02;
// How some hosts report themselves: current at the first two gates, but below the third.
constexpr double kCurrentHostVersion = 100.0;

// A version the host cannot state (0) counts as old.
constexpr bool drawsThroughLegacyEntries(double version) {
  return !(version >= kModernDrawingFrom || version == kCurrentHostVersion);
}
constexpr bool lacksXojoCore(double version) {
  return version < kXojoCoreFrom && version != kCurrentHostVersion;
}
constexpr bool drawsInDoubles(double version) {
  return version >= kDoubleDrawingFrom;
}

} // namespace tl

// The host version as REALGetRBVersion reports it at start-up; 0 when the host has none. Each
// library that reads it defines its own.
extern double g_XojoVersion;
