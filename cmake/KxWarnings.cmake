# The project's warnings for every target of its own; errors in the developer and CI presets, plain
# warnings for people who build the package with another compiler or at other optimisation levels.
option(KX_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(kx_warnings INTERFACE)
target_compile_options(kx_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers
    $<$<BOOL:${KX_WARNINGS_AS_ERRORS}>:-Werror>)
# GCC 12 at -O3 reports overlapping copies inside std::string's operator+ that cannot happen (GCC bug
# 105329); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(kx_warnings INTERFACE -Wno-restrict)
endif()

if(KX_SANITIZE AND KX_SANITIZE_THREADS)
    message(FATAL_ERROR "The address and the thread sanitizer cannot be combined: choose KX_SANITIZE or KX_SANITIZE_THREADS")
endif()
if(KX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(KX_SANITIZE_THREADS)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
# Under either, a sanitizer runtime with an operator new of its own comes first in symbol lookup.
if(KX_SANITIZE OR KX_SANITIZE_THREADS)
    set(KX_SANITIZER_RUNTIME ON)
else()
    set(KX_SANITIZER_RUNTIME OFF)
endif()

# Under the fuzzers every library carries coverage instrumentation, so that they steer by it.
if(KX_BUILD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# kx_target_defaults(target): the project's compile settings for one of its own targets.
function(kx_target_defaults target)
    target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:kx_warnings>)
endfunction()
