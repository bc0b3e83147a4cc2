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
