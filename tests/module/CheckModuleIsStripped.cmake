# Checks that a built plug-in module carries no symbol table and no debug sections, as the
# modules of a Release build ship.
#
#   cmake -D MODULE=<module binary> -D OBJDUMP=<objdump for its platform> -P CheckModuleIsStripped.cmake

cmake_minimum_required(VERSION 3.22)

function(read_module what out_var) # what: the objdump option
    execute_process(
        COMMAND "${OBJDUMP}" ${what} "${MODULE}"
        OUTPUT_VARIABLE dump
        ERROR_VARIABLE error
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot read ${MODULE}: ${error}")
    endif()
    set(${out_var} "${dump}" PARENT_SCOPE)
endfunction()

read_module(--section-headers sections)
string(REGEX MATCHALL "[ \t]\\.debug[_a-z]*" debug_sections "${sections}")
if(debug_sections)
    string(REPLACE ";" "" debug_sections "${debug_sections}")
    message(FATAL_ERROR "${MODULE} carries debug sections:${debug_sections}")
endif()

read_module(--syms symbols)
if(NOT symbols MATCHES "SYMBOL TABLE:\nno symbols")
    message(FATAL_ERROR "${MODULE} carries a symbol table")
endif()

message(STATUS "${MODULE} carries no symbol table and no debug sections")
