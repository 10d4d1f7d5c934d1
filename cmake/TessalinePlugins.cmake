# Plug-in deliverables: the bridge plus a family's class library, compiled in one build profile,
# as the table deliverables.def lists them.
#
# Formats: on an ELF target (this machine, Linux ARM) every deliverable is a shared object named
# <deliverable>.so, whatever its profile, so that all of them can be tested. An Apple or Windows
# target (cmake/apple-*.cmake, cmake/x86_64-w64-mingw32.cmake, which set TESSALINE_PLATFORM)
# builds only the deliverables of its platform's profile, in their real formats:
# <deliverable>.dylib for iOS, <deliverable>.bundle for macOS, <deliverable>.dll for Windows.
include(${CMAKE_CURRENT_LIST_DIR}/Deliverables.cmake)

set(TESSALINE_DELIVERABLES "" CACHE STRING
    "The deliverables to build (empty: every deliverable this target carries)")
set(TESSALINE_PROFILES "" CACHE STRING
    "The profiles whose deliverables to build (empty: every profile this target carries)")

set(TESSALINE_BRIDGE_SOURCES
    ${PROJECT_SOURCE_DIR}/bridge/core.cpp
    ${PROJECT_SOURCE_DIR}/bridge/wrappers/core.cpp
    ${PROJECT_SOURCE_DIR}/bridge/wrappers/objects.cpp
    ${PROJECT_SOURCE_DIR}/bridge/wrappers/strings.cpp
    ${PROJECT_SOURCE_DIR}/bridge/wrappers/properties.cpp
    ${PROJECT_SOURCE_DIR}/bridge/wrappers/arrays.cpp
    ${PROJECT_SOURCE_DIR}/bridge/wrappers/graphics.cpp
    ${PROJECT_SOURCE_DIR}/bridge/wrappers/system.cpp
    ${PROJECT_SOURCE_DIR}/bridge/class_support.cpp)

# Flags of all product code: no exceptions or RTTI (the host calls plain C functions), nothing
# exported but what carries TL_EXPORT, and square roots as the instruction alone: the product
# never reads errno, for whose sake a compiler would call the C library's sqrt on a negative
# argument (mingw-w64's computes with the x87 unit on 32-bit x86).
set(TESSALINE_PRODUCT_OPTIONS
    -fno-exceptions -fno-rtti -fvisibility=hidden -fvisibility-inlines-hidden -fno-math-errno)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Separate loads of a library must not share state through unique symbols.
  list(APPEND TESSALINE_PRODUCT_OPTIONS -fno-gnu-unique)
endif()
if(TESSALINE_FREESTANDING)
  # No SDK: only the compiler's own headers (stddef.h, stdint.h) exist.
  list(APPEND TESSALINE_PRODUCT_OPTIONS -ffreestanding -nostdlibinc -nostdinc++)
endif()
if(TESSALINE_FREESTANDING AND WIN32)
  # No C run time calls a DLL's constructors or destructors of globals: the product has none.
  list(APPEND TESSALINE_PRODUCT_OPTIONS -Werror=global-constructors -Werror=exit-time-destructors)
  # The loader's entry point, which a C run time would otherwise bring.
  list(APPEND TESSALINE_BRIDGE_SOURCES ${PROJECT_SOURCE_DIR}/bridge/windows_entry.cpp)
  # The import libraries of the system DLLs, from the definitions the toolchain names.
  set(TESSALINE_IMPORT_LIBRARIES)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/imports)
  foreach(definitions IN LISTS TESSALINE_IMPORT_DEFINITIONS)
    get_filename_component(dll ${definitions} NAME_WE)
    set(library ${CMAKE_BINARY_DIR}/imports/lib${dll}.a)
    add_custom_command(
        OUTPUT ${library}
        COMMAND ${TESSALINE_DLLTOOL} -m ${TESSALINE_DLLTOOL_MACHINE} -d ${definitions} -l ${library}
        DEPENDS ${definitions}
        COMMENT "Import library of ${dll}.dll")
    list(APPEND TESSALINE_IMPORT_LIBRARIES ${library})
  endforeach()
  add_custom_target(tessaline_import_libraries DEPENDS ${TESSALINE_IMPORT_LIBRARIES})
  include(${CMAKE_CURRENT_LIST_DIR}/LlvmRuntime.cmake)
endif()

if(APPLE AND NOT TESSALINE_PLATFORM)
  message(FATAL_ERROR "Apple targets are built with the toolchain files cmake/apple-*.cmake "
                      "(presets ios and macos, and the release)")
endif()

# Whether this target carries deliverables of `profile`: an ELF target carries every profile, a
# platform's own target (TESSALINE_PLATFORM, set by its toolchain file) its own profile.
function(tessaline_target_carries profile out)
  if(NOT TESSALINE_PLATFORM OR profile STREQUAL TESSALINE_PLATFORM_PROFILE_${TESSALINE_PLATFORM})
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(tessaline_wanted deliverable out)
  set(profile ${TESSALINE_PROFILE_${deliverable}})
  tessaline_target_carries(${profile} carried)
  if(carried AND (NOT TESSALINE_DELIVERABLES OR deliverable IN_LIST TESSALINE_DELIVERABLES)
     AND (NOT TESSALINE_PROFILES OR profile IN_LIST TESSALINE_PROFILES))
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

