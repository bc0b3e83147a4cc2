# Reads the version resource of a built Windows module back with windres and checks it
# against the expected identity.
#
#   cmake -D MODULE=<dll> -D WINDRES=<windres> -D COMPANY=<name> -D PRODUCT=<name>
#         -D VERSION=<a.b.c> -P CheckVersionResource.cmake

cmake_minimum_required(VERSION 3.22)

execute_process(
    COMMAND "${WINDRES}" --input-format=coff --output-format=rc --input "${MODULE}"
    OUTPUT_VARIABLE resource
    ERROR_VARIABLE error
    RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read the resources of ${MODULE}: ${error}")
endif()

string(REPLACE "." ", " fixed_version "${VERSION}, 0")

set(expected_lines
    "LANGUAGE 9, 1"
    "1 VERSIONINFO"
    " FILEVERSION ${fixed_version}"
    " PRODUCTVERSION ${fixed_version}"
    "    BLOCK \"040904E4\""
    "      VALUE \"CompanyName\", \"${COMPANY}\""
    "      VALUE \"FileDescription\", \"${PRODUCT}\""
    "      VALUE \"FileVersion\", \"${VERSION}\""
    "      VALUE \"ProductName\", \"${PRODUCT}\""
    "      VALUE \"ProductVersion\", \"${VERSION}\""
    "    VALUE \"Translation\", 0x409, 1252")

string(REPLACE "\n" ";" actual_lines "${resource}")
set(missing "")
foreach(line IN LISTS expected_lines)
    if(NOT line IN_LIST actual_lines)
        string(APPEND missing "\n  ${line}")
    endif()
endforeach()

if(missing)
    message(FATAL_ERROR "version resource of ${MODULE} lacks:${missing}\nIt reads:\n${resource}")
endif()

message(STATUS "version resource of ${MODULE} is as expected")
