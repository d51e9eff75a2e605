# Warnings are errors for every target of the project.
add_library(kx_warnings INTERFACE)
target_compile_options(kx_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter -Wno-missing-field-initializers)

if(KX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Under the fuzzers every library carries coverage instrumentation, so that they steer by it.
if(KX_BUILD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# kx_target_defaults(target): the project's compile settings for one of its own targets.
function(kx_target_defaults target)
    target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:kx_warnings>)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default)
endfunction()
