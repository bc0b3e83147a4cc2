# JUCE's modules, compiled once per build into the static library SorvaneJuce, which both
# editions' plug-ins, the tests, the tools and the benchmarks link. What depends on an
# edition's identity, JUCE's plug-in wrappers (juce_audio_plugin_client), is compiled per
# edition (SorvaneEdition.cmake). The test host hosts plug-ins, which takes a
# juce_audio_processors built for hosting, so it compiles its own JUCE (tools/testhost).
#
# A plug-in's identity macros (JucePlugin_*) are not defined here. JUCE's module sources read
# only a few of them, and sharing the modules is sound because:
#   - JucePlugin_Build_<format>: both editions build the same formats. Of the modules compiled
#     here, only juce_audio_processors reads one that can be set on these platforms (AAX: the
#     check whether the AAX host runs the plug-in as an AudioSuite), so it gets that one.
#   - JucePlugin_Name: juce_gui_basics names a plug-in window to accessibility clients after
#     it (Windows UI Automation). It reads the linked edition's name instead (ProductName.h).
#   - JucePlugin_Enable_ARA and JucePlugin_Build_Standalone/Unity/AU read as 0 whether
#     defined or not, as they do in the editions.
#
# The modules' headers are system headers to the targets that link SorvaneJuce, so JUCE's own
# warnings stay out of our builds.

# Settings that Debian's JUCE 7.0.5 needs here; the project is GPL-3.0-or-later, so the
# splash screen is off.
set(SORVANE_JUCE_DEFINITIONS
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_MODAL_LOOPS_PERMITTED=1)

if(MINGW)
    # JUCE 7.0.5 has no DirectWrite for MinGW and warns about it; text is drawn with GDI.
    list(APPEND SORVANE_JUCE_DEFINITIONS JUCE_USE_DIRECTWRITE=0)
endif()

find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

add_library(SorvaneJuce STATIC)
target_link_libraries(SorvaneJuce PRIVATE
    juce::juce_audio_processors
    juce::juce_audio_formats
    juce::juce_dsp
    juce::juce_gui_basics
    juce::juce_recommended_config_flags
    PNG::PNG
    JPEG::JPEG)
target_compile_definitions(SorvaneJuce PRIVATE ${SORVANE_JUCE_DEFINITIONS})

# Linked into the plug-in modules: position-independent, and nothing of JUCE exported from a
# module, so two of our modules loaded into one host never bind to each other's JUCE.
set_target_properties(SorvaneJuce PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

# What the modules give a target that uses them, without their sources.
target_include_directories(SorvaneJuce SYSTEM INTERFACE
    $<TARGET_PROPERTY:SorvaneJuce,INCLUDE_DIRECTORIES>)
target_compile_definitions(SorvaneJuce INTERFACE
    $<TARGET_PROPERTY:SorvaneJuce,COMPILE_DEFINITIONS>)

# JUCE's sources in this folder: the modules here, and the plug-in wrappers of the editions,
# which are added in this folder too.
sorvane_compile_juce_sources_as_theirs()

# The per-plug-in macros that the shared sources read, set on the sources that read them.
set(gui_basics_source "${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp")
set_property(SOURCE "${gui_basics_source}" APPEND PROPERTY COMPILE_OPTIONS
    -include "${CMAKE_SOURCE_DIR}/source/plugin/ProductName.h")
set_property(SOURCE "${gui_basics_source}" APPEND PROPERTY COMPILE_DEFINITIONS
    "JucePlugin_Name=::sorvaneProductName()")

if(SORVANE_AAX_SDK_PATH)
    set_property(SOURCE "${JUCE_MODULES_DIR}/juce_audio_processors/juce_audio_processors.cpp"
        APPEND PROPERTY COMPILE_DEFINITIONS JucePlugin_Build_AAX=1)
endif()

# In the sanitizer builds, JUCE's drawing and windowing modules are compiled without the
# sanitizers and the fuzzer's coverage, which takes a third off those builds. Under
# AddressSanitizer they run only in the editor tests, and the sanitizers are there for our own
# code and for the JUCE code that reads untrusted input (juce_core, juce_data_structures); the
# ThreadSanitizer test opens no editor, so their code does not run there.
if(SORVANE_SANITIZERS OR SORVANE_THREAD_SANITIZER)
    foreach(module juce_graphics juce_gui_basics juce_gui_extra)
        set_property(SOURCE "${JUCE_MODULES_DIR}/${module}/${module}.cpp"
            APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=all)
    endforeach()
endif()
