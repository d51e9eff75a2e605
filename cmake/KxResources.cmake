# kx_add_resources(<target> MODULE <NAME> RC <script.rc> [INCLUDES <dir>...])
# Compiles a resource script with Kx::rc at build time and embeds the resources into <target> as
# the resources of module <NAME>. The build reruns the compiler when the script or any file it
# reads (headers, bitmaps, icons, data files) changes. Relative paths are taken from the calling
# CMakeLists.txt's folder. Works in the project's own build and from the installed package.
function(kx_add_resources target)
    cmake_parse_arguments(ARG "" "MODULE;RC" "INCLUDES" ${ARGN})
    if(NOT ARG_MODULE OR NOT ARG_RC OR ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "usage: kx_add_resources(<target> MODULE <NAME> RC <script.rc> [INCLUDES <dir>...])")
    endif()
    if(NOT TARGET Kx::rc)
        message(FATAL_ERROR "kx_add_resources(${target}): the resource compiler Kx::rc is not defined")
    endif()
    cmake_path(ABSOLUTE_PATH ARG_RC BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE script)
    set(include_options "")
    foreach(dir IN LISTS ARG_INCLUDES)
        cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
        list(APPEND include_options -I ${dir})
    endforeach()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_${ARG_MODULE}_resources.cpp)
    add_custom_command(OUTPUT ${output}
        COMMAND Kx::rc --module ${ARG_MODULE} --depfile ${output}.d ${include_options} -o ${output} ${script}
        DEPENDS ${script} Kx::rc
        DEPFILE ${output}.d
        COMMENT "Compiling resources of ${ARG_MODULE} from ${ARG_RC}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
    if(NOT target STREQUAL "kxplatform") # the platform's own modules need no link to it
        target_link_libraries(${target} PRIVATE Kx::platform)
    endif()
endfunction()
