# Project-wide compiler settings, applied to our own targets through sorvane_project_settings.
#
# Release builds target the baseline x86-64 ISA: no -march=native, so the module runs on any
# user's machine. Fast-math is never used: the DSP relies on IEEE behaviour (NaN checks, exact
# silence).

add_library(sorvane_project_settings INTERFACE)
target_compile_options(sorvane_project_settings INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -fno-fast-math>)
target_link_libraries(sorvane_project_settings INTERFACE juce::juce_recommended_warning_flags)

# Our own code builds without warnings, and keeps doing so: a warning fails the build. JUCE's
# code is kept out of this: its headers are system headers (SorvaneJuce.cmake), and its sources
# compiled into our targets are marked with sorvane_compile_juce_sources_as_theirs.
option(SORVANE_WARNINGS_AS_ERRORS "Fail the build on a warning in the project's own code" ON)
if(SORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(sorvane_project_settings INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-Werror>)
endif()

# GCC cannot align the stack beyond 16 bytes on Windows, so an AVX register that the AVX2 forms of
# the hot loops spill could land misaligned for an aligned move; the assembler turns aligned
# vector moves into unaligned ones, which are as fast on aligned data.
if(MINGW)
    target_compile_options(sorvane_project_settings INTERFACE -Wa,-muse-unaligned-vector-move)
endif()

# JUCE's module sources that one of our targets compiles (the plug-in wrappers, the test host's
# juce_audio_processors): each is a unity file of its own, and our warning flags are not for
# JUCE's code (GCC 12, for one, reports a false -Wdangling-pointer in its ListenerList). Source
# properties belong to a folder: call this in the folder where such a target is added.
function(sorvane_compile_juce_sources_as_theirs)
    file(GLOB juce_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")
    set_property(SOURCE ${juce_module_sources} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
    set_property(SOURCE ${juce_module_sources} APPEND PROPERTY COMPILE_OPTIONS
        $<$<CXX_COMPILER_ID:GNU,Clang>:-w>)
endfunction()

# For programs that do little work of their own, such as the test host (the module it loads is
# fully optimised): at -O1 the JUCE code they compile takes about two thirds of the time. (At -O0
# MinGW's linker takes minutes over the test host.) Such a target must not link
# juce::juce_recommended_config_flags, whose -O3 would come after this.
function(sorvane_optimise_lightly target)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-O1>)
endfunction()

find_program(SORVANE_CCACHE ccache)
if(SORVANE_CCACHE)
    # With the source folder as base, builds in different build folders share cached objects.
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${SORVANE_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

if(SORVANE_SANITIZERS)
    set(sanitizer_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_options(sorvane_project_settings INTERFACE ${sanitizer_flags})
    target_link_options(sorvane_project_settings INTERFACE ${sanitizer_flags})
    # Everywhere, JUCE included: its code runs inside ours and takes our untrusted input.
    add_compile_options(${sanitizer_flags})
    add_link_options(${sanitizer_flags})
endif()

# ---- Reliability builds: fuzzing and ThreadSanitizer --------------------------------------------
# SORVANE_FUZZERS adds libFuzzer's coverage instrumentation to everything, JUCE included, so one
# clang build with SORVANE_SANITIZERS serves both the unit tests and the fuzz targets; only the
# fuzz targets link libFuzzer itself (tests/fuzz).
option(SORVANE_FUZZERS "Instrument everything for libFuzzer and build the fuzz targets (clang)" OFF)
option(SORVANE_THREAD_SANITIZER "Build everything with ThreadSanitizer" OFF)

if(SORVANE_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "SORVANE_FUZZERS needs clang (libFuzzer)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(SORVANE_THREAD_SANITIZER)
    if(SORVANE_SANITIZERS)
        message(FATAL_ERROR "ThreadSanitizer cannot be combined with SORVANE_SANITIZERS")
    endif()
    set(thread_sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${thread_sanitizer_flags})
    add_link_options(${thread_sanitizer_flags})
endif()
