# kx_add_resources(<target> MODULE <name> RC <script.rc> [INCLUDES <dir>...])
# Compiles a resource script and embeds the resources into <target> as the resources of module <name>.
function(kx_add_resources target)
    cmake_parse_arguments(ARG "" "MODULE;RC" "INCLUDES" ${ARGN})
    # Filled in with the resource compiler.
endfunction()
