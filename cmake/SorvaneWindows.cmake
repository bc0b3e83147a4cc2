# The Windows version resource of a plug-in's modules: the file properties that Windows and
# hosts show. JUCE 7.0.5 gives one to applications only, so plug-ins get theirs here.

set(SORVANE_VERSION_RC_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/../resources/windows/version.rc.in")

# Adds the resource, filled from the identity given to juce_add_plugin, to one format module
# of the plug-in target. Does nothing when not building for Windows.
function(sorvane_add_windows_version_resource plugin_target format_module)
    if(NOT WIN32)
        return()
    endif()

    get_target_property(SORVANE_RC_COMPANY ${plugin_target} JUCE_COMPANY_NAME)
    get_target_property(SORVANE_RC_PRODUCT ${plugin_target} JUCE_PRODUCT_NAME)
    get_target_property(SORVANE_RC_VERSION ${plugin_target} JUCE_VERSION)

    # "1.0.1" -> "1,0,1,0": the fixed version always has four parts.
    string(REPLACE "." ";" parts "${SORVANE_RC_VERSION}")
    list(APPEND parts 0 0 0)
    list(SUBLIST parts 0 4 parts)
    string(JOIN "," SORVANE_RC_VERSION_COMMAS ${parts})

    set(rc_file "${CMAKE_CURRENT_BINARY_DIR}/${plugin_target}_version.rc")
    configure_file("${SORVANE_VERSION_RC_TEMPLATE}" "${rc_file}" @ONLY)
    target_sources(${format_module} PRIVATE "${rc_file}")
endfunction()
