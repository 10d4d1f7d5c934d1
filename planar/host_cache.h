// The host functions that Tessaline1 calls without the bridge: the string functions and Str of
// the text conversion, the method loaders, and the rectangle drawing methods.
#pragma once

#include "../bridge/drawing_member.h"
#include "../bridge/host_version.h"

namespace planar {

using BuildStringFn = REALstringStruct* (*)(const char* bytes, int length);
using UnlockStringFn = void (*)(REALstringStruct* string);
using AddStringFn = REALstringStruct* (*)(REALstringStruct* first, REALstringStruct* second);
// The first argument is untyped and always null, as in the bridge's REALLoadGlobalMethod.
using LoadGlobalMethodFn = REALproc (*)(void* unused, const char* declaration);
using StrFn = REALstringStruct* (*)(double number);

// Bound by PluginEntry through the resolver, then fixed; empty when the host lacks them.
extern BuildStringFn hostBuildString;               // "REALBuildString": a string of bytes
extern UnlockStringFn hostUnlockString;             // "REALUnlockString": one reference back
extern AddStringFn hostAddString;                   // "RuntimeAddString": first + second
extern tl::LoadObjectMethodFn hostLoadObjectMethod; // "REALLoadObjectMethod"
extern LoadGlobalMethodFn hostLoadGlobalMethod;     // "REALLoadGlobalMethod": at start-up only
extern StrFn hostStr; // "Str(number as Double) as String", or "StringStr" on old hosts

// The rectangle drawing methods; on hosts before 2010.04 PluginEntry fills the Integer desktop
// pair with the legacy runtime entries.
extern tl::DrawingMember<tl::IntegerRectFn> hostGraphicsDrawRect;
extern tl::DrawingMember<tl::IntegerRectFn> hostGraphicsFillRect;
extern tl::DrawingMember<tl::DoubleRectFn> hostGraphicsDrawRectF;
extern tl::DrawingMember<tl::DoubleRectFn> hostGraphicsFillRectF;
extern tl::DrawingMember<tl::IntegerRectFn> hostGraphicsDrawRectWeb;
extern tl::DrawingMember<tl::IntegerRectFn> hostGraphicsFillRectWeb;

} // namespace planar
