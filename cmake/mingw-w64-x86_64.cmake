# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 GCC.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The POSIX-threads flavour of the compiler is required: JUCE uses std::thread,
# which the win32-threads flavour lacks. The static Windows libraries that
# scripts/setup-windows.sh builds (libpng, libjpeg) are looked up under
# SORVANE_WIN_DEPS; zlib comes from Debian's libz-mingw-w64-dev.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SORVANE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SORVANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SORVANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SORVANE_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${SORVANE_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${SORVANE_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

if(DEFINED ENV{SORVANE_WIN_DEPS} AND NOT "$ENV{SORVANE_WIN_DEPS}" STREQUAL "")
    set(SORVANE_WIN_DEPS "$ENV{SORVANE_WIN_DEPS}")
else()
    set(SORVANE_WIN_DEPS "$ENV{HOME}/.cache/sorvane/mingw-deps")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${SORVANE_MINGW_TRIPLET} "${SORVANE_WIN_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Both, so that find_package still reaches JUCE's package on the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Debian's MinGW zlib also ships an import library; link the static one.
set(ZLIB_USE_STATIC_LIBS ON)

# The build machine's JUCE package: its juceaide is a Linux program, which is
# exactly what a cross build must run to generate its sources.
set(JUCE_DIR /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 CACHE PATH "")

# Self-contained modules: no libgcc, libstdc++ or winpthread DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Tests and tools are Windows programs: run them under a headless Wine whose
# prefix lives in the build folder (the tests that open windows run in a prefix
# of their own, on a display: tests/CMakeLists.txt).
set(SORVANE_WINE_RUN "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh")
set(CMAKE_CROSSCOMPILING_EMULATOR "${SORVANE_WINE_RUN};${CMAKE_BINARY_DIR}/wine-prefix")

# MinGW debug builds are slow to compile and link; default to Release.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type")
endif()
