# One call of sorvane_add_edition adds one edition of the plug-in: its identity and its
# juce_add_plugin target. That target (named after the edition) is the static library of the
# project's own code, compiled once with the edition's settings; the format modules
# (<Edition>_VST3, <Edition>_AAX) add JUCE's wrapper for their format, and the tests, tools and
# benchmarks link it through sorvane_link_edition. JUCE itself is compiled once for all
# editions (SorvaneJuce.cmake), so an edition costs its own code and its wrappers.

set(SORVANE_COMPANY_NAME "Velmora Effects")
set(SORVANE_COMPANY_WEBSITE "https://www.velmora-effects.example")
set(SORVANE_MANUFACTURER_CODE Velm)

file(GLOB_RECURSE SORVANE_SHARED_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/source/editions/*.h"
    "${CMAKE_SOURCE_DIR}/source/engine/*.cpp"
    "${CMAKE_SOURCE_DIR}/source/engine/*.h"
    "${CMAKE_SOURCE_DIR}/source/plugin/*.cpp"
    "${CMAKE_SOURCE_DIR}/source/plugin/*.h"
    "${CMAKE_SOURCE_DIR}/source/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/source/editor/*.h"
    "${CMAKE_SOURCE_DIR}/source/platform/*.cpp"
    "${CMAKE_SOURCE_DIR}/source/platform/*.h")

# The files of what the compact edition has not (see source/editions/EditionConfig.h): the preset
# store with the platform code that only it uses and the editor's preset strip, the algorithm
# selector, and the level meters. A COMPACT edition is built without them.
set(full_edition_only_files
    plugin/Preset platform/ editor/Preset editor/ChosenPresetName editor/PanelButtonsLookAndFeel
    editor/AlgorithmSelect editor/AlgorithmFollower editor/MouseOverComponent
    plugin/LevelMeter editor/DuckingMeter editor/SimpleHorizontalMeter editor/MeterBar)
list(JOIN full_edition_only_files "|" full_edition_only_pattern)
set(SORVANE_FULL_EDITION_ONLY_SOURCES ${SORVANE_SHARED_SOURCES})
list(FILTER SORVANE_FULL_EDITION_ONLY_SOURCES INCLUDE REGEX "/source/(${full_edition_only_pattern})")

include("${CMAKE_CURRENT_LIST_DIR}/SorvaneWindows.cmake")

# The Plate's convolution runs its FFTs on FFTW (single precision). Each module carries its own
# copy, so no user needs FFTW installed: Debian's static library is position-independent, and
# scripts/setup-windows.sh builds the Windows one. On Linux the module keeps FFTW's symbols to
# itself, so that a host with another FFTW loaded never mixes the two.
find_library(SORVANE_FFTW3F_STATIC NAMES libfftw3f.a REQUIRED)
find_path(SORVANE_FFTW3_INCLUDE_DIR fftw3.h REQUIRED)

if(SORVANE_AAX_SDK_PATH)
    juce_set_aax_sdk_path("${SORVANE_AAX_SDK_PATH}")
endif()

# The editions added so far, for what is built or checked for every edition.
set_property(GLOBAL PROPERTY SORVANE_EDITIONS "")

function(sorvane_add_edition)
    cmake_parse_arguments(EDITION "COMPACT" "NAME;PLUGIN_CODE;AAX_IDENTIFIER" "" ${ARGN})

    set(formats VST3)
    if(SORVANE_AAX_SDK_PATH)
        list(APPEND formats AAX)
    endif()

    juce_add_plugin(${EDITION_NAME}
        PRODUCT_NAME "${EDITION_NAME}"
        VERSION "${PROJECT_VERSION}"
        COMPANY_NAME "${SORVANE_COMPANY_NAME}"
        COMPANY_WEBSITE "${SORVANE_COMPANY_WEBSITE}"
        COMPANY_EMAIL ""
        PLUGIN_MANUFACTURER_CODE ${SORVANE_MANUFACTURER_CODE}
        PLUGIN_CODE ${EDITION_PLUGIN_CODE}
        FORMATS ${formats}
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS FALSE
        VST3_CATEGORIES Fx
        AAX_IDENTIFIER ${EDITION_AAX_IDENTIFIER}
        AAX_CATEGORY AAX_ePlugInCategory_Reverb
        COPY_PLUGIN_AFTER_BUILD FALSE)

    set(sources ${SORVANE_SHARED_SOURCES})
    if(EDITION_COMPACT)
        list(REMOVE_ITEM sources ${SORVANE_FULL_EDITION_ONLY_SOURCES})
    endif()
    target_sources(${EDITION_NAME} PRIVATE ${sources})
    sorvane_compile_in_batches(${EDITION_NAME})
    target_include_directories(${EDITION_NAME} PUBLIC "${CMAKE_SOURCE_DIR}/source")
    target_include_directories(${EDITION_NAME} PRIVATE "${SORVANE_FFTW3_INCLUDE_DIR}")
    target_compile_definitions(${EDITION_NAME} PUBLIC
        SORVANE_PRODUCT_NAME="${EDITION_NAME}"
        SORVANE_VERSION_STRING="${PROJECT_VERSION}"
        COMPACT_EDITION=$<BOOL:${EDITION_COMPACT}>)
    target_link_libraries(${EDITION_NAME}
        PRIVATE
            "${SORVANE_FFTW3F_STATIC}"
        PUBLIC
            SorvaneJuce
            SorvaneBinaryData
            sorvane_project_settings
            juce::juce_recommended_config_flags)

    get_target_property(format_modules ${EDITION_NAME} JUCE_ACTIVE_PLUGIN_TARGETS)
    foreach(format_module IN LISTS format_modules)
        sorvane_add_windows_version_resource(${EDITION_NAME} ${format_module})
        if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
            target_link_options(${format_module} PRIVATE "LINKER:--exclude-libs,libfftw3f.a")
        endif()
        # What users get carries no symbol table and no debug sections; builds with debug
        # information (the sanitizer and debug builds) keep theirs.
        target_link_options(${format_module} PRIVATE
            $<$<AND:$<CXX_COMPILER_ID:GNU,Clang>,$<CONFIG:Release,MinSizeRel>>:-s>)
    endforeach()

    set_property(GLOBAL APPEND PROPERTY SORVANE_EDITIONS ${EDITION_NAME})
endfunction()

# Gives a test, tool or benchmark target the edition's code, with its headers and settings.
function(sorvane_link_edition target edition)
    target_link_libraries(${target} PRIVATE ${edition})
endfunction()
