# JUCE's modules, compiled once per build into two static libraries:
#   SorvaneJuceModules  every module we use but juce_audio_processors;
#   SorvaneJuce         juce_audio_processors as the plug-ins use it, on top of SorvaneJuceModules.
# Both editions' plug-ins, the tests, the tools and the benchmarks link SorvaneJuce; the image
# generator, which only draws, links SorvaneJuceModules. What depends on an edition's identity,
# JUCE's plug-in wrappers (juce_audio_plugin_client), is compiled per edition
# (SorvaneEdition.cmake). The test host hosts plug-ins, which takes a juce_audio_processors built
# for hosting: it compiles that module itself and links SorvaneJuceModules for the rest
# (tools/testhost).
#
# A plug-in's identity macros (JucePlugin_*) are not defined here. JUCE's module sources read
# only a few of them, and sharing the modules is sound because:
#   - JucePlugin_Build_<format>: both editions build the same formats. Of the modules compiled
#     here, only juce_audio_processors reads one that can be set on these platforms (AAX: the
#     check whether the AAX host runs the plug-in as an AudioSuite), so it gets that one.
#   - JucePlugin_Name: juce_gui_basics names a program's windows after it for accessibility
#     clients (Windows UI Automation). It asks the program at run time instead: every program
#     built for Windows that links SorvaneJuceModules defines sorvaneProductName
#     (source/plugin/ProductName.h).
#   - _CONSOLE, which JUCE's CMake gives Windows console programs: juce_events then starts an
#     application from main()'s arguments. The modules here are built as for the plug-ins, and
#     the test host, a console program, starts its application accordingly.
#   - JucePlugin_Enable_ARA and JucePlugin_Build_Standalone/Unity/AU read as 0 whether
#     defined or not, as they do in the editions.
#
# The modules' headers are system headers to the targets that link these libraries, so JUCE's
# own warnings stay out of our builds.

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

# A library of JUCE code: linked into the plug-in modules, so position-independent, with
# nothing of JUCE exported from a module (two of our modules loaded into one host never bind to
# each other's JUCE). A target that links it gets the headers, as system headers, and the
# definitions it was compiled with.
function(sorvane_add_juce_library name)
    add_library(${name} STATIC)
    target_link_libraries(${name} PRIVATE juce::juce_recommended_config_flags)
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${name} SYSTEM INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
endfunction()

# Compiles juce_audio_processors, and only it, into the target; the modules it builds on come
# from SorvaneJuceModules. (Linking juce::juce_audio_processors would compile them all again.)
function(sorvane_compile_juce_audio_processors target)
    get_target_property(sources juce::juce_audio_processors INTERFACE_SOURCES)
    target_sources(${target} PRIVATE ${sources})
    target_compile_definitions(${target} PRIVATE JUCE_MODULE_AVAILABLE_juce_audio_processors=1)
    target_link_libraries(${target} PRIVATE SorvaneJuceModules)
    # The plug-in SDKs' headers that the module includes, as system headers.
    foreach(sdk_headers juce::juce_vst3_headers juce::juce_lilv_headers juce::juce_ara_headers)
        target_link_libraries(${target} PRIVATE ${sdk_headers})
        target_include_directories(${target} SYSTEM PRIVATE
            $<TARGET_PROPERTY:${sdk_headers},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
endfunction()

sorvane_add_juce_library(SorvaneJuceModules)
target_link_libraries(SorvaneJuceModules PRIVATE
    juce::juce_gui_extra
    juce::juce_audio_formats
    juce::juce_dsp
    PNG::PNG
    JPEG::JPEG)
target_compile_definitions(SorvaneJuceModules PRIVATE ${SORVANE_JUCE_DEFINITIONS})

sorvane_add_juce_library(SorvaneJuce)
sorvane_compile_juce_audio_processors(SorvaneJuce)
target_link_libraries(SorvaneJuce PUBLIC SorvaneJuceModules)

# JUCE's sources in this folder: the libraries above, and the plug-in wrappers of the editions,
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
# code and for the JUCE code that reads untrusted input (juce_core, juce_data_structures). The
# ThreadSanitizer test opens no editor, so their code does not run there at all, and is not
# optimised either: it then compiles in less than half the time.
if(SORVANE_SANITIZERS OR SORVANE_THREAD_SANITIZER)
    set(gui_module_options -fno-sanitize=all)
    if(SORVANE_THREAD_SANITIZER)
        list(APPEND gui_module_options -O0)
    endif()
    foreach(module juce_graphics juce_gui_basics juce_gui_extra)
        set_property(SOURCE "${JUCE_MODULES_DIR}/${module}/${module}.cpp"
            APPEND PROPERTY COMPILE_OPTIONS ${gui_module_options})
    endforeach()
endif()
