# kx_add_library(<target> ALIAS <name> OUTPUT <file name> [SUBSYSTEMS <folder>...] [PREFIX <kx/lib>])
# One of the system's shared libraries: versioned, with the project's settings, exported as Kx::<name>.
# Its symbols are hidden but for what its public headers mark for export (KXCORE_API and the like, or
# the platform's visibility pragmas).
#
# Its public headers are the ones in include/ and the ones that a header of include/ or a subsystem's
# chief header (<folder>/<folder>.h) includes as <PREFIX/...>, which names a header by its path below
# the library's folder; the build tree maps those under include/PREFIX as they are installed. Every
# other header is internal: the library's own sources include it by its path in quotes.
function(kx_add_library target)
    cmake_parse_arguments(ARG "" "ALIAS;OUTPUT;PREFIX" "SUBSYSTEMS" ${ARGN})
    add_library(${target} SHARED)
    add_library(Kx::${ARG_ALIAS} ALIAS ${target})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT} EXPORT_NAME ${ARG_ALIAS}
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    kx_target_defaults(${target})
    target_compile_features(${target} PUBLIC cxx_std_20)

    set(mapped ${CMAKE_CURRENT_BINARY_DIR}/include)
    target_include_directories(${target}
        PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${mapped}>
               $<INSTALL_INTERFACE:${KX_INSTALL_INCLUDEDIR}>
        PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    install(DIRECTORY include/ DESTINATION ${KX_INSTALL_INCLUDEDIR})
    if(ARG_PREFIX)
        kx_map_public_headers(${ARG_PREFIX} ${mapped})
    endif()
    foreach(subsystem IN LISTS ARG_SUBSYSTEMS)
        add_subdirectory(${subsystem})
    endforeach()
endfunction()

# kx_map_public_headers(<prefix> <mapped folder>): links each public header of the current library
# folder under <mapped folder>/<prefix> and installs it there. The lists are read at configure time:
# a change to an umbrella or chief header configures again.
function(kx_map_public_headers prefix mapped)
    file(REMOVE_RECURSE ${mapped}/${prefix})
    file(GLOB_RECURSE pending ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h)
    set(public "")
    while(pending)
        list(POP_FRONT pending list_header)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_header})
        file(STRINGS ${list_header} includes REGEX "^#include <${prefix}/[^>]+>")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include <${prefix}/([^>]+)>.*" "\\1" relative "${line}")
            set(header ${CMAKE_CURRENT_SOURCE_DIR}/${relative})
            if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include/${prefix}/${relative} OR relative IN_LIST public)
                continue()
            endif()
            if(NOT EXISTS ${header})
                message(FATAL_ERROR "${list_header} includes <${prefix}/${relative}>, which is no header of "
                                    "${CMAKE_CURRENT_SOURCE_DIR}")
            endif()
            list(APPEND public ${relative})
            cmake_path(GET relative PARENT_PATH folder)
            cmake_path(GET relative STEM name)
            if(folder AND folder STREQUAL name) # a subsystem's chief header lists the subsystem's
                list(APPEND pending ${header})
            endif()
            file(MAKE_DIRECTORY ${mapped}/${prefix}/${folder})
            file(CREATE_LINK ${header} ${mapped}/${prefix}/${relative} SYMBOLIC)
            install(FILES ${header} DESTINATION ${KX_INSTALL_INCLUDEDIR}/${prefix}/${folder})
        endforeach()
    endwhile()
endfunction()

# kx_add_internals(<target>...): kx_internals, the objects of the given libraries with their internal
# headers, for a test or fuzzer of internal units. It links them into the executable in place of the
# shared libraries, never beside them, so that the process holds one copy of every library's state.
# The libraries' dependencies on outside libraries come along (their imported targets are global).
function(kx_add_internals)
    add_library(kx_internals INTERFACE)
    foreach(library IN LISTS ARGN)
        target_link_libraries(kx_internals INTERFACE $<TARGET_OBJECTS:${library}>)
        target_include_directories(kx_internals INTERFACE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
        get_target_property(dependencies ${library} LINK_LIBRARIES)
        foreach(dependency IN LISTS dependencies)
            if(dependency MATCHES "^(\\$<|::@)") # the project's warnings, the scopes of calls from other folders
                continue()
            endif()
            if(TARGET ${dependency})
                get_target_property(real ${dependency} ALIASED_TARGET)
                if(dependency IN_LIST ARGN OR real IN_LIST ARGN)
                    continue()
                endif()
            endif()
            target_link_libraries(kx_internals INTERFACE ${dependency})
        endforeach()
    endforeach()
endfunction()
