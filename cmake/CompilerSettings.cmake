# Project-wide compiler settings, applied to our own targets through sorvane_project_settings.
#
# Release builds target the baseline x86-64 ISA: no -march=native, so the module runs on any
# user's machine. Fast-math is never used: the DSP relies on IEEE behaviour (NaN checks, exact
# silence).

add_library(sorvane_project_settings INTERFACE)
target_compile_options(sorvane_project_settings INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -fno-fast-math>)

# GCC 12 reports -Wdangling-pointer falsely inside JUCE's ListenerList, which is compiled into
# every one of our targets.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(sorvane_project_settings INTERFACE -Wno-dangling-pointer)
endif()

# For programs that do little work of their own, such as the test host (the module it loads is
# fully optimised): at -O1 their copy of JUCE compiles in about two thirds of the time. (At -O0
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
    # JUCE's own code is compiled into our targets, so the sanitizers must be on everywhere.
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

# In the sanitizer builds, JUCE's drawing and windowing modules are compiled without the
# sanitizers and the fuzzer's coverage, which takes a third off those builds. Under
# AddressSanitizer they run only in the editor tests, and the sanitizers are there for our own
# code and for the JUCE code that reads untrusted input (juce_core, juce_data_structures); the
# ThreadSanitizer test opens no editor, so their code does not run there. Source properties
# belong to a folder: call this where the target that compiles JUCE is added.
function(sorvane_compile_juce_gui_unsanitized)
    if(SORVANE_SANITIZERS OR SORVANE_THREAD_SANITIZER)
        foreach(module juce_graphics juce_gui_basics juce_gui_extra)
            set_source_files_properties("${JUCE_MODULES_DIR}/${module}/${module}.cpp"
                PROPERTIES COMPILE_OPTIONS -fno-sanitize=all)
        endforeach()
    endif()
endfunction()