foreach(deliverable IN LISTS TESSALINE_DELIVERABLES)
  if(NOT deliverable IN_LIST TESSALINE_ALL_DELIVERABLES)
    message(FATAL_ERROR "TESSALINE_DELIVERABLES: ${deliverable} is not in deliverables.def")
  endif()
endforeach()

foreach(profile IN LISTS TESSALINE_PROFILES)
  if(NOT profile IN_LIST TESSALINE_ALL_PROFILES)
    message(FATAL_ERROR "TESSALINE_PROFILES: no deliverable of deliverables.def has the profile "
                        "${profile}")
  endif()
endforeach()

# The bridge compiled once per profile, shared by the deliverables of that profile.
function(tessaline_bridge profile out)
  set(target tessaline_bridge_${profile})
  if(NOT TARGET ${target})
    string(TOUPPER ${profile} upper)
    add_library(${target} OBJECT ${TESSALINE_BRIDGE_SOURCES})
    target_compile_definitions(${target} PUBLIC TESSALINE_PROFILE_${upper})
    target_compile_options(${target} PUBLIC ${TESSALINE_PRODUCT_OPTIONS})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(TESSALINE_FREESTANDING)
      target_compile_definitions(${target} PUBLIC TESSALINE_FREESTANDING)
    endif()
    set_property(GLOBAL APPEND PROPERTY TESSALINE_PRODUCT_TARGETS ${target})
  endif()
  set(${out} ${target} PARENT_SCOPE)
endfunction()

# tessaline_family(FAMILY SOURCES...): every wanted deliverable of FAMILY, from these sources.
function(tessaline_family family)
  foreach(deliverable IN LISTS TESSALINE_ALL_DELIVERABLES)
    tessaline_wanted(${deliverable} wanted)
    if(wanted AND TESSALINE_FAMILY_${deliverable} STREQUAL family)
      tessaline_plugin(${deliverable} ${TESSALINE_PROFILE_${deliverable}} ${ARGN})
    endif()
  endforeach()
endfunction()

# tessaline_plugin(NAME PROFILE SOURCES...)
function(tessaline_plugin name profile)
  tessaline_bridge(${profile} bridge)
  if((APPLE AND profile STREQUAL "macos") OR WIN32)
    # A loadable module: on Windows a DLL with no import library beside it.
    add_library(${name} MODULE ${ARGN})
  else()
    add_library(${name} SHARED ${ARGN})
  endif()
  target_link_libraries(${name} PRIVATE ${bridge} tessaline_geometry)
  set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${TESSALINE_PLUGIN_DIR}
      TESSALINE_PROFILE ${profile})
  if(APPLE)
    tessaline_apple_format(${name} ${profile})
  elseif(WIN32)
    # Calls inside a DLL bind to the DLL itself. The toolchain links the compiler's run-time
    # libraries in (-static), so that the DLL needs no DLL beside it but the system's; only what
    # carries TL_EXPORT (__declspec(dllexport)) is in its export table, nothing of those
    # libraries.
    # No link time in the header, so that the same source links into the same bytes.
    target_link_options(${name} PRIVATE -Wl,--no-insert-timestamp)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".dll")
    if(TESSALINE_IMPORT_LIBRARIES)
      # lld, with nothing linked but the product, its run time and the system's import
      # libraries; what nothing calls is dropped.
      add_dependencies(${name} tessaline_import_libraries)
      target_link_libraries(${name} PRIVATE tessaline_stack_probe ${TESSALINE_IMPORT_LIBRARIES})
      target_link_options(${name} PRIVATE -Wl,--exclude-all-symbols -Wl,--gc-sections)
    else()
      target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
    endif()
  else()
    # Calls inside the library bind to the library itself, whatever else the host has loaded.
    # The compiler's helpers (64-bit division and conversions on 32-bit ARM) are linked in and
    # kept private, so that a library needs nothing but the C and mathematics libraries.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined -static-libgcc
                        -Wl,--exclude-libs,ALL)
    target_link_libraries(${name} PRIVATE m)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
  endif()
  set_property(GLOBAL APPEND PROPERTY TESSALINE_BUILT ${name})
  set_property(GLOBAL APPEND PROPERTY TESSALINE_PRODUCT_TARGETS ${name})
endfunction()

# Mach-O: an iOS dynamic library found through the app's run paths, or a macOS loadable bundle.
# Either links libSystem alone (never libc++: the product uses no C++ library code).
function(tessaline_apple_format name profile)
  if(profile STREQUAL "macos")
    set_target_properties(${name} PROPERTIES
        BUNDLE TRUE
        BUNDLE_EXTENSION bundle
        MACOSX_BUNDLE_INFO_PLIST ${PROJECT_SOURCE_DIR}/cmake/PluginBundleInfo.plist.in
        MACOSX_BUNDLE_BUNDLE_NAME ${name}
        MACOSX_BUNDLE_GUI_IDENTIFIER org.tessaline.${name})
  else()
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX ".dylib"
        INSTALL_NAME_DIR "@rpath"
        BUILD_WITH_INSTALL_NAME_DIR TRUE)
  endif()
  if(TESSALINE_FREESTANDING)
    target_link_options(${name} PRIVATE -nostdlib)
    target_link_libraries(${name} PRIVATE ${TESSALINE_LIBSYSTEM_STUB})
  else()
    target_link_options(${name} PRIVATE -nostdlib++)
  endif()
endfunction()
