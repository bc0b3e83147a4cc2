# Parsing JUCE's module headers is most of what compiling one of our files costs. Compiled in
# batches (CMake's unity build), a batch of files parses them once. Files in one batch share a
# translation unit: names at file scope, anonymous namespaces included, must differ from file to
# file, and should be specific enough not to shadow the names in the headers of later files.
option(SORVANE_UNITY_BUILD "Compile the project's own files in batches: faster full builds" ON)

function(sorvane_compile_in_batches target)
    if(SORVANE_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()

# JUCE's module sources are unity files of their own and must each stay alone. Source
# properties belong to a folder: call this in the folder where the target that compiles JUCE
# is added.
function(sorvane_compile_juce_files_alone)
    file(GLOB juce_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")
    set_source_files_properties(${juce_module_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
