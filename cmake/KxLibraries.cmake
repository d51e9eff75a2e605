# kx_add_library(<target> ALIAS <name> OUTPUT <file name> [SUBSYSTEMS <folder>...])
# One of the system's shared libraries: versioned, with the project's settings, exported as Kx::<name>,
# its headers beside the sources of each subsystem folder and in include/.
function(kx_add_library target)
    cmake_parse_arguments(ARG "" "ALIAS;OUTPUT" "SUBSYSTEMS" ${ARGN})
    add_library(${target} SHARED)
    add_library(Kx::${ARG_ALIAS} ALIAS ${target})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT} EXPORT_NAME ${ARG_ALIAS}
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    kx_target_defaults(${target})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/kx>)
    install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kx)
    foreach(subsystem IN LISTS ARG_SUBSYSTEMS)
        add_subdirectory(${subsystem})
        install(DIRECTORY ${subsystem}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kx/${subsystem}
            FILES_MATCHING PATTERN "*.h")
    endforeach()
endfunction()
